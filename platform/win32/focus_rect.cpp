/*
 * Walks the rows of a rectangle's outline and flips every other pixel by exclusive-or, which
 * undoes itself on a second pass. The walk is clipped to the surface, and the helper decides from
 * the coordinates alone whether a pixel is a dot. No state is kept between calls.
 */
#include "platform/win32/focus_rect.h"

#include "platform/win32/gdi_objects.h"

#include <algorithm>

namespace rt::win32 {

namespace {

void invert_dot(Bitmap& surface, int x, int y) {
    if ((x + y) % 2 != 0) {
        return;
    }
    // Covers just the index bits: 8 bits per pixel give 255, so index 3 becomes 252.
    const uint32_t mask = surface.indexed() ? (1u << surface.bits_per_pixel()) - 1u : 0x00FFFFFFu;
    surface.set_raw(x, y, surface.raw(x, y) ^ mask);
}

} // namespace

bool draw_focus_rect(uint32_t hdc, const PixelRect& rect) {
    Bitmap* surface = drawing_surface(hdc);
    if (surface == nullptr) {
        return false;
    }
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return true;
    }
    const int x0 = std::max(rect.left, 0);
    const int x1 = std::min(rect.right, surface->width());
    const int y0 = std::max(rect.top, 0);
    const int y1 = std::min(rect.bottom, surface->height());
    // Edges come from the unclipped rectangle, so one lying outside the surface is left out: a
    // left of -3 draws no line at column 0.
    const int last_column = rect.right - 1;
    const int last_row = rect.bottom - 1;
    // Each outline pixel once, so a one-pixel-wide or -high rectangle is inverted once too.
    for (int y = y0; y < y1; ++y) {
        if (y == rect.top || y == last_row) {
            for (int x = x0; x < x1; ++x) {
                invert_dot(*surface, x, y);
            }
            continue;
        }
        if (rect.left >= x0 && rect.left < x1) {
            invert_dot(*surface, rect.left, y);
        }
        if (last_column != rect.left && last_column >= x0 && last_column < x1) {
            invert_dot(*surface, last_column, y);
        }
    }
    return true;
}

} // namespace rt::win32
