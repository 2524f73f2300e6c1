// Where the objects of a DataWindow stand, and which one lies under a point: geometry only, in
// the DataWindow's units, with the point relative to the top left of its area.
//
// The header band is at the top, the rows of the detail band follow one under another from the
// first shown row, and the footer band sits at the bottom of the area. An object of a band is
// placed relative to its band (a detail object once per shown row); an object of the background
// or foreground layer relative to the area. A position or size that is a default, a TAB and an
// expression is placed by the expression's value for the row.
//
// Under a point, the foreground layer comes first, then the objects of the band (or row) under
// the point, then the background layer: a background object never hides a band object above it.
// Within a layer or band the object defined later lies on top. Invisible objects are never hit.
// The row of a hit is the detail row under the point, 0 on the header, the footer or below the
// last row, whatever object is hit.
#pragma once

#include "platform/dw/dw_engine.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace rt {

struct DwView {
    int32_t first_row = 1; // the row shown at the top of the detail area
    int height = 0;        // the area's height; 0 puts the footer right after the last row
};

// Wide enough that band tops, positions and sizes from a definition can never overflow.
struct DwRect {
    int64_t x = 0, y = 0, width = 0, height = 0;
    bool contains(int64_t px, int64_t py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

struct DwPlaced {
    const DwObject* object = nullptr;
    int32_t row = 0; // the detail row it is shown for, 0 for other bands and layers
    DwRect rect;
};

struct DwHit {
    int32_t row = 0;
    const DwObject* object = nullptr; // null on empty space
};

// Every visible object where it stands, in painting order: background, bands (header, the
// shown rows, footer), foreground.
std::vector<DwPlaced> layout(const DwEngine& engine, const DwView& view);

DwHit hit_test(const DwEngine& engine, const DwView& view, int x, int y);

} // namespace rt
