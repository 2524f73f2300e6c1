/*
 * Both functions look the handle up in the desktop on each call and keep no state of their own.
 * Handle 0 counts as unknown without a lookup. 64-bit results are clamped before they are narrowed
 * to int, so an oversized value ends at a limit instead of wrapping.
 */
#include "platform/win32/window_geometry.h"

#include "platform/ui/units.h"

#include <algorithm>
#include <limits>

namespace rt::win32 {

namespace {

// The largest side of a window surface.
constexpr int64_t kMaxSide = 16384;

// A length of -5 becomes 0 and one of 20000 becomes 16384.
int side_pixels(int64_t pixels) {
    return static_cast<int>(std::clamp<int64_t>(pixels, 0, kMaxSide));
}

int held(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

} // namespace

std::optional<PixelRect> client_rect(uint32_t hwnd) {
    const GraphicObject* object = hwnd != 0 ? desktop().find(hwnd) : nullptr;
    if (object == nullptr) {
        return std::nullopt;
    }
    return PixelRect{0, 0, side_pixels(x_units_to_pixels(object->width.value())),
                     side_pixels(y_units_to_pixels(object->height.value()))};
}

ScreenPoint to_screen(uint32_t hwnd, int64_t x, int64_t y) {
    const GraphicObject* object = hwnd != 0 ? desktop().find(hwnd) : nullptr;
    if (object == nullptr) {
        return {held(x), held(y)};
    }
    const PixelRect area = desktop().screen_rect(*object);
    return {held(area.left + x), held(area.top + y)};
}

} // namespace rt::win32
