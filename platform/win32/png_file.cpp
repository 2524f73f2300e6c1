#include "platform/win32/png_file.h"

#include <png.h>

namespace rt::win32 {

namespace {

// The bitmap's pixels as libpng takes them: rows top-down, red, green, blue and, with `alpha`,
// the top byte of each colour, 8 bits each.
std::vector<png_byte> channel_bytes(const Bitmap& bitmap, bool alpha) {
    const std::size_t channels = alpha ? 4 : 3;
    const auto width = static_cast<std::size_t>(bitmap.width());
    const auto height = static_cast<std::size_t>(bitmap.height());
    std::vector<png_byte> bytes(width * height * channels);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const ColorRef color = bitmap.pixel(static_cast<int>(x), static_cast<int>(y));
            png_byte* out = &bytes[(y * width + x) * channels];
            out[0] = red_of(color);
            out[1] = green_of(color);
            out[2] = blue_of(color);
            if (alpha) {
                out[3] = alpha_of(color);
            }
        }
    }
    return bytes;
}

png_image image_header(const Bitmap& bitmap, png_uint_32 format) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width());
    image.height = static_cast<png_uint_32>(bitmap.height());
    image.format = format;
    return image;
}

} // namespace

bool write_png(const Bitmap& bitmap, const std::string& path) {
    if (bitmap.empty()) {
        return false;
    }
    const std::vector<png_byte> rgb = channel_bytes(bitmap, false);
    png_image image = image_header(bitmap, PNG_FORMAT_RGB);
    const bool written =
        png_image_write_to_file(&image, path.c_str(), 0, rgb.data(),
                                static_cast<png_int_32>(bitmap.width() * 3), nullptr) != 0;
    // On a failed write libpng removes the file it began; a file it could not open is left alone.
    png_image_free(&image);
    return written;
}

std::vector<uint8_t> encode_png(const Bitmap& bitmap) {
    if (bitmap.empty()) {
        return {};
    }
    const std::vector<png_byte> rgba = channel_bytes(bitmap, true);
    png_image image = image_header(bitmap, PNG_FORMAT_RGBA);
    // The first call only measures.
    png_alloc_size_t size = 0;
    std::vector<uint8_t> out;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) != 0) {
        out.resize(size);
        if (png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr) == 0) {
            size = 0;
        }
    }
    png_image_free(&image);
    out.resize(size);
    return out;
}

} // namespace rt::win32
