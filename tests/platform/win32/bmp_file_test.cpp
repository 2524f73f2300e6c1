/*
 * Tests reading and writing of BMP files and of the bare DIBs inside them. Valid input is made in
 * two ways: encode_bmp writes patterned bitmaps that must read back unchanged, and BmpBytes
 * assembles a file field by field, so a test can choose an unusual layout or damage one value.
 * Decoded pixels are compared as colours or as raw indices, listed top row first whatever the
 * order in the file. Refusals show as an empty optional from decode_bmp or decode_dib.
 */
#include "platform/win32/bmp_file.h"
#include "platform/win32/le_bytes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace rt::win32 {
namespace {

// A bitmap file made field by field, so that each test can break one field.
struct BmpBytes {
    // The defaults describe a 1 x 1 uncompressed 24-bit image without a colour table. A test that
    // sets nothing else must still supply the pixels, padded to rows of a multiple of four bytes.
    uint32_t header_size = 40;
    int32_t width = 1;
    int32_t height = 1;
    uint16_t planes = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t image_size = 0;
    uint32_t colors_used = 0;
    std::vector<uint32_t> masks; // inside a header longer than 40 bytes, else right after it
    std::vector<ColorRef> table; // written as blue, green, red, 0
    std::vector<uint8_t> pixels;
    std::optional<uint32_t> offset; // the rows' offset; by default right after the table

    // Builds the file in storage order: 14-byte file header, info header, masks, colour table,
    // rows. Field values are written as they are, with no check that they agree, which is what
    // lets the tests produce malformed files.
    std::vector<uint8_t> bytes() const {
        // The ten zero bytes at 2 to 5 and 10 to 13, with the reserved four between them, start
        // empty. The file size at 2 and the rows' offset at 10 are patched in below, once they are
        // known.
        std::vector<uint8_t> out = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        put_le32(out, header_size);
        put_le32(out, static_cast<uint32_t>(width));
        put_le32(out, static_cast<uint32_t>(height));
        put_le16(out, planes);
        put_le16(out, bits);
        put_le32(out, compression);
        put_le32(out, image_size);
        put_le32(out, 0);
        put_le32(out, 0);
        put_le32(out, colors_used);
        put_le32(out, 0);
        for (uint32_t mask : masks) {
            put_le32(out, mask);
        }
        // Fills a longer header with zeros: with 108 bytes and three masks the data grows from 66
        // to 122. The maximum matters for a 40-byte header, where 14 + 40 = 54 would cut off the
        // masks that follow it.
        out.resize(std::max<std::size_t>(out.size(), 14 + header_size), 0);
        for (ColorRef entry : table) {
            out.insert(out.end(), {blue_of(entry), green_of(entry), red_of(entry), 0});
        }
        // Must run after the table and before the pixels, because the current size is then where
        // the rows begin. Two table entries after a 40-byte header give 54 + 2 * 4 = 62. A test's
        // own offset replaces this value but does not move the pixels.
        patch_le32(out, 10, offset.value_or(static_cast<uint32_t>(out.size())));
        out.insert(out.end(), pixels.begin(), pixels.end());
        patch_le32(out, 2, static_cast<uint32_t>(out.size()));
        return out;
    }
};

constexpr ColorRef kRed = rgb(255, 0, 0);
constexpr ColorRef kGreen = rgb(0, 255, 0);
constexpr ColorRef kBlue = rgb(0, 0, 255);
constexpr ColorRef kWhite = rgb(255, 255, 255);

// Lists colours left to right from the top row down, so expected values do not depend on whether
// the file was stored bottom-up.
std::vector<ColorRef> pixels_of(const Bitmap& image) {
    std::vector<ColorRef> out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            out.push_back(image.pixel(x, y));
        }
    }
    return out;
}

// Widths that end rows on every kind of byte and padding boundary.
Bitmap patterned(int width, int height, int bits) {
    // 32 bits means direct colour: the raw values are colours and there is no table. This case has
    // to leave early, since the shift below is not defined for 32.
    if (bits == 32) {
        Bitmap image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.set_raw(x, y,
                              rgb(static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 90),
                                  static_cast<uint8_t>(x * y + 7)));
            }
        }
        return image;
    }
    const uint32_t entries = 1u << bits;
    std::vector<ColorRef> table;
    for (uint32_t i = 0; i < entries; ++i) {
        // Green is 255 - i, which differs for each of up to 256 entries, so no two indices share a
        // colour and a wrongly decoded index shows up as a wrong colour.
        table.push_back(rgb(static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i),
                            static_cast<uint8_t>(i * 11)));
    }
    Bitmap image(width, height, bits, table);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The remainder keeps each index inside the table: at 4 bits the pixel 4, 1 gets (12 +
            // 5) % 16 = 1.
            image.set_raw(x, y, static_cast<uint32_t>(x * 3 + y * 5) % entries);
        }
    }
    return image;
}

TEST(BmpFile, EncodedFilesReadBackAsTheSameBitmap) {
    // Rows are padded to four bytes, so the widths matter: 9 pixels at 1 bit take 2 bytes and 2 of
    // padding, 33 take 5 and 3, while 4 pixels at 8 bits need none.
    const struct {
        int bits;
        int direct_bits;
        int width;
        int height;
    } kCases[] = {
        {1, 24, 1, 1}, {1, 24, 9, 3}, {1, 24, 33, 2}, {4, 24, 3, 2},  {4, 24, 8, 1},
        {8, 24, 5, 4}, {8, 24, 4, 1}, {32, 24, 1, 1}, {32, 24, 5, 3}, {32, 32, 3, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits as " << c.direct_bits << ", " << c.width
                                        << " x " << c.height);
        const Bitmap image = patterned(c.width, c.height, c.bits);
        const std::vector<uint8_t> file = encode_bmp(image, c.direct_bits);
        const auto decoded = decode_bmp(file);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->image, image);
        EXPECT_TRUE(decoded->bottom_up);
        EXPECT_EQ(decoded->first_stored_row(), c.height - 1);

        // Skipping the 14-byte file header leaves a bare DIB. It carries no offset to its rows, so
        // the decoder has to find them from the header and the table.
        const auto dib = decode_dib(std::span(file).subspan(14));
        ASSERT_TRUE(dib.has_value());
        EXPECT_EQ(dib->image, image);
    }
}

TEST(BmpFile, IndexedBitmapsOfDepthsNoFileKeepsAreWrittenByTheirColours) {
    // BMP has no indexed form for these depths here, so the indices are lost and the file holds
    // direct colours. The result is therefore compared with to_32bit() and not with the image
    // itself.
    for (int bits : {2, 16}) {
        SCOPED_TRACE(bits);
        Bitmap image(3, 2, bits, {kRed, kGreen, kBlue});
        image.set_raw(1, 0, 2);
        image.set_raw(2, 1, 1);
        const auto decoded = decode_bmp(encode_bmp(image));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->image, image.to_32bit());
    }
}

TEST(BmpFile, SixteenColoursAtThirtyTwoSquareHaveTheDocumentedLayout) {
    const std::vector<uint8_t> file = encode_bmp(patterned(32, 32, 4));
    // The headers take 14 + 40 bytes and the table 16 * 4, so the rows start at 118, or 0x76. Each
    // row is 32 half bytes, 16 bytes without padding, and 32 rows add 512: 630 in total.
    EXPECT_EQ(file.size(), 630u);
    EXPECT_EQ(le32(file, 2), 630u);
    EXPECT_EQ(le32(file, 10), 0x76u);
}

TEST(BmpFile, ATopDownFileStoresItsTopRowFirst) {
    BmpBytes bmp;
    bmp.width = 2;
    // A negative height marks the rows as stored from the top; the image itself is 2 high.
    bmp.height = -2;
    bmp.pixels = {0,   0, 255, 0,   255, 0,   0, 0, // red, green; two bytes of padding
                  255, 0, 0,   255, 255, 255, 0, 0};
    const auto decoded = decode_bmp(bmp.bytes());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(pixels_of(decoded->image), (std::vector<ColorRef>{kRed, kGreen, kBlue, kWhite}));
    EXPECT_FALSE(decoded->bottom_up);
    EXPECT_EQ(decoded->first_stored_row(), 0);

    // The same bytes with a positive height: the first stored row, red and green, now becomes the
    // bottom one, and first_stored_row() is 1.
    bmp.height = 2;
    const auto bottom_up = decode_bmp(bmp.bytes());
    ASSERT_TRUE(bottom_up.has_value());
    EXPECT_EQ(pixels_of(bottom_up->image), (std::vector<ColorRef>{kBlue, kWhite, kRed, kGreen}));
    EXPECT_EQ(bottom_up->image.pixel(0, bottom_up->first_stored_row()), kRed);
}

TEST(BmpFile, EveryInfoHeaderSizeAndPackedDepthReadsTheSameColours) {
    // One row: red, green, blue, white.
    const std::vector<uint8_t> rgb24 = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    // Little-endian 16-bit pixels: 0x7C00 is red with its five bits set. A full channel of 31 must
    // widen to 255 to equal kRed.
    const std::vector<uint8_t> rgb555 = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F};
    const std::vector<uint8_t> rgb565 = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF};
    const std::vector<uint8_t> bgra = {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9, 255, 255, 255, 9};
    // 32 bits with red in the low byte, alpha on top (dropped: bitmaps are opaque).
    const std::vector<uint8_t> rgba = {255, 0, 0, 9, 0, 255, 0, 9, 0, 0, 255, 9, 255, 255, 255, 9};
    const std::vector<uint32_t> masks565 = {0xF800, 0x07E0, 0x001F};
    const std::vector<uint32_t> masks_rgba = {0x0000FF, 0x00FF00, 0xFF0000, 0xFF000000};
    const struct {
        const char* name;
        uint32_t header_size;
        uint16_t bits;
        uint32_t compression;
        std::vector<uint32_t> masks;
        // A reference to one of the byte rows above, which outlive the table. Four pixels fill 12,
        // 8 or 16 bytes, so none of these rows needs padding.
        const std::vector<uint8_t>& row;
    } kCases[] = {
        {"24 bits, 40", 40, 24, 0, {}, rgb24},
        {"24 bits, 52", 52, 24, 0, {}, rgb24},
        {"24 bits, 56", 56, 24, 0, {}, rgb24},
        {"24 bits, 108", 108, 24, 0, {}, rgb24},
        {"24 bits, 124", 124, 24, 0, {}, rgb24},
        {"16 bits 5-5-5", 40, 16, 0, {}, rgb555},
        {"16 bits 5-6-5 after a 40-byte header", 40, 16, 3, masks565, rgb565},
        {"16 bits 5-6-5 inside a 108-byte header", 108, 16, 3, masks565, rgb565},
        {"32 bits", 40, 32, 0, {}, bgra},
        {"32 bits with masks inside a 124-byte header", 124, 32, 3, masks_rgba, rgba},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BmpBytes bmp;
        bmp.header_size = c.header_size;
        bmp.width = 4;
        bmp.bits = c.bits;
        bmp.compression = c.compression;
        bmp.masks = c.masks;
        bmp.pixels = c.row;
        const auto decoded = decode_bmp(bmp.bytes());
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(pixels_of(decoded->image), (std::vector<ColorRef>{kRed, kGreen, kBlue, kWhite}));
        EXPECT_FALSE(decoded->image.indexed());
    }
}

TEST(BmpFile, IndexedFilesKeepTheirColourTable) {
    BmpBytes bmp;
    bmp.width = 3;
    bmp.bits = 8;
    bmp.colors_used = 3;
    bmp.table = {kRed, kGreen, kBlue};
    // The last 0 is padding, since three one-byte pixels fill up to four. The table keeps its
    // three entries and is not extended to the 256 that 8 bits could address.
    bmp.pixels = {2, 0, 7, 0}; // 7 is past the table and reads as black
    const auto decoded = decode_bmp(bmp.bytes());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->image.bits_per_pixel(), 8);
    EXPECT_EQ(decoded->image.color_table(), bmp.table);
    EXPECT_EQ(pixels_of(decoded->image), (std::vector<ColorRef>{kBlue, kRed, 0}));
}

TEST(BmpFile, ACoreHeaderHasThreeByteTableEntries) {
    // Written by hand because BmpBytes knows just the longer header layout. The rows' offset is 14
    // + 12 + 2 * 3 = 32. The file size at byte 2 stays 0, and the file is still accepted.
    std::vector<uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0};
    put_le32(file, 12);
    put_le16(file, 10);                              // width
    put_le16(file, 1);                               // height
    put_le16(file, 1);                               // planes
    put_le16(file, 1);                               // bits
    file.insert(file.end(), {0, 0, 255, 255, 0, 0}); // red, blue
    // The leftmost pixel is the highest bit, and 1 selects blue. Ten pixels use two bytes,
    // followed by two of padding.
    file.insert(file.end(), {0xA0, 0x40, 0, 0});     // 1010 0000 01
    const auto decoded = decode_bmp(file);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->image.color_table(), (std::vector<ColorRef>{kRed, kBlue}));
    EXPECT_EQ(pixels_of(decoded->image), (std::vector<ColorRef>{kBlue, kRed, kBlue, kRed, kRed,
                                                                kRed, kRed, kRed, kRed, kBlue}));
}

// RLE data for a 4 x 3 bitmap; rows are listed bottom first, as the file stores them.
struct RleCase {
    const char* name;
    uint32_t compression;
    std::vector<uint8_t> data;
    std::optional<std::vector<uint32_t>> rows; // indices, top row first; nullopt: refused
};

TEST(BmpFile, RunLengthEncodedRowsAreDecodedWithinTheImage) {
    // The data is pairs: a count and a value, or 0 and a code. Code 0 ends the row, 1 ends the
    // bitmap, 2 moves right and up by the next two bytes, and 3 or more copies that many pixels,
    // padded to an even length. In the delta case 1, 3 writes one pixel and leaves x at 1; moving
    // by 2 and 1 reaches x 3 in the middle row, where the 2 lands.
    const RleCase kCases[] = {
        {"RLE8 runs, literal, end of row, end of bitmap",
         1,
         {2, 1, 2, 2, 0, 0, 0, 3, 3, 2, 1, 0, 0, 0, 0, 1},
         {{0, 0, 0, 0, 3, 2, 1, 0, 1, 1, 2, 2}}},
        {"RLE8 delta skips pixels, which keep index 0",
         1,
         {1, 3, 0, 2, 2, 1, 1, 2, 0, 1},
         {{0, 0, 0, 0, 0, 0, 0, 2, 3, 0, 0, 0}}},
        {"RLE8 run past the row's end is cut there",
         1,
         {9, 1, 0, 0, 1, 2, 0, 1},
         {{0, 0, 0, 0, 2, 0, 0, 0, 1, 1, 1, 1}}},
        {"RLE8 data without an end mark ends the image",
         1,
         {1, 3},
         {{0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}}},
        {"RLE8 run below the last row", 1, {0, 0, 0, 0, 0, 0, 1, 1, 0, 1}, std::nullopt},
        {"RLE8 delta below the last row", 1, {0, 2, 0, 4, 0, 1}, std::nullopt},
        {"RLE8 literal below the last row", 1, {0, 2, 0, 3, 0, 3, 1, 1, 1, 0}, std::nullopt},
        {"RLE4 alternating run and odd literal",
         2,
         {4, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1},
         {{0, 0, 0, 0, 3, 4, 5, 0, 1, 2, 1, 2}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BmpBytes bmp;
        bmp.width = 4;
        bmp.height = 3;
        // Compression 1 goes with 8 bits and 2 with 4 bits; other pairings are refused, as the
        // malformed cases below show.
        bmp.bits = c.compression == 1 ? 8 : 4;
        bmp.compression = c.compression;
        bmp.colors_used = 6;
        bmp.table = {kRed, kGreen, kBlue, kWhite, rgb(1, 2, 3), rgb(4, 5, 6)};
        bmp.image_size = static_cast<uint32_t>(c.data.size());
        bmp.pixels = c.data;
        const auto decoded = decode_bmp(bmp.bytes());
        // Asserted before the result is used: a refused case must give no image, and the loop then
        // goes on to the next one.
        ASSERT_EQ(decoded.has_value(), c.rows.has_value());
        if (!decoded) {
            continue;
        }
        std::vector<uint32_t> indices;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Raw indices are read instead of colours, so skipped pixels are seen to hold
                // index 0 itself.
                indices.push_back(decoded->image.raw(x, y));
            }
        }
        EXPECT_EQ(indices, *c.rows);
        EXPECT_EQ(decoded->image.color_table(), bmp.table);
    }
}

// A valid file with nothing to spare: five one-byte pixels pad to 8, two rows make the 16 pixel
// bytes, and the whole is 54 + 8 + 16 = 78 bytes. Losing even the last byte leaves a row
// incomplete.
BmpBytes small_indexed() {
    BmpBytes bmp;
    bmp.width = 5;
    bmp.height = 2;
    bmp.bits = 8;
    bmp.colors_used = 2;
    bmp.table = {kRed, kBlue};
    bmp.pixels = std::vector<uint8_t>(16, 1);
    return bmp;
}

TEST(BmpFile, EveryTruncationOfAFileIsRefused) {
    const std::vector<uint8_t> file = small_indexed().bytes();
    // The whole file has to be accepted first, otherwise the refusals below would prove nothing
    // about truncation.
    ASSERT_TRUE(decode_bmp(file).has_value());
    for (std::size_t size = 0; size < file.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(decode_bmp(std::span(file).first(size)).has_value());
        // Below 14 bytes there is no DIB part, and size - 14 would wrap around to a huge unsigned
        // length.
        if (size >= 14) {
            EXPECT_FALSE(decode_dib(std::span(file).subspan(14, size - 14)).has_value());
        }
    }
}

TEST(BmpFile, MalformedHeadersAreRefused) {
    // Each damage function changes a fresh copy of the small valid file. The offset 54 is where
    // the table starts, so the rows would overlap it; the lowest height is a value whose negation
    // does not fit in 32 bits.
    const struct {
        const char* name;
        void (*damage)(BmpBytes&);
    } kCases[] = {
        {"unknown header size", [](BmpBytes& b) { b.header_size = 64; }},
        {"rows' offset past the end", [](BmpBytes& b) { b.offset = 0x7FFFFFF0; }},
        {"rows' offset inside the colour table", [](BmpBytes& b) { b.offset = 54; }},
        {"width 0", [](BmpBytes& b) { b.width = 0; }},
        {"negative width", [](BmpBytes& b) { b.width = -5; }},
        {"height 0", [](BmpBytes& b) { b.height = 0; }},
        {"lowest height", [](BmpBytes& b) { b.height = INT32_MIN; }},
        {"huge width", [](BmpBytes& b) { b.width = 0x7FFFFFFF; }},
        {"huge height", [](BmpBytes& b) { b.height = 100000; }},
        {"too many pixels",
         [](BmpBytes& b) {
             b.width = 16384;
             b.height = 16384;
         }},
        {"rows larger than the data",
         [](BmpBytes& b) {
             // At 8 bits this asks for 16,000,000 bytes of rows, while the file still holds 16.
             b.width = 16000;
             b.height = 1000;
         }},
        {"two planes", [](BmpBytes& b) { b.planes = 2; }},
        {"no planes", [](BmpBytes& b) { b.planes = 0; }},
        {"2 bits", [](BmpBytes& b) { b.bits = 2; }},
        {"0 bits", [](BmpBytes& b) { b.bits = 0; }},
        {"64 bits", [](BmpBytes& b) { b.bits = 64; }},
        {"RLE4 at 8 bits", [](BmpBytes& b) { b.compression = 2; }},
        {"RLE8 at 4 bits",
         [](BmpBytes& b) {
             b.bits = 4;
             b.compression = 1;
         }},
        {"bit fields at 8 bits", [](BmpBytes& b) { b.compression = 3; }},
        {"JPEG", [](BmpBytes& b) { b.compression = 4; }},
        {"PNG", [](BmpBytes& b) { b.compression = 5; }},
        {"RLE8 top-down",
         [](BmpBytes& b) {
             b.compression = 1;
             b.height = -2;
         }},
        {"RLE8 data longer than the file",
         [](BmpBytes& b) {
             b.compression = 1;
             // One more than the 16 pixel bytes that are there.
             b.image_size = 17;
         }},
        {"more table entries than the depth has", [](BmpBytes& b) { b.colors_used = 257; }},
        {"colour table past the end", [](BmpBytes& b) { b.colors_used = 200; }},
        {"a table hint past the end at 24 bits",
         [](BmpBytes& b) {
             // At 24 bits the table is optional, yet its declared length still counts. Five pixels
             // pad to 16 bytes a row, so the 32 bytes are enough for the image and the impossible
             // entry count is what remains to refuse.
             b.bits = 24;
             b.colors_used = 0xFFFFFFFF;
             b.table.clear();
             b.pixels.assign(32, 0);
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BmpBytes bmp = small_indexed();
        c.damage(bmp);
        EXPECT_FALSE(decode_bmp(bmp.bytes()).has_value());
    }
    const std::vector<uint8_t> file = small_indexed().bytes();
    std::vector<uint8_t> wrong_magic = file;
    wrong_magic[1] = 'A';
    EXPECT_FALSE(decode_bmp(wrong_magic).has_value());
}

TEST(BmpFile, BitFieldMasksMustBeSeparateRunsInsideThePixel) {
    // The overlap is 0x0800, the lowest bit of 0xF800. 0x05E0 lacks bit 9 between its bits 10 and
    // 8, and 0xF8000 reaches up to bit 19.
    const struct {
        const char* name;
        uint16_t bits;
        std::vector<uint32_t> masks;
        bool accepted;
    } kCases[] = {
        {"5-6-5", 16, {0xF800, 0x07E0, 0x001F}, true},
        {"a zero mask", 16, {0xF800, 0, 0x001F}, false},
        {"overlapping masks", 16, {0xF800, 0x0FE0, 0x001F}, false},
        {"a mask with a gap", 16, {0xF800, 0x05E0, 0x001F}, false},
        {"a mask outside 16 bits", 16, {0xF8000, 0x07E0, 0x001F}, false},
        {"alpha overlapping red", 32, {0xFF0000, 0xFF00, 0xFF, 0xFF8000}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BmpBytes bmp;
        // A fourth mask, for alpha, has its place inside a 56-byte header; three masks follow the
        // 40-byte one.
        bmp.header_size = c.masks.size() == 4 ? 56 : 40;
        bmp.bits = c.bits;
        bmp.compression = 3;
        bmp.masks = c.masks;
        // Four bytes hold the single pixel at either depth, with padding at 16 bits, so the masks
        // alone decide the outcome.
        bmp.pixels = {0, 0, 0, 0};
        EXPECT_EQ(decode_bmp(bmp.bytes()).has_value(), c.accepted);
    }
}

} // namespace
} // namespace rt::win32
