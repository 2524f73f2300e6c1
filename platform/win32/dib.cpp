/*
 * Turns DIB bytes into Bitmaps and Bitmaps back into DIB bytes. Reading takes two steps:
 * read_dib_header checks the fixed fields, masks and colour table, and read_dib_rows then relies
 * on those results and sends the pixel bytes to the packed or the run-length reader. Both readers
 * store rows top-down whatever order they arrive in. Writing also takes two steps,
 * append_dib_header and then append_dib_rows on the same buffer with the same image and depth,
 * because neither call records anything for the other.
 */
#include "platform/win32/dib.h"

#include "platform/win32/le_bytes.h"

#include <algorithm>
#include <bit>

namespace rt::win32 {

namespace {

bool known_header_size(uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool compression_suits(uint32_t compression, int bits) {
    switch (compression) {
    case kBiRgb:
        return true;
    case kBiRle8:
        return bits == 8;
    case kBiRle4:
        return bits == 4;
    case kBiBitfields:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

bool contiguous(uint32_t mask) {
    // Zero leaves early, since countr_zero would give 32 and a shift by the full width is
    // undefined.
    if (mask == 0) {
        return false;
    }
    const uint32_t shifted = mask >> std::countr_zero(mask);
    // Adding one to an unbroken run clears it whole: 0x07E0 shifts to 0x3F, and 0x3F & 0x40 is 0.
    // A gap fails, as 5 & 6 is 4. A full 32-bit mask wraps to 0 and passes.
    return (shifted & (shifted + 1)) == 0;
}

// Red, green and blue masks must each be one run of bits inside the pixel, and no two may share
// a bit; an alpha mask is optional but follows the same rule.
bool masks_sound(const std::array<uint32_t, 4>& masks, int bits) {
    // Computed in 64 bits because a 32-bit pixel needs a shift by 32.
    const uint64_t inside = (uint64_t{1} << bits) - 1;
    uint32_t seen = 0;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const uint32_t mask = masks[i];
        if (i == 3 && mask == 0) {
            continue;
        }
        if (!contiguous(mask) || mask > inside || (mask & seen) != 0) {
            return false;
        }
        seen |= mask;
    }
    return true;
}

// BI_RGB carries no masks, so read_packed_rows supplies these: five bits per channel for 16-bit
// pixels, leaving the top bit out.
constexpr std::array<uint32_t, 4> kRgb555 = {0x7C00, 0x03E0, 0x001F, 0};
constexpr std::array<uint32_t, 4> kRgb888 = {0xFF0000, 0x00FF00, 0x0000FF, 0};

// One channel of a packed pixel widened to eight bits; the full range maps to 0..255.
struct Channel {
    // The bit count equals the width of the run only because masks_sound has refused masks with
    // gaps.
    explicit Channel(uint32_t mask)
        : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), width_(std::popcount(mask)) {
    }

    // Wide channels drop their low bits, so 1023 in ten bits gives 255. Narrow ones are scaled
    // with rounding: 16 in five bits gives (16 * 255 + 15) / 31 = 132, and 31 gives 255. An absent
    // mask gives 0.
    uint32_t operator()(uint32_t pixel) const {
        if (width_ == 0) {
            return 0;
        }
        const uint32_t value = (pixel & mask_) >> shift_;
        if (width_ >= 8) {
            return value >> (width_ - 8);
        }
        const uint32_t top = (uint32_t{1} << width_) - 1;
        return (value * 255 + top / 2) / top;
    }

private:
    uint32_t mask_;
    int shift_;
    int width_;
};

std::optional<Bitmap> read_packed_rows(const DibHeader& header, std::span<const uint8_t> pixels,
                                       int rows, HighByte high_byte) {
    const int width = header.width;
    const int bits = header.bits_per_pixel;
    const uint64_t stride = dib_stride(width, bits);
    // This one check covers each subspan taken below, as the loop stays under rows.
    if (!fits(pixels.size(), 0, stride * static_cast<uint64_t>(rows))) {
        return std::nullopt;
    }
    const bool indexed = bits <= 8;
    Bitmap image = indexed ? Bitmap(width, rows, bits, header.color_table) : Bitmap(width, rows);

    std::array<uint32_t, 4> masks = header.masks;
    // Masks from the header count only with BI_BITFIELDS. With BI_RGB the top byte of a 32-bit
    // pixel becomes alpha only if the caller asks, and otherwise alpha comes out as 0.
    if (header.compression == kBiRgb) {
        masks = bits == 16 ? kRgb555 : kRgb888;
        if (bits == 32 && high_byte == HighByte::Alpha) {
            masks[3] = 0xFF000000u;
        }
    } else if (high_byte == HighByte::Unused) {
        masks[3] = 0;
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);

    for (int stored = 0; stored < rows; ++stored) {
        // With three rows stored bottom-up, stored row 0 lands in row 2. The flip uses rows, not
        // header.height, so a partial read still fills the image from its last row up.
        const int y = header.bottom_up ? rows - 1 - stored : stored;
        const std::span<const uint8_t> row =
            pixels.subspan(stride * static_cast<uint64_t>(stored), stride);
        uint32_t* out = image.row(y);
        for (int x = 0; x < width; ++x) {
            switch (bits) {
            case 1:
                out[x] = (row[x / 8] >> (7 - x % 8)) & 1u;
                break;
            case 4:
                out[x] = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xFu;
                break;
            case 8:
                out[x] = row[x];
                break;
            case 24: {
                const std::size_t at = 3 * static_cast<std::size_t>(x);
                out[x] = rgb(row[at + 2], row[at + 1], row[at]);
                break;
            }
            default: {
                const uint32_t value = bits == 16 ? le16(row, 2 * static_cast<uint64_t>(x))
                                                  : le32(row, 4 * static_cast<uint64_t>(x));
                // The result keeps red in the low byte, so red and blue swap places against the
                // masks of kRgb888.
                out[x] =
                    red(value) | (green(value) << 8) | (blue(value) << 16) | (alpha(value) << 24);
                break;
            }
            }
        }
    }
    return image;
}

// BI_RLE8 and BI_RLE4: pairs of (count, value) runs, and escapes after a zero count: 0 ends a
// row, 1 ends the image, 2 moves by (dx, dy), 3 and more give that many literal pixels, padded
// to an even number of bytes.
std::optional<Bitmap> read_rle_rows(const DibHeader& header, std::span<const uint8_t> data,
                                    int rows) {
    const bool four = header.compression == kBiRle4;
    const int width = header.width;
    Bitmap image(width, rows, header.bits_per_pixel, header.color_table);
    int x = 0;
    int y = 0; // stored row: 0 is the bottom one
    // put guards the column only; callers must check y against rows first, or set_raw would be
    // given a row outside the image.
    auto put = [&](uint32_t index) {
        if (x < width) {
            image.set_raw(x, rows - 1 - y, index);
        }
        ++x;
    };
    std::size_t at = 0;
    while (at + 2 <= data.size()) {
        const uint8_t count = data[at];
        const uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            if (y >= rows) {
                return std::nullopt;
            }
            // Four-bit runs alternate the two halves of value: count 5 with 0x3A draws 3, 10, 3,
            // 10, 3.
            for (int i = 0; i < count && x < width; ++i) {
                put(four ? (i % 2 == 0 ? value >> 4 : value & 0xFu) : value);
            }
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 2 > data.size()) {
                break;
            }
            x = std::min(x + data[at], width);
            y += data[at + 1];
            at += 2;
            // y may equal rows, a position just past the last row where drawing is refused: with 4
            // rows, 4 is allowed here and 5 is not.
            if (y > rows) {
                return std::nullopt;
            }
        } else {
            const std::size_t bytes = four ? (value + 1u) / 2u : value;
            if (y >= rows) {
                return std::nullopt;
            }
            if (at + bytes > data.size()) {
                break;
            }
            for (int i = 0; i < value && x < width; ++i) {
                const uint8_t byte = data[at + static_cast<std::size_t>(four ? i / 2 : i)];
                put(four ? (i % 2 == 0 ? byte >> 4 : byte & 0xFu) : byte);
            }
            // at moves over the whole padded group even if the row's end cut the drawing: 3 bytes
            // advance it by 4. It may pass the end by one when the pad byte is absent, and the
            // loop test then stops.
            at += bytes + (bytes % 2);
        }
    }
    return image;
}

} // namespace

uint64_t dib_stride(int width, int bits_per_pixel) {
    // The division comes before the multiplication by 4, which rounds up to whole 32-bit units: 3
    // pixels of 24 bits are 72 bits, (72 + 31) / 32 is 3, so the row takes 12 bytes.
    return (static_cast<uint64_t>(width) * static_cast<uint64_t>(bits_per_pixel) + 31) / 32 * 4;
}

std::optional<DibHeader> read_dib_header(std::span<const uint8_t> dib) {
    DibHeader header;
    header.header_size = le32(dib, 0);
    if (!known_header_size(header.header_size) || !fits(dib.size(), 0, header.header_size)) {
        return std::nullopt;
    }
    const bool core = header.header_size == 12;
    // Held in 64 bits so that negating the lowest 32-bit height cannot overflow.
    int64_t height = 0;
    int planes = 0;
    uint32_t colors_used = 0;
    if (core) {
        header.width = le16(dib, 4);
        height = le16(dib, 6);
        planes = le16(dib, 8);
        header.bits_per_pixel = le16(dib, 10);
    } else {
        header.width = le32_signed(dib, 4);
        height = le32_signed(dib, 8);
        planes = le16(dib, 12);
        header.bits_per_pixel = le16(dib, 14);
        header.compression = le32(dib, 16);
        header.image_size = le32(dib, 20);
        colors_used = le32(dib, 32);
    }
    const int bits = header.bits_per_pixel;
    if (planes != 1 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return std::nullopt;
    }
    if (core && (bits == 16 || bits == 32)) {
        return std::nullopt;
    }
    if (!compression_suits(header.compression, bits)) {
        return std::nullopt;
    }
    header.bottom_up = height > 0;
    height = height < 0 ? -height : height;
    // The sides are tested before the product, so a negative width never reaches the unsigned
    // cast. The pixel limit is the tighter one for large squares: 4096 x 4096 passes, 8192 x 8192
    // does not.
    if (header.width <= 0 || header.width > kMaxImageSide || height == 0 ||
        height > kMaxImageSide ||
        static_cast<uint64_t>(header.width) * static_cast<uint64_t>(height) > kMaxImagePixels) {
        return std::nullopt;
    }
    header.height = static_cast<int>(height);
    // read_rle_rows counts its rows from the bottom, so a top-down run-length image is refused.
    if (!header.bottom_up && header.compression != kBiRgb && header.compression != kBiBitfields) {
        return std::nullopt;
    }

    uint64_t at = header.header_size;
    if (header.compression == kBiBitfields) {
        // A 40-byte header is followed by three masks; longer ones hold them, with alpha from 56.
        const uint64_t masks_at = header.header_size == 40 ? at : 40;
        // Both cases read the masks at offset 40, but only after a 40-byte header do they take
        // extra room, moving the table to 52.
        if (header.header_size == 40) {
            at += 12;
            if (!fits(dib.size(), 0, at)) {
                return std::nullopt;
            }
        }
        for (std::size_t i = 0; i < 3; ++i) {
            header.masks[i] = le32(dib, masks_at + 4 * i);
        }
        header.masks[3] = header.header_size >= 56 ? le32(dib, 52) : 0;
        if (!masks_sound(header.masks, bits)) {
            return std::nullopt;
        }
    }

    const uint64_t entry_size = core ? 3 : 4;
    // For 16 bits and more the count only moves rows_offset past an unused table; for indexed
    // depths 0 means a full table, so 4 bits gives 16 entries.
    uint64_t entries = colors_used;
    if (bits <= 8) {
        const uint64_t most = uint64_t{1} << bits;
        if (entries > most) {
            return std::nullopt;
        }
        if (entries == 0) {
            entries = most;
        }
    }
    if (!fits(dib.size(), at, entries * entry_size)) {
        return std::nullopt;
    }
    if (bits <= 8) {
        header.color_table.reserve(entries);
        for (uint64_t i = 0; i < entries; ++i) {
            const uint64_t entry = at + i * entry_size;
            header.color_table.push_back(
                rgb(le8(dib, entry + 2), le8(dib, entry + 1), le8(dib, entry)));
        }
    }
    header.rows_offset = at + entries * entry_size;
    return header;
}

std::optional<Bitmap> read_dib_rows(const DibHeader& header, std::span<const uint8_t> pixels,
                                    int rows, HighByte high_byte) {
    // Fewer rows than the header states may be asked for, as when an icon's height field counts
    // twice its rows.
    if (rows <= 0 || rows > header.height) {
        return std::nullopt;
    }
    if (header.compression == kBiRle8 || header.compression == kBiRle4) {
        return read_rle_rows(header, pixels, rows);
    }
    return read_packed_rows(header, pixels, rows, high_byte);
}

void append_dib_header(std::vector<uint8_t>& out, const Bitmap& image, int bits_per_pixel,
                       int height_field) {
    const bool indexed = bits_per_pixel <= 8;
    std::vector<ColorRef> table;
    if (indexed) {
        const std::size_t most = std::size_t{1} << bits_per_pixel;
        const auto& own = image.color_table();
        // Entries beyond what the depth can index are cut, so that the count written stays one
        // read_dib_header accepts.
        table.assign(own.begin(),
                     own.begin() + static_cast<std::ptrdiff_t>(std::min(own.size(), most)));
        if (table.empty()) {
            // An empty count would mean a full table; one black entry stands for none.
            table.push_back(0);
        }
    }
    put_le32(out, 40);
    put_le32(out, static_cast<uint32_t>(image.width()));
    put_le32(out, static_cast<uint32_t>(height_field));
    put_le16(out, 1);
    put_le16(out, static_cast<uint16_t>(bits_per_pixel));
    put_le32(out, kBiRgb);
    // The size comes from the image's own height, not from height_field, so an icon's doubled
    // height does not double it.
    put_le32(out, static_cast<uint32_t>(dib_stride(image.width(), bits_per_pixel) *
                                        static_cast<uint64_t>(image.height())));
    put_le32(out, 2835); // 72 dots per inch, as pixels per metre
    put_le32(out, 2835);
    put_le32(out, static_cast<uint32_t>(table.size()));
    put_le32(out, 0);
    for (ColorRef entry : table) {
        out.push_back(blue_of(entry));
        out.push_back(green_of(entry));
        out.push_back(red_of(entry));
        out.push_back(0);
    }
}

void append_dib_rows(std::vector<uint8_t>& out, const Bitmap& image, int bits_per_pixel) {
    if (bits_per_pixel != 1 && bits_per_pixel != 4 && bits_per_pixel != 8 && bits_per_pixel != 24 &&
        bits_per_pixel != 32) {
        return;
    }
    const std::size_t stride = dib_stride(image.width(), bits_per_pixel);
    const uint32_t value_mask = bits_per_pixel <= 8 ? (1u << bits_per_pixel) - 1 : 0;
    for (int y = image.height() - 1; y >= 0; --y) {
        const std::size_t start = out.size();
        // The zero fill supplies the padding and the clear bits that values are ORed into; row is
        // taken after the resize because resizing can move the buffer.
        out.resize(start + stride, 0);
        uint8_t* row = out.data() + start;
        for (int x = 0; x < image.width(); ++x) {
            if (bits_per_pixel <= 8) {
                const uint32_t value = image.raw(x, y) & value_mask;
                const int per_byte = 8 / bits_per_pixel;
                // At 4 bits, x = 0 shifts by 4 and x = 1 by 0, matching the order read_packed_rows
                // expects.
                const int shift = 8 - bits_per_pixel * (x % per_byte + 1);
                row[x / per_byte] = static_cast<uint8_t>(row[x / per_byte] | (value << shift));
                continue;
            }
            const ColorRef color = image.pixel(x, y);
            uint8_t* p = row + static_cast<std::size_t>(x) * (bits_per_pixel / 8);
            p[0] = blue_of(color);
            p[1] = green_of(color);
            p[2] = red_of(color);
            if (bits_per_pixel == 32) {
                p[3] = alpha_of(color);
            }
        }
    }
}

} // namespace rt::win32
