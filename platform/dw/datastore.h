// DataStore: a DataWindow without a window, a non-visual object of the runtime ("datastore").
// A script creates one, assigns DataObject and works on its rows; everything it offers is
// DwEngine's.
//
//     Ref<DataStore> ids = rt::create<DataStore>();
//     ids->DataObject = "dw_isd_comdep";
//     const Int32 row = ids->InsertRow(0);
//     ids->SetItem(row, "lvid", "01");
//     ...
//     rt::destroy(ids);
#pragma once

#include "platform/dw/dw_engine.h"
#include "platform/object/object.h"

namespace rt {

class DataStore : public NonVisualObject, public DwEngine {
    TOOL_CLASS(DataStore)
    // Object(name, property) is the DataWindow's Object property, not the runtime's root class.
    using DwEngine::Object;
};

} // namespace rt
