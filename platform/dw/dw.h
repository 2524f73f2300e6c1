// The data-grid engine: DataWindow object definitions and their registry, the DataStore, the
// expression language, Describe/Modify, sort, filter, find, row copies, hit testing, the
// dwobject handle and the DataWindow control.
//
// A DataWindow object is defined in a text form (dw_definition.h) and registered by name
// (dw_registry.h):
//
//     static const rt::DwRegistration registration{"dw_isd_comdep", R"(
//         header(height=76) detail(height=72)
//         data(name=lvid type=string) data(name=lvname type=string) data(name=lvprt type=string)
//         text(name=lvid_t band=header x=5 y=4 width=329 height=64 text="Lvid" font.face="Arial")
//         column(name=lvid x=5 y=4 width=329 height=64)
//         ...
//     )"};
//
// A script makes a store, assigns the object and works on its rows (dw_engine.h):
//
//     Ref<DataStore> ids = rt::create<DataStore>();
//     ids->DataObject = "dw_isd_comdep";
//     ids->SetItem(ids->InsertRow(0), "lvid", "01");
//     ids->SetFilter("lvprt='A'"); ids->Filter();
//     Int32 found = ids->Find("lvprt = 'it~'s'", 1, ids->RowCount());
//     Str answer = ids->Modify("p_lvid.filename = \"ico/down.gif\"");   // "" or an error text
#pragma once

#include "platform/dw/datastore.h"
#include "platform/dw/datawindow.h"
#include "platform/dw/dw_definition.h"
#include "platform/dw/dw_engine.h"
#include "platform/dw/dw_layout.h"
#include "platform/dw/dw_object_handle.h"
#include "platform/dw/dw_registry.h"
#include "platform/dw/expression_literal.h"
