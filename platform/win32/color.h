// Colours as the windowing system passes them: 0x00bbggrr, red in the lowest byte.
//
// Bitmaps keep their 32-bit pixels in this layout too, with the top byte free for an alpha value
// (icons use it; everything else leaves it 0), so a pixel read back is a colour as it stands.
#pragma once

#include <cstdint>

namespace rt::win32 {

using ColorRef = uint32_t;

// What GetPixel and SetTextColor give when they fail.
inline constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;

constexpr ColorRef rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
           (static_cast<ColorRef>(blue) << 16);
}
constexpr uint8_t red_of(ColorRef color) {
    return static_cast<uint8_t>(color);
}
constexpr uint8_t green_of(ColorRef color) {
    return static_cast<uint8_t>(color >> 8);
}
constexpr uint8_t blue_of(ColorRef color) {
    return static_cast<uint8_t>(color >> 16);
}
constexpr uint8_t alpha_of(ColorRef color) {
    return static_cast<uint8_t>(color >> 24);
}
// The colour without its alpha byte.
constexpr ColorRef opaque(ColorRef color) {
    return color & 0x00FFFFFFu;
}

} // namespace rt::win32
