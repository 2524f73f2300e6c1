// DataStore: a DataWindow without a window. A script creates one, assigns DataObject and works
// on its rows; everything it offers is DwEngine's.
//
//     auto ids = std::make_shared<rt::DataStore>();
//     ids->DataObject = "dw_isd_comdep";
//     const Int32 row = ids->InsertRow(0);
//     ids->SetItem(row, "lvid", "01");
#pragma once

#include "platform/dw/dw_engine.h"

namespace rt {

class DataStore : public DwEngine {};

} // namespace rt
