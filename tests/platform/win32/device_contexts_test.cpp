// Device contexts through the entry points: making and freeing them, selecting and deleting
// bitmaps, saving and restoring state, the drawing attributes, copies between contexts, and the
// object counts around each sequence.
#include "platform/ui/units.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/system_colors.h"
#include "tests/platform/win32/win32_fixture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace rt::testing_win32 {
namespace {

using win32::Bitmap;
using win32::BitmapObject;
using win32::ColorRef;
using win32::kInvalidColor;
using win32::ObjectKind;
using win32::objects;
using win32::Word;

constexpr Word kSrcCopy = 0x00CC0020u;

struct w_gdi_plain : Window {
    TOOL_CLASS(w_gdi_plain)
    w_gdi_plain() {
        width = 400;
        height = 200;
    }
};
TOOL_DEFINE_CLASS(w_gdi_plain, Window)

// A font as the text area makes them; only its kind matters here.
struct FakeFont : win32::HandleObject {
    static constexpr ObjectKind kind_value = ObjectKind::Font;
    FakeFont() : HandleObject(kind_value) {}
};

class DeviceContexts : public Win32Test {
protected:
    static Word add_bitmap(int width, int height, ColorRef fill) {
        return objects().add(std::make_unique<BitmapObject>(Bitmap(width, height, fill)));
    }
    static const BitmapObject* bitmap(Word handle) { return objects().find<BitmapObject>(handle); }
    static Word gdi(std::string_view entry, std::initializer_list<Word> args) {
        return call("gdi32", entry, args);
    }
    static Word user(std::string_view entry, std::initializer_list<Word> args) {
        return call("user32", entry, args);
    }
    static Word word(int32_t value) { return static_cast<Word>(value); }
};

TEST_F(DeviceContexts, AMemoryContextStartsWithTheStockBitmapAndLeavesNothingBehind) {
    const win32::ObjectCounts before = win32::counts();
    const Word skin = add_bitmap(3, 2, 0x00112233);
    const Word dc = gdi("CreateCompatibleDC", {0});
    ASSERT_NE(dc, 0u);
    EXPECT_GT(static_cast<int32_t>(dc), 0);
    EXPECT_EQ(win32::counts()[ObjectKind::DeviceContext], before[ObjectKind::DeviceContext] + 1);
    EXPECT_EQ(gdi("GetPixel", {dc, 0, 0}), kInvalidColor); // only the stock bitmap
    EXPECT_EQ(gdi("SelectObject", {dc, skin}), win32::stock_bitmap());
    EXPECT_EQ(bitmap(skin)->selected_into, dc);
    EXPECT_EQ(gdi("GetPixel", {dc, 2, 1}), 0x00112233u);
    EXPECT_EQ(gdi("DeleteObject", {skin}), 0u); // still selected
    EXPECT_NE(bitmap(skin), nullptr);
    EXPECT_EQ(gdi("DeleteDC", {dc}), 1u);
    EXPECT_EQ(gdi("DeleteDC", {dc}), 0u);
    ASSERT_NE(bitmap(skin), nullptr); // the context's bitmap outlives it, unselected
    EXPECT_EQ(bitmap(skin)->selected_into, 0u);
    EXPECT_EQ(gdi("DeleteObject", {skin}), 1u);
    EXPECT_EQ(gdi("DeleteObject", {skin}), 0u);
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

TEST_F(DeviceContexts, CreateDcKnowsOnlyTheDisplay) {
    const struct {
        const char* driver;
        bool made;
    } kCases[] = {{"DISPLAY", true},   {"display", true}, {"Display", true},
                  {"WINSPOOL", false}, {"", false},       {"DISPLAY ", false}};
    const win32::ObjectCounts before = win32::counts();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.driver);
        const Word dc = gdi("CreateDCA", {text_at(c.driver), text_at(""), text_at(""), 0});
        EXPECT_EQ(dc != 0, c.made);
        if (dc != 0) {
            EXPECT_EQ(gdi("GetPixel", {dc, 0, 0}), 0xFFFFFFu); // the blank screen
            EXPECT_EQ(gdi("CreateCompatibleDC", {dc}) != 0, true);
        }
    }
    EXPECT_EQ(gdi("CreateDCA", {0, 0, 0, 0}), 0u);
    EXPECT_EQ(gdi("CreateDCA", {12345, 0, 0, 0}), 0u);
    // Made above: two contexts for each display name.
    EXPECT_EQ(win32::counts()[ObjectKind::DeviceContext], before[ObjectKind::DeviceContext] + 6);
}

TEST_F(DeviceContexts, TheSkinLoadAndReleaseSequenceLeavesTheCountsAsTheyWere) {
    Ref<w_gdi_plain> w;
    ASSERT_EQ(Open(w).value(), 1);
    const Word hwnd = w->handle();
    const win32::ObjectCounts before = win32::counts();
    // Loading: a memory context next to the window's, its first state saved, the skin selected.
    const Word windc = user("GetDC", {hwnd});
    ASSERT_NE(windc, 0u);
    const Word bkdc = gdi("CreateCompatibleDC", {windc});
    ASSERT_NE(bkdc, 0u);
    const Word saved = gdi("SaveDC", {bkdc});
    EXPECT_EQ(saved, 1u);
    const Word skin = add_bitmap(18, 21, 0x00ABCDEF);
    EXPECT_EQ(gdi("SelectObject", {bkdc, skin}), win32::stock_bitmap());
    EXPECT_EQ(user("ReleaseDC", {hwnd, windc}), 1u);
    // Painting reads from the skin.
    const Word paintdc = user("GetDC", {hwnd});
    EXPECT_EQ(gdi("BitBlt", {paintdc, 0, 0, 5, 5, bkdc, 0, 0, kSrcCopy}), 1u);
    EXPECT_EQ(gdi("GetPixel", {paintdc, 4, 4}), 0x00ABCDEFu);
    EXPECT_EQ(user("ReleaseDC", {hwnd, paintdc}), 1u);
    // Releasing: the first state brings the stock bitmap back; then the skin can go.
    EXPECT_EQ(gdi("DeleteObject", {skin}), 0u);
    EXPECT_EQ(gdi("RestoreDC", {bkdc, saved}), 1u);
    EXPECT_EQ(bitmap(skin)->selected_into, 0u);
    EXPECT_EQ(gdi("GetPixel", {bkdc, 0, 0}), kInvalidColor);
    EXPECT_EQ(gdi("DeleteObject", {skin}), 1u);
    EXPECT_EQ(gdi("DeleteDC", {bkdc}), 1u);
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

TEST_F(DeviceContexts, TheMaskColourSequenceReadsTheTopLeftPixel) {
    const Word display = text_at("DISPLAY");
    const Word none = text_at("");
    const win32::ObjectCounts before = win32::counts();
    const Word picture = add_bitmap(4, 4, 0x00FF00FF);
    const Word busy = add_bitmap(2, 2, 0x00010203);
    const Word holder = gdi("CreateCompatibleDC", {0});
    gdi("SelectObject", {holder, busy});
    // A bitmap that cannot be selected leaves the context with the stock one: no colour (-1).
    const struct {
        const char* what;
        Word bitmap;
        ColorRef mask;
    } kCases[] = {{"a bitmap", picture, 0x00FF00FF},
                  {"no bitmap", 0, kInvalidColor},
                  {"a bitmap selected elsewhere", busy, kInvalidColor},
                  {"a context for a bitmap", holder, kInvalidColor}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const Word hdc = gdi("CreateDCA", {display, none, none, 0});
        const Word temp = gdi("CreateCompatibleDC", {hdc});
        const Word saved = gdi("SaveDC", {temp});
        const Word old = gdi("SelectObject", {temp, c.bitmap});
        EXPECT_EQ(gdi("GetPixel", {temp, 0, 0}), c.mask);
        gdi("SelectObject", {temp, old});
        EXPECT_EQ(gdi("RestoreDC", {temp, saved}), 1u);
        EXPECT_EQ(gdi("DeleteDC", {temp}), 1u);
        EXPECT_EQ(gdi("DeleteDC", {hdc}), 1u);
    }
    EXPECT_EQ(bitmap(busy)->selected_into, holder);
    EXPECT_EQ(gdi("DeleteObject", {picture}), 1u); // free for the caller once unselected
    EXPECT_EQ(gdi("DeleteDC", {holder}), 1u);
    EXPECT_EQ(gdi("DeleteObject", {busy}), 1u);
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

TEST_F(DeviceContexts, RestoreDcTakesAbsoluteAndRelativeNumbers) {
    const struct {
        int32_t number;
        bool restored;
        ColorRef text_color; // after the restore
        Word next_save;      // what the next SaveDC gives
    } kCases[] = {
        {1, true, 0x000001, 1},          {2, true, 0x000002, 2},   {3, true, 0x000003, 3},
        {-1, true, 0x000003, 3},         {-3, true, 0x000001, 1},  {0, false, 0x000004, 4},
        {4, false, 0x000004, 4},         {-4, false, 0x000004, 4}, {INT32_MIN, false, 0x000004, 4},
        {INT32_MAX, false, 0x000004, 4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.number);
        const Word dc = gdi("CreateCompatibleDC", {0});
        for (ColorRef color = 1; color <= 3; ++color) {
            gdi("SetTextColor", {dc, color});
            EXPECT_EQ(gdi("SaveDC", {dc}), color);
        }
        gdi("SetTextColor", {dc, 4});
        EXPECT_EQ(gdi("RestoreDC", {dc, word(c.number)}), c.restored ? 1u : 0u);
        EXPECT_EQ(gdi("SetTextColor", {dc, 0}), c.text_color);
        EXPECT_EQ(gdi("SaveDC", {dc}), c.next_save);
        EXPECT_EQ(gdi("DeleteDC", {dc}), 1u);
    }
}

TEST_F(DeviceContexts, SavingStopsAtADepthLimitInsteadOfGrowingWithoutEnd) {
    const Word dc = gdi("CreateCompatibleDC", {0});
    Word depth = 0;
    while (const Word saved = gdi("SaveDC", {dc})) {
        depth = saved;
    }
    EXPECT_EQ(depth, 65536u);
    EXPECT_EQ(gdi("RestoreDC", {dc, 1}), 1u);
    EXPECT_EQ(gdi("SaveDC", {dc}), 1u);
}

TEST_F(DeviceContexts, ASavedBitmapStaysTakenUntilItsStateIsRestored) {
    const win32::ObjectCounts before = win32::counts();
    const Word a = gdi("CreateCompatibleDC", {0});
    const Word b = gdi("CreateCompatibleDC", {0});
    const Word first = add_bitmap(1, 1, 0x000011);
    const Word second = add_bitmap(1, 1, 0x000022);
    EXPECT_EQ(gdi("SelectObject", {a, first}), win32::stock_bitmap());
    EXPECT_EQ(gdi("SaveDC", {a}), 1u);
    EXPECT_EQ(gdi("SelectObject", {a, second}), first);
    // Out of sight but saved: neither selectable elsewhere nor deletable.
    EXPECT_EQ(gdi("SelectObject", {b, first}), 0u);
    EXPECT_EQ(gdi("DeleteObject", {first}), 0u);
    EXPECT_EQ(gdi("SelectObject", {b, second}), 0u);     // selected into a
    EXPECT_EQ(gdi("SelectObject", {a, second}), second); // again into its own: harmless
    EXPECT_EQ(gdi("RestoreDC", {a, word(-1)}), 1u);
    EXPECT_EQ(gdi("GetPixel", {a, 0, 0}), 0x000011u);
    EXPECT_EQ(bitmap(first)->selected_into, a);
    EXPECT_EQ(bitmap(second)->selected_into, 0u);
    EXPECT_EQ(gdi("SelectObject", {b, second}), win32::stock_bitmap());
    EXPECT_EQ(gdi("DeleteDC", {b}), 1u);
    EXPECT_EQ(gdi("DeleteObject", {second}), 1u);
    // Deleting the context frees what its saved states held as well.
    EXPECT_EQ(gdi("SaveDC", {a}), 1u);
    EXPECT_EQ(gdi("SelectObject", {a, win32::stock_bitmap()}), first);
    EXPECT_EQ(gdi("DeleteDC", {a}), 1u);
    EXPECT_EQ(gdi("DeleteObject", {first}), 1u);
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

TEST_F(DeviceContexts, WindowContextsComeFromGetDcAndGoBackThroughReleaseDc) {
    Ref<w_gdi_plain> w;
    ASSERT_EQ(Open(w).value(), 1);
    const Word hwnd = w->handle();
    const win32::ObjectCounts before = win32::counts();
    const Word dc = user("GetDC", {hwnd});
    ASSERT_NE(dc, 0u);
    const Word screen = user("GetDC", {0});
    ASSERT_NE(screen, 0u);
    EXPECT_EQ(user("GetDC", {3}), 0u);
    EXPECT_EQ(user("GetDC", {0x7FFFFFF0u}), 0u);
    EXPECT_EQ(gdi("SelectObject", {dc, add_bitmap(1, 1, 0)}), 0u); // bitmaps: memory only
    EXPECT_EQ(gdi("DeleteDC", {dc}), 0u);
    EXPECT_EQ(user("ReleaseDC", {0, dc}), 0u); // another window
    EXPECT_EQ(user("ReleaseDC", {hwnd, dc}), 1u);
    EXPECT_EQ(user("ReleaseDC", {hwnd, dc}), 0u);
    EXPECT_EQ(user("ReleaseDC", {0, screen}), 1u);
    const Word memory_dc = gdi("CreateCompatibleDC", {0});
    EXPECT_EQ(user("ReleaseDC", {0, memory_dc}), 0u);
    EXPECT_EQ(gdi("DeleteDC", {memory_dc}), 1u);
    EXPECT_EQ(win32::counts()[ObjectKind::DeviceContext], before[ObjectKind::DeviceContext]);
}

// The largest window a script can make: its surface keeps the full width but no more pixels than
// an image may hold, and drawing anywhere on it is clipped to what is kept.
TEST_F(DeviceContexts, AHugeWindowsSurfaceStaysWithinAnImagesSize) {
    Ref<w_gdi_plain> w;
    ASSERT_EQ(Open(w).value(), 1);
    w->width = 32767;
    w->height = 32767;
    const Word hwnd = w->handle();
    const Word dc = user("GetDC", {hwnd});
    ASSERT_NE(dc, 0u);
    const Bitmap& surface = *win32::window_surface(hwnd);
    EXPECT_EQ(surface.width(), x_units_to_pixels(32767));
    EXPECT_LT(surface.height(), y_units_to_pixels(32767));
    EXPECT_LE(int64_t{surface.width()} * surface.height(), int64_t{1} << 24);
    const Word source = gdi("CreateCompatibleDC", {0});
    gdi("SelectObject", {source, add_bitmap(4, 4, 0x00123456)});
    const Word bottom = word(surface.height() - 2);
    EXPECT_EQ(gdi("BitBlt", {dc, 10, bottom, 4, 4, source, 0, 0, kSrcCopy}), 1u);
    EXPECT_EQ(gdi("GetPixel", {dc, 13, bottom + 1}), 0x00123456u);
    EXPECT_EQ(gdi("GetPixel", {dc, 13, bottom + 2}), kInvalidColor);
    EXPECT_EQ(gdi("StretchBlt",
                  {dc, 0, 0, word(INT32_MAX), word(INT32_MAX), source, 0, 0, 4, 4, kSrcCopy}),
              1u);
    EXPECT_EQ(gdi("GetPixel", {dc, word(surface.width() - 1), bottom}), 0x00123456u);
    EXPECT_EQ(user("ReleaseDC", {hwnd, dc}), 1u);
}

TEST_F(DeviceContexts, AttributesGiveTheirPreviousValues) {
    const Word dc = gdi("CreateCompatibleDC", {0});
    EXPECT_EQ(gdi("SetBkMode", {dc, 1}), 2u); // OPAQUE first
    EXPECT_EQ(gdi("SetBkMode", {dc, 2}), 1u);
    EXPECT_EQ(gdi("SetBkMode", {dc, 3}), 0u);
    EXPECT_EQ(gdi("SetBkMode", {dc, 0}), 0u);
    EXPECT_EQ(gdi("SetTextColor", {dc, 0x00123456}), 0x000000u);
    EXPECT_EQ(gdi("SetTextColor", {dc, 0}), 0x00123456u);
    EXPECT_EQ(gdi("SetStretchBltMode", {dc, 3}), 1u); // BLACKONWHITE first
    EXPECT_EQ(gdi("SetStretchBltMode", {dc, 5}), 0u);
    EXPECT_EQ(gdi("SetStretchBltMode", {dc, 4}), 3u);
    EXPECT_EQ(user("GetSysColor", {15}), win32::system_color(15));
    EXPECT_EQ(user("GetSysColor", {20}), 0x00FFFFFFu);
    EXPECT_EQ(user("GetSysColor", {9999}), 0u);
    EXPECT_EQ(user("GetSysColor", {word(-1)}), 0u);
}

TEST_F(DeviceContexts, FontsSwapAndCannotBeDeletedWhileSelected) {
    const win32::ObjectCounts before = win32::counts();
    const Word font = objects().add(std::make_unique<FakeFont>());
    const Word other = objects().add(std::make_unique<FakeFont>());
    const Word dc = gdi("CreateCompatibleDC", {0});
    // Every new context holds the stock system font, which is never deleted.
    const Word system = gdi("SelectObject", {dc, font});
    EXPECT_NE(system, 0u);
    const Word screen = user("GetDC", {0});
    EXPECT_EQ(gdi("SelectObject", {screen, font}), system);
    EXPECT_EQ(user("ReleaseDC", {0, screen}), 1u);
    EXPECT_EQ(gdi("DeleteObject", {system}), 0u);
    EXPECT_EQ(gdi("SaveDC", {dc}), 1u);
    EXPECT_EQ(gdi("SelectObject", {dc, other}), font);
    EXPECT_EQ(gdi("DeleteObject", {font}), 0u); // held by the saved state
    EXPECT_EQ(gdi("DeleteObject", {other}), 0u);
    EXPECT_EQ(gdi("RestoreDC", {dc, 1}), 1u);
    EXPECT_EQ(gdi("DeleteObject", {other}), 1u);
    EXPECT_EQ(gdi("SelectObject", {dc, system}), font);
    EXPECT_EQ(gdi("DeleteDC", {dc}), 1u);
    EXPECT_EQ(gdi("DeleteObject", {font}), 1u);
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

TEST_F(DeviceContexts, CopiesBetweenContexts) {
    const Word source_dc = gdi("CreateCompatibleDC", {0});
    const Word dest_dc = gdi("CreateCompatibleDC", {0});
    // Nothing to draw on yet: a context with only the stock bitmap.
    EXPECT_EQ(gdi("BitBlt", {dest_dc, 0, 0, 1, 1, source_dc, 0, 0, kSrcCopy}), 0u);
    const Word source =
        objects().add(std::make_unique<BitmapObject>(Bitmap(2, 2, 1, {0, 0xFFFFFF})));
    objects().find<BitmapObject>(source)->image.set_raw(1, 0, 1);
    const Word dest = add_bitmap(4, 4, 0x00777777);
    gdi("SelectObject", {source_dc, source});
    gdi("SelectObject", {dest_dc, dest});
    // A monochrome source takes the destination's text colour for its 0 bits.
    gdi("SetTextColor", {dest_dc, 0x000000FF});
    EXPECT_EQ(gdi("BitBlt", {dest_dc, 0, 0, 2, 1, source_dc, 0, 0, kSrcCopy}), 1u);
    EXPECT_EQ(gdi("GetPixel", {dest_dc, 0, 0}), 0x000000FFu);
    EXPECT_EQ(gdi("GetPixel", {dest_dc, 1, 0}), 0x00FFFFFFu);
    // The destination's stretch mode merges what shrinking drops.
    EXPECT_EQ(gdi("StretchBlt", {dest_dc, 0, 1, 1, 1, source_dc, 0, 0, 2, 1, kSrcCopy}), 1u);
    EXPECT_EQ(gdi("GetPixel", {dest_dc, 0, 1}), 0x000000FFu); // AND: red & white
    gdi("SetStretchBltMode", {dest_dc, 2});
    EXPECT_EQ(gdi("StretchBlt", {dest_dc, 1, 1, 1, 1, source_dc, 0, 0, 2, 1, kSrcCopy}), 1u);
    EXPECT_EQ(gdi("GetPixel", {dest_dc, 1, 1}), 0x00FFFFFFu); // OR
    // Nothing to draw is no failure; an unknown raster operation is.
    EXPECT_EQ(gdi("BitBlt", {dest_dc, 0, 0, word(-2), 2, source_dc, 0, 0, kSrcCopy}), 1u);
    EXPECT_EQ(gdi("StretchBlt", {dest_dc, 0, 0, 0, 2, source_dc, 0, 0, 2, 2, kSrcCopy}), 1u);
    EXPECT_EQ(gdi("BitBlt", {dest_dc, 0, 0, 2, 2, source_dc, 0, 0, 0x00330008}), 0u);
    EXPECT_EQ(gdi("StretchBlt", {dest_dc, 0, 0, 2, 2, source_dc, 0, 0, 2, 2, 0}), 0u);
    EXPECT_EQ(gdi("GetPixel", {dest_dc, 3, 3}), 0x00777777u);
    EXPECT_EQ(gdi("GetPixel", {dest_dc, 4, 0}), kInvalidColor);
    EXPECT_EQ(gdi("GetPixel", {dest_dc, word(-1), 0}), kInvalidColor);
    // The stock bitmap as a source: its one black pixel, in the text colour.
    gdi("SelectObject", {source_dc, win32::stock_bitmap()});
    EXPECT_EQ(gdi("BitBlt", {dest_dc, 2, 2, 2, 2, source_dc, 0, 0, kSrcCopy}), 1u);
    EXPECT_EQ(gdi("GetPixel", {dest_dc, 2, 2}), 0x000000FFu);
    EXPECT_EQ(gdi("GetPixel", {dest_dc, 3, 3}), 0x00777777u);
}

// The skinned button's nine-piece copy of one skin cell over a client area, call by call: corners
// as they are, side edges stretched to the height, top and bottom edges and the centre repeated
// across every D columns (the centre stretched too on an area taller than the cell).
TEST_F(DeviceContexts, TheNinePieceSkinCopyCoversTheAreaFromTheCell) {
    constexpr int m = 5, cw = 18, ch = 21;
    Bitmap strip(5 * cw, ch);
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < 5 * cw; ++x) {
            strip.set_pixel(x, y, static_cast<ColorRef>(x | (y << 8) | 0x010000));
        }
    }
    const win32::ObjectCounts before = win32::counts();
    const Word skin_dc = gdi("CreateCompatibleDC", {0});
    const Word skin = objects().add(std::make_unique<BitmapObject>(strip));
    gdi("SelectObject", {skin_dc, skin});
    const struct {
        int width, height, cell;
    } kCases[] = {
        // wider and taller than the cell (11 rows stretched to 20), narrower, as tall, taller
        {100, 30, 0},
        {14, 30, 3},
        {40, 21, 4},
        {23, 26, 1},
        // lower than the cell: the side edges shrink, the centre is copied
        {40, 13, 0},
        {30, 17, 1},
        // 10 pixels or less across or down: pieces of zero or negative size, overlaps
        {10, 10, 0},
        {8, 8, 3},
        {11, 9, 4},
        {7, 30, 1},
        {40, 6, 0},
        {3, 3, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const int W = c.width, H = c.height, X = c.cell * cw;
        const Word dc = gdi("CreateCompatibleDC", {0});
        const Word face = add_bitmap(W, H, 0x00FEFEFE);
        gdi("SelectObject", {dc, face});
        auto bitblt = [&](int x, int y, int w, int h, int sx, int sy) {
            gdi("BitBlt",
                {dc, word(x), word(y), word(w), word(h), skin_dc, word(sx), word(sy), kSrcCopy});
        };
        auto stretchblt = [&](int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
            gdi("StretchBlt", {dc, word(x), word(y), word(w), word(h), skin_dc, word(sx), word(sy),
                               word(sw), word(sh), kSrcCopy});
        };
        const int D = W - 2 * m < cw - 2 * m ? W - 2 * m : cw - 2 * m;
        bitblt(0, 0, m, m, X, 0);
        bitblt(0, H - m, m, m, X, ch - m);
        if (H > 2 * m) {
            stretchblt(0, m, m, H - 2 * m, X, m, m, ch - 2 * m);
        }
        for (int x = m; x < W - m; x += D) {
            if (H <= ch) {
                bitblt(x, m, D, H - 2 * m, X + m, m);
            } else {
                stretchblt(x, m, D, H - 2 * m, X + m, m, D, ch - 2 * m);
            }
        }
        for (int x = m; x < W - m; x += D) {
            bitblt(x, 0, D, m, X + m, 0);
            bitblt(x, H - m, D, m, X + m, ch - m);
        }
        if (H > 2 * m) {
            stretchblt(W - m, m, m, H - 2 * m, X + cw - m, m, m, ch - 2 * m);
        }
        bitblt(W - m, 0, m, m, X + cw - m, 0);
        bitblt(W - m, H - m, m, m, X + cw - m, ch - m);

        // Later copies win where pieces overlap: the right edge and corners over the last centre
        // piece, the bottom corners over the top ones on an area no taller than 2m.
        auto column = [&](int x) {
            return x >= W - m ? cw - (W - x) : x < m ? x : m + (x - m) % D;
        };
        auto expected = [&](int x, int y) {
            const int sx = X + column(x);
            if (y < m || y >= H - m) {
                return strip.pixel(sx, y >= H - m ? ch - (H - y) : y);
            }
            // The side edges always stretch, the centre only on an area taller than the cell;
            // shrinking ANDs the rows it merges (the context's own stretch mode).
            if (H <= ch && x >= m && x < W - m) {
                return strip.pixel(sx, y);
            }
            const int k = y - m, rows = H - 2 * m, source_rows = ch - 2 * m;
            const int first = k * source_rows / rows;
            const int last = std::max((k + 1) * source_rows / rows, first + 1);
            ColorRef merged = 0xFFFFFFFFu;
            for (int r = first; r < last; ++r) {
                merged &= strip.pixel(sx, m + r);
            }
            return merged;
        };
        int wrong = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (gdi("GetPixel", {dc, word(x), word(y)}) != expected(x, y) && ++wrong <= 3) {
                    ADD_FAILURE() << "at " << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(gdi("DeleteDC", {dc}), 1u);
        EXPECT_EQ(gdi("DeleteObject", {face}), 1u);
    }
    EXPECT_EQ(gdi("DeleteDC", {skin_dc}), 1u);
    EXPECT_EQ(gdi("DeleteObject", {skin}), 1u);
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

TEST_F(DeviceContexts, BadHandlesGiveEachFunctionsFailureValue) {
    const Word dc = gdi("CreateCompatibleDC", {0});
    const Word bmp = add_bitmap(2, 2, 0);
    const Word gone_dc = gdi("CreateCompatibleDC", {0});
    gdi("DeleteDC", {gone_dc});
    const Word gone_bitmap = add_bitmap(1, 1, 0);
    gdi("DeleteObject", {gone_bitmap});
    const Word icon = objects().add(std::make_unique<win32::IconObject>(win32::IconImage{}));
    const std::vector<Word> kBadDcs = {0, 1, 12345, 0xFFFFFFFFu, bmp, gone_dc, icon};
    const std::vector<Word> kBadObjects = {0, 1, 0xFFFFFFFFu, dc, gone_bitmap, icon};
    const win32::ObjectCounts before = win32::counts();
    for (Word bad : kBadDcs) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(gdi("CreateCompatibleDC", {bad}) != 0, bad == 0); // 0: the screen
        EXPECT_EQ(gdi("DeleteDC", {bad}), 0u);
        EXPECT_EQ(gdi("SaveDC", {bad}), 0u);
        EXPECT_EQ(gdi("RestoreDC", {bad, 1}), 0u);
        EXPECT_EQ(gdi("RestoreDC", {bad, word(-1)}), 0u);
        EXPECT_EQ(gdi("SelectObject", {bad, bmp}), 0u);
        EXPECT_EQ(gdi("SetBkMode", {bad, 1}), 0u);
        EXPECT_EQ(gdi("SetTextColor", {bad, 0}), kInvalidColor);
        EXPECT_EQ(gdi("SetStretchBltMode", {bad, 3}), 0u);
        EXPECT_EQ(gdi("GetPixel", {bad, 0, 0}), kInvalidColor);
        EXPECT_EQ(gdi("BitBlt", {bad, 0, 0, 1, 1, dc, 0, 0, kSrcCopy}), 0u);
        EXPECT_EQ(gdi("BitBlt", {dc, 0, 0, 1, 1, bad, 0, 0, kSrcCopy}), 0u);
        EXPECT_EQ(gdi("StretchBlt", {bad, 0, 0, 1, 1, dc, 0, 0, 1, 1, kSrcCopy}), 0u);
        EXPECT_EQ(gdi("StretchBlt", {dc, 0, 0, 1, 1, bad, 0, 0, 1, 1, kSrcCopy}), 0u);
        EXPECT_EQ(user("ReleaseDC", {0, bad}), 0u);
    }
    for (Word bad : kBadObjects) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(gdi("SelectObject", {dc, bad}), 0u);
        EXPECT_EQ(gdi("DeleteObject", {bad}), 0u);
        EXPECT_EQ(user("GetDC", {bad}) != 0, bad == 0); // 0: the screen
    }
    EXPECT_EQ(gdi("DeleteObject", {win32::stock_bitmap()}), 0u);
    EXPECT_NE(bitmap(win32::stock_bitmap()), nullptr);
    // What the loops made: the screen's compatible context and the screen's context.
    EXPECT_EQ(win32::counts()[ObjectKind::DeviceContext], before[ObjectKind::DeviceContext] + 2);
    EXPECT_EQ(win32::counts()[ObjectKind::Bitmap], before[ObjectKind::Bitmap]);
}

} // namespace
} // namespace rt::testing_win32
