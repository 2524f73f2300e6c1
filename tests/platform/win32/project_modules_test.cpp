// The project's own modules as the build draws them: the skin library and the runtime's library,
// reached through the entry points the button and its icon code call.
#include "platform/ui/system_functions.h"
#include "platform/win32/bmp_file.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/module_registry.h"
#include "platform/win32/runtime_resources.h"
#include "platform/win32/system_colors.h"
#include "tests/platform/win32/win32_fixture.h"

namespace rt::testing_win32 {
namespace {

using win32::Bitmap;
using win32::BitmapObject;
using win32::ColorRef;
using win32::ObjectKind;
using win32::Word;

class ProjectModulesTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        win32::set_module_search_path({TOOL_MODULES_DIR});
    }

    static Word load_library(std::string_view name) {
        return call("kernel32", "LoadLibraryA", {text_at(name)});
    }
    static const Bitmap* bitmap_of(Word handle) {
        const BitmapObject* object = win32::objects().find<BitmapObject>(handle);
        return object != nullptr ? &object->image : nullptr;
    }
    // A skin strip as stored in the module, before any load flag.
    static std::optional<win32::DecodedBitmap> stored_skin(Word module, const std::string& name) {
        const win32::ModuleResource* resource =
            win32::loaded_module(module)->find(win32::ResourceType::Bitmap, name);
        return resource != nullptr ? win32::decode_bmp(resource->data) : std::nullopt;
    }
};

TEST_F(ProjectModulesTest, TheFiveSkinsLoadWithTheButtonsFlagsAtTheirStripSizes) {
    const struct {
        const char* name;
        int cell_width, cell_height;
    } kSkins[] = {
        {"RESOURCE_XP_Corona", 90, 25},   {"RESOURCE_XP_Platinum", 18, 21},
        {"RESOURCE_XP_homested", 18, 21}, {"RESOURCE_XP_darkred", 18, 21},
        {"RESOURCE_XP_blue", 18, 21},
    };
    const ColorRef face = win32::system_color(win32::kColor3dFace);
    const win32::ObjectCounts before = win32::counts();
    const Word library = load_library("ButtonSkin.dll");
    ASSERT_GT(static_cast<int32_t>(library), 0);
    for (const auto& skin : kSkins) {
        SCOPED_TRACE(skin.name);
        std::optional<win32::DecodedBitmap> stored = stored_skin(library, skin.name);
        ASSERT_TRUE(stored.has_value());
        ASSERT_EQ(stored->image.bits_per_pixel(), 8);
        const std::vector<ColorRef>& table = stored->image.color_table();
        for (ColorRef grey :
             {win32::rgb(128, 128, 128), win32::rgb(192, 192, 192), win32::rgb(223, 223, 223)}) {
            EXPECT_NE(std::find(table.begin(), table.end(), grey), table.end()) << grey;
        }

        const Word handle =
            call("user32", "LoadImageA", {library, text_at(skin.name), 0, 0, 0, 0x1020});
        const Bitmap* loaded = bitmap_of(handle);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->width(), 5 * skin.cell_width);
        EXPECT_EQ(loaded->height(), skin.cell_height);
        // Pixel by pixel: the first pixel's colour becomes the face colour wherever it is used,
        // every other colour is as stored (the system's 3D colours are the three greys). The
        // strip's corners agree, so which corner counts as the first pixel does not matter.
        const Bitmap& image = stored->image;
        ASSERT_EQ(image.raw(0, 0), image.raw(0, image.height() - 1));
        const uint32_t first = image.raw(0, image.height() - 1);
        EXPECT_NE(table[first], face);
        int replaced = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool is_first = image.raw(x, y) == first;
                replaced += is_first ? 1 : 0;
                ASSERT_EQ(loaded->pixel(x, y), is_first ? face : image.pixel(x, y))
                    << x << "," << y;
            }
        }
        EXPECT_EQ(replaced, 4 * 5); // the four corners of each cell
        // The cells the button draws are framed faces that differ from one another.
        for (int a : {0, 1, 3, 4}) {
            for (int b : {0, 1, 3, 4}) {
                bool same = true;
                for (int y = 0; y < image.height() && same; ++y) {
                    for (int x = 0; x < skin.cell_width && same; ++x) {
                        same = image.raw(a * skin.cell_width + x, y) ==
                               image.raw(b * skin.cell_width + x, y);
                    }
                }
                EXPECT_EQ(same, a == b) << "cells " << a << " and " << b;
            }
        }
        EXPECT_TRUE(win32::objects().remove(handle));
    }
    EXPECT_EQ(call("kernel32", "FreeLibrary", {library}), 1u);
    EXPECT_EQ(win32::counts()[ObjectKind::ModuleReference], before[ObjectKind::ModuleReference]);
    EXPECT_EQ(win32::counts()[ObjectKind::Bitmap], before[ObjectKind::Bitmap]);
}

// The button's load and release of its skin, call by call: the bitmap outlives the library, can
// be drawn from, and the whole sequence leaves no object behind.
TEST_F(ProjectModulesTest, TheSkinLoadAndReleaseOfTheButtonLeaveNothingBehind) {
    const Word skin_name = text_at("RESOURCE_XP_Corona");
    const Word library_name = text_at("ButtonSkin.dll");
    const win32::ObjectCounts before = win32::counts();
    const Word dc = call("gdi32", "CreateCompatibleDC", {0});
    const Word saved = call("gdi32", "SaveDC", {dc});
    const Word library = call("kernel32", "LoadLibraryA", {library_name});
    ASSERT_GT(static_cast<int32_t>(library), 0);
    const Word skin = call("user32", "LoadImageA", {library, skin_name, 0, 0, 0, 0x1020});
    EXPECT_EQ(call("kernel32", "FreeLibrary", {library}), 1u);
    ASSERT_NE(bitmap_of(skin), nullptr);
    call("gdi32", "SelectObject", {dc, skin});
    // Each cell's corner is the first pixel's colour, now the button face's.
    for (Word cell = 0; cell < 5; ++cell) {
        EXPECT_EQ(call("gdi32", "GetPixel", {dc, cell * 90, 0}),
                  win32::system_color(win32::kColor3dFace));
    }
    EXPECT_NE(call("gdi32", "GetPixel", {dc, 45, 12}),
              call("gdi32", "GetPixel", {dc, 90 + 45, 12}));
    EXPECT_EQ(call("gdi32", "RestoreDC", {dc, saved}), 1u);
    EXPECT_EQ(call("gdi32", "DeleteObject", {skin}), 1u);
    EXPECT_EQ(call("gdi32", "DeleteDC", {dc}), 1u);
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

TEST_F(ProjectModulesTest, ResourcesAreFoundByNameNumberOrNumberText) {
    const Word library = load_library("buttonskin");
    ASSERT_NE(library, 0u);
    const Word by_name =
        call("user32", "LoadImageA", {library, text_at("resource_xp_blue"), 0, 0, 0, 0});
    const Word by_number = call("user32", "LoadImageA", {library, 105, 0, 0, 0, 0});
    const Word by_text = call("user32", "LoadImageA", {library, text_at("#105"), 0, 0, 0, 0});
    const Word by_loadbitmap = call("user32", "LoadBitmapA", {library, 105});
    for (Word handle : {by_name, by_number, by_text, by_loadbitmap}) {
        ASSERT_NE(bitmap_of(handle), nullptr);
        EXPECT_EQ(*bitmap_of(handle), *bitmap_of(by_name));
    }
    EXPECT_EQ(bitmap_of(by_name)->width(), 90);
    EXPECT_EQ(bitmap_of(call("user32", "LoadImageA", {library, 101, 0, 0, 0, 0}))->width(), 450);

    const std::vector<Word> missing = {0,
                                       106,
                                       0xFFFF,
                                       text_at("RESOURCE_XP_green"),
                                       text_at("#"),
                                       text_at("#10x"),
                                       text_at("#0"),
                                       text_at("#65641"),
                                       text_at("")};
    const win32::ObjectCounts before = win32::counts();
    for (Word name : missing) {
        EXPECT_EQ(call("user32", "LoadImageA", {library, name, 0, 0, 0, 0}), 0u) << name;
        EXPECT_EQ(call("user32", "LoadBitmapA", {library, name}), 0u) << name;
    }
    // A skin is no icon; a handle that is no module has no resources.
    EXPECT_EQ(call("user32", "LoadImageA", {library, 105, 1, 0, 0, 0}), 0u);
    EXPECT_EQ(call("user32", "LoadBitmapA", {win32::stock_bitmap(), 105}), 0u);
    EXPECT_EQ(call("user32", "LoadBitmapA", {0, 105}), 0u);
    EXPECT_EQ(win32::counts().to_string(), before.to_string());

    // The bitmaps are copies: they outlive the library.
    EXPECT_EQ(call("kernel32", "FreeLibrary", {library}), 1u);
    EXPECT_EQ(call("user32", "LoadBitmapA", {library, 105}), 0u);
    ASSERT_NE(bitmap_of(by_name), nullptr);
    EXPECT_EQ(bitmap_of(by_name)->width(), 90);
}

TEST_F(ProjectModulesTest, TheRuntimesStockPicturesAreLookedUpByKind) {
    Environment environment;
    ASSERT_EQ(GetEnvironment(environment).value(), 1);
    EXPECT_EQ(win32::runtime_module_name(),
              "PBVM" + std::to_string(environment.PBMajorRevision.value()) + "0.DLL");
    const struct {
        const char* name;
        bool bitmap, icon;
    } kNames[] = {
        {"Custom039!", true, false},   {"DataWindow5!", true, false},
        {"Custom050!", false, true},   {"custom050!", false, true},
        {"Exclamation!", false, true}, {"Custom999!", false, false},
        {"Custom039", false, false},   {"", false, false},
    };
    const Word library = load_library(win32::runtime_module_name());
    ASSERT_NE(library, 0u);
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.name);
        const auto bitmap =
            static_cast<int32_t>(call("pbvm90", "FN_ResGetBitmapID", {text_at(c.name)}));
        const auto icon =
            static_cast<int32_t>(call("pbvm90", "FN_ResGetIconID", {text_at(c.name)}));
        EXPECT_EQ(bitmap > 0, c.bitmap);
        EXPECT_EQ(icon > 0, c.icon);
        if (bitmap > 0) {
            // As the icon code takes it: 16 x 16, its top-left pixel the colour made transparent.
            const Bitmap* picture =
                bitmap_of(call("user32", "LoadBitmapA", {library, static_cast<Word>(bitmap)}));
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->width(), 16);
            EXPECT_EQ(picture->height(), 16);
            EXPECT_EQ(picture->pixel(0, 0), win32::rgb(255, 0, 255));
        }
        if (icon > 0) {
            // At the system's icon size, from its 32 x 32 image; its own 16 x 16 one on request.
            for (int size : {0, 16}) {
                const Word handle = call("user32", "LoadImageA",
                                         {library, static_cast<Word>(icon), 1,
                                          static_cast<Word>(size), static_cast<Word>(size), 64});
                const win32::IconObject* object = win32::objects().find<win32::IconObject>(handle);
                ASSERT_NE(object, nullptr);
                EXPECT_EQ(object->image.color.width(), size == 0 ? 32 : 16);
                EXPECT_EQ(object->image.mask.height(), size == 0 ? 32 : 16);
                EXPECT_EQ(object->image.mask.pixel(0, 0), win32::rgb(255, 255, 255));
            }
        }
    }
    EXPECT_EQ(call("kernel32", "FreeLibrary", {library}), 1u);
    // The look-ups take no reference of their own and need no loaded library.
    EXPECT_EQ(win32::counts()[ObjectKind::ModuleReference], 0);
    EXPECT_GT(static_cast<int32_t>(call("pbvm90", "FN_ResGetBitmapID", {text_at("Custom039!")})),
              0);
    EXPECT_EQ(call("pbvm90", "FN_ResGetBitmapID", {0}), 0u);
    win32::set_module_search_path({});
    EXPECT_EQ(call("pbvm90", "FN_ResGetIconID", {text_at("Custom050!")}), 0u);
}

} // namespace
} // namespace rt::testing_win32
