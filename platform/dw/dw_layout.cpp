/*
 * Works out where the visible objects of a view stand and which of them lies under a point. Both
 * entry points first derive the same band positions and row range from the view and the engine's
 * live definition, so that what is painted and what is hit use one geometry. Objects are then
 * walked in definition order and their properties read through the engine for the given row, since
 * an expression may give each row its own position. Nothing is kept between calls.
 */
#include "platform/dw/dw_layout.h"

#include <algorithm>
#include <cstdlib>

namespace rt {
namespace {

// The tops and extent of the bands for a view.
struct Bands {
    int64_t header_height = 0;
    int64_t detail_height = 0;
    int64_t footer_top = 0;
    int64_t footer_height = 0;
    int32_t first_row = 1;
    int32_t last_row = 0; // the last row shown, first_row - 1 when none

    // With a header of 100, rows of 80 and first row 3, row 5 starts at 100 + 2 * 80 = 260. The
    // row is widened before the subtraction so that the product is computed in 64 bits.
    int64_t row_top(int32_t row) const {
        return header_height + (int64_t{row} - first_row) * detail_height;
    }
};

Bands bands_of(const DwEngine& engine, const DwView& view) {
    const DwDefinition& def = engine.live();
    Bands b;
    b.header_height = def.header_height;
    b.detail_height = def.detail_height;
    b.footer_height = def.footer_height;
    b.first_row = std::max<int32_t>(view.first_row, 1);
    const int32_t rows = engine.RowCount().value();
    b.last_row = b.first_row - 1;
    // A detail height of 0 shows no rows, and the test also keeps the division below from dividing
    // by zero.
    if (b.detail_height > 0) {
        b.last_row = rows;
        if (view.height > 0) {
            const int64_t room =
                std::max<int64_t>(view.height - b.footer_height - b.header_height, 0);
            // Rounds up: 250 units of room with rows of 80 give (250 + 79) / 80 = 4 rows, the last
            // one cut off. No room gives 0 and so an empty range.
            const int64_t fit = (room + b.detail_height - 1) / b.detail_height; // part rows too
            b.last_row = static_cast<int32_t>(std::min<int64_t>(rows, b.first_row + fit - 1));
        }
    }
    // When first_row lies past the end, last_row can be smaller than first_row - 1. The max
    // corrects for that: first row 10 of 4 rows puts the footer at the top of row 10, right under
    // the header.
    b.footer_top = view.height > 0 ? view.height - b.footer_height
                                   : b.row_top(std::max(b.last_row, b.first_row - 1) + 1);
    return b;
}

// `top` shifts only the vertical position, as bands span the full width. A line may run in either
// direction, hence min and abs: x1 = 50 and x2 = 10 give x = 6 and width 49, covering 6 to 54. The
// extra 1 is there because contains() excludes the right and bottom edges.
DwRect rect_of(const DwEngine& engine, const DwObject& object, int32_t row, int64_t top) {
    if (object.kind == DwKind::Line) {
        const int64_t x1 = engine.number_property(object, "x1", row);
        const int64_t y1 = engine.number_property(object, "y1", row);
        const int64_t x2 = engine.number_property(object, "x2", row);
        const int64_t y2 = engine.number_property(object, "y2", row);
        // A line is hit within a few units of it, however thin it is drawn.
        constexpr int64_t kReach = 4;
        return DwRect{std::min(x1, x2) - kReach, top + std::min(y1, y2) - kReach,
                      std::abs(x2 - x1) + 2 * kReach + 1, std::abs(y2 - y1) + 2 * kReach + 1};
    }
    return DwRect{engine.number_property(object, "x", row),
                  top + engine.number_property(object, "y", row),
                  engine.number_property(object, "width", row),
                  engine.number_property(object, "height", row)};
}

bool shown(const DwEngine& engine, const DwObject& object, int32_t row) {
    return engine.number_property(object, "visible", row) != 0;
}

// Calls visit(object, row, top) for the objects of one band or layer, in definition order.
template <typename Visit>
void each_in(const DwEngine& engine, DwBand band, int32_t row, int64_t top, Visit visit) {
    for (const DwObject& object : engine.live().objects) {
        if (object.band() == band && shown(engine, object, row)) {
            visit(object, row, top);
        }
    }
}

// The topmost object of one band or layer under the point, or null.
const DwObject* topmost(const DwEngine& engine, DwBand band, int32_t row, int64_t top, int x,
                        int y) {
    // There is no early exit, since a later match must replace an earlier one.
    const DwObject* hit = nullptr;
    each_in(engine, band, row, top, [&](const DwObject& object, int32_t r, int64_t t) {
        if (rect_of(engine, object, r, t).contains(x, y)) {
            hit = &object; // later objects lie on top
        }
    });
    return hit;
}

} // namespace

// The entries point at objects of the engine's live definition, so use them before that definition
// changes.
std::vector<DwPlaced> layout(const DwEngine& engine, const DwView& view) {
    const Bands b = bands_of(engine, view);
    std::vector<DwPlaced> placed;
    auto add = [&](const DwObject& object, int32_t row, int64_t top) {
        placed.push_back({&object, row, rect_of(engine, object, row, top)});
    };
    each_in(engine, DwBand::Background, 0, 0, add);
    each_in(engine, DwBand::Header, 0, 0, add);
    for (int32_t row = b.first_row; row <= b.last_row; ++row) {
        each_in(engine, DwBand::Detail, row, b.row_top(row), add);
    }
    each_in(engine, DwBand::Footer, 0, b.footer_top, add);
    each_in(engine, DwBand::Foreground, 0, 0, add);
    return placed;
}

DwHit hit_test(const DwEngine& engine, const DwView& view, int x, int y) {
    const Bands b = bands_of(engine, view);
    DwHit hit;
    std::optional<DwBand> band;
    int64_t top = 0;
    // The order of the tests matters: a partly shown last row reaches into the footer's area, and
    // there the footer must win over the row.
    if (y >= 0 && y < b.header_height) {
        band = DwBand::Header;
    } else if (y >= b.footer_top && y < b.footer_top + b.footer_height) {
        band = DwBand::Footer;
        top = b.footer_top;
    } else if (y >= b.header_height && b.detail_height > 0) {
        // With a header of 100, rows of 80 and first row 3, y = 265 gives 3 + 165 / 80 = row 5. A
        // row past the last one leaves the band unset and hit.row at 0.
        const int64_t row = b.first_row + (y - b.header_height) / b.detail_height;
        if (row <= b.last_row) {
            band = DwBand::Detail;
            hit.row = static_cast<int32_t>(row);
            top = b.row_top(hit.row);
        }
    }
    hit.object = topmost(engine, DwBand::Foreground, hit.row, 0, x, y);
    // Without a band under the point the search goes straight on to the background.
    if (hit.object == nullptr && band) {
        hit.object = topmost(engine, *band, hit.row, top, x, y);
    }
    if (hit.object == nullptr) {
        hit.object = topmost(engine, DwBand::Background, hit.row, 0, x, y);
    }
    return hit;
}

} // namespace rt
