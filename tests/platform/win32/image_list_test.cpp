/*
 * Turns bitmaps into icons through the image list functions: a list is created, a bitmap is added
 * with a colour that becomes transparent, and an icon is taken out by index. The results are
 * compared as letters, with the icon's mask deciding which pixels count as transparent. Handles
 * for bitmaps, lists and icons share the table behind objects(), so the tests also pass one kind
 * where another is expected. Other tests cover size limits and who owns the pixels once the bitmap
 * or the list is gone.
 */
#include "platform/win32/gdi_objects.h"
#include "platform/win32/image_list.h"
#include "tests/platform/win32/pixel_art.h"
#include "tests/platform/win32/win32_fixture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace rt::testing_win32 {
namespace {

using win32::objects;
using win32::Word;

constexpr Word kMaskAndColor32 = 33; // ILC_MASK | ILC_COLOR32
constexpr Word kTransparent = 1;     // ILD_TRANSPARENT
// The high byte is set, which a plain 0x00bbggrr colour never has, so this value cannot be
// mistaken for a real colour.
constexpr Word kClrDefault = 0xFF000000u;

Word word(int32_t value) {
    return static_cast<Word>(value);
}

class ImageListTest : public Win32Test {
protected:
    static uint32_t add_bitmap(const Art& rows) {
        return objects().add(std::make_unique<win32::BitmapObject>(bitmap_of(rows)));
    }
    // The last two arguments are the initial and the growth count. They are no limit: tests below
    // add far more than 4 images.
    static Word create(int32_t cx, int32_t cy, Word flags = kMaskAndColor32) {
        return call("pbvm90", "PBImageList_Create", {word(cx), word(cy), flags, 4, 4});
    }
    // Returns the index of the first image added. The result is made signed because failure is -1,
    // which a Word would show as a large positive number.
    static int32_t add_masked(Word list, Word bitmap, Word mask_color) {
        return static_cast<int32_t>(
            call("pbvm90", "PBImageList_AddMasked", {list, bitmap, mask_color}));
    }
    static Word get_icon(Word list, int32_t index) {
        return call("pbvm90", "PBImageList_GetIcon", {list, word(index), kTransparent});
    }
    // The icon as letters, '.' where it is transparent.
    static Art icon_art(Word icon) {
        const win32::IconObject* object = objects().find<win32::IconObject>(icon);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return an Art. A missing icon therefore gives an empty Art and the test goes on.
        EXPECT_NE(object, nullptr);
        return object != nullptr ? art_of(object->image.color, &object->image.mask) : Art{};
    }
};

TEST_F(ImageListTest, TheMaskColourMakesItsPixelsTransparent) {
    // Magenta is at the top left and in two more places, so a mask colour must clear matching
    // pixels everywhere, not just in the corner. Red occurs once, at (1, 0), and clears only that
    // pixel.
    const Art picture{"MRM", "GMy"};
    const struct {
        const char* name;
        Word flags;
        Word mask_color;
        Art expected;
    } kCases[] = {
        {"magenta, the top-left pixel's colour",
         kMaskAndColor32,
         win32::rgb(255, 0, 255),
         {".R.", "G.y"}},
        {"CLR_DEFAULT takes the top-left pixel's colour",
         kMaskAndColor32,
         kClrDefault,
         {".R.", "G.y"}},
        {"another colour", kMaskAndColor32, win32::rgb(255, 0, 0), {"M.M", "GMy"}},
        {"the failure value -1 of a colour matches nothing",
         kMaskAndColor32,
         word(-1),
         {"MRM", "GMy"}},
        {"a list without a mask keeps every pixel", 32, win32::rgb(255, 0, 255), {"MRM", "GMy"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The list is new for each case, so the added image must get index 0.
        Word list = create(3, 2, c.flags);
        ASSERT_NE(list, 0u);
        EXPECT_EQ(add_masked(list, add_bitmap(picture), c.mask_color), 0);
        EXPECT_EQ(icon_art(get_icon(list, 0)), c.expected);
    }
}

TEST_F(ImageListTest, TheIconDrawsTheMaskColourAsTransparent) {
    Word list = create(2, 2);
    EXPECT_EQ(add_masked(list, add_bitmap({"MR", "GM"}), kClrDefault), 0);
    Word icon = get_icon(list, 0);
    // Yellow appears nowhere in the icon, so a yellow pixel afterwards is one that the mask left
    // alone.
    uint32_t surface = add_bitmap({"yy", "yy"});
    auto context = std::make_unique<win32::DeviceContext>(win32::DcKind::Memory);
    context->state.bitmap = surface;
    uint32_t dc = objects().add(std::move(context));
    EXPECT_NE(call("user32", "DrawIconEx", {dc, 0, 0, icon, 0, 0, 0, 0, 3}), 0u);
    EXPECT_EQ(art_of(*win32::source_surface(dc)), (Art{"yR", "Gy"}));
}

TEST_F(ImageListTest, ABitmapGivesAsManyImagesAsWholeWidthsFit) {
    Word list = create(2, 2);
    // 7 columns at 2 per image give 3 images, and the seventh column is dropped. CLR_DEFAULT is
    // resolved once for the whole bitmap; if it were taken afresh for each image, the green and
    // blue ones would become transparent too.
    EXPECT_EQ(add_masked(list, add_bitmap({"RRGGBBy", "RRGGBBy"}), kClrDefault), 0);
    // The three images above have indices 0 to 2, so this one gets 3. It contains no blue, so none
    // of its pixels turn transparent.
    EXPECT_EQ(add_masked(list, add_bitmap({"WW", "KW"}), win32::rgb(0, 0, 255)), 3);
    EXPECT_EQ(icon_art(get_icon(list, 1)), (Art{"GG", "GG"}));
    EXPECT_EQ(icon_art(get_icon(list, 2)), (Art{"BB", "BB"}));
    EXPECT_EQ(icon_art(get_icon(list, 3)), (Art{"WW", "KW"}));
    // Of the first bitmap, only the first image had the top-left pixel's colour.
    EXPECT_EQ(icon_art(get_icon(list, 0)), (Art{"..", ".."}));
    EXPECT_EQ(get_icon(list, 4), 0u);
    EXPECT_EQ(get_icon(list, -1), 0u);
    EXPECT_EQ(add_masked(list, add_bitmap({"R", "R"}), kClrDefault), -1); // narrower than one
}

TEST_F(ImageListTest, ABitmapOfAnotherHeightIsCutOrFilledWithTransparency) {
    Word list = create(2, 2);
    // Three rows for a list 2 high: the "yy" row is cut off. The next bitmap has one row, and the
    // row it lacks becomes transparent, not black.
    EXPECT_EQ(add_masked(list, add_bitmap({"RG", "BW", "yy"}), kClrDefault), 0);
    EXPECT_EQ(add_masked(list, add_bitmap({"RG"}), kClrDefault), 1);
    EXPECT_EQ(icon_art(get_icon(list, 0)), (Art{".G", "BW"}));
    EXPECT_EQ(icon_art(get_icon(list, 1)), (Art{".G", ".."}));
}

TEST_F(ImageListTest, TheCallersBitmapIsCopiedAndStaysTheCallers) {
    const Art picture{"MR", "GM"};
    Word list = create(2, 2);
    uint32_t bitmap = add_bitmap(picture);
    EXPECT_EQ(add_masked(list, bitmap, kClrDefault), 0);
    Word icon = get_icon(list, 0);
    EXPECT_EQ(art_of(objects().find<win32::BitmapObject>(bitmap)->image), picture);
    // Succeeds only if the bitmap is still in the table, so adding it to the list must not have
    // taken it over.
    EXPECT_TRUE(objects().remove(bitmap));
    EXPECT_NE(call("pbvm90", "PBImageList_Destroy", {list}), 0u);
    // The icon owns its pixels: neither the bitmap nor the list is needed any longer.
    EXPECT_EQ(icon_art(icon), (Art{".R", "G."}));
}

TEST_F(ImageListTest, BadSizesAndHandlesAreRefused) {
    // Zero, negative and just over the limit. Each value is tried as width and as height, with a
    // valid 16 for the other side.
    for (int32_t side : {0, -1, win32::kMaxImageListSide + 1, INT32_MIN}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(create(side, 16), 0u);
        EXPECT_EQ(create(16, side), 0u);
    }
    // That is 268,435,456 pixels for a single image, so the product needs a check of its own
    // besides the one on each side.
    EXPECT_EQ(create(16384, 16384), 0u); // more pixels than a list holds
    Word list = create(2, 2);
    uint32_t bitmap = add_bitmap({"RR", "RR"});
    EXPECT_EQ(add_masked(0, bitmap, kClrDefault), -1);
    EXPECT_EQ(add_masked(bitmap, bitmap, kClrDefault), -1);
    // The handles are live but of the wrong kind, once as the list and once as the bitmap.
    EXPECT_EQ(add_masked(list, list, kClrDefault), -1);
    EXPECT_EQ(add_masked(list, word(-1), kClrDefault), -1);
    EXPECT_EQ(get_icon(list, 0), 0u); // nothing added yet
    EXPECT_EQ(get_icon(bitmap, 0), 0u);
    EXPECT_EQ(call("pbvm90", "PBImageList_Destroy", {bitmap}), 0u);
    // The refused destroy must not have removed the bitmap, which is still needed as a valid
    // argument for the last check.
    EXPECT_NE(objects().find<win32::BitmapObject>(bitmap), nullptr);
    EXPECT_NE(call("pbvm90", "PBImageList_Destroy", {list}), 0u);
    EXPECT_EQ(call("pbvm90", "PBImageList_Destroy", {list}), 0u);
    EXPECT_EQ(add_masked(list, bitmap, kClrDefault), -1);
}

TEST_F(ImageListTest, AListStopsGrowingAtItsLimit) {
    Word list = create(1, 1);
    // At 1 x 1 per image this strip adds 16384 images in one call, which reaches the limit in few
    // steps.
    uint32_t strip = objects().add(std::make_unique<win32::BitmapObject>(win32::Bitmap(16384, 1)));
    const auto adds = static_cast<int32_t>(win32::kMaxImageListImages / 16384);
    for (int32_t n = 0; n < adds; ++n) {
        // Each strip starts where the last one ended: 0, 16384, 32768 and so on.
        EXPECT_EQ(add_masked(list, strip, kClrDefault), n * 16384);
    }
    // Less than a whole strip of room is left, so the add is refused, and the images already there
    // stay usable: the last index still gives an icon.
    EXPECT_EQ(add_masked(list, strip, kClrDefault), -1);
    EXPECT_NE(get_icon(list, adds * 16384 - 1), 0u);
}

// The sequence a bitmap goes through to become an icon, under both names of the functions.
TEST_F(ImageListTest, MakingAnIconThroughAListLeavesOnlyTheIcon) {
    for (const char* library : {"pbvm90", "comctl32"}) {
        SCOPED_TRACE(library);
        const std::string prefix = std::string(library) == "pbvm90" ? "PB" : "";
        // Taken anew for each library, so one round cannot hide an object left over from the
        // other.
        const win32::ObjectCounts before = win32::counts();
        uint32_t bitmap = add_bitmap({"MRR", "RRM"});
        Word list = call(library, prefix + "ImageList_Create", {3, 2, kMaskAndColor32, 4, 4});
        Word index = call(library, prefix + "ImageList_AddMasked", {list, bitmap, kClrDefault});
        // The index goes from one call to the next unchecked, as a Word. Had the add failed, it
        // would be -1 and no icon would come back.
        Word icon = call(library, prefix + "ImageList_GetIcon", {list, index, kTransparent});
        EXPECT_NE(call(library, prefix + "ImageList_Destroy", {list}), 0u);
        EXPECT_TRUE(objects().remove(bitmap));
        // The list and the bitmap are gone by now, so the icon must stand on its own; its pixels
        // are read only after this.
        EXPECT_EQ(win32::counts()[win32::ObjectKind::Icon], before[win32::ObjectKind::Icon] + 1);
        EXPECT_EQ(icon_art(icon), (Art{".RR", "RR."}));
        EXPECT_NE(call("user32", "DestroyIcon", {icon}), 0u);
        EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
    }
}

} // namespace
} // namespace rt::testing_win32
