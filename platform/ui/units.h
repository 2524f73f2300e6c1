// The platform's units and the screen's pixels.
//
// Positions and sizes of windows and controls are in the platform's units, which follow the
// system font: this desktop fixes the ratio at 32 units to 7 pixels horizontally and 4 units to 1
// pixel vertically (1024 x 768 pixels are 4681 x 3072 units). Conversions round to the nearest
// whole number, halves away from zero; a null gives null.
//
// Both PixelsToUnits(n, t) and UnitsToPixels(n, t) go by t, the platform's conversion type: 1
// (horizontal) and 2 (vertical) turn pixels into units, 3 (horizontal) and 4 (vertical) turn units
// into pixels. Another t gives -1.
#pragma once

#include "platform/value/value.h"

#include <cstdint>

namespace rt {

inline constexpr int kXPixelsToUnits = 1;
inline constexpr int kYPixelsToUnits = 2;
inline constexpr int kXUnitsToPixels = 3;
inline constexpr int kYUnitsToPixels = 4;

Int32 PixelsToUnits(const Int32& pixels, const Int16& type);
Int32 UnitsToPixels(const Int32& units, const Int16& type);

// The same on plain numbers, for the window manager.
int64_t x_units_to_pixels(int64_t units);
int64_t y_units_to_pixels(int64_t units);
int64_t x_pixels_to_units(int64_t pixels);
int64_t y_pixels_to_units(int64_t pixels);

} // namespace rt
