// DrawTextA: placement of the recorded runs in the rectangle, the count, the "&" prefixes,
// clipping, colours and background modes, measuring, GBK texts, and the failures.
#include "platform/value/gbk.h"
#include "platform/win32/glyph_cache.h"
#include "platform/win32/text_drawing.h"
#include "tests/platform/win32/text_fixture.h"

#include <gtest/gtest.h>

namespace rt::testing_win32 {
namespace {

using win32::Bitmap;
using win32::ColorRef;
using win32::text_runs;
using win32::Word;

// Draws texts through the emulated DrawTextA and judges a call by what it returns, by the runs
// recorded in text_runs() and by the pixels of the context's bitmap. A test makes a canvas, may
// set a font and colours in its state, copies the bitmap, draws, and compares the copy with the
// surface. The records are shared between calls and pile up in drawing order, so a test that draws
// repeatedly clears them first or picks its run by index. The failing calls are held to leave no
// run and no new object.
constexpr Word kCaption = 37; // centred both ways, one line
// As a signed count this is -1, which tells DrawTextA to read up to the ending zero.
constexpr Word kWhole = 0xFFFFFFFFu;

class DrawText : public TextTest {
protected:
    // Writes the text and a fresh RECT into emulated memory and returns DrawTextA's result. The
    // RECT's address is lost afterwards, so tests that read the rectangle back, or pass bad
    // addresses, make the call themselves.
    static Word draw(Word hdc, std::string_view text, const PixelRect& rect, Word format,
                     Word count = kWhole) {
        return call("user32", "DrawTextA", {hdc, text_at(text), count, rect_at(rect), format});
    }
};

// Every pixel that differs between the two bitmaps lies inside `area`; gives how many differ.
int changed_inside(const Bitmap& before, const Bitmap& after, const PixelRect& area) {
    // The loops run over the size of `after`, so `before` must be at least as large. A stray pixel
    // is reported without stopping, and it still counts as changed.
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                EXPECT_TRUE(area.contains(x, y)) << "pixel " << x << ", " << y;
                ++changed;
            }
        }
    }
    return changed;
}

TEST_F(DrawText, ACaptionStandsCentredInItsRectangle) {
    const Word hdc = canvas(75, 23);
    use_font(hdc, 12);
    const PixelRect rect{21, 0, 75, 23};
    // pixels() gives a reference to the live bitmap. Without this copy, both sides of the later
    // comparison would show the surface after drawing.
    const Bitmap before = pixels(hdc);
    // kCaption is 1 + 4 + 32: DT_CENTER, DT_VCENTER and DT_SINGLELINE.
    const Word result = draw(hdc, "Save", rect, kCaption);

    ASSERT_EQ(text_runs().size(), 1u);
    const win32::TextRun& run = text_runs()[0];
    EXPECT_EQ(run.text, "Save");
    EXPECT_GT(run.box.right - run.box.left, 10);
    // An odd remainder cannot be halved evenly, so the two margins may differ by one pixel. The
    // rectangle is 54 wide: a text 31 wide would leave 23, split into 11 and 12.
    EXPECT_LE(std::abs((run.box.left - rect.left) - (rect.right - run.box.right)), 1);
    EXPECT_LE(std::abs((run.box.top - rect.top) - (rect.bottom - run.box.bottom)), 1);
    EXPECT_EQ(edges(run.clip), edges(rect));
    EXPECT_EQ(run.dc, hdc);
    EXPECT_EQ(run.bitmap, dc(hdc).state.bitmap);
    EXPECT_FALSE(run.underlined.has_value());
    // With DT_VCENTER the result is the distance from the rectangle's top to the text's bottom.
    EXPECT_EQ(result, static_cast<Word>(run.box.bottom - rect.top));
    // Besides asking for some ink, this fails for any changed pixel outside the run's box.
    EXPECT_GT(changed_inside(before, pixels(hdc), run.box), 0);
}

TEST_F(DrawText, TheCountTakesTheWholeTextOrThatManyBytes) {
    const Word hdc = canvas(100, 30);
    const struct {
        Word count;
        const char* drawn;
    } kCases[] = {{kWhole, "Apply all"}, {5, "Apply"}, {0, ""}, {9, "Apply all"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.drawn);
        win32::clear_text_runs();
        // The result is above zero even for count 0, where no run is recorded, so zero stays free
        // to mean failure.
        EXPECT_GT(draw(hdc, "Apply all", {0, 0, 100, 30}, kCaption, c.count), 0u);
        if (*c.drawn == '\0') {
            EXPECT_TRUE(text_runs().empty());
        } else {
            ASSERT_EQ(text_runs().size(), 1u);
            EXPECT_EQ(text_runs()[0].text, c.drawn);
        }
    }
}

TEST_F(DrawText, PrefixesMarkTheUnderlinedCharacter) {
    // A double-byte character, two bytes in GBK. The case that puts "&" before it shows that the
    // mark is removed without splitting the pair.
    const std::string middle = *utf8_to_gbk("中");
    const struct {
        std::string text;
        Word format;
        std::string drawn;
        std::optional<std::size_t> underlined;
    } kCases[] = {
        {"A&bc&&d", kCaption, "Abc&d", 1},
        {"&Open", kCaption, "Open", 0},
        {"Save&", kCaption, "Save", std::nullopt},
        {"&&", kCaption, "&", std::nullopt},
        {"a&b&c", kCaption, "abc", 1},
        {"&&&x", kCaption, "&x", 1},
        {"&" + middle + "x", kCaption, middle + "x", 0},
        {"A&bc&&d", kCaption | win32::kDtNoPrefix, "A&bc&&d", std::nullopt},
        {"A&bc&&d", kCaption | win32::kDtHidePrefix, "Abc&d", std::nullopt},
    };
    const Word hdc = canvas(120, 30);
    // A single "&" goes and marks what follows; a double one leaves one "&". In "&&&x" the first
    // two give "&" and the third marks x, at index 1 of "&x". In "a&b&c" the first mark wins, so
    // the index is 1 and not 2. A trailing "&" has nothing to mark and just disappears.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        win32::clear_text_runs();
        draw(hdc, c.text, {0, 0, 120, 30}, c.format);
        ASSERT_EQ(text_runs().size(), 1u);
        EXPECT_EQ(text_runs()[0].text, c.drawn);
        EXPECT_EQ(text_runs()[0].underlined, c.underlined);
    }
}

TEST_F(DrawText, TheUnderlineIsDrawnInTheTextColourAndAloneWithPrefixOnly) {
    const PixelRect rect{0, 0, 80, 30};
    const Word plain = canvas(80, 30);
    const Word marked = canvas(80, 30);
    const Word only = canvas(80, 30);
    // The three contexts get the same font and colour, so any difference between their bitmaps
    // comes from the prefix handling alone.
    for (Word hdc : {plain, marked, only}) {
        use_font(hdc, 16);
        dc(hdc).state.text_color = win32::rgb(0, 0, 160);
    }
    draw(plain, "Abc", rect, kCaption);
    draw(marked, "A&bc", rect, kCaption);
    // Taken before the draw, so that the bar can be told from the untouched surface further down.
    const Bitmap blank = pixels(only);
    draw(only, "A&bc", rect, kCaption | win32::kDtPrefixOnly);

    ASSERT_EQ(text_runs().size(), 3u);
    const PixelRect box = text_runs()[1].box;
    // The "&" takes up no room: the marked text has the same box as the plain one.
    EXPECT_EQ(edges(text_runs()[0].box), edges(box));
    EXPECT_GT(changed_inside(pixels(plain), pixels(marked), box), 0);
    EXPECT_TRUE(text_runs()[2].underline_only);
    // Only the underline: a solid bar in the text colour, nothing else.
    const Bitmap& bar = pixels(only);
    EXPECT_GT(changed_inside(blank, bar, box), 0);
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = 0; x < bar.width(); ++x) {
            if (bar.pixel(x, y) != blank.pixel(x, y)) {
                // The bar has the exact text colour with no blended edge, and it matches the
                // pixels at the same place in the normally underlined text.
                EXPECT_EQ(bar.pixel(x, y), win32::rgb(0, 0, 160)) << x << ", " << y;
                EXPECT_EQ(bar.pixel(x, y), pixels(marked).pixel(x, y)) << x << ", " << y;
            }
        }
    }
}

TEST_F(DrawText, NothingOutsideTheRectangleChangesUnlessNoClip) {
    // Only 20 by 14 pixels, so six capitals in a font of height 24 spill over it, while the 60 by
    // 30 canvas still leaves room for the spill to show.
    const PixelRect rect{10, 6, 30, 20};
    for (Word format : {Word{kCaption}, Word{kCaption | win32::kDtNoClip}}) {
        SCOPED_TRACE(format);
        win32::clear_text_runs();
        // A new canvas for each format keeps the spill of one draw out of the other's comparison.
        const Word hdc = canvas(60, 30);
        use_font(hdc, 24);
        const Bitmap before = pixels(hdc);
        draw(hdc, "WWWWWW", rect, format);
        ASSERT_EQ(text_runs().size(), 1u);
        const bool clipped = (format & win32::kDtNoClip) == 0;
        // Without clipping to the rectangle the surface itself becomes the limit, so the clip is
        // the whole canvas.
        EXPECT_EQ(edges(text_runs()[0].clip), clipped ? edges(rect) : edges({0, 0, 60, 30}));
        int outside = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 60; ++x) {
                // Counted by hand and not with changed_inside, because the unclipped case needs
                // pixels outside the rectangle to change.
                outside += !rect.contains(x, y) && pixels(hdc).pixel(x, y) != before.pixel(x, y);
            }
        }
        if (clipped) {
            EXPECT_EQ(outside, 0);
        } else {
            EXPECT_GT(outside, 0);
        }
    }
}

TEST_F(DrawText, RectanglesPastTheSurfaceOrInsideOutDrawOnlyOnTheSurface) {
    const Word hdc = canvas(20, 10);
    // In turn: over the top left corner, past the bottom right, left and right swapped, the full
    // int range, and a left edge next to the largest int. The width of the fourth is 4294967295,
    // which overflows 32 bits, and adding a text's width to the fifth's left edge does too.
    const PixelRect kRects[] = {{-50, -50, 10, 8},
                                {15, 5, 400, 400},
                                {30, 0, 10, 10},
                                {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                                {INT32_MAX - 1, 0, INT32_MAX, 5}};
    for (const PixelRect& rect : kRects) {
        for (Word format :
             {Word{kCaption}, Word{0},
              Word{win32::kDtRight | win32::kDtBottom | win32::kDtSingleLine | win32::kDtNoClip}}) {
            EXPECT_NE(draw(hdc, "Wide text here", rect, format), 0u);
        }
    }
    // The records are not cleared between the calls, so this goes over the runs of the different
    // rectangles and formats together. A clip may be empty, with equal edges, but not inside out.
    for (const win32::TextRun& run : text_runs()) {
        EXPECT_GE(run.clip.left, 0);
        EXPECT_LE(run.clip.right, 20);
        EXPECT_LE(run.clip.left, run.clip.right);
        EXPECT_LE(run.clip.top, run.clip.bottom);
    }
}

TEST_F(DrawText, DrawnPixelsBlendTheTextColourAndOpaqueFillsTheBox) {
    const ColorRef red = win32::rgb(200, 0, 0);
    const ColorRef blue = win32::rgb(0, 0, 255);
    for (int mode : {win32::kTransparentMode, win32::kOpaqueMode}) {
        SCOPED_TRACE(mode);
        win32::clear_text_runs();
        const Word hdc = canvas(60, 40);
        use_font(hdc, 28);
        dc(hdc).state.text_color = red;
        dc(hdc).state.background_color = blue;
        dc(hdc).state.background_mode = mode;
        draw(hdc, "H", {0, 0, 60, 40}, kCaption);
        ASSERT_EQ(text_runs().size(), 1u);
        const win32::TextRun& run = text_runs()[0];
        EXPECT_EQ(run.color, red);
        EXPECT_EQ(run.background_mode, mode);
        // What shows where no glyph covers the box: the background colour in opaque mode,
        // otherwise the white that canvas() fills in by default.
        const ColorRef under = mode == win32::kOpaqueMode ? blue : 0xFFFFFF;
        const Bitmap& image = pixels(hdc);
        // Above the capital the line's box shows what lies under the text.
        EXPECT_EQ(image.pixel(run.box.left, run.box.top), under);
        EXPECT_EQ(image.pixel(run.box.right - 1, run.box.top), under);
        EXPECT_EQ(image.pixel(0, 0) == blue, mode == win32::kOpaqueMode && run.box.left == 0);
        int full = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const ColorRef p = image.pixel(x, y);
                // Counts pixels the glyph covers completely. Partly covered edge pixels are a mix
                // and do not equal the text colour.
                full += p == red;
                if (!run.box.contains(x, y)) {
                    // Holds in opaque mode as well: the fill covers the text's box, not the whole
                    // rectangle.
                    EXPECT_EQ(p, 0xFFFFFFu);
                } else if (mode == win32::kTransparentMode) {
                    // Between white and red: the green and blue channels fall together.
                    EXPECT_EQ(win32::green_of(p), win32::blue_of(p)) << x << ", " << y;
                }
            }
        }
        EXPECT_GT(full, 10);
    }
}

TEST_F(DrawText, SingleLinesAlignRightAndBottom) {
    const Word hdc = canvas(100, 50);
    const PixelRect rect{10, 5, 90, 45};
    const Word result =
        draw(hdc, "Text", rect, win32::kDtRight | win32::kDtBottom | win32::kDtSingleLine);
    ASSERT_EQ(text_runs().size(), 1u);
    EXPECT_EQ(text_runs()[0].box.right, 90);
    EXPECT_EQ(text_runs()[0].box.bottom, 45);
    // The distance from the rectangle's top to the text's bottom: 45 - 5.
    EXPECT_EQ(result, 40u);
    // With no flags the text goes to the left and top edges. The first run is still recorded, so
    // this one has index 1.
    draw(hdc, "Text", rect, 0);
    EXPECT_EQ(text_runs()[1].box.left, 10);
    EXPECT_EQ(text_runs()[1].box.top, 5);
}

TEST_F(DrawText, LinesBreakAtLineEndsAndWithWordBreakAtSpaces) {
    const Word hdc = canvas(200, 200);
    const Word height = draw(hdc, "one\r\ntwo\nthree", {0, 0, 200, 200}, win32::kDtCenter);
    ASSERT_EQ(text_runs().size(), 3u);
    // The height of one line, taken from the first run. The other checks build on it, so they hold
    // for whatever face the font resolves to.
    const int line = text_runs()[0].box.bottom - text_runs()[0].box.top;
    // Three lines and not four: "\r\n" counts as a single break.
    EXPECT_EQ(height, static_cast<Word>(3 * line));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(text_runs()[i].box.top, static_cast<int>(i) * line);
    }
    EXPECT_EQ(text_runs()[2].text, "three");

    win32::clear_text_runs();
    draw(hdc, "aa bb cc dd", {0, 0, 40, 200}, win32::kDtWordBreak);
    ASSERT_GE(text_runs().size(), 2u);
    std::string joined;
    for (const win32::TextRun& run : text_runs()) {
        EXPECT_LE(run.box.right, 40) << run.text;
        // The space at which a line breaks belongs to neither run, so joining the runs with one
        // space each must give the text back.
        joined += (joined.empty() ? "" : " ") + run.text;
    }
    EXPECT_EQ(joined, "aa bb cc dd");
    // A word longer than the rectangle stands on its own line.
    win32::clear_text_runs();
    draw(hdc, "a verylongwordindeed b", {0, 0, 30, 200}, win32::kDtWordBreak);
    ASSERT_EQ(text_runs().size(), 3u);
    EXPECT_EQ(text_runs()[1].text, "verylongwordindeed");
}

TEST_F(DrawText, CalcRectMeasuresWithoutDrawing) {
    const Word hdc = canvas(100, 40);
    use_font(hdc, 14);
    draw(hdc, "Measure", {5, 5, 100, 40}, win32::kDtSingleLine);
    // A copy, since the records are cleared next.
    const PixelRect drawn = text_runs().at(0).box;
    win32::clear_text_runs();
    const Bitmap before = pixels(hdc);

    // The address is kept because DT_CALCRECT answers by rewriting this rectangle.
    const Word single = rect_at({5, 5, 100, 40});
    const Word height = call("user32", "DrawTextA",
                             {hdc, text_at("Measure"), kWhole, single,
                              win32::kDtCalcRect | win32::kDtSingleLine | win32::kDtVCenter});
    EXPECT_EQ(edges(rect_from(single)), edges(drawn));
    // DT_VCENTER does not move a measured text: the result is the plain text height, as for the
    // run drawn at the top.
    EXPECT_EQ(height, static_cast<Word>(drawn.bottom - drawn.top));

    const Word lines = rect_at({0, 0, 1, 1});
    EXPECT_EQ(call("user32", "DrawTextA",
                   {hdc, text_at("a\nMeasure"), kWhole, lines, win32::kDtCalcRect}),
              2 * height);
    // The 1 by 1 rectangle does not limit the measure. It grows to the width of the longer line,
    // "Measure", and to the height of two lines.
    EXPECT_EQ(edges(rect_from(lines)), edges({0, 0, drawn.right - drawn.left, 2 * int(height)}));
    EXPECT_TRUE(text_runs().empty());
    EXPECT_EQ(pixels(hdc), before);
}

TEST_F(DrawText, ChineseAndBrokenGbkDrawWithoutFail) {
    const Word hdc = canvas(120, 30);
    const std::string caption = *utf8_to_gbk("确定取消");
    // The second text is malformed: FF cannot follow a lead byte, and the final D6 is a lead byte
    // with nothing after it. The literal is split before "A" because a hex escape would otherwise
    // take that letter as another digit.
    for (const std::string& text : {caption, std::string("\x81\xFF\x80\xFE"
                                                         "A\xD6",
                                                         6)}) {
        win32::clear_text_runs();
        const Bitmap before = pixels(hdc);
        EXPECT_NE(draw(hdc, text, {0, 0, 120, 30}, kCaption), 0u);
        ASSERT_EQ(text_runs().size(), 1u);
        // The run keeps the bytes as they came, including the malformed ones.
        EXPECT_EQ(text_runs()[0].text, text);
        // Glyphs when a face has them, empty boxes otherwise: something is drawn either way.
        EXPECT_GT(changed_inside(before, pixels(hdc), text_runs()[0].box), 0);
    }
}

// Hundreds of distinct characters in the largest font: more glyph pixels than the cache may keep,
// so it starts afresh in the middle of the line, and the line still measures and draws whole.
TEST_F(DrawText, ALongTextInTheLargestFontStaysWithinTheGlyphCachesBudget) {
    const Word hdc = canvas(300, 300);
    use_font(hdc, win32::kMaxFontHeight);
    std::string text;
    // 6 lead bytes times 94 trail bytes give 564 different characters in 1128 bytes.
    for (int lead = 0xB0; lead <= 0xB5; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            text += static_cast<char>(lead);
            text += static_cast<char>(trail);
        }
    }
    const Word measured = rect_at({0, 0, 300, 300});
    EXPECT_NE(call("user32", "DrawTextA",
                   {hdc, text_at(text), kWhole, measured, kCaption | win32::kDtCalcRect}),
              0u);
    EXPECT_LE(win32::cached_glyph_bytes(), win32::kMaxGlyphCacheBytes);
    EXPECT_NE(draw(hdc, text, {0, 0, 300, 300}, kCaption), 0u);
    EXPECT_LE(win32::cached_glyph_bytes(), win32::kMaxGlyphCacheBytes);
    ASSERT_EQ(text_runs().size(), 1u);
    EXPECT_EQ(text_runs()[0].text, text);
    // The measured rectangle starts at 0, so its right edge is the width. Drawing must reach the
    // same width although glyphs were dropped from the cache on the way.
    EXPECT_EQ(text_runs()[0].box.right - text_runs()[0].box.left, rect_from(measured).right);
}

TEST_F(DrawText, BadContextsAddressesAndCountsGiveZero) {
    const Word hdc = canvas(40, 20);
    const Word text = text_at("abc");
    const Word rect = rect_at({0, 0, 40, 20});
    // A live handle of the wrong kind, so the lookup has to check the object's type and not just
    // whether the handle exists.
    const Word stray_bitmap = dc(hdc).state.bitmap;
    // Its only bitmap is the stock one that every new memory context shares.
    const Word bare = call("gdi32", "CreateCompatibleDC", {0});
    const struct {
        const char* what;
        Word hdc, text, count, rect;
    } kCases[] = {
        {"no context", 0, text, kWhole, rect},
        {"made-up context", 0x12345678, text, kWhole, rect},
        {"a bitmap for a context", stray_bitmap, text, kWhole, rect},
        {"nothing of its own to draw on", bare, text, kWhole, rect},
        {"no text", hdc, 0, kWhole, rect},
        {"text address past its block", hdc, text + 4, kWhole, rect},
        {"count past the text's block", hdc, text, 10, rect},
        {"count -2", hdc, text, 0xFFFFFFFEu, rect},
        {"most negative count", hdc, text, 0x80000000u, rect},
        {"no rectangle", hdc, text, kWhole, 0},
        {"rectangle cut short", hdc, text, kWhole, text_at("short")},
    };
    // Taken after the setup has made its contexts, so the comparison below covers just the refused
    // calls.
    const win32::ObjectCounts counts = win32::counts();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call("user32", "DrawTextA", {c.hdc, c.text, c.count, c.rect, kCaption}), 0u);
        // The bare context is left out because measuring on it succeeds, as the last check shows.
        if (c.hdc != bare) {
            EXPECT_EQ(call("user32", "DrawTextA",
                           {c.hdc, c.text, c.count, c.rect, kCaption | win32::kDtCalcRect}),
                      0u);
        }
    }
    EXPECT_TRUE(text_runs().empty());
    EXPECT_EQ(win32::counts(), counts);
    // Measuring needs only the context's font.
    EXPECT_NE(call("user32", "DrawTextA", {bare, text, kWhole, rect, win32::kDtCalcRect}), 0u);
}

TEST_F(DrawText, TheRecordsKeepOnlyTheLatestRuns) {
    const Word hdc = canvas(30, 20);
    // The text and rectangle are written once, outside the loop, so the many calls do not each
    // take new emulated memory.
    const Word rect = rect_at({0, 0, 30, 20});
    const Word text = text_at("x");
    for (std::size_t i = 0; i < win32::kMaxTextRuns + 10; ++i) {
        call("user32", "DrawTextA", {hdc, text, kWhole, rect, kCaption});
    }
    // Ten calls more than the limit leave exactly the limit.
    EXPECT_EQ(text_runs().size(), win32::kMaxTextRuns);
    win32::clear_text_runs();
    EXPECT_TRUE(text_runs().empty());
}

} // namespace
} // namespace rt::testing_win32
