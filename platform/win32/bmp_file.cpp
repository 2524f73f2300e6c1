#include "platform/win32/bmp_file.h"

#include "platform/win32/dib.h"
#include "platform/win32/le_bytes.h"

namespace rt::win32 {

namespace {

constexpr uint64_t kFileHeaderSize = 14;

// The rows start at `rows_at` inside `bytes`, which holds the DIB from `dib_at` on.
std::optional<DecodedBitmap> decode_from(std::span<const uint8_t> bytes, uint64_t dib_at,
                                         std::optional<uint64_t> rows_at) {
    const auto header = read_dib_header(bytes.subspan(dib_at));
    if (!header) {
        return std::nullopt;
    }
    const uint64_t table_end = dib_at + header->rows_offset;
    const uint64_t start = rows_at.value_or(table_end);
    if (start < table_end || start > bytes.size()) {
        return std::nullopt;
    }
    std::span<const uint8_t> pixels = bytes.subspan(start);
    const bool compressed = header->compression == kBiRle8 || header->compression == kBiRle4;
    if (compressed && header->image_size != 0) {
        // The compressed data's length is given; it has to be there.
        if (header->image_size > pixels.size()) {
            return std::nullopt;
        }
        pixels = pixels.first(header->image_size);
    }
    auto image = read_dib_rows(*header, pixels, header->height, HighByte::Unused);
    if (!image) {
        return std::nullopt;
    }
    return DecodedBitmap{std::move(*image), header->bottom_up};
}

} // namespace

std::optional<DecodedBitmap> decode_bmp(std::span<const uint8_t> file) {
    if (file.size() < kFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') {
        return std::nullopt;
    }
    return decode_from(file, kFileHeaderSize, le32(file, 10));
}

std::optional<DecodedBitmap> decode_dib(std::span<const uint8_t> dib) {
    return decode_from(dib, 0, std::nullopt);
}

std::vector<uint8_t> encode_bmp(const Bitmap& image, int direct_bits) {
    const int depth = image.bits_per_pixel();
    if (image.indexed() && depth != 1 && depth != 4 && depth != 8) {
        // No file depth keeps this table: the colours are written instead.
        return encode_bmp(image.to_32bit(), direct_bits);
    }
    const int bits = image.indexed() ? depth : (direct_bits == 32 ? 32 : 24);
    std::vector<uint8_t> out = {'B', 'M'};
    put_le32(out, 0); // file size, known at the end
    put_le32(out, 0); // two reserved words
    put_le32(out, 0); // offset of the rows, known after the table
    append_dib_header(out, image, bits, image.height());
    patch_le32(out, 10, static_cast<uint32_t>(out.size()));
    append_dib_rows(out, image, bits);
    patch_le32(out, 2, static_cast<uint32_t>(out.size()));
    return out;
}

} // namespace rt::win32
