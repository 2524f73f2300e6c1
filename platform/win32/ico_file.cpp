/*
 * Reads and writes icon files held in memory. decode_ico() has read_ico_directory() check the
 * header and the entries, limits their total pixel count, then decodes each one: PNG data through
 * decode_png(), the rest as a DIB whose colour rows are followed by mask rows. Both ways end in an
 * IconImage. encode_ico() goes the other way and writes 32-bit DIBs only. An IcoEntry views the
 * file's bytes, so those must outlive it.
 */
#include "platform/win32/ico_file.h"

#include "platform/win32/dib.h"
#include "platform/win32/le_bytes.h"
#include "platform/win32/png_reader.h"

#include <cstdlib>
#include <tuple>

namespace rt::win32 {

namespace {

constexpr uint64_t kDirectorySize = 6;
constexpr uint64_t kEntrySize = 16;

// Where the parts of a DIB image lie, from its header.
struct DibParts {
    DibHeader header;
    int rows = 0; // the icon's height: half the header's
    uint64_t color_at = 0;
    uint64_t mask_at = 0;
};

// An icon's DIB header counts colour and mask rows together, so its height must be even and is
// halved. A 32 x 64 header at 32 bits means 32 rows: 4096 bytes of colour, then a mask of 128
// bytes at 4 a row.
std::optional<DibParts> dib_parts(std::span<const uint8_t> data) {
    auto header = read_dib_header(data);
    if (!header || header->header_size < 40 || !header->bottom_up || header->height % 2 != 0 ||
        (header->compression != kBiRgb && header->compression != kBiBitfields)) {
        return std::nullopt;
    }
    DibParts parts{std::move(*header)};
    parts.rows = parts.header.height / 2;
    const uint64_t rows = static_cast<uint64_t>(parts.rows);
    parts.color_at = parts.header.rows_offset;
    parts.mask_at =
        parts.color_at + dib_stride(parts.header.width, parts.header.bits_per_pixel) * rows;
    // The mask lies last, so room for it means the colour rows before it fit too.
    if (!fits(data.size(), parts.mask_at, dib_stride(parts.header.width, 1) * rows)) {
        return std::nullopt;
    }
    return parts;
}

std::optional<IcoEntry> read_entry(std::span<const uint8_t> file, uint64_t at) {
    // Only the data's length and offset are taken from the directory entry; width, height and
    // depth come from the image data itself.
    const uint32_t size = le32(file, at + 8);
    const uint32_t offset = le32(file, at + 12);
    if (size == 0 || offset == 0 || !fits(file.size(), offset, size)) {
        return std::nullopt;
    }
    IcoEntry entry;
    entry.data = file.subspan(offset, size);
    if (has_png_signature(entry.data)) {
        const auto png = read_png_size(entry.data);
        if (!png) {
            return std::nullopt;
        }
        entry.png = true;
        entry.width = png->width;
        entry.height = png->height;
        // A PNG counts as 32 bits whatever its own depth, and choose_ico_entry() ranks it by that.
        entry.bits_per_pixel = 32;
        return entry;
    }
    const auto parts = dib_parts(entry.data);
    if (!parts) {
        return std::nullopt;
    }
    entry.width = parts->header.width;
    entry.height = parts->rows;
    entry.bits_per_pixel = parts->header.bits_per_pixel;
    return entry;
}

// A 32-bit image may have 0 in every alpha byte. Blending it would make the whole icon
// transparent, so decode_dib_entry() asks here first and otherwise goes by the stored mask.
bool any_alpha(const Bitmap& color) {
    for (int y = 0; y < color.height(); ++y) {
        const uint32_t* row = color.row(y);
        for (int x = 0; x < color.width(); ++x) {
            if (alpha_of(row[x]) != 0) {
                return true;
            }
        }
    }
    return false;
}

// An alpha-blended image: transparent exactly where alpha is 0, and black there.
IconImage blended(Bitmap color) {
    Bitmap mask = opaque_mask(color.width(), color.height());
    for (int y = 0; y < color.height(); ++y) {
        uint32_t* row = color.row(y);
        for (int x = 0; x < color.width(); ++x) {
            if (alpha_of(row[x]) == 0) {
                // The colour has to be cleared as well: drawing gives (screen AND mask) XOR
                // colour, so anything left in it would show on the screen.
                row[x] = 0;
                mask.set_raw(x, y, 1);
            }
        }
    }
    return IconImage{std::move(color), std::move(mask)};
}

std::optional<IconImage> decode_dib_entry(std::span<const uint8_t> data) {
    const auto parts = dib_parts(data);
    if (!parts) {
        return std::nullopt;
    }
    auto color =
        read_dib_rows(parts->header, data.subspan(parts->color_at), parts->rows, HighByte::Alpha);
    // The mask has no header of its own, so the colour's is copied and changed to 1 bit,
    // uncompressed, with the black and white table of opaque_mask().
    DibHeader mask_header = parts->header;
    mask_header.bits_per_pixel = 1;
    mask_header.compression = kBiRgb;
    mask_header.color_table = opaque_mask(1, 1).color_table();
    auto mask =
        read_dib_rows(mask_header, data.subspan(parts->mask_at), parts->rows, HighByte::Unused);
    // The stored mask must decode even when the image has alpha, although blended() then makes a
    // new one from the alpha values.
    if (!color || !mask) {
        return std::nullopt;
    }
    if (parts->header.bits_per_pixel == 32 && any_alpha(*color)) {
        return blended(std::move(*color));
    }
    return IconImage{color->to_32bit(), std::move(*mask)};
}

} // namespace

Bitmap opaque_mask(int width, int height) {
    return Bitmap(width, height, 1, {rgb(0, 0, 0), rgb(255, 255, 255)});
}

std::optional<std::vector<IcoEntry>> read_ico_directory(std::span<const uint8_t> file) {
    // The header is a 0, the type 1 for icons and the number of entries, 16 bits each. With two
    // entries the file needs at least 6 + 32 = 38 bytes.
    if (file.size() < kDirectorySize || le16(file, 0) != 0 || le16(file, 2) != 1) {
        return std::nullopt;
    }
    const uint16_t count = le16(file, 4);
    if (count == 0 || !fits(file.size(), kDirectorySize, kEntrySize * count)) {
        return std::nullopt;
    }
    std::vector<IcoEntry> entries;
    entries.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        auto entry = read_entry(file, kDirectorySize + kEntrySize * i);
        // One bad entry refuses the whole file, so positions in the result match those in the
        // directory.
        if (!entry) {
            return std::nullopt;
        }
        entries.push_back(*entry);
    }
    return entries;
}

std::optional<IconImage> decode_ico_entry(const IcoEntry& entry) {
    if (!entry.png) {
        return decode_dib_entry(entry.data);
    }
    auto color = decode_png(entry.data);
    if (!color) {
        return std::nullopt;
    }
    return blended(std::move(*color));
}

std::size_t choose_ico_entry(std::span<const IcoEntry> entries, int width, int height) {
    // An empty list also gives 0, so the caller has to rule that out before using the index.
    if (entries.empty()) {
        return 0;
    }
    if (width == 0) {
        width = entries[0].width;
    }
    if (height == 0) {
        height = entries[0].height;
    }
    // Lower is better, compared in order.
    auto rank = [&](const IcoEntry& entry) {
        // Asked for 32 x 32, entries of 24 x 24 and 40 x 40 are both at distance 16, and the
        // larger wins because false sorts before true. After that the greater depth wins, being
        // negated, and a full tie keeps the earlier entry.
        const int64_t distance =
            std::llabs(int64_t{entry.width} - width) + std::llabs(int64_t{entry.height} - height);
        const bool smaller = entry.width < width || entry.height < height;
        return std::tuple(distance, smaller, -entry.bits_per_pixel);
    };
    std::size_t best = 0;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (rank(entries[i]) < rank(entries[best])) {
            best = i;
        }
    }
    return best;
}

std::optional<std::vector<DecodedIcon>> decode_ico(std::span<const uint8_t> file) {
    const auto entries = read_ico_directory(file);
    if (!entries) {
        return std::nullopt;
    }
    // Sizes are added up before anything is decoded, so the limit holds for all the file's images
    // together and not for each alone.
    uint64_t pixels = 0;
    for (const IcoEntry& entry : *entries) {
        pixels += static_cast<uint64_t>(entry.width) * static_cast<uint64_t>(entry.height);
    }
    if (pixels > kMaxImagePixels) {
        return std::nullopt;
    }
    std::vector<DecodedIcon> icons;
    icons.reserve(entries->size());
    for (const IcoEntry& entry : *entries) {
        auto image = decode_ico_entry(entry);
        if (!image) {
            return std::nullopt;
        }
        icons.push_back(DecodedIcon{std::move(*image), entry.bits_per_pixel});
    }
    return icons;
}

std::vector<uint8_t> encode_ico(std::span<const IconImage> images) {
    std::vector<uint8_t> out;
    put_le16(out, 0);
    put_le16(out, 1);
    put_le16(out, static_cast<uint16_t>(images.size()));
    // Room for the directory is set aside first, so each image can be appended and its length and
    // offset patched in afterwards. Directory bytes not written below stay 0.
    out.resize(kDirectorySize + kEntrySize * images.size(), 0);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Bitmap& color = images[i].color;
        const Bitmap& given = images[i].mask;
        // A given mask of another size than the colour is ignored and the icon is written fully
        // opaque; a matching one is reduced to 0 and 1.
        Bitmap mask = opaque_mask(color.width(), color.height());
        if (given.width() == color.width() && given.height() == color.height()) {
            for (int y = 0; y < color.height(); ++y) {
                for (int x = 0; x < color.width(); ++x) {
                    mask.set_raw(x, y, opaque(given.pixel(x, y)) != 0 ? 1 : 0);
                }
            }
        }
        const std::size_t offset = out.size();
        // The doubled height covers the colour rows and then the mask rows, the layout dib_parts()
        // reads back.
        append_dib_header(out, color, 32, color.height() * 2);
        append_dib_rows(out, color, 32);
        append_dib_rows(out, mask, 1);

        // An index and not a pointer, since appending to the vector may move its storage.
        const std::size_t entry = kDirectorySize + kEntrySize * i;
        // 256 and more are written as 0, the directory's way of saying 256.
        out[entry] = static_cast<uint8_t>(color.width() < 256 ? color.width() : 0);
        out[entry + 1] = static_cast<uint8_t>(color.height() < 256 ? color.height() : 0);
        out[entry + 4] = 1;  // planes
        out[entry + 6] = 32; // bits per pixel
        patch_le32(out, entry + 8, static_cast<uint32_t>(out.size() - offset));
        patch_le32(out, entry + 12, static_cast<uint32_t>(offset));
    }
    return out;
}

} // namespace rt::win32
