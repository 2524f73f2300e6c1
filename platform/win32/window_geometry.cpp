#include "platform/win32/window_geometry.h"

#include "platform/ui/units.h"

#include <algorithm>

namespace rt::win32 {

namespace {

// The largest side of a window surface.
constexpr int64_t kMaxSide = 16384;

int side_pixels(int64_t pixels) {
    return static_cast<int>(std::clamp<int64_t>(pixels, 0, kMaxSide));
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

ScreenPoint to_screen(uint32_t hwnd, int x, int y) {
    const GraphicObject* object = hwnd != 0 ? desktop().find(hwnd) : nullptr;
    if (object == nullptr) {
        return {x, y};
    }
    const PixelRect area = desktop().screen_rect(*object);
    return {area.left + x, area.top + y};
}

} // namespace rt::win32
