// dw_isd_comdep, the DataWindow object of a category table: the rows of table t_lvst (all of them,
// in no order: the query selects t_lvst.lvid, t_lvst.lvname and t_lvst.lvprt), with three string
// columns lvid (the category's id), lvname (its label) and lvprt (its parent's id), and the
// header texts lvid_t, lvname_t and lvprt_t over them.
//
// The stores the tree view reads and the grids that sort by a header click show objects of this
// shape; the library's classes only rely on the names.
#pragma once

#include <string_view>

namespace tool {

// The definition in the engine's text form.
std::string_view dw_isd_comdep_text();

// Registers dw_isd_comdep with the engine's registry; later calls do nothing.
void register_dw_isd_comdep();

} // namespace tool
