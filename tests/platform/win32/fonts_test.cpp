// Fonts: a control's font from its properties, shared and made once, the system font of a
// context without one, and the font a run records.
#include "platform/value/gbk.h"
#include "platform/win32/fonts.h"
#include "platform/win32/glyph_cache.h"
#include "platform/win32/text_drawing.h"
#include "tests/platform/win32/text_fixture.h"

#include <gtest/gtest.h>

namespace rt::testing_win32 {
namespace {

using win32::Word;

struct w_text_fonts : Window {
    TOOL_CLASS(w_text_fonts)
    Ref<CommandButton> cb_song;
    Ref<CommandButton> cb_twin;
    Ref<CommandButton> cb_plain;

protected:
    void on_create() override {
        create_control(cb_song, "cb_song");
        create_control(cb_twin, "cb_twin");
        create_control(cb_plain, "cb_plain");
        for (Ref<CommandButton>* button : {&cb_song, &cb_twin}) {
            (*button)->facename = "宋体"_gbk;
            (*button)->textsize = -9;
            (*button)->fontcharset = 134;
            (*button)->width = 343;
            (*button)->height = 92;
        }
    }
};
TOOL_DEFINE_CLASS(w_text_fonts, Window)

class Fonts : public TextTest {};

TEST_F(Fonts, AControlsFontComesFromItsPropertiesAndIsMadeOnce) {
    Ref<w_text_fonts> w;
    ASSERT_EQ(Open(w).value(), 1);
    const win32::ObjectCounts counts = win32::counts();

    const uint32_t font = win32::window_font(w->cb_song->handle());
    ASSERT_NE(font, 0u);
    const auto* made = win32::objects().find<win32::FontObject>(font);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->attributes.face, *utf8_to_gbk("宋体"));
    EXPECT_EQ(made->attributes.height, 12);
    EXPECT_EQ(made->attributes.weight, 400);
    EXPECT_EQ(made->attributes.charset, 134);
    // Asked again on every repaint, and by a control with the same font: the same one.
    EXPECT_EQ(win32::window_font(w->cb_song->handle()), font);
    EXPECT_EQ(win32::window_font(w->cb_twin->handle()), font);
    // A change of a property gives the font of the new properties.
    w->cb_twin->textsize = 20;
    const uint32_t larger = win32::window_font(w->cb_twin->handle());
    EXPECT_NE(larger, font);
    EXPECT_EQ(win32::objects().find<win32::FontObject>(larger)->attributes.height, 20);
    // Unset properties: the system font's height, normal weight.
    const uint32_t plain = win32::window_font(w->cb_plain->handle());
    EXPECT_EQ(win32::objects().find<win32::FontObject>(plain)->attributes.height,
              win32::system_font().height);
    // The system's fonts: not counted, and DeleteObject's generic removal refuses them.
    EXPECT_EQ(win32::counts(), counts);
    EXPECT_FALSE(win32::objects().remove(font));
    // A window or a handle that is no control has the system font.
    EXPECT_EQ(win32::window_font(w->handle()), 0u);
    EXPECT_EQ(win32::window_font(0x7FFFFFF0u), 0u);
    EXPECT_EQ(win32::window_font(0), 0u);
}

// The button's painting order: its font and black selected over what a window context starts
// with, the caption drawn, both put back, so the context draws as it did before.
TEST_F(Fonts, AControlsCaptionDrawsInItsFontAndTheContextsOwnFontComesBack) {
    Ref<w_text_fonts> w;
    ASSERT_EQ(Open(w).value(), 1);
    const uint32_t hwnd = w->cb_song->handle();
    const Word caption = text_at("&OK");
    const Word rect = rect_at({0, 0, 40, 20});
    const win32::ObjectCounts counts = win32::counts();
    const Word hdc = call("user32", "GetDC", {hwnd});
    ASSERT_NE(hdc, 0u);
    const win32::Bitmap before = *win32::window_surface(hwnd);
    const Word font = win32::window_font(hwnd);
    call("gdi32", "SetBkMode", {hdc, 1});
    const Word old_font = call("gdi32", "SelectObject", {hdc, font});
    EXPECT_EQ(old_font, win32::system_font_handle());
    const Word old_color = call("gdi32", "SetTextColor", {hdc, 0});
    call("user32", "DrawTextA", {hdc, caption, 0xFFFFFFFFu, rect, 37});
    EXPECT_EQ(call("gdi32", "SetTextColor", {hdc, old_color}), 0u);
    EXPECT_EQ(call("gdi32", "SelectObject", {hdc, old_font}), font);
    // Back in the system font: a run records it as 0, at the system font's height.
    call("user32", "DrawTextA", {hdc, caption, 0xFFFFFFFFu, rect, 37});
    EXPECT_EQ(call("gdi32", "DeleteObject", {old_font}), 0u); // stock
    EXPECT_EQ(call("gdi32", "SelectObject", {hdc, old_font}), old_font);
    call("user32", "ReleaseDC", {hwnd, hdc});

    ASSERT_EQ(win32::text_runs().size(), 2u);
    const win32::TextRun& run = win32::text_runs()[0];
    auto height = [](const win32::TextRun& r) { return r.box.bottom - r.box.top; };
    EXPECT_EQ(run.window, hwnd);
    EXPECT_EQ(run.font, font);
    EXPECT_EQ(
        height(run),
        win32::line_metrics(win32::objects().find<win32::FontObject>(font)->attributes).height);
    EXPECT_EQ(run.underlined, 0u);
    EXPECT_EQ(win32::text_runs()[1].font, 0u);
    EXPECT_EQ(height(win32::text_runs()[1]), win32::line_metrics(win32::system_font()).height);
    EXPECT_NE(*win32::window_surface(hwnd), before);
    EXPECT_EQ(win32::counts(), counts);
}

TEST_F(Fonts, PointsBecomePixelsAtNinetySixDotsPerInch) {
    const struct {
        int points, pixels;
    } kCases[] = {{9, 12}, {8, 11}, {10, 13}, {12, 16}, {1, 1}, {0, 0}};
    for (const auto& c : kCases) {
        EXPECT_EQ(win32::points_to_pixels(c.points), c.pixels) << c.points;
    }
    EXPECT_EQ(win32::objects()
                  .find<win32::FontObject>(win32::create_font({"x", 99999, 400, 0}))
                  ->attributes.height,
              win32::kMaxFontHeight);
}

TEST_F(Fonts, RunsRecordTheFontTheyWereDrawnIn) {
    const Word hdc = canvas(80, 30);
    const Word rect = rect_at({0, 0, 80, 30});
    call("user32", "DrawTextA", {hdc, text_at("Ab"), 0xFFFFFFFFu, rect, 37});
    const uint32_t large = use_font(hdc, 24);
    call("user32", "DrawTextA", {hdc, text_at("Ab"), 0xFFFFFFFFu, rect, 37});
    // A font deleted while selected leaves the context drawing in the system font.
    win32::objects().remove(large);
    call("user32", "DrawTextA", {hdc, text_at("Ab"), 0xFFFFFFFFu, rect, 37});

    const auto& runs = win32::text_runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].font, 0u);
    EXPECT_EQ(runs[1].font, large);
    EXPECT_EQ(runs[2].font, 0u);
    auto height = [](const win32::TextRun& run) { return run.box.bottom - run.box.top; };
    EXPECT_GT(height(runs[1]), height(runs[0]));
    EXPECT_EQ(edges(runs[2].box), edges(runs[0].box));
}

} // namespace
} // namespace rt::testing_win32
