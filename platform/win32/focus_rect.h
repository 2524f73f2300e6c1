// The focus rectangle: a dotted outline one pixel wide along the inside of a rectangle, drawn by
// inverting pixels, so drawing the same rectangle again restores every pixel exactly.
//
// The dots are the outline's pixels whose x + y is even, counted from the surface's origin, so
// rectangles that share an edge share its dots. A 32-bit pixel has its colour inverted (its alpha
// byte kept); an indexed pixel has its index bits inverted. Only the surface's pixels change; an
// empty rectangle draws nothing.
#pragma once

#include "platform/ui/desktop.h"

#include <cstdint>

namespace rt::win32 {

// False for a handle that is no device context with a surface of its own (gdi_objects.h).
bool draw_focus_rect(uint32_t hdc, const PixelRect& rect);

} // namespace rt::win32
