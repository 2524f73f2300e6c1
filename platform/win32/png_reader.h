// Reading PNG images from untrusted bytes in memory.
//
// The size in the image header is checked against the image limits of dib.h before any pixel
// memory is had, and libpng's errors end the read with nullopt rather than leaving the process.
#pragma once

#include "platform/win32/bitmap.h"

#include <cstdint>
#include <optional>
#include <span>

namespace rt::win32 {

// The eight bytes every PNG stream starts with.
bool has_png_signature(std::span<const uint8_t> bytes);

struct PngSize {
    int width = 0;
    int height = 0;
};

// The width and height in the header chunk that has to follow the signature; nullopt when the
// chunk is not there or the size is 0 or past the limits.
std::optional<PngSize> read_png_size(std::span<const uint8_t> bytes);

// The image as 32-bit pixels with alpha in the top byte (whatever the stream's colour type and
// depth); nullopt for anything libpng cannot read or a size past the limits.
std::optional<Bitmap> decode_png(std::span<const uint8_t> bytes);

} // namespace rt::win32
