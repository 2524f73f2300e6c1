// Every function that changes pixels leaves alone the stock bitmap that new memory contexts share,
// while it still draws through a context that holds a bitmap of its own.
#include "platform/win32/gdi_objects.h"
#include "tests/platform/win32/win32_fixture.h"

#include <memory>

namespace rt::testing_win32 {
namespace {

using win32::Bitmap;
using win32::Word;

class DrawingSurface : public Win32Test {
protected:
    static const Bitmap& stock_image() {
        return win32::objects().find<win32::BitmapObject>(win32::stock_bitmap())->image;
    }
    // A memory context with a 1 x 1 monochrome bitmap of its own, black like the stock one.
    static Word dc_with_own_bitmap() {
        const Word dc = call("gdi32", "CreateCompatibleDC", {0});
        const uint32_t bitmap = win32::objects().add(
            std::make_unique<win32::BitmapObject>(Bitmap(1, 1, 1, {0x000000, 0xFFFFFF})));
        call("gdi32", "SelectObject", {dc, bitmap});
        return dc;
    }
    static Word rect_at(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        const Word address = win32::memory().allocate(16);
        win32::memory().write_word(address, static_cast<Word>(left));
        win32::memory().write_word(address + 4, static_cast<Word>(top));
        win32::memory().write_word(address + 8, static_cast<Word>(right));
        win32::memory().write_word(address + 12, static_cast<Word>(bottom));
        return address;
    }
};

TEST_F(DrawingSurface, WritersNeverChangeTheStockBitmap) {
    // White everywhere, so that anything reaching a black 1 x 1 target changes it.
    const Word white_dc = call("gdi32", "CreateCompatibleDC", {0});
    const uint32_t white = win32::objects().add(
        std::make_unique<win32::BitmapObject>(Bitmap(4, 4, win32::ColorRef{0xFFFFFF})));
    call("gdi32", "SelectObject", {white_dc, white});
    const uint32_t icon = win32::objects().add(std::make_unique<win32::IconObject>(win32::IconImage{
        Bitmap(1, 1, win32::ColorRef{0xFFFFFF}), Bitmap(1, 1, 1, {0x000000, 0xFFFFFF})}));
    const Word text = text_at("W");
    const Word rect = rect_at(0, 0, 1, 1);
    constexpr Word kSrcCopy = 0x00CC0020u;
    constexpr Word kDrawIconNormal = 3;
    constexpr Word kDstIconDisabled = 0x0003 | 0x0020;

    const struct {
        const char* name;
        Word (*draw)(Word hdc, Word white_dc, Word icon, Word text, Word rect);
    } kWriters[] = {
        {"DrawFocusRect",
         [](Word hdc, Word, Word, Word, Word r) {
             return call("user32", "DrawFocusRect", {hdc, r});
         }},
        {"DrawTextA",
         [](Word hdc, Word, Word, Word t, Word r) {
             return call("user32", "DrawTextA", {hdc, t, 0xFFFFFFFFu, r, 0});
         }},
        {"DrawIconEx",
         [](Word hdc, Word, Word i, Word, Word) {
             return call("user32", "DrawIconEx", {hdc, 0, 0, i, 0, 0, 0, 0, kDrawIconNormal});
         }},
        {"DrawStateA",
         [](Word hdc, Word, Word i, Word, Word) {
             return call("user32", "DrawStateA", {hdc, 0, 0, i, 0, 0, 0, 0, 0, kDstIconDisabled});
         }},
        {"BitBlt",
         [](Word hdc, Word w, Word, Word, Word) {
             return call("gdi32", "BitBlt", {hdc, 0, 0, 1, 1, w, 0, 0, kSrcCopy});
         }},
        {"StretchBlt",
         [](Word hdc, Word w, Word, Word, Word) {
             return call("gdi32", "StretchBlt", {hdc, 0, 0, 1, 1, w, 0, 0, 4, 4, kSrcCopy});
         }},
    };
    for (const auto& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const Word fresh = call("gdi32", "CreateCompatibleDC", {0});
        const Bitmap stock_before = stock_image();
        const auto counts_before = win32::counts();
        EXPECT_EQ(writer.draw(fresh, white_dc, icon, text, rect), 0u);
        EXPECT_EQ(stock_image(), stock_before);
        EXPECT_EQ(win32::counts(), counts_before);

        // The same call through a context with a bitmap of its own does change its pixel.
        const Word own = dc_with_own_bitmap();
        const Bitmap own_before = *win32::source_surface(own);
        EXPECT_NE(writer.draw(own, white_dc, icon, text, rect), 0u);
        EXPECT_NE(*win32::source_surface(own), own_before);
        EXPECT_EQ(stock_image(), stock_before);
    }
}

TEST_F(DrawingSurface, AFreshMemoryContextIsStillASourceToCopyFrom) {
    const Word fresh = call("gdi32", "CreateCompatibleDC", {0});
    EXPECT_EQ(win32::drawing_surface(fresh), nullptr);
    ASSERT_NE(win32::source_surface(fresh), nullptr);
    EXPECT_EQ(win32::source_surface(fresh), &stock_image());

    const Word dest = call("gdi32", "CreateCompatibleDC", {0});
    const uint32_t target = win32::objects().add(
        std::make_unique<win32::BitmapObject>(Bitmap(2, 1, win32::ColorRef{0x00FF00})));
    call("gdi32", "SelectObject", {dest, target});
    EXPECT_NE(call("gdi32", "BitBlt", {dest, 0, 0, 2, 1, fresh, 0, 0, 0x00CC0020u}), 0u);
    // The stock pixel (a 0 bit) takes the destination's text colour, black; the column past the
    // 1 x 1 source is left as it was.
    EXPECT_EQ(win32::source_surface(dest)->pixel(0, 0), 0x000000u);
    EXPECT_EQ(win32::source_surface(dest)->pixel(1, 0), 0x00FF00u);
}

} // namespace
} // namespace rt::testing_win32
