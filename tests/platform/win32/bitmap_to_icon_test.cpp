// A bitmap made into an icon through an image list, its top-left colour transparent, with the
// calls and the arguments the button's icon code makes: from a bitmap file at the size asked for,
// and from the runtime's stock bitmaps at 16 x 16.
#include "platform/win32/bmp_file.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/module_registry.h"
#include "platform/win32/system_colors.h"
#include "tests/platform/win32/pixel_art.h"
#include "tests/platform/win32/temp_folder.h"
#include "tests/platform/win32/win32_fixture.h"

#include <cstddef>
#include <memory>

namespace rt::testing_win32 {
namespace {

using win32::objects;
using win32::Word;

// Drives the emulated Win32 calls that turn a bitmap into a masked icon and checks the resulting
// pixels. The fixture reads the top-left pixel as the mask colour, passes the bitmap through an
// image list, destroys list and bitmap, and hands back an icon that the test must destroy. Each
// test takes object counts before its first handle and compares them at the end, so a handle left
// open fails the test. Memory blocks are left out of that comparison.
class BitmapToIconTest : public Win32Test {
protected:
    // The counts without the memory blocks that hold the texts the calls are given.
    static win32::ObjectCounts objects_counted() {
        win32::ObjectCounts now = win32::counts();
        now.by_kind[static_cast<std::size_t>(win32::ObjectKind::MemoryBlock)] = 0;
        return now;
    }
    // The top-left pixel through a memory context, as the button reads it; -1 on failure.
    static Word mask_color(Word bitmap) {
        Word screen = call("gdi32", "CreateDCA", {text_at("DISPLAY"), text_at(""), text_at(""), 0});
        if (screen == 0) {
            return static_cast<Word>(-1);
        }
        Word memory_dc = call("gdi32", "CreateCompatibleDC", {screen});
        Word saved = call("gdi32", "SaveDC", {memory_dc});
        // SelectObject returns the bitmap that was selected before. It is put back before the
        // context is deleted, so the caller's bitmap is free again and can go to the image list
        // and to DeleteObject.
        Word previous = call("gdi32", "SelectObject", {memory_dc, bitmap});
        Word color = call("gdi32", "GetPixel", {memory_dc, 0, 0});
        call("gdi32", "SelectObject", {memory_dc, previous});
        call("gdi32", "RestoreDC", {memory_dc, saved});
        call("gdi32", "DeleteDC", {memory_dc});
        call("gdi32", "DeleteDC", {screen});
        return color;
    }
    // The image-list steps; the bitmap is deleted afterwards, as the button does.
    static Word icon_through_list(Word bitmap, int size) {
        // The list is created at the icon's size, so the bitmap passed in should already measure
        // size x size.
        const Word list = call("pbvm90", "PBImageList_Create",
                               {static_cast<Word>(size), static_cast<Word>(size), 33, 4, 4});
        const Word index =
            call("pbvm90", "PBImageList_AddMasked", {list, bitmap, mask_color(bitmap)});
        const Word icon = call("pbvm90", "PBImageList_GetIcon", {list, index, 1});
        // The list goes before the icon is looked at, so the tests also show that the icon keeps
        // its own pixels. The bitmap goes as well: the caller's handle is dead once this function
        // returns.
        EXPECT_NE(call("pbvm90", "PBImageList_Destroy", {list}), 0u);
        EXPECT_NE(call("gdi32", "DeleteObject", {bitmap}), 0u);
        return icon;
    }
    // The pointer leads into the object table's own entry, so it must not be used after
    // DestroyIcon. A handle that is not an icon gives null.
    static const win32::IconImage* image_of(Word icon) {
        const win32::IconObject* object = objects().find<win32::IconObject>(icon);
        return object != nullptr ? &object->image : nullptr;
    }
};

TEST_F(BitmapToIconTest, ABitmapFileAtTheRequestedSizeDrawsWithItsMagentaTransparent) {
    TempFolder folder;
    const auto file = folder.write("picture.bmp", win32::encode_bmp(bitmap_of({"MR", "GM"})));
    const win32::ObjectCounts before = objects_counted();
    const Word bitmap =
        call("user32", "LoadImageA", {0, text_at(file.string()), 0, 4, 4, 80}); // scaled to 4
    ASSERT_NE(bitmap, 0u);
    const Word icon = icon_through_list(bitmap, 4);
    ASSERT_NE(image_of(icon), nullptr);
    // Each source pixel has become a 2 x 2 block. M is the top-left pixel and so the mask colour,
    // which makes both M blocks transparent, shown as dots.
    EXPECT_EQ(art_of(image_of(icon)->color, &image_of(icon)->mask),
              (Art{"..RR", "..RR", "GG..", "GG.."}));

    const Word dc = call("gdi32", "CreateCompatibleDC", {0});
    // The object table takes ownership of the surface; the handle is what the calls below work
    // with.
    const uint32_t surface = objects().add(
        std::make_unique<win32::BitmapObject>(bitmap_of({"yyyy", "yyyy", "yyyy", "yyyy"})));
    const Word initial = call("gdi32", "SelectObject", {dc, surface});
    // The 4 x 4 icon is drawn at 2 x 2 in the corner, one pixel for each block. Where it is
    // transparent the surface keeps its y, which gives yR above Gy.
    EXPECT_NE(call("user32", "DrawIconEx", {dc, 0, 0, icon, 2, 2, 0, 0, 3}), 0u);
    EXPECT_EQ(art_of(*win32::source_surface(dc)), (Art{"yRyy", "Gyyy", "yyyy", "yyyy"}));

    EXPECT_NE(call("user32", "DestroyIcon", {icon}), 0u);
    // The initial bitmap goes back first, because GDI does not delete a bitmap that is still
    // selected into a context.
    call("gdi32", "SelectObject", {dc, initial});
    EXPECT_NE(call("gdi32", "DeleteObject", {surface}), 0u);
    EXPECT_NE(call("gdi32", "DeleteDC", {dc}), 0u);
    EXPECT_EQ(objects_counted(), before) << objects_counted().to_string();
}

TEST_F(BitmapToIconTest, AStockBitmapBecomesA16PixelIconTransparentWhereItIsMagenta) {
    win32::set_module_search_path({TOOL_MODULES_DIR});
    const win32::ObjectCounts before = objects_counted();
    const Word library = call("kernel32", "LoadLibraryA", {text_at("PBVM90.DLL")});
    ASSERT_NE(library, 0u);
    for (const char* name : {"Custom039!", "DataWindow5!"}) {
        SCOPED_TRACE(name);
        const Word id = call("pbvm90", "FN_ResGetBitmapID", {text_at(name)});
        const Word bitmap = call("user32", "LoadBitmapA", {library, id});
        const win32::BitmapObject* stored = objects().find<win32::BitmapObject>(bitmap);
        ASSERT_NE(stored, nullptr);
        // A copy, not a reference: icon_through_list deletes the bitmap, and with it the object
        // that stored points to, while the loop below still needs the original pixels.
        const win32::Bitmap picture = stored->image;
        const Word icon = icon_through_list(bitmap, 16);
        const win32::IconImage* image = image_of(icon);
        ASSERT_NE(image, nullptr);
        // The sizes are asserted before the loop, which reads pixels up to 15, 15.
        ASSERT_EQ(image->color.width(), 16);
        ASSERT_EQ(image->color.height(), 16);
        int transparent = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool magenta = picture.pixel(x, y) == win32::rgb(255, 0, 255);
                // The mask was keyed on the top-left pixel but is compared with magenta here, so
                // this also requires that corner of the stock bitmap to be magenta.
                EXPECT_EQ(image->mask.pixel(x, y) != 0, magenta) << x << "," << y;
                EXPECT_EQ(image->color.pixel(x, y), magenta ? 0 : picture.pixel(x, y));
                transparent += magenta ? 1 : 0;
            }
        }
        // Both limits keep the loop meaningful: a picture with no magenta, or with nothing else,
        // would not show that the mask separates the two.
        EXPECT_GT(transparent, 0);
        EXPECT_LT(transparent, 16 * 16);
        EXPECT_NE(call("user32", "DestroyIcon", {icon}), 0u);
    }
    EXPECT_NE(call("kernel32", "FreeLibrary", {library}), 0u);
    EXPECT_EQ(objects_counted(), before) << objects_counted().to_string();
}

} // namespace
} // namespace rt::testing_win32
