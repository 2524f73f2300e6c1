// Icon files come from disk and from resource modules: any bytes give images within the size
// limits, each with a mask of its own size, or nothing, never a crash or a read outside the
// input; the chooser always names an entry; an icon that was read writes out and reads back as
// itself. Besides the raw input, the input's bytes taken in pairs (position, value) damage a
// well-formed file (a DIB image and a PNG one), so that even a plain random driver reaches the
// image readers.
#include "platform/win32/dib.h"
#include "platform/win32/ico_file.h"
#include "platform/win32/le_bytes.h"
#include "platform/win32/png_file.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

using namespace rt::win32;

namespace {

void check(std::span<const uint8_t> bytes) {
    const auto entries = read_ico_directory(bytes);
    if (entries && choose_ico_entry(*entries, 20, 20) >= entries->size()) {
        std::abort();
    }
    const auto icons = decode_ico(bytes);
    if (!icons) {
        return;
    }
    for (const DecodedIcon& icon : *icons) {
        const Bitmap& color = icon.image.color;
        if (color.empty() || color.indexed() || color.width() > kMaxImageSide ||
            icon.image.mask.width() != color.width() ||
            icon.image.mask.height() != color.height()) {
            std::abort();
        }
        const std::vector<IconImage> one = {icon.image};
        const auto again = decode_ico(encode_ico(one));
        if (!again || (*again)[0].image.color != color ||
            (*again)[0].image.mask != icon.image.mask) {
            std::abort();
        }
    }
}

std::vector<uint8_t> seed_file() {
    Bitmap color(3, 2, 0x80FF0000u);
    color.set_raw(1, 1, 0);
    std::vector<uint8_t> file = encode_ico(std::vector<IconImage>{{color, opaque_mask(3, 2)}});
    // A second entry holding a PNG of the same picture.
    const std::vector<uint8_t> png = encode_png(color);
    file[4] = 2;
    std::vector<uint8_t> entry(file.begin() + 6, file.begin() + 22);
    file.insert(file.begin() + 22, entry.begin(), entry.end());
    const uint32_t dib_at = 38;
    const auto size = static_cast<uint32_t>(file.size() - dib_at);
    patch_le32(file, 18, dib_at);
    patch_le32(file, 30, static_cast<uint32_t>(png.size()));
    patch_le32(file, 34, dib_at + size);
    file.insert(file.end(), png.begin(), png.end());
    const auto icons = decode_ico(file);
    if (!icons || icons->size() != 2) {
        std::abort();
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check(std::span<const uint8_t>(data, size));
    static const std::vector<uint8_t> seed = seed_file();
    std::vector<uint8_t> file = seed;
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        file[data[at] % file.size()] = data[at + 1];
    }
    check(file);
    return 0;
}
