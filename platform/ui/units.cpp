#include "platform/ui/units.h"

namespace rt {

namespace {

// Horizontal: 32 units are 7 pixels; vertical: 4 units are 1 pixel.
constexpr int64_t kXUnits = 32, kXPixels = 7;
constexpr int64_t kYUnits = 4, kYPixels = 1;

int64_t scale(int64_t value, int64_t numerator, int64_t denominator) {
    const int64_t product = value * numerator;
    const int64_t half = denominator / 2;
    return product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
}

} // namespace

int64_t x_units_to_pixels(int64_t units) {
    return scale(units, kXPixels, kXUnits);
}
int64_t y_units_to_pixels(int64_t units) {
    return scale(units, kYPixels, kYUnits);
}
int64_t x_pixels_to_units(int64_t pixels) {
    return scale(pixels, kXUnits, kXPixels);
}
int64_t y_pixels_to_units(int64_t pixels) {
    return scale(pixels, kYUnits, kYPixels);
}

namespace {

// The conversion type decides the direction, whichever of the two functions is called: 1 and 2
// turn pixels into units, 3 and 4 back; another type gives -1.
Int32 convert(const Int32& value, const Int16& type) {
    if (value.is_null() || type.is_null()) {
        return Int32::null();
    }
    switch (type.value()) {
    case kXPixelsToUnits:
        return Int32(x_pixels_to_units(value.value()));
    case kYPixelsToUnits:
        return Int32(y_pixels_to_units(value.value()));
    case kXUnitsToPixels:
        return Int32(x_units_to_pixels(value.value()));
    case kYUnitsToPixels:
        return Int32(y_units_to_pixels(value.value()));
    default:
        return -1;
    }
}

} // namespace

Int32 PixelsToUnits(const Int32& pixels, const Int16& type) {
    return convert(pixels, type);
}

Int32 UnitsToPixels(const Int32& units, const Int16& type) {
    return convert(units, type);
}

} // namespace rt
