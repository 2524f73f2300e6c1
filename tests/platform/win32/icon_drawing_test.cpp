/*
 * Calls DrawIconEx, DrawStateA and DestroyIcon by name and checks what they return and what they
 * leave behind. Pictures are rows of letters: the helpers turn them into bitmaps and icons in the
 * table behind objects(), the calls receive only the handles, and the surface is read back as
 * letters for the comparison. The drawing tests start from a 4 x 4 surface of one colour, so a
 * pixel that was touched by mistake shows up. A refused call must return 0 and also leave that
 * surface as it was.
 */
#include "platform/win32/gdi_objects.h"
#include "tests/platform/win32/pixel_art.h"
#include "tests/platform/win32/win32_fixture.h"

#include <cstdint>
#include <memory>

namespace rt::testing_win32 {
namespace {

using win32::objects;
using win32::Word;

constexpr Word kDiMask = 1;
constexpr Word kDiImage = 2;
// Both bits together, 1 | 2: the mask decides which pixels are drawn and the image gives their
// colours.
constexpr Word kDiNormal = 3;
constexpr Word kDiDefaultSize = 8;
// A type number, not a set of bits: DrawState has one type per call (0 complex, 1 text, 3 icon, 4
// bitmap), and the DSS_ state flags are added above it.
constexpr Word kDstIcon = 3;
constexpr Word kDssDisabled = 32;
constexpr Word kDssMono = 0x80;

// Keeps the low 32 bits, so a negative coordinate passes through unchanged: -1 arrives as
// 0xFFFFFFFF.
Word word(int32_t value) {
    return static_cast<Word>(value);
}

// The helpers return handles, not pointers, because the emulated functions look their arguments up
// in objects().
class IconDrawingTest : public Win32Test {
protected:
    // A memory context with a bitmap of `rows` selected.
    static uint32_t memory_dc_on(const Art& rows) {
        // The bitmap goes into the table first, because the context needs its handle.
        uint32_t bitmap = objects().add(std::make_unique<win32::BitmapObject>(bitmap_of(rows)));
        auto context = std::make_unique<win32::DeviceContext>(win32::DcKind::Memory);
        context->state.bitmap = bitmap;
        uint32_t dc = objects().add(std::move(context));
        // The selection is recorded at both ends: the context names its bitmap and the bitmap
        // names its context. This end has to wait until the context has a handle.
        objects().find<win32::BitmapObject>(bitmap)->selected_into = dc;
        return dc;
    }
    static uint32_t add_icon(const Art& rows) {
        return objects().add(std::make_unique<win32::IconObject>(icon_of(rows)));
    }
    // The context must have a surface, since the result of source_surface is dereferenced at once.
    static Art surface_art(uint32_t dc) { return art_of(*win32::source_surface(dc)); }
};

const Art kGrey4{"gggg", "gggg", "gggg", "gggg"};
// The background for DrawState. The disabled look paints in the same grey as kGrey4, so its shadow
// would not show on that one.
const Art kBlue4{"BBBB", "BBBB", "BBBB", "BBBB"};

TEST_F(IconDrawingTest, DrawIconExMasksScalesAndClips) {
    // A cx and cy of 0 mean the icon's own size, unless DI_DEFAULTSIZE is set. When scaling, a
    // target pixel takes the source pixel at its position times source size over target size,
    // rounded down: 2 columns drawn 3 wide read columns 0, 0 and 1, so "RB" becomes "RRB", and 4
    // drawn 2 wide read columns 0 and 2. The positions near INT32_MAX check that x + cx does not
    // wrap round into the surface; INT32_MIN + INT32_MAX is -1, just left of it.
    const struct {
        const char* name;
        Art icon;
        int32_t x, y, cx, cy;
        Word flags;
        Art expected;
    } kCases[] = {
        {"own size: transparent pixels keep the background",
         {"R.", ".B"},
         1,
         1,
         0,
         0,
         kDiNormal,
         {"gggg", "gRgg", "ggBg", "gggg"}},
        {"enlarged to twice the size",
         {"R.", ".B"},
         0,
         0,
         4,
         4,
         kDiNormal,
         {"RRgg", "RRgg", "ggBB", "ggBB"}},
        {"shrunk: the nearest pixel of each block",
         {"RGBW", "KKKK", "M.y.", "KKKK"},
         0,
         0,
         2,
         2,
         kDiNormal,
         {"RBgg", "Mygg", "gggg", "gggg"}},
        {"width and height scaled apart",
         {"RB", "GW"},
         0,
         0,
         3,
         1,
         kDiNormal,
         {"RRBg", "gggg", "gggg", "gggg"}},
        {"clipped at a negative position",
         {"RG", "BW"},
         -1,
         -1,
         0,
         0,
         kDiNormal,
         {"Wggg", "gggg", "gggg", "gggg"}},
        {"clipped at the far edges",
         {"RG", "BW"},
         3,
         3,
         0,
         0,
         kDiNormal,
         {"gggg", "gggg", "gggg", "gggR"}},
        {"scaled and clipped: only the lower right quarter shows",
         {"RG", "BW"},
         -2,
         -2,
         4,
         4,
         kDiNormal,
         {"WWgg", "WWgg", "gggg", "gggg"}},
        {"at the end of the 32-bit range",
         {"RG", "BW"},
         INT32_MAX,
         INT32_MAX,
         INT32_MAX,
         INT32_MAX,
         kDiNormal,
         kGrey4},
        {"from the start of the 32-bit range, ending before the surface",
         {"RG", "BW"},
         INT32_MIN,
         0,
         INT32_MAX,
         4,
         kDiNormal,
         kGrey4},
        {"a pixel with alpha is blended, whatever its mask",
         {"h.", ".."},
         0,
         0,
         0,
         0,
         kDiNormal,
         {"lggg", "gggg", "gggg", "gggg"}},
        {"the mask alone, over the background",
         {"R.", ".B"},
         0,
         0,
         0,
         0,
         kDiMask,
         {"KWgg", "WKgg", "gggg", "gggg"}},
        {"the image alone, without its mask",
         {"R.", ".B"},
         0,
         0,
         0,
         0,
         kDiImage,
         {"RKgg", "KBgg", "gggg", "gggg"}},
        {"zero size with DI_DEFAULTSIZE is the system's 32 pixels",
         {"R"},
         0,
         0,
         0,
         0,
         kDiNormal | kDiDefaultSize,
         {"RRRR", "RRRR", "RRRR", "RRRR"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new surface for each case, so that no drawing carries over into the next one.
        uint32_t dc = memory_dc_on(kGrey4);
        uint32_t icon = add_icon(c.icon);
        // Drawing that is clipped away completely still counts as success, so the cases that
        // expect kGrey4 must return nonzero too.
        EXPECT_NE(call("user32", "DrawIconEx",
                       {dc, word(c.x), word(c.y), icon, word(c.cx), word(c.cy), 0, 0, c.flags}),
                  0u);
        EXPECT_EQ(surface_art(dc), c.expected);
    }
}

TEST_F(IconDrawingTest, DrawIconExRefusesBadArgumentsAndDrawsNothing) {
    uint32_t dc = memory_dc_on(kGrey4);
    uint32_t icon = add_icon({"RR", "RR"});
    // A live handle of the wrong kind: it is in the table, so only a check of the object's type
    // can refuse it.
    uint32_t bitmap = objects().find<win32::DeviceContext>(dc)->state.bitmap;
    uint32_t empty_icon = objects().add(std::make_unique<win32::IconObject>(win32::IconImage{}));
    auto fresh = std::make_unique<win32::DeviceContext>(win32::DcKind::Memory);
    // The stock bitmap is shared between contexts, so drawing on it through one would show in the
    // others.
    fresh->state.bitmap = win32::stock_bitmap();
    uint32_t stock_dc = objects().add(std::move(fresh));
    // A copy, not a reference: a reference would change along with the bitmap, and the comparison
    // below could never fail.
    const win32::Bitmap stock_before =
        objects().find<win32::BitmapObject>(win32::stock_bitmap())->image;
    // The flags value 4 has neither bit 1 (mask) nor bit 2 (image), which leaves nothing to draw.
    const struct {
        const char* name;
        Word hdc, hicon, cx, flags;
    } kCases[] = {
        {"no context", 0, icon, 0, kDiNormal},
        {"a bitmap for the context", bitmap, icon, 0, kDiNormal},
        {"a context with only the shared stock bitmap", stock_dc, icon, 0, kDiNormal},
        {"no icon", dc, 0, 0, kDiNormal},
        {"the failure value -1 for the icon", dc, word(-1), 0, kDiNormal},
        {"a bitmap for the icon", dc, bitmap, 0, kDiNormal},
        {"an icon without pixels", dc, empty_icon, 0, kDiNormal},
        {"flags naming neither mask nor image", dc, icon, 0, 4},
        {"a negative width", dc, icon, word(-2), kDiNormal},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call("user32", "DrawIconEx", {c.hdc, 0, 0, c.hicon, c.cx, 0, 0, 0, c.flags}), 0u);
        // Checked even where the call names another context, so a refused call cannot have drawn
        // on this one instead.
        EXPECT_EQ(surface_art(dc), kGrey4);
        EXPECT_EQ(objects().find<win32::BitmapObject>(win32::stock_bitmap())->image, stock_before);
    }
}

// The disabled look: the shape in the 3-D highlight colour (white) one pixel right and down, then
// in the 3-D shadow colour (grey 128) in place, only where the icon is opaque.
TEST_F(IconDrawingTest, DrawStateDrawsTheDisabledLookWhereTheIconIsOpaque) {
    // The order of the two passes shows where they overlap. For {"R.", ".G"} at 1, 1 the highlight
    // falls on (2, 2) and (3, 3), then the shadow on (1, 1) and (2, 2), so (2, 2) ends grey and
    // only (3, 3) stays white. The offset is one pixel of the surface even when the icon is
    // scaled: at 4 x 4 the blocks are 2 pixels wide but the white edge is still 1.
    const struct {
        const char* name;
        Art icon;
        int32_t x, y, cx, cy;
        Word flags;
        Art expected;
    } kCases[] = {
        {"shadow over highlight, transparent pixels untouched",
         {"R.", ".G"},
         1,
         1,
         0,
         0,
         kDstIcon | kDssDisabled,
         {"BBBB", "BgBB", "BBgB", "BBBW"}},
        {"alpha pixels count from half opacity",
         {"Qq"},
         0,
         0,
         0,
         0,
         kDstIcon | kDssDisabled,
         {"gBBB", "BWBB", "BBBB", "BBBB"}},
        {"the highlight is clipped at the far edges",
         {"RR", "RR"},
         3,
         3,
         0,
         0,
         kDstIcon | kDssDisabled,
         {"BBBB", "BBBB", "BBBB", "BBBg"}},
        {"the highlight shows at a negative position",
         {"RR", "RR"},
         -2,
         -2,
         0,
         0,
         kDstIcon | kDssDisabled,
         {"WBBB", "BBBB", "BBBB", "BBBB"}},
        {"scaled to a given size",
         {"R.", ".G"},
         0,
         0,
         4,
         4,
         kDstIcon | kDssDisabled,
         {"ggBB", "ggWB", "BWgg", "BBgg"}},
        {"the normal state draws the icon as it is",
         {"R.", ".G"},
         1,
         1,
         0,
         0,
         kDstIcon,
         {"BBBB", "BRBB", "BBGB", "BBBB"}},
        {"states not emulated draw normally",
         {"R.", ".G"},
         1,
         1,
         0,
         0,
         kDstIcon | kDssMono,
         {"BBBB", "BRBB", "BBGB", "BBBB"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        uint32_t dc = memory_dc_on(kBlue4);
        uint32_t icon = add_icon(c.icon);
        // DrawState takes the icon in its data argument, and the position and size come after it;
        // the brush, the callback and the second data value are 0 here.
        EXPECT_NE(call("user32", "DrawStateA",
                       {dc, 0, 0, icon, 0, word(c.x), word(c.y), word(c.cx), word(c.cy), c.flags}),
                  0u);
        EXPECT_EQ(surface_art(dc), c.expected);
    }
}

TEST_F(IconDrawingTest, DrawStateRefusesOtherTypesAndBadHandles) {
    uint32_t dc = memory_dc_on(kBlue4);
    uint32_t icon = add_icon({"RR", "RR"});
    // The first three cases pass a valid context and icon, so the type in the flags is the only
    // reason to refuse: 4 | 32 is a disabled bitmap, not an icon.
    const struct {
        const char* name;
        Word hdc, data, flags;
    } kCases[] = {
        {"a bitmap type", dc, icon, 4 | kDssDisabled},
        {"a text type", dc, icon, 1},
        {"a complex type", dc, icon, 0},
        {"no context", 0, icon, kDstIcon | kDssDisabled},
        {"no icon", dc, 0, kDstIcon | kDssDisabled},
        {"the failure value -1 for the icon", dc, word(-1), kDstIcon | kDssDisabled},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call("user32", "DrawStateA", {c.hdc, 0, 0, c.data, 0, 0, 0, 0, 0, c.flags}), 0u);
        EXPECT_EQ(surface_art(dc), kBlue4);
    }
}

TEST_F(IconDrawingTest, DestroyIconFreesAnIconOnceAndRefusesEverythingElse) {
    // Taken before anything is added, so the last check can show that the icon and the bitmap are
    // both gone.
    const win32::ObjectCounts before = win32::counts();
    uint32_t icon = add_icon({"R"});
    uint32_t bitmap = objects().add(std::make_unique<win32::BitmapObject>(bitmap_of({"R"})));
    EXPECT_NE(call("user32", "DestroyIcon", {icon}), 0u);
    // The first call removed the object, so the same handle now finds nothing.
    EXPECT_EQ(call("user32", "DestroyIcon", {icon}), 0u);
    EXPECT_EQ(call("user32", "DestroyIcon", {word(-1)}), 0u);
    EXPECT_EQ(call("user32", "DestroyIcon", {0}), 0u);
    // DestroyIcon must check the kind of object before removing it; otherwise it would delete the
    // bitmap, which the next line looks for.
    EXPECT_EQ(call("user32", "DestroyIcon", {bitmap}), 0u);
    EXPECT_NE(objects().find<win32::BitmapObject>(bitmap), nullptr);
    EXPECT_TRUE(objects().remove(bitmap));
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

} // namespace
} // namespace rt::testing_win32
