// Drawing icons onto a surface: the usual masked drawing, the mask or the colour image alone, and
// the embossed look of a disabled control.
//
// An icon's size is its colour image's. It is drawn scaled to width x height by the nearest
// pixel, as StretchBlt scales in its COLORONCOLOR mode (raster.h), so an icon and a bitmap scaled
// alike line up. Drawing is clipped to the surface; any position and any positive extent
// is safe, and an extent of 0 or less draws nothing.
//
// Which pixels of an icon are opaque: a colour pixel of a 32-bit image with a non-zero alpha byte
// is blended by that alpha, whatever its mask says; every other pixel is transparent where its
// mask pixel is not black (a mask smaller than the image counts as opaque beyond its edges).
#pragma once

#include "platform/win32/bitmap.h"
#include "platform/win32/gdi_objects.h"

#include <cstdint>

namespace rt::win32 {

// Where and how large an icon is drawn.
struct IconPlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

enum class IconPart : uint8_t {
    // The mask alone, copied over the destination: black where opaque, white where transparent.
    Mask,
    // The colour image alone, copied over the destination without its mask or alpha.
    Image,
    // (destination AND mask) XOR colour, or the alpha blend of a pixel with alpha.
    Normal,
};

void draw_icon(Bitmap& surface, const IconImage& icon, const IconPlacement& at, IconPart part);

// The disabled look: the icon's shape in one colour, where it is opaque (a blended pixel counts
// when its alpha is at least half), drawn first in `highlight` one pixel right and down, then in
// `shadow` in the icon's own place. What the icon's colours were does not show.
void draw_icon_disabled(Bitmap& surface, const IconImage& icon, const IconPlacement& at,
                        ColorRef highlight, ColorRef shadow);

} // namespace rt::win32
