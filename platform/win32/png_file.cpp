#include "platform/win32/png_file.h"

#include <png.h>
#include <vector>

namespace rt::win32 {

bool write_png(const Bitmap& bitmap, const std::string& path) {
    if (bitmap.empty()) {
        return false;
    }
    const auto width = static_cast<std::size_t>(bitmap.width());
    const auto height = static_cast<std::size_t>(bitmap.height());
    std::vector<png_byte> rgb(width * height * 3);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const ColorRef color = bitmap.pixel(static_cast<int>(x), static_cast<int>(y));
            png_byte* out = &rgb[(y * width + x) * 3];
            out[0] = red_of(color);
            out[1] = green_of(color);
            out[2] = blue_of(color);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(),
                                                 static_cast<png_int_32>(width * 3), nullptr) != 0;
    // On a failed write libpng removes the file it began; a file it could not open is left alone.
    png_image_free(&image);
    return written;
}

} // namespace rt::win32
