// Writing a bitmap or a surface to a PNG file, 8 bits per channel, red-green-blue.
//
// Indexed bitmaps are written with their colours resolved through the table; the alpha byte of
// 32-bit pixels is not written (only icons use it, and a surface shows colours as they stand).
#pragma once

#include "platform/win32/bitmap.h"

#include <string>

namespace rt::win32 {

// False when the bitmap is empty or the file cannot be written.
bool write_png(const Bitmap& bitmap, const std::string& path);

} // namespace rt::win32
