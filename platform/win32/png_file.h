// Writing a bitmap or a surface as PNG, 8 bits per channel: to a file in red-green-blue, or to
// bytes in memory in red-green-blue-alpha, the form in which icon files hold their PNG images.
//
// Indexed bitmaps are written with their colours resolved through the table. A file leaves out
// the alpha byte of 32-bit pixels (only icons use it, and a surface shows colours as they stand).
#pragma once

#include "platform/win32/bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt::win32 {

// False when the bitmap is empty or the file cannot be written.
bool write_png(const Bitmap& bitmap, const std::string& path);

// The PNG stream of the bitmap, the top byte of each pixel's colour as its alpha; empty when the
// bitmap is empty or libpng fails.
std::vector<uint8_t> encode_png(const Bitmap& bitmap);

} // namespace rt::win32
