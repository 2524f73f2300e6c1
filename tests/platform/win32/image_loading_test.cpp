/*
 * Tests how images are loaded: the colour rule first on a bare table, then LoadImageA and
 * LoadBitmapA on bitmap files, icon files and the resources of a module. The fixture writes small
 * images into a temporary folder. A test passes a path or resource number with flags through call,
 * gets back a handle, with 0 for a failed load, and looks it up in win32::objects() to inspect
 * size and pixels. The object counts belong to shared win32 state and show whether a load left
 * something behind, so a snapshot has to follow the test's own allocations.
 */
#include "platform/value/gbk.h"
#include "platform/win32/bmp_file.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/ico_file.h"
#include "platform/win32/image_loading.h"
#include "platform/win32/le_bytes.h"
#include "platform/win32/module_file.h"
#include "platform/win32/module_registry.h"
#include "platform/win32/system_colors.h"
#include "tests/platform/win32/temp_folder.h"
#include "tests/platform/win32/win32_fixture.h"

#include <algorithm>

namespace rt::testing_win32 {
namespace {

using win32::Bitmap;
using win32::BitmapObject;
using win32::ColorRef;
using win32::IconImage;
using win32::IconObject;
using win32::ObjectKind;
using win32::rgb;
using win32::Word;

// Red, green and blue are none of the greys that get mapped, so in the tests below they change
// only as the colour of the first stored pixel.
constexpr ColorRef kRed = rgb(255, 0, 0);
constexpr ColorRef kGreen = rgb(0, 255, 0);
constexpr ColorRef kBlue = rgb(0, 0, 255);
// Under kLoadMap3dColors these greys turn into the system's shadow (128), face (192) and light
// (223) colours.
constexpr ColorRef kDark = rgb(128, 128, 128);
constexpr ColorRef kGrey = rgb(192, 192, 192);
constexpr ColorRef kLight = rgb(223, 223, 223);

// System colours that differ from the greys they replace, so that a mapping shows.
ColorRef marked_system_color(int index) {
    // For an index below 256 the sum changes just the lowest byte, so different indices give
    // different colours and a mix-up of shadow, face, light and window shows.
    return 0x00ABCD00u + static_cast<ColorRef>(index);
}

// Fixes which rule wins. The first pixel's entry becomes the window colour under kLoadTransparent
// alone, but the face colour when the greys are mapped too, even if that entry is grey 128 and
// would otherwise become shadow.
TEST(LoadColorsTest, TheFlagsChangeTheTableAsDocumented) {
    const ColorRef kShadow = marked_system_color(win32::kColor3dShadow);
    const ColorRef kFace = marked_system_color(win32::kColor3dFace);
    const ColorRef kLit = marked_system_color(win32::kColor3dLight);
    const ColorRef kWindow = marked_system_color(win32::kColorWindow);
    // The last entry repeats grey 192, so that only the first pixel's entry takes its colour.
    const std::vector<ColorRef> table = {kRed, kGreen, kDark, kGrey, kLight, kBlue, kGrey};
    const struct {
        const char* what;
        // Index into the table of the first stored pixel's colour. With 3 and kLoadTransparent,
        // entry 3 becomes the window colour while entry 6, the same grey, stays. With 7, one past
        // the last entry, the greys are still mapped and nothing is made transparent.
        uint32_t first;
        uint32_t flags;
        std::vector<ColorRef> expected;
    } kCases[] = {
        {"no flags", 1, 0, table},
        {"greys", 1, win32::kLoadMap3dColors, {kRed, kGreen, kShadow, kFace, kLit, kBlue, kFace}},
        {"transparent",
         1,
         win32::kLoadTransparent,
         {kRed, kWindow, kDark, kGrey, kLight, kBlue, kGrey}},
        {"both", 1, 0x1020, {kRed, kFace, kShadow, kFace, kLit, kBlue, kFace}},
        {"both, first pixel grey 128", 2, 0x1020, {kRed, kGreen, kFace, kFace, kLit, kBlue, kFace}},
        {"transparent, first pixel grey 192",
         3,
         win32::kLoadTransparent,
         {kRed, kGreen, kDark, kWindow, kLight, kBlue, kGrey}},
        {"first pixel beyond the table",
         7,
         0x1020,
         {kRed, kGreen, kShadow, kFace, kLit, kBlue, kFace}},
        {"other flags", 1, 0x0010 | 0x0040 | 0x8000, table},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // map_load_colors changes the vector in place, so every case needs a fresh copy.
        std::vector<ColorRef> colors = table;
        win32::map_load_colors(colors, c.first, c.flags, marked_system_color);
        EXPECT_EQ(colors, c.expected);
    }
}

// 3 x 2, 8 bits: top row red, grey 128, grey 192; bottom row green, grey 223, blue. Stored bottom
// up, its first pixel is the green one; stored top down, the red one.
Bitmap corners_differ() {
    Bitmap image(3, 2, 8, {kRed, kGreen, kDark, kGrey, kLight, kBlue});
    // Indices into the table above, rows from the top. set_raw stores the index itself, so the
    // first stored pixel uses entry 1 in a bottom-up file and entry 0 in a top-down one.
    const uint32_t indices[2][3] = {{0, 2, 3}, {1, 4, 5}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            image.set_raw(x, y, indices[y][x]);
        }
    }
    return image;
}

// The file of `image` with its rows stored from the top down (a negative height).
std::vector<uint8_t> top_down_bmp(const Bitmap& image) {
    Bitmap flipped = image;
    for (int y = 0; y < image.height(); ++y) {
        // Copies one element per pixel, which covers a whole row because corners_differ has 8 bits
        // per pixel.
        std::copy_n(image.row(image.height() - 1 - y), image.width(), flipped.row(y));
    }
    std::vector<uint8_t> file = win32::encode_bmp(flipped);
    // encode_bmp stores the bottom row first, so the flipped copy puts the original top row at the
    // start of the pixel data. Offset 22 is the height in the BMP headers (14 + 8); the negative
    // value, here -2 or 0xFFFFFFFE, declares that order.
    win32::patch_le32(file, 22, static_cast<uint32_t>(-image.height()));
    return file;
}

// Pixel (x, y) lands at y * width + x, so the bottom-left pixel of a 3 x 2 image is element 3.
std::vector<ColorRef> pixels_of(const Bitmap& image) {
    std::vector<ColorRef> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            pixels.push_back(win32::opaque(image.pixel(x, y)));
        }
    }
    return pixels;
}

// An icon image of one colour with a transparent top-left pixel.
IconImage plain_icon(int size, ColorRef color) {
    IconImage image{Bitmap(size, size, color), win32::opaque_mask(size, size)};
    // White in the mask means transparent and 0 opaque; the transparent pixel also gets colour 0.
    image.color.set_pixel(0, 0, 0);
    image.mask.set_pixel(0, 0, rgb(255, 255, 255));
    return image;
}

// Gives its tests a common set of image files and helpers that load one and reach the image behind
// the handle. A test that needs further files writes them into folder itself.
class LoadImageFromFileTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        folder.write("bottom_up.bmp", win32::encode_bmp(corners_differ()));
        folder.write("top_down.bmp", top_down_bmp(corners_differ()));
        folder.write("deep.bmp", win32::encode_bmp(corners_differ().to_32bit()));
        // Its first entry 16 x 16 in blue, then 32 x 32 in red.
        const IconImage icons[] = {plain_icon(16, kBlue), plain_icon(32, kRed)};
        folder.write("two.ico", win32::encode_ico(icons));
        std::vector<uint8_t> truncated = win32::encode_bmp(corners_differ());
        // A row of three 8-bit pixels is padded to 4 bytes, so this cuts off exactly the last
        // stored row and leaves the headers and colour table whole.
        truncated.resize(truncated.size() - 4);
        folder.write("truncated.bmp", truncated);
        // Nine bytes cannot hold the 6-byte header and 16-byte directory entry that an icon file
        // with one image needs.
        folder.write("garbage.ico", {0, 0, 1, 0, 1, 0, 9, 9, 9});
        std::filesystem::create_directories(folder / "folder.bmp");
    }

    // The caller must include 0x10 (LR_LOADFROMFILE) in the flags, or the path is taken for a
    // resource name. Type 0 is a bitmap, 1 an icon.
    Word load(const std::string& file, Word type, int cx, int cy, Word flags) {
        return call("user32", "LoadImageA",
                    {0, text_at((folder / file).string()), type, static_cast<Word>(cx),
                     static_cast<Word>(cy), flags});
    }
    // Null when the handle names no bitmap, as with the 0 of a failed load. The pointer leads into
    // the object itself, so it must not be used after the handle is removed.
    static const Bitmap* bitmap_of(Word handle) {
        const BitmapObject* object = win32::objects().find<BitmapObject>(handle);
        return object != nullptr ? &object->image : nullptr;
    }
    static const IconImage* icon_of(Word handle) {
        const IconObject* object = win32::objects().find<IconObject>(handle);
        return object != nullptr ? &object->image : nullptr;
    }

    TempFolder folder;
};

// In bottom_up.bmp the first stored pixel is the green one, element 3 of the expected list, so
// 0x20 turns that into the window colour; in top_down.bmp it is the red one, element 0. With
// 0x1020 it becomes the face colour and the greys are mapped as well.
TEST_F(LoadImageFromFileTest, BitmapsTakeTheFlagsOnTheirFirstStoredPixelAndComeOut32Bit) {
    const ColorRef window = win32::system_color(win32::kColorWindow);
    const ColorRef face = win32::system_color(win32::kColor3dFace);
    const ColorRef shadow = win32::system_color(win32::kColor3dShadow);
    const ColorRef light = win32::system_color(win32::kColor3dLight);
    const struct {
        const char* file;
        Word flags;
        std::vector<ColorRef> expected; // rows from the top
    } kCases[] = {
        {"bottom_up.bmp", 0, {kRed, kDark, kGrey, kGreen, kLight, kBlue}},
        {"bottom_up.bmp", 0x20, {kRed, kDark, kGrey, window, kLight, kBlue}},
        {"bottom_up.bmp", 0x1020, {kRed, shadow, face, face, light, kBlue}},
        {"top_down.bmp", 0x20, {window, kDark, kGrey, kGreen, kLight, kBlue}},
        {"top_down.bmp", 0x1020, {face, shadow, face, kGreen, light, kBlue}},
        // No colour table: nothing to change.
        {"deep.bmp", 0x1020, {kRed, kDark, kGrey, kGreen, kLight, kBlue}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.flags));
        const Word handle = load(c.file, 0, 0, 0, 0x10 | c.flags);
        const Bitmap* image = bitmap_of(handle);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->bits_per_pixel(), 32);
        EXPECT_EQ(pixels_of(*image), c.expected);
        EXPECT_TRUE(win32::objects().remove(handle));
    }
    // The loop removed each handle it got, so a count above 0 would mean that a load had left
    // another bitmap behind.
    EXPECT_EQ(win32::counts()[ObjectKind::Bitmap], 0);
}

// From 3 x 2 to 6 x 4 each source pixel fills a 2 x 2 square: (1, 1) comes from (0, 0), (2, 0)
// from (1, 0) and (5, 3) from (2, 1). The 0x40 flag (LR_DEFAULTSIZE) changes nothing when both
// sizes are given.
TEST_F(LoadImageFromFileTest, ABitmapIsScaledToASizeGivenAndKeepsItsOwnForZero) {
    const Bitmap* doubled = bitmap_of(load("bottom_up.bmp", 0, 6, 4, 0x10 | 0x40));
    ASSERT_NE(doubled, nullptr);
    ASSERT_EQ(doubled->width(), 6);
    ASSERT_EQ(doubled->height(), 4);
    EXPECT_EQ(doubled->pixel(1, 1), kRed);
    EXPECT_EQ(doubled->pixel(2, 0), kDark);
    EXPECT_EQ(doubled->pixel(5, 3), kBlue);
    // Zero is settled per side: the width is stretched to 6 while the height stays at the file's
    // 2.
    const Bitmap* wider = bitmap_of(load("bottom_up.bmp", 0, 6, 0, 0x10));
    ASSERT_NE(wider, nullptr);
    EXPECT_EQ(wider->width(), 6);
    EXPECT_EQ(wider->height(), 2);
}

// The two images differ in colour, so the colour tells which one was used. Without 0x40 a size of
// zero means the first image's own size; with it, the system's 32, again per side, so 20 and 0
// give 20 x 32.
TEST_F(LoadImageFromFileTest, IconsComeAtTheSizeAskedForTheDefaultOrTheirFirstImagesOwn) {
    const struct {
        int cx, cy;
        Word flags;
        int width, height;
        ColorRef color; // blue: from the 16 x 16 image, red: from the 32 x 32 one
    } kCases[] = {
        {16, 16, 0x10, 16, 16, kBlue}, {32, 32, 0x10, 32, 32, kRed},
        {24, 24, 0x10, 24, 24, kRed},                               // shrunk from the larger image
        {48, 48, 0x10, 48, 48, kRed},  {0, 0, 0x10, 16, 16, kBlue}, // the first image's own size
        {0, 0, 0x50, 32, 32, kRed},                                 // the system's icon size
        {20, 0, 0x50, 20, 32, kRed},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.cx) + " x " + std::to_string(c.cy) + " flags " +
                     std::to_string(c.flags));
        const Word handle = load("two.ico", 1, c.cx, c.cy, c.flags);
        const IconImage* icon = icon_of(handle);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->color.width(), c.width);
        EXPECT_EQ(icon->color.height(), c.height);
        EXPECT_EQ(icon->mask.width(), c.width);
        EXPECT_EQ(icon->mask.height(), c.height);
        EXPECT_EQ(win32::opaque(icon->color.pixel(c.width - 1, c.height - 1)), c.color);
        // The transparent corner stays transparent, and only the corner.
        EXPECT_EQ(icon->mask.pixel(0, 0), rgb(255, 255, 255));
        EXPECT_EQ(icon->mask.pixel(c.width - 1, c.height - 1), 0u);
        EXPECT_TRUE(win32::objects().remove(handle));
    }
    EXPECT_EQ(win32::counts()[ObjectKind::Icon], 0);
}

TEST_F(LoadImageFromFileTest, WhatCannotBeLoadedGivesZeroAndLeavesNothing) {
    // The size 1 << 20 squared is 2^40 pixels, a product that would wrap to 0 in 32 bits. The icon
    // of 20000 x 16 has just 320,000 pixels and is refused all the same.
    const struct {
        const char* what;
        std::string file;
        Word type;
        int cx, cy;
    } kCases[] = {
        {"missing file", "missing.bmp", 0, 0, 0},
        {"truncated bitmap", "truncated.bmp", 0, 0, 0},
        {"malformed icon", "garbage.ico", 1, 0, 0},
        {"an icon read as a bitmap", "two.ico", 0, 0, 0},
        {"a bitmap read as an icon", "bottom_up.bmp", 1, 0, 0},
        {"a folder", "folder.bmp", 0, 0, 0},
        {"a cursor", "two.ico", 2, 0, 0},
        {"negative width", "bottom_up.bmp", 0, -3, 2},
        {"negative icon size", "two.ico", 1, 16, -16},
        {"too large", "bottom_up.bmp", 0, 1 << 20, 1 << 20},
        {"too large an icon", "two.ico", 1, 20000, 16},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // text_at puts the name into a memory block that the counts include, so it has to run
        // before the snapshot; that is why load() is not used here.
        const Word name = text_at((folder / c.file).string());
        const win32::ObjectCounts before = win32::counts();
        EXPECT_EQ(call("user32", "LoadImageA",
                       {0, name, c.type, static_cast<Word>(c.cx), static_cast<Word>(c.cy), 0x10}),
                  0u);
        EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
    }
    // A name that is no text: a number, or an address that holds none.
    EXPECT_EQ(call("user32", "LoadImageA", {0, 258, 0, 0, 0, 0x10}), 0u);
    EXPECT_EQ(call("user32", "LoadImageA", {0, 0x7FFF0000u, 0, 0, 0, 0x10}), 0u);
    EXPECT_EQ(call("user32", "LoadImageA", {0, text_at(""), 0, 0, 0, 0x10}), 0u);
    // Without LR_LOADFROMFILE the name is a resource, and instance 0 has none.
    EXPECT_EQ(
        call("user32", "LoadImageA", {0, text_at((folder / "bottom_up.bmp").string()), 0, 0, 0, 0}),
        0u);
}

// A module is read whole, but its images only when asked for: a damaged one gives 0 and leaves
// no object, and the module's sound images still load.
TEST_F(LoadImageFromFileTest, DamagedImagesInAModuleGiveZeroAndLeaveNothing) {
    using win32::ResourceType;
    std::vector<uint8_t> truncated = win32::encode_bmp(corners_differ());
    truncated.resize(truncated.size() - 4);
    std::vector<uint8_t> icon_file = win32::encode_ico(std::vector<IconImage>{plain_icon(4, kRed)});
    std::vector<uint8_t> icon_cut = icon_file;
    icon_cut.resize(icon_cut.size() - 1);
    win32::ModuleFile module;
    // Numbers are per type, so bitmap 3 and icon 3 are separate resources. Bitmap 2 and icon 1
    // hold complete images of the wrong kind.
    module.resources = {
        {ResourceType::Bitmap, 1, "truncated", truncated},
        {ResourceType::Bitmap, 2, "IconBytes", icon_file},
        {ResourceType::Bitmap, 3, "sound", win32::encode_bmp(corners_differ())},
        {ResourceType::Icon, 1, "BitmapBytes", win32::encode_bmp(corners_differ())},
        {ResourceType::Icon, 2, "cut", icon_cut},
        {ResourceType::Icon, 3, "garbage", {0, 0, 1, 0, 1, 0, 9, 9, 9}},
        {ResourceType::Icon, 4, "sound", icon_file},
    };
    // The writer checks numbers, names and that data is present, not whether the data is a
    // readable image, so this module can be written.
    folder.write("Damaged.dll", win32::write_module_file(module).value());
    win32::set_module_search_path({folder.path().string()});
    const Word library = call("kernel32", "LoadLibraryA", {text_at("Damaged")});
    ASSERT_NE(library, 0u);
    // Taken after LoadLibraryA, because the loaded module itself counts as a reference.
    const win32::ObjectCounts before = win32::counts();
    // A small number in place of a text address picks the resource by its number.
    for (Word number : {1u, 2u}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(call("user32", "LoadImageA", {library, number, 0, 0, 0, 0x1020}), 0u);
        EXPECT_EQ(call("user32", "LoadBitmapA", {library, number}), 0u);
    }
    for (Word number : {1u, 2u, 3u}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(call("user32", "LoadImageA", {library, number, 1, 0, 0, 0x40}), 0u);
    }
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
    // Loaded after all the failures, from the same library, to show that these did not spoil the
    // module.
    EXPECT_NE(bitmap_of(call("user32", "LoadBitmapA", {library, 3})), nullptr);
    EXPECT_NE(icon_of(call("user32", "LoadImageA", {library, 4, 1, 0, 0, 0x40})), nullptr);
    EXPECT_EQ(call("kernel32", "FreeLibrary", {library}), 1u);
}

TEST_F(LoadImageFromFileTest, ARelativePathIsReadFromTheWorkingDirectoryWithEitherSlash) {
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    folder.write("images/pic.bmp", win32::encode_bmp(corners_differ()));
    const Word forward =
        call("user32", "LoadImageA", {0, text_at("images/pic.bmp"), 0, 0, 0, 0x10});
    const Word backward =
        call("user32", "LoadImageA", {0, text_at("images\\pic.bmp"), 0, 0, 0, 0x10});
    // The working directory belongs to the whole process. It is restored before the ASSERT lines,
    // since a failing ASSERT leaves the function at once and later tests would run in the
    // temporary folder.
    std::filesystem::current_path(working);
    ASSERT_NE(bitmap_of(forward), nullptr);
    ASSERT_NE(bitmap_of(backward), nullptr);
    // Compares the images, not the handles.
    EXPECT_EQ(*bitmap_of(forward), *bitmap_of(backward));
}

TEST_F(LoadImageFromFileTest, FileNamesAreTheirGbkTextsAndBytesThatAreNoneNameNoFile) {
    folder.write("图片.bmp", win32::encode_bmp(corners_differ()));
    // The whole path is converted, so the temporary folder's own path must be expressible in GBK
    // too; value() throws if it is not.
    const std::string gbk_name = utf8_to_gbk((folder / "图片.bmp").string()).value();
    EXPECT_NE(bitmap_of(call("user32", "LoadImageA", {0, text_at(gbk_name), 0, 0, 0, 0x10})),
              nullptr);
    // The byte 0xFF starts no GBK character. Written out as the escape "\xFF", its backslash
    // must not become a folder separator that reaches "a/xFFb.bmp".
    folder.write("a/xFFb.bmp", win32::encode_bmp(corners_differ()));
    // The literal is split because a hex escape takes in every hex digit that follows: in "\xFFb"
    // the b would become part of the number.
    const std::string broken = (folder / "a").string() + "\xFF" + "b.bmp";
    EXPECT_EQ(call("user32", "LoadImageA", {0, text_at(broken), 0, 0, 0, 0x10}), 0u);
}

} // namespace
} // namespace rt::testing_win32
