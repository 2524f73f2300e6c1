// Where the desktop's windows are, in pixels, as the window functions report it.
//
// A window's client area is the whole object here (the desktop draws no frames), so its client
// rectangle is 0, 0, width, height: the object's size in units turned into pixels, never negative
// and at most as large as a window surface (gdi_objects.h) can be.
#pragma once

#include "platform/ui/desktop.h"

#include <cstdint>
#include <optional>

namespace rt::win32 {

// The client rectangle of a desktop window or control; nullopt when the desktop has no such
// object.
std::optional<PixelRect> client_rect(uint32_t hwnd);

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// A point of a window's client area on the screen. A window the desktop does not know places
// its client area at the screen's origin, so the point stays as it is. Points come from callers'
// words: the sum is taken wide and held within the range of an int.
ScreenPoint to_screen(uint32_t hwnd, int64_t x, int64_t y);

} // namespace rt::win32
