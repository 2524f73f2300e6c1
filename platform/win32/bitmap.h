// Bitmap: a pixel buffer, rows from the top down.
//
// A bitmap is either 32 bits deep, each pixel a colour (color.h; the top byte may carry alpha), or
// 1, 4 or 8 bits deep with a colour table, each pixel an index into it. An index outside the
// table reads as black. Writing a colour into an indexed bitmap stores the nearest table entry.
// The empty bitmap (0 x 0) owns nothing.
#pragma once

#include "platform/win32/color.h"

#include <cstdint>
#include <vector>

namespace rt::win32 {

class Bitmap {
public:
    Bitmap() = default;
    // A 32-bit bitmap filled with `fill`.
    Bitmap(int width, int height, ColorRef fill = 0);
    // An indexed bitmap (1, 4 or 8 bits) with its colour table; every pixel index 0.
    Bitmap(int width, int height, int bits_per_pixel, std::vector<ColorRef> color_table);

    int width() const { return width_; }
    int height() const { return height_; }
    int bits_per_pixel() const { return bits_per_pixel_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    bool indexed() const { return bits_per_pixel_ != 32; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // The colour at (x, y), resolved through the colour table; kInvalidColor outside.
    ColorRef pixel(int x, int y) const;
    // Nothing outside the bitmap.
    void set_pixel(int x, int y, ColorRef color);

    // The colour table of an indexed bitmap (empty for 32 bits). Changing an entry changes every
    // pixel that uses it.
    const std::vector<ColorRef>& color_table() const { return color_table_; }
    std::vector<ColorRef>& color_table() { return color_table_; }
    // The stored value of a pixel: its colour (32 bits) or its index. The caller keeps in bounds.
    uint32_t raw(int x, int y) const { return pixels_[index_of(x, y)]; }
    void set_raw(int x, int y, uint32_t value) { pixels_[index_of(x, y)] = value; }
    // A row of stored values, for raster operations that move whole rows.
    const uint32_t* row(int y) const { return pixels_.data() + index_of(0, y); }
    uint32_t* row(int y) { return pixels_.data() + index_of(0, y); }

    // The same picture as a 32-bit bitmap (a copy for a 32-bit one).
    Bitmap to_32bit() const;
    // The table entry nearest to a colour (squared distance; the first of equals).
    uint32_t nearest_index(ColorRef color) const;

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    std::size_t index_of(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    int bits_per_pixel_ = 32;
    std::vector<ColorRef> color_table_;
    std::vector<uint32_t> pixels_;
};

} // namespace rt::win32
