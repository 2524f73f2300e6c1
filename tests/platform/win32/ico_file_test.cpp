#include "platform/win32/dib.h"
#include "platform/win32/ico_file.h"
#include "platform/win32/le_bytes.h"
#include "platform/win32/png_file.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace rt::win32 {
namespace {

constexpr ColorRef kBlack = rgb(0, 0, 0);
constexpr ColorRef kRed = rgb(255, 0, 0);
constexpr ColorRef kGreen = rgb(0, 255, 0);
constexpr ColorRef kBlue = rgb(0, 0, 255);
constexpr ColorRef kWhite = rgb(255, 255, 255);

// An icon file around the given image bytes, with a directory that says nothing true about them
// (the images' own headers are what counts).
std::vector<uint8_t> ico_of(const std::vector<std::vector<uint8_t>>& images) {
    std::vector<uint8_t> out;
    put_le16(out, 0);
    put_le16(out, 1);
    put_le16(out, static_cast<uint16_t>(images.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (const auto& image : images) {
        out.insert(out.end(), {7, 7, 0, 0, 0, 0, 0, 0});
        put_le32(out, static_cast<uint32_t>(image.size()));
        put_le32(out, offset);
        offset += static_cast<uint32_t>(image.size());
    }
    for (const auto& image : images) {
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

// A DIB icon image: the colour rows as written for `color` at `bits`, then the AND mask.
std::vector<uint8_t> dib_icon(const Bitmap& color, int bits, const Bitmap& mask) {
    std::vector<uint8_t> out;
    append_dib_header(out, color, bits, color.height() * 2);
    append_dib_rows(out, color, bits);
    append_dib_rows(out, mask, 1);
    return out;
}

std::vector<uint32_t> raws(const Bitmap& image) {
    std::vector<uint32_t> out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            out.push_back(image.raw(x, y));
        }
    }
    return out;
}

// The mask 1 0 / 0 1 ... of a 2 x 2 icon, as stored values.
Bitmap diagonal_mask() {
    Bitmap mask = opaque_mask(2, 2);
    mask.set_raw(0, 0, 1);
    mask.set_raw(1, 1, 1);
    return mask;
}

TEST(IcoFile, DibImagesOfEveryDepthGiveTheirColoursAndTheirMask) {
    const std::vector<ColorRef> kColors = {kRed, kGreen, kBlue, kWhite};
    for (int bits : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bits);
        Bitmap color =
            bits <= 8 ? Bitmap(2, 2, bits, {kBlack, kRed, kGreen, kBlue, kWhite}) : Bitmap(2, 2);
        for (int i = 0; i < 4; ++i) {
            // A 1-bit image has only black and red.
            const ColorRef want = bits == 1 ? (i % 2 == 0 ? kBlack : kRed) : kColors[i];
            color.set_pixel(i % 2, i / 2, want);
        }
        const auto icons = decode_ico(ico_of({dib_icon(color, bits, diagonal_mask())}));
        ASSERT_TRUE(icons.has_value());
        ASSERT_EQ(icons->size(), 1u);
        const IconImage& image = (*icons)[0].image;
        EXPECT_EQ((*icons)[0].bits_per_pixel, bits);
        EXPECT_FALSE(image.color.indexed());
        EXPECT_EQ(image.color, color.to_32bit());
        EXPECT_EQ(raws(image.mask), (std::vector<uint32_t>{1, 0, 0, 1}));
        EXPECT_EQ(image.mask.color_table(), opaque_mask(1, 1).color_table());
    }
}

TEST(IcoFile, SixteenBitImagesReadFiveBitsPerChannel) {
    std::vector<uint8_t> image;
    put_le32(image, 40);
    put_le32(image, 2);
    put_le32(image, 2); // one row, doubled
    put_le16(image, 1);
    put_le16(image, 16);
    image.resize(40, 0);
    image.insert(image.end(), {0x00, 0x7C, 0x1F, 0x00}); // red, blue
    image.insert(image.end(), {0x40, 0, 0, 0});          // the right pixel is transparent
    const auto icons = decode_ico(ico_of({image}));
    ASSERT_TRUE(icons.has_value());
    const IconImage& icon = (*icons)[0].image;
    EXPECT_EQ(icon.color.pixel(0, 0), kRed);
    EXPECT_EQ(icon.color.pixel(1, 0), kBlue);
    EXPECT_EQ(raws(icon.mask), (std::vector<uint32_t>{0, 1}));
}

TEST(IcoFile, ThirtyTwoBitAlphaMakesTheMask) {
    Bitmap color(2, 2);
    color.set_raw(0, 0, 0x80000000u | kRed);
    color.set_raw(1, 0, kGreen); // alpha 0 but a colour: blended images make it black
    color.set_raw(0, 1, 0xFF000000u | kBlue);
    color.set_raw(1, 1, 0);
    // The file's AND mask says the opposite of the alpha; alpha wins.
    Bitmap file_mask = opaque_mask(2, 2);
    file_mask.set_raw(0, 0, 1);
    const auto icons = decode_ico(ico_of({dib_icon(color, 32, file_mask)}));
    ASSERT_TRUE(icons.has_value());
    const IconImage& icon = (*icons)[0].image;
    EXPECT_EQ(raws(icon.color),
              (std::vector<uint32_t>{0x80000000u | kRed, 0, 0xFF000000u | kBlue, 0}));
    EXPECT_EQ(raws(icon.mask), (std::vector<uint32_t>{0, 1, 0, 1}));

    // With every alpha byte 0 the AND mask is the transparency and colours stay as they are.
    Bitmap plain(2, 2, kGreen);
    const auto masked = decode_ico(ico_of({dib_icon(plain, 32, diagonal_mask())}));
    ASSERT_TRUE(masked.has_value());
    EXPECT_EQ((*masked)[0].image.color, plain);
    EXPECT_EQ(raws((*masked)[0].image.mask), (std::vector<uint32_t>{1, 0, 0, 1}));
}

TEST(IcoFile, PngImagesAreBlendedWithAMaskFromAlpha) {
    Bitmap picture(2, 1, 0xFF000000u | kRed); // opaque red, then transparent green
    picture.set_raw(1, 0, kGreen);
    const std::vector<uint8_t> png = encode_png(picture);
    const std::vector<uint8_t> file = ico_of({png}); // the entries point into it
    const auto entries = read_ico_directory(file);
    ASSERT_TRUE(entries.has_value());
    EXPECT_TRUE((*entries)[0].png);
    EXPECT_EQ((*entries)[0].width, 2);
    EXPECT_EQ((*entries)[0].height, 1);
    EXPECT_EQ((*entries)[0].bits_per_pixel, 32);
    const auto icon = decode_ico_entry((*entries)[0]);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(raws(icon->color), (std::vector<uint32_t>{0xFF000000u | kRed, 0}));
    EXPECT_EQ(raws(icon->mask), (std::vector<uint32_t>{0, 1}));
}

TEST(IcoFile, EncodedIconsReadBackAsTheSameImages) {
    Bitmap masked(3, 2, kBlue);
    masked.set_raw(2, 1, kWhite);
    Bitmap mask = opaque_mask(3, 2);
    mask.set_raw(1, 0, 1);
    Bitmap alpha(33, 1);
    for (int x = 0; x < 33; ++x) {
        alpha.set_raw(x, 0, x % 3 == 0 ? 0 : (static_cast<uint32_t>(x * 7) << 24) | kRed);
    }
    Bitmap alpha_mask = opaque_mask(33, 1);
    for (int x = 0; x < 33; x += 3) {
        alpha_mask.set_raw(x, 0, 1);
    }
    const std::vector<IconImage> images = {{masked, mask}, {alpha, alpha_mask}};
    const std::vector<uint8_t> file = encode_ico(images);
    const auto entries = read_ico_directory(file);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ(file[6], 3); // the directory's own width
    EXPECT_EQ(file[22], 33);
    const auto icons = decode_ico(file);
    ASSERT_TRUE(icons.has_value());
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*icons)[i].image.color, images[i].color);
        EXPECT_EQ((*icons)[i].image.mask, images[i].mask);
        EXPECT_EQ((*icons)[i].bits_per_pixel, 32);
    }
    // A missing mask is written opaque.
    const auto unmasked = decode_ico(encode_ico(std::vector<IconImage>{{masked, Bitmap()}}));
    ASSERT_TRUE(unmasked.has_value());
    EXPECT_EQ((*unmasked)[0].image.mask, opaque_mask(3, 2));
}

TEST(IcoFile, TheChooserPrefersTheExactSizeThenTheDeepestColours) {
    const std::vector<IcoEntry> entries = {
        {16, 16, 4, false, {}},  {32, 32, 8, false, {}},  {32, 32, 32, false, {}},
        {48, 48, 32, false, {}}, {32, 32, 32, false, {}}, {24, 24, 8, false, {}},
    };
    const struct {
        int width;
        int height;
        std::size_t chosen;
    } kCases[] = {
        {32, 32, 2}, // exact, deepest, first of the two deepest
        {16, 16, 0}, // exact beats deeper neighbours
        {0, 0, 0},   // the first entry's size
        {0, 32, 2},  // 16 x 32: 16, 24 and 32 square are all 16 away, 32 alone is not smaller
        {20, 20, 5}, // 24 x 24 (8) and 16 x 16 (8): the larger one
        {40, 40, 3}, // 32 and 48 both 16 away: 48 is larger
        {64, 64, 3}, // everything is smaller: the nearest
        {1, 1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(choose_ico_entry(entries, c.width, c.height), c.chosen);
    }
}

std::vector<uint8_t> small_icon() {
    return ico_of({dib_icon(Bitmap(2, 2, kRed), 24, diagonal_mask())});
}

TEST(IcoFile, EveryTruncationOfAFileIsRefused) {
    const std::vector<uint8_t> file = small_icon();
    ASSERT_TRUE(decode_ico(file).has_value());
    for (std::size_t size = 0; size < file.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(read_ico_directory(std::span(file).first(size)).has_value());
    }
}

TEST(IcoFile, MalformedFilesAreRefused) {
    // Offsets into small_icon(): the directory's header, its one entry, then the image's header.
    const struct {
        const char* name;
        std::size_t at;
        uint32_t value;
        int width; // bytes written
    } kCases[] = {
        {"reserved not 0", 0, 1, 2},
        {"a cursor", 2, 2, 2},
        {"no images", 4, 0, 2},
        {"a count that reads image bytes as an entry", 4, 2, 2},
        {"the largest count", 4, 0xFFFF, 2},
        {"image size 0", 14, 0, 4},
        {"image size past the end", 14, 1000, 4},
        {"image size that wraps with its offset", 14, 0xFFFFFFF0u, 4},
        {"image offset 0", 18, 0, 4},
        {"image offset past the end", 18, 0x7FFFFFFF, 4},
        {"a core header", 22, 12, 4},
        {"an unknown header size", 22, 41, 4},
        {"width 0", 26, 0, 4},
        {"a huge width", 26, 0x01000000, 4},
        {"an odd height", 30, 3, 4},
        {"top-down", 30, 0xFFFFFFFC, 4},
        {"a height whose mask is not there", 30, 6, 4},
        {"two planes", 34, 2, 2},
        {"3 bits", 36, 3, 2},
        {"run-length data", 38, kBiRle8, 4},
        {"a colour table at 24 bits past the end", 54, 1000, 4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = small_icon();
        for (int i = 0; i < c.width; ++i) {
            file[c.at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(c.value >> (8 * i));
        }
        EXPECT_FALSE(read_ico_directory(file).has_value());
        EXPECT_FALSE(decode_ico(file).has_value());
    }
}

TEST(IcoFile, DamagedPngImagesAreRefused) {
    const std::vector<uint8_t> good = encode_png(Bitmap(2, 2, 0xC8C8C8C8u));
    ASSERT_TRUE(decode_ico(ico_of({good})).has_value());

    std::vector<uint8_t> huge = good; // IHDR width, big-endian, at 16
    huge[16] = 0x7F;
    std::vector<uint8_t> wide = good;
    wide[18] = 0x40; // 16386 pixels wide
    std::vector<uint8_t> no_header = good;
    no_header[12] = 'X';
    std::vector<uint8_t> bad_signature = good;
    bad_signature[1] = 'Q'; // then it is no PNG, and no DIB either
    std::vector<uint8_t> cut = good;
    cut.resize(good.size() - 20); // the directory is sound, the pixels are not there
    std::vector<uint8_t> corrupt = good;
    corrupt[good.size() - 20] ^= 0xFF; // inside the compressed data or its checksum

    for (const auto& png : {huge, wide, no_header, bad_signature}) {
        EXPECT_FALSE(read_ico_directory(ico_of({png})).has_value());
    }
    for (const auto& png : {cut, corrupt}) {
        const std::vector<uint8_t> file = ico_of({png});
        const auto entries = read_ico_directory(file);
        ASSERT_TRUE(entries.has_value());
        EXPECT_FALSE(decode_ico_entry((*entries)[0]).has_value());
        EXPECT_FALSE(decode_ico(file).has_value());
    }
}

TEST(IcoFile, ManyEntriesSharingOneLargeImageAreRefusedAsAWhole) {
    const std::vector<uint8_t> big = dib_icon(Bitmap(512, 512), 1, opaque_mask(512, 512));
    std::vector<uint8_t> file = ico_of({big});
    // 80 more entries pointing at the same bytes: 81 x 512 x 512 pixels is past the limit.
    const std::vector<uint8_t> entry(file.begin() + 6, file.begin() + 22);
    std::vector<uint8_t> shared(file.begin(), file.begin() + 6);
    for (int i = 0; i < 81; ++i) {
        shared.insert(shared.end(), entry.begin(), entry.end());
    }
    shared[4] = 81;
    const uint32_t offset = static_cast<uint32_t>(shared.size());
    for (int i = 0; i < 81; ++i) {
        patch_le32(shared, 6 + 16 * static_cast<std::size_t>(i) + 12, offset);
    }
    shared.insert(shared.end(), big.begin(), big.end());
    ASSERT_TRUE(read_ico_directory(shared).has_value());
    EXPECT_FALSE(decode_ico(shared).has_value());
}

} // namespace
} // namespace rt::win32
