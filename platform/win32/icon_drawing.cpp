#include "platform/win32/icon_drawing.h"

#include <algorithm>

namespace rt::win32 {

namespace {

bool mask_transparent(const IconImage& icon, int x, int y) {
    return icon.mask.contains(x, y) && opaque(icon.mask.pixel(x, y)) != 0;
}

// Only a 32-bit colour image carries alpha; a colour table's spare byte is no alpha.
uint8_t alpha_at(const IconImage& icon, int x, int y) {
    return icon.color.indexed() ? 0 : alpha_of(icon.color.raw(x, y));
}

uint8_t mix(uint8_t over, uint8_t under, uint8_t alpha) {
    return static_cast<uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

ColorRef blend(ColorRef over, ColorRef under, uint8_t alpha) {
    return rgb(mix(red_of(over), red_of(under), alpha), mix(green_of(over), green_of(under), alpha),
               mix(blue_of(over), blue_of(under), alpha));
}

// Calls paint(dx, dy, sx, sy) for each surface pixel (dx, dy) the placement covers, with the icon
// pixel (sx, sy) it shows. 64-bit sums: a placement may lie anywhere in the 32-bit range.
template <typename Paint>
void for_each_covered(const Bitmap& surface, const IconImage& icon, const IconPlacement& at,
                      Paint paint) {
    const int source_width = icon.color.width();
    const int source_height = icon.color.height();
    if (at.width <= 0 || at.height <= 0 || source_width <= 0 || source_height <= 0) {
        return;
    }
    const int64_t x = at.x;
    const int64_t y = at.y;
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + at.width, surface.width());
    const int64_t bottom = std::min<int64_t>(y + at.height, surface.height());
    for (int64_t dy = top; dy < bottom; ++dy) {
        const int sy = static_cast<int>((dy - y) * source_height / at.height);
        for (int64_t dx = left; dx < right; ++dx) {
            const int sx = static_cast<int>((dx - x) * source_width / at.width);
            paint(static_cast<int>(dx), static_cast<int>(dy), sx, sy);
        }
    }
}

bool shape_at(const IconImage& icon, int x, int y) {
    const uint8_t alpha = alpha_at(icon, x, y);
    return alpha != 0 ? alpha >= 128 : !mask_transparent(icon, x, y);
}

void draw_shape(Bitmap& surface, const IconImage& icon, const IconPlacement& at, ColorRef color) {
    for_each_covered(surface, icon, at, [&](int dx, int dy, int sx, int sy) {
        if (shape_at(icon, sx, sy)) {
            surface.set_pixel(dx, dy, color);
        }
    });
}

} // namespace

void draw_icon(Bitmap& surface, const IconImage& icon, const IconPlacement& at, IconPart part) {
    for_each_covered(surface, icon, at, [&](int dx, int dy, int sx, int sy) {
        const ColorRef color = opaque(icon.color.pixel(sx, sy));
        const bool transparent = mask_transparent(icon, sx, sy);
        ColorRef result = 0;
        switch (part) {
        case IconPart::Mask:
            result = transparent ? 0xFFFFFF : 0x000000;
            break;
        case IconPart::Image:
            result = color;
            break;
        case IconPart::Normal: {
            const ColorRef under = opaque(surface.pixel(dx, dy));
            const uint8_t alpha = alpha_at(icon, sx, sy);
            result = alpha != 0 ? blend(color, under, alpha) : ((transparent ? under : 0) ^ color);
            break;
        }
        }
        surface.set_pixel(dx, dy, result);
    });
}

void draw_icon_disabled(Bitmap& surface, const IconImage& icon, const IconPlacement& at,
                        ColorRef highlight, ColorRef shadow) {
    IconPlacement moved = at;
    moved.x = static_cast<int32_t>(std::min<int64_t>(int64_t{at.x} + 1, INT32_MAX));
    moved.y = static_cast<int32_t>(std::min<int64_t>(int64_t{at.y} + 1, INT32_MAX));
    draw_shape(surface, icon, moved, highlight);
    draw_shape(surface, icon, at, shadow);
}

} // namespace rt::win32
