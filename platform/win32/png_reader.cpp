#include "platform/win32/png_reader.h"

#include "platform/win32/dib.h"

#include <algorithm>
#include <array>
#include <png.h>
#include <vector>

namespace rt::win32 {

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t big_endian32(std::span<const uint8_t> bytes, std::size_t at) {
    return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<uint32_t>(bytes[at + 2]) << 8) | static_cast<uint32_t>(bytes[at + 3]);
}

bool size_allowed(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

} // namespace

bool has_png_signature(std::span<const uint8_t> bytes) {
    return bytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

std::optional<PngSize> read_png_size(std::span<const uint8_t> bytes) {
    // Signature, then the header chunk: length 13, "IHDR", width, height, five bytes, its CRC.
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
    if (!has_png_signature(bytes) || bytes.size() < kHeaderEnd || big_endian32(bytes, 8) != 13 ||
        !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        return std::nullopt;
    }
    const uint32_t width = big_endian32(bytes, 16);
    const uint32_t height = big_endian32(bytes, 20);
    if (!size_allowed(width, height)) {
        return std::nullopt;
    }
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<Bitmap> decode_png(std::span<const uint8_t> bytes) {
    if (!read_png_size(bytes)) {
        return std::nullopt;
    }
    // The simplified interface keeps libpng's long jumps inside libpng and reports failure in its
    // result; the image is freed on every path.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    if (!size_allowed(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Red, green, blue, alpha in memory: a little-endian word of them is a colour with alpha on
    // top.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    const int read = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
    png_image_free(&image);
    if (read == 0) {
        return std::nullopt;
    }
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    Bitmap result(width, height);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = result.row(y);
        const uint8_t* from = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, from += 4) {
            row[x] = rgb(from[0], from[1], from[2]) | (static_cast<uint32_t>(from[3]) << 24);
        }
    }
    return result;
}

} // namespace rt::win32
