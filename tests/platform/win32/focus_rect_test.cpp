// DrawFocusRect: the dotted outline it inverts, drawing it twice restoring every pixel, clipping
// to the surface, and the failures.
#include "platform/win32/focus_rect.h"
#include "tests/platform/win32/text_fixture.h"

#include <gtest/gtest.h>

namespace rt::testing_win32 {
namespace {

using win32::Bitmap;
using win32::Word;

// Draws through the exported DrawFocusRect on small memory surfaces, so handle and address checks
// are exercised along with the pixels.
class FocusRect : public TextTest {
protected:
    // A surface where every pixel differs, so a pixel that moves or is touched twice shows.
    static Word patterned(int width, int height) {
        const Word hdc = canvas(width, height);
        Bitmap& image = pixels(hdc);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // On the 8 by 6 surface used here, red reaches 140 and green 150, so neither wraps
                // around in its byte and no two pixels are equal.
                image.set_pixel(
                    x, y,
                    win32::rgb(static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30), 0x5A));
            }
        }
        return hdc;
    }
    static Word focus(Word hdc, const PixelRect& rect) {
        return call("user32", "DrawFocusRect", {hdc, rect_at(rect)});
    }
};

// Whether (x, y) is a dot of the outline of `rect`.
bool on_outline(const PixelRect& rect, int x, int y) {
    // Dots sit where x + y is even in surface coordinates, not counted from the rectangle's
    // corner: {2, 3, 7, 4} has no dot at (2, 3), its first is at (3, 3).
    if (!rect.contains(x, y) || (x + y) % 2 != 0) {
        return false;
    }
    // Right and bottom are exclusive, hence the - 1. Joining the four edges with "or" counts a
    // corner, or a rectangle one pixel wide, once; inverting such a pixel twice would undo it.
    return x == rect.left || x == rect.right - 1 || y == rect.top || y == rect.bottom - 1;
}

TEST_F(FocusRect, InvertsTheDottedOutlineOnceAndRestoresItWhenDrawnAgain) {
    // Includes rectangles one pixel wide or high, a single pixel, ones partly off the surface, an
    // inverted and an empty one, and one whose width does not fit 32 signed bits. All are expected
    // to return 1, even when no pixel changes.
    const PixelRect kRects[] = {
        {1, 1, 7, 5},     {0, 0, 8, 6},
        {2, 2, 3, 5},     {2, 3, 7, 4},
        {3, 3, 4, 4},     {-3, -2, 5, 4},
        {4, 2, 100, 100}, {5, 5, 2, 2},
        {0, 0, 0, 6},     {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
    };
    for (const PixelRect& rect : kRects) {
        SCOPED_TRACE(::testing::PrintToString(edges(rect)));
        const Word hdc = patterned(8, 6);
        const Bitmap before = pixels(hdc);
        EXPECT_EQ(focus(hdc, rect), 1u);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                const win32::ColorRef expected =
                    on_outline(rect, x, y) ? before.pixel(x, y) ^ 0xFFFFFFu : before.pixel(x, y);
                EXPECT_EQ(pixels(hdc).pixel(x, y), expected) << x << ", " << y;
            }
        }
        EXPECT_EQ(focus(hdc, rect), 1u);
        EXPECT_EQ(pixels(hdc), before);
    }
}

TEST_F(FocusRect, AButtonsFocusRectangleComesAndGoes) {
    const Word hdc = canvas(75, 23, win32::rgb(192, 192, 192));
    const Bitmap before = pixels(hdc);
    ASSERT_EQ(focus(hdc, {4, 4, 71, 19}), 1u);
    // Inverting 192 gives 255 - 192 = 63. (4, 4) and (70, 18) have even sums, while (5, 4) is odd
    // and (3, 3) lies outside.
    EXPECT_EQ(pixels(hdc).pixel(4, 4), win32::rgb(63, 63, 63));
    EXPECT_EQ(pixels(hdc).pixel(5, 4), win32::rgb(192, 192, 192));
    EXPECT_EQ(pixels(hdc).pixel(70, 18), win32::rgb(63, 63, 63));
    EXPECT_EQ(pixels(hdc).pixel(3, 3), win32::rgb(192, 192, 192));
    focus(hdc, {4, 4, 71, 19});
    EXPECT_EQ(pixels(hdc), before);
}

TEST_F(FocusRect, IndexedSurfacesComeBackExactlyToo) {
    const Word hdc = canvas(1, 1);
    const uint32_t bitmap = win32::objects().add(
        std::make_unique<win32::BitmapObject>(Bitmap(9, 7, 8, {0x000000, 0xFFFFFF, 0x808080})));
    dc(hdc).state.bitmap = bitmap;
    pixels(hdc).set_raw(4, 0, 2);
    const Bitmap before = pixels(hdc);
    focus(hdc, {0, 0, 9, 7});
    // The index is inverted, not the colour: 2 becomes 253, past the three palette entries given,
    // and a second pass brings back exactly 2.
    EXPECT_EQ(pixels(hdc).raw(4, 0), 2u ^ 0xFFu);
    focus(hdc, {0, 0, 9, 7});
    EXPECT_EQ(pixels(hdc), before);
}

TEST_F(FocusRect, BadContextsAndAddressesGiveZero) {
    const Word hdc = canvas(8, 8);
    const Bitmap before = pixels(hdc);
    EXPECT_EQ(call("user32", "DrawFocusRect", {0, rect_at({0, 0, 4, 4})}), 0u);
    // A live handle of the wrong kind: a bitmap is not a device context.
    EXPECT_EQ(call("user32", "DrawFocusRect", {dc(hdc).state.bitmap, rect_at({0, 0, 4, 4})}), 0u);
    EXPECT_EQ(call("user32", "DrawFocusRect", {hdc, 0}), 0u);
    // The stock bitmap of a new memory context is shared: nothing may draw on it.
    const Word bare = call("gdi32", "CreateCompatibleDC", {0});
    EXPECT_EQ(call("user32", "DrawFocusRect", {bare, rect_at({0, 0, 1, 1})}), 0u);
    EXPECT_EQ(win32::source_surface(bare)->pixel(0, 0), 0u);
    // The text and its terminator take 6 bytes, fewer than the 16 of a RECT, so no rectangle can
    // be read there.
    EXPECT_EQ(call("user32", "DrawFocusRect", {hdc, text_at("short")}), 0u);
    EXPECT_EQ(pixels(hdc), before);
}

} // namespace
} // namespace rt::testing_win32
