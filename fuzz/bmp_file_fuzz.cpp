// Bitmap files come from disk and from resource modules: any bytes give a bitmap within the size
// limits or nothing, never a crash or a read outside the input, and a bitmap that was read (a small
// one, for speed) writes out and reads back as itself. Besides the raw input, the input's bytes
// taken in pairs (position, value) damage a well-formed file, so that even a plain random driver
// reaches the pixel readers.
#include "platform/win32/bmp_file.h"
#include "platform/win32/dib.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

using namespace rt::win32;

namespace {

void check(std::span<const uint8_t> bytes) {
    for (const auto& decoded : {decode_bmp(bytes), decode_dib(bytes)}) {
        if (!decoded) {
            continue;
        }
        const Bitmap& image = decoded->image;
        if (image.empty() || image.width() > kMaxImageSide || image.height() > kMaxImageSide) {
            std::abort();
        }
        if (static_cast<uint64_t>(image.width()) * static_cast<uint64_t>(image.height()) > 65536) {
            continue; // large pictures add time, not paths
        }
        const auto again = decode_bmp(encode_bmp(image));
        if (!again || again->image != image) {
            std::abort();
        }
    }
}

std::vector<uint8_t> seed_file(int shape) {
    Bitmap image(5, 3, shape == 0 ? 8 : 4, {0x0000FF, 0x00FF00, 0xFF0000});
    image.set_raw(1, 1, 2);
    std::vector<uint8_t> file = encode_bmp(shape == 2 ? image.to_32bit() : image, 32);
    if (shape == 1) {
        file[30] = kBiRle4; // the rows then read as run-length data
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    check(input);
    if (size >= 1) {
        std::vector<uint8_t> file = seed_file(data[0] % 3);
        for (std::size_t at = 1; at + 1 < size; at += 2) {
            file[data[at] % file.size()] = data[at + 1];
        }
        check(file);
    }
    return 0;
}
