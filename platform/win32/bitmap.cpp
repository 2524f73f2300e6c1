/*
 * Stores and reads pixels by coordinate, hiding whether a pixel holds a colour or a table index.
 * Reads resolve an index through the colour table, and writes search the table for the closest
 * entry. Both check bounds before they touch the raw buffer, which has no check of its own.
 */
#include "platform/win32/bitmap.h"

#include <algorithm>
#include <utility>

namespace rt::win32 {

namespace {

// Widens each side before multiplying, so the product is not computed in int. A zero or negative
// side gives 0, matching the sides the constructors clamp.
std::size_t area(int width, int height) {
    return width > 0 && height > 0
               ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
               : 0;
}

} // namespace

Bitmap::Bitmap(int width, int height, ColorRef fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(area(width, height), fill) {
}

Bitmap::Bitmap(int width, int height, int bits_per_pixel, std::vector<ColorRef> color_table)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), bits_per_pixel_(bits_per_pixel),
      color_table_(std::move(color_table)), pixels_(area(width, height), 0) {}

ColorRef Bitmap::pixel(int x, int y) const {
    if (!contains(x, y)) {
        return kInvalidColor;
    }
    uint32_t value = raw(x, y);
    if (!indexed()) {
        return value;
    }
    return value < color_table_.size() ? color_table_[value] : 0;
}

void Bitmap::set_pixel(int x, int y, ColorRef color) {
    if (contains(x, y)) {
        set_raw(x, y, indexed() ? nearest_index(color) : color);
    }
}

Bitmap Bitmap::to_32bit() const {
    if (!indexed()) {
        return *this;
    }
    // The result is 32 bits deep, so set_raw stores resolved colours and the table is not carried
    // over.
    Bitmap result(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            result.set_raw(x, y, pixel(x, y));
        }
    }
    return result;
}

// Alpha takes no part in the distance, and an empty table gives 0. With a table of black and
// white, rgb(100, 100, 100) is 30000 from black and 72075 from white, so index 0 wins.
uint32_t Bitmap::nearest_index(ColorRef color) const {
    uint32_t best = 0;
    int64_t best_distance = -1;
    for (uint32_t i = 0; i < color_table_.size(); ++i) {
        ColorRef entry = color_table_[i];
        int64_t dr = int64_t{red_of(entry)} - red_of(color);
        int64_t dg = int64_t{green_of(entry)} - green_of(color);
        int64_t db = int64_t{blue_of(entry)} - blue_of(color);
        int64_t distance = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

} // namespace rt::win32
