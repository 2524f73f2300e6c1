// uo_dwtitlesort: a DataWindow control that sorts its rows by the column whose header text the
// user clicks. The first click on a column's header sorts by it ascending, each further click on
// the same header reverses the direction, and a click on another column's header sorts by that
// one ascending. An arrow picture p_<column> in the foreground layer, near the right end of the
// sorted column, shows the direction ("ico/UP.gif" ascending, "ico/down.gif" descending); the
// control keeps at most one.
//
// The header text of a column is named after the column with two more bytes (lvid_t for lvid).
// The host assigns the DataWindow object and may read or set the sort state; assigning another
// object keeps the state. Results of Modify, SetSort and Sort are not examined: a missing picture
// or a sort by a name that is no column changes neither the state nor the event's result.
//
// clicked returns 1 after a header click; any other click, a click on no object included, ends
// with the default result and changes nothing. A header object whose name has fewer than two bytes
// gives the column name "" (Left of a count below 1).
#pragma once

#include "platform/dw/datawindow.h"

namespace tool {

using namespace rt;

class uo_dwtitlesort : public DataWindow {
    TOOL_CLASS(uo_dwtitlesort)

    uo_dwtitlesort();

    // --- Instance variables: the sort state ---
    Str is_ordercol;       // the column the last header click sorted by; "" before any
    Str is_sorttype = "D"; // "A" ascending, "D" descending; the first header click sets "A"

    EventResult clicked(Int16 xpos, Int16 ypos, Int32 row, const DwObjectRef& dwo) override;
};

} // namespace tool
