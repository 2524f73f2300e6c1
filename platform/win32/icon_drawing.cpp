/*
 * Draws an icon onto a surface by first scaling its visible part into two temporary 32-bit images,
 * colour and mask, and then combining them with the surface pixel by pixel. scaled_onto does the
 * clipping and scaling for both public functions, so the loops after it visit pixels that are on
 * the surface. Per pixel, a non-zero alpha decides the result and the mask decides otherwise.
 * draw_icon paints one IconPart; draw_icon_disabled paints the icon's silhouette twice through
 * draw_shape.
 */
#include "platform/win32/icon_drawing.h"

#include "platform/win32/raster.h"

#include <algorithm>
#include <optional>

namespace rt::win32 {

namespace {

// The part of a placed icon that lands on the surface, scaled, both images in 32 bits.
struct ScaledIcon {
    int left = 0; // where on the surface the images start
    int top = 0;
    Bitmap color;
    Bitmap mask; // black where opaque
    bool alpha;  // whether the colour's top byte is alpha (not a colour table's spare byte)
};

// Returns nullopt when nothing would land on the surface, which callers treat as nothing to draw.
std::optional<ScaledIcon> scaled_onto(const Bitmap& surface, const IconImage& icon,
                                      const IconPlacement& at) {
    if (at.width <= 0 || at.height <= 0 || icon.color.empty()) {
        return std::nullopt;
    }
    // The edges are computed in 64 bits because x + width can exceed the 32-bit range. At x = -5
    // and width 32 on a surface 100 wide, left is 0 and right is 27, so the temporary images are
    // 27 wide.
    const int64_t left = std::max<int64_t>(at.x, 0);
    const int64_t top = std::max<int64_t>(at.y, 0);
    const int64_t right = std::min<int64_t>(int64_t{at.x} + at.width, surface.width());
    const int64_t bottom = std::min<int64_t>(int64_t{at.y} + at.height, surface.height());
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    const auto width = static_cast<int>(right - left);
    const auto height = static_cast<int>(bottom - top);
    ScaledIcon part{static_cast<int>(left), static_cast<int>(top), Bitmap(width, height),
                    Bitmap(width, height), !icon.color.indexed()};
    // The same nearest-pixel choice as StretchBlt's COLORONCOLOR; a mask smaller than the colour
    // image leaves the rest black, i.e. opaque.
    const BlitArea to{static_cast<int32_t>(at.x - left), static_cast<int32_t>(at.y - top), at.width,
                      at.height};
    const BlitArea from{0, 0, icon.color.width(), icon.color.height()};
    stretch_blt(part.color, to, icon.color, from, StretchMode::ColorOnColor);
    if (!icon.mask.empty()) {
        // The mask is read through the colour image's rectangle, not its own size, so that both
        // are sampled at the same source pixels.
        stretch_blt(part.mask, to, icon.mask, from, StretchMode::ColorOnColor);
    }
    return part;
}

// A result of 0 means that the mask decides, whether the pixel's alpha is 0 or the image had a
// colour table.
uint8_t alpha_at(const ScaledIcon& icon, int x, int y) {
    return icon.alpha ? alpha_of(icon.color.raw(x, y)) : 0;
}

bool transparent_at(const ScaledIcon& icon, int x, int y) {
    return opaque(icon.mask.raw(x, y)) != 0;
}

uint8_t mix(uint8_t over, uint8_t under, uint8_t alpha) {
    // Adding 127 rounds the division to nearest: over 200, under 100 and alpha 128 give 38427 /
    // 255 = 150. Alpha 255 returns `over` exactly.
    return static_cast<uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

ColorRef blend(ColorRef over, ColorRef under, uint8_t alpha) {
    return rgb(mix(red_of(over), red_of(under), alpha), mix(green_of(over), green_of(under), alpha),
               mix(blue_of(over), blue_of(under), alpha));
}

// Calls paint(x, y) for each pixel of the scaled part, (x, y) within it.
template <typename Paint>
void for_each_pixel(const ScaledIcon& icon, Paint paint) {
    for (int y = 0; y < icon.color.height(); ++y) {
        for (int x = 0; x < icon.color.width(); ++x) {
            paint(x, y);
        }
    }
}

void draw_shape(Bitmap& surface, const IconImage& icon, const IconPlacement& at, ColorRef color) {
    const std::optional<ScaledIcon> part = scaled_onto(surface, icon, at);
    if (!part) {
        return;
    }
    for_each_pixel(*part, [&](int x, int y) {
        const uint8_t alpha = alpha_at(*part, x, y);
        // Alpha 1 to 127 leaves the pixel out even where the mask is opaque; the mask is asked
        // when alpha is 0.
        if (alpha != 0 ? alpha >= 128 : !transparent_at(*part, x, y)) {
            surface.set_pixel(part->left + x, part->top + y, color);
        }
    });
}

} // namespace

void draw_icon(Bitmap& surface, const IconImage& icon, const IconPlacement& at, IconPart kind) {
    const std::optional<ScaledIcon> part = scaled_onto(surface, icon, at);
    if (!part) {
        return;
    }
    for_each_pixel(*part, [&](int x, int y) {
        const int dx = part->left + x;
        const int dy = part->top + y;
        const ColorRef color = opaque(part->color.raw(x, y));
        const bool transparent = transparent_at(*part, x, y);
        ColorRef result = 0;
        switch (kind) {
        case IconPart::Mask:
            result = transparent ? 0xFFFFFF : 0x000000;
            break;
        case IconPart::Image:
            result = color;
            break;
        case IconPart::Normal: {
            const ColorRef under = opaque(surface.pixel(dx, dy));
            const uint8_t alpha = alpha_at(*part, x, y);
            // Where the mask is transparent, a black colour pixel leaves the screen unchanged and
            // a white one inverts it: 0x123456 becomes 0xEDCBA9.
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
    // The sum is made in 64 bits and capped, as adding 1 to INT32_MAX would overflow a signed int.
    moved.x = static_cast<int32_t>(std::min<int64_t>(int64_t{at.x} + 1, INT32_MAX));
    moved.y = static_cast<int32_t>(std::min<int64_t>(int64_t{at.y} + 1, INT32_MAX));
    draw_shape(surface, icon, moved, highlight);
    // Drawn second, the shadow covers the highlight wherever the two shapes overlap, leaving the
    // highlight visible along the right and lower edges.
    draw_shape(surface, icon, at, shadow);
}

} // namespace rt::win32
