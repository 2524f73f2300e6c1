// d_calendar, the DataWindow object of the calendar's month grid: one row of 42 string columns
// cell1 to cell42 and the objects around them (banner, weekday headers, the today line and the
// selection marker p_sel).
//
// Bands and layers: there is no header and no footer; everything that belongs to the grid stands
// in the detail band of its one row, at the places the object stores, so that an object's x and y
// are the places a script reads and sets. Two objects lie outside that band:
// - the marker p_sel lies in the background layer, behind the cells, so that a click or double-
//   click on the marked day reaches the day's cell and not the picture;
// - the today line compute_today lies in the foreground layer. It crosses the sixth row of cells
//   (y 572 to 628 over 560 to 620), and there the click must reach the today line.
// Cells 36 and 37, the only days of the sixth row, stay clickable in their strip above the line.
#pragma once

#include <string>

namespace tool {

// The definition in the engine's text form (GBK).
const std::string& d_calendar_text();

// Registers d_calendar with the engine's registry; later calls do nothing.
void register_d_calendar();

// The grid's geometry, in the object's units.
inline constexpr int kCellColumnX[7] = {41, 229, 416, 603, 791, 969, 1157};
inline constexpr int kCellRowY[6] = {200, 272, 344, 416, 488, 560};
inline constexpr int kCellWidth = 178;
inline constexpr int kCellHeight = 60;
// The marker's designed place, beside the grid, where it marks no day.
inline constexpr int kMarkerX = 1367;
inline constexpr int kMarkerY = 244;

} // namespace tool
