// The skinned button's input through the desktop: hover by mouse capture, presses by the left
// button, Space and Enter, one clicked per completed press and none from the push button itself,
// the tooltip on every move, and the repaints that follow each change.
#include "platform/win32/tooltip_window.h"
#include "tests/controls/xpbutton_fixture.h"

namespace tool::testing {
namespace {

// The pointer is placed before the window opens, so no test begins with the button hovered.
class XpButtonInput : public XpButtonTest {
protected:
    void SetUp() override {
        XpButtonTest::SetUp();
        desktop().place_pointer(20, 20); // over the window, off the button
        open();
        spied_calls().clear();
    }
    bool held() const { return button().pushed_down(); }
    // The button's own flag, while has_capture asks the desktop who really owns the capture. The
    // tests check both, so that the flag and the real capture cannot drift apart unnoticed.
    bool hovered() const { return button().captured(); }
    bool has_capture() const { return desktop().capture() == button().handle(); }
};

// Each input runs as one event; what it posts runs when that event ends. Per row: the flags
// after it (H hover, P held), whether the button holds the capture, the repaints made during the
// event and after it, the clicks (always posted), the event's result where the row has one, and
// the tooltip step of every mouse move.
TEST_F(XpButtonInput, TheFlagsMoveAsTheTransitionTableSays) {
    // Sends one message straight to the button and wraps its result, so that the lambda's return
    // type fits Row::input.
    const auto send = [this](uint32_t number, uint32_t wparam, int32_t lparam) {
        return std::optional<int>(desktop().send(button(), {number, wparam, lparam}).value());
    };
    const auto inside = [&] { return send(WM_MOUSEMOVE, 0, make_point_lparam(10, 10)); };
    // x = 200 lies well past the button's 75 pixels.
    const auto outside = [&] { return send(WM_MOUSEMOVE, 0, make_point_lparam(200, 10)); };
    const auto hover = [&] { inside(); };
    const auto hover_and_hold = [&] {
        inside();
        send(WM_LBUTTONDOWN, 0, make_point_lparam(10, 10));
    };
    // Space down, the button focused and not held (another key's release ended the press).
    const auto space_not_held = [&] {
        button().SetFocus();
        desktop().key_press(VK_SPACE);
        // Sent as a bare message, so the desktop still counts Space as down although the button
        // has been let go. A real key_release of Space would lose that state.
        send(WM_KEYUP, 'B', 0);
    };
    const auto space_held = [&] {
        button().SetFocus();
        desktop().key_press(VK_SPACE);
    };
    const auto enter_held = [&] {
        button().SetFocus();
        desktop().key_press(VK_RETURN);
    };
    // Wraps an input that is a method call and not a message. It has no event result, and the
    // nullopt makes the loop skip that check.
    const auto no_result = [](std::function<void()> input) {
        return [input]() -> std::optional<int> {
            input();
            return std::nullopt;
        };
    };
    // An empty setup starts the row from a freshly opened button. The flags are the state after
    // the event and its posted work, and the three counts are differences from the end of setup.
    struct Row {
        const char* name;
        std::function<void()> setup;
        std::function<std::optional<int>()> input;
        bool hover, held, capture;
        int repaints_during, repaints_after, clicks;
        std::optional<int> result;
        bool tooltip_step;
    };
    // A key down answers 1 while Space or Enter is down, whichever key the message names, and 0
    // otherwise. It repaints except when the button is already held and the message names the key
    // that holds it: with Space held, Space's repeat gives 0 repaints and 'B' gives 1. With Enter
    // held, Space's message also gives 1. The focus rows repaint after the event, not during it.
    const Row kRows[] = {
        {"move inside, no capture", nullptr, inside, true, false, true, 1, 0, 0, 0, true},
        {"move inside, no capture, left button down",
         [] { desktop().press(); }, // over the window's background
         inside, true, true, true, 1, 0, 0, 0, true},
        {"move inside, capture held", hover, inside, true, false, true, 0, 0, 0, 0, true},
        {"move outside, hovered and held", hover_and_hold, outside, false, false, false, 1, 0, 0, 0,
         true},
        {"move outside, not hovered", nullptr, outside, false, false, false, 0, 0, 0, 0, true},
        {"left button down (the button has the focus already)", hover,
         [&] { return send(WM_LBUTTONDOWN, 0, make_point_lparam(10, 10)); }, true, true, true, 1, 0,
         0, 1, false},
        {"left button up, held", hover_and_hold,
         [&] { return send(WM_LBUTTONUP, 0, make_point_lparam(10, 10)); }, false, false, false, 1,
         0, 1, 0, false},
        {"left button up, not held", hover,
         [&] { return send(WM_LBUTTONUP, 0, make_point_lparam(10, 10)); }, false, false, false, 1,
         0, 0, 0, false},
        {"double-click", hover,
         [&] { return send(WM_LBUTTONDBLCLK, 0, make_point_lparam(10, 10)); }, true, false, true, 0,
         0, 0, 1, false},
        {"key down, Space down, not held", space_not_held,
         [&] { return send(WM_KEYDOWN, VK_SPACE, 0); }, false, true, false, 1, 0, 0, 1, false},
        {"key down, Space held, its own repeat", space_held,
         [&] { return send(WM_KEYDOWN, VK_SPACE, 0); }, false, true, false, 0, 0, 0, 1, false},
        {"key down, Space held, another key", space_held, [&] { return send(WM_KEYDOWN, 'B', 0); },
         false, true, false, 1, 0, 0, 1, false},
        {"key down, Enter held, Space's message", enter_held,
         [&] { return send(WM_KEYDOWN, VK_SPACE, 0); }, false, true, false, 1, 0, 0, 1, false},
        {"key down, neither down", hover, [&] { return send(WM_KEYDOWN, 'B', 0); }, true, false,
         true, 0, 0, 0, 0, false},
        {"key up, held", hover_and_hold, [&] { return send(WM_KEYUP, 'B', 0); }, false, false,
         false, 1, 0, 1, 0, false},
        {"key up, not held", hover, [&] { return send(WM_KEYUP, 'B', 0); }, false, false, false, 1,
         0, 0, 0, false},
        {"size change", hover, no_result([this] { button().Resize(457, 120); }), true, false, true,
         1, 0, 0, std::nullopt, false},
        {"enabled", [this] { button().enabled = false; },
         no_result([this] { button().set_enabled(true); }), false, false, false, 0, 1, 0,
         std::nullopt, false},
        {"focus gained", hover, [&] { return send(WM_SETFOCUS, 0, 0); }, true, false, true, 0, 1, 0,
         0, false},
        {"focus lost", hover, [&] { return send(WM_KILLFOCUS, 0, 0); }, true, false, true, 0, 1, 0,
         0, false},
    };
    // Counts 0 while no tooltip window exists, so a row's first mouse move shows up as a rise of
    // one.
    const auto tools = [this] {
        const win32::TooltipWindow* tip =
            win32::find_tooltip(static_cast<uint32_t>(button().tooltip_service()->hwndtt.value()));
        return tip != nullptr ? tip->tool_count() : 0u;
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // Some rows leave Space or Enter down in the desktop. They are let go while the old window
        // is still open, so that the next row's button sees neither the key state nor the release.
        for (const int key : {VK_SPACE, VK_RETURN}) {
            if (desktop().key_is_down(key)) {
                desktop().key_release(key);
            }
        }
        // The row that presses over the background leaves the left button down. Left so, it would
        // make the next row's move inside count as a press.
        desktop().release();
        desktop().place_pointer(20, 20);
        Close(w);
        open();
        if (row.setup) {
            row.setup();
        }
        spied_calls().clear();
        // Read after setup, since setup can click too: space_not_held ends a press with the
        // release of 'B' and so adds one click.
        const int clicks = button().clicks;
        const uint64_t tools_before = tools();
        std::optional<int> result;
        int during = 0;
        bool redraw_during = true;
        // run_call returns when the event and what it posted have run. The values read inside the
        // lambda are therefore those during the event, and the checks below see the posted work as
        // well.
        ASSERT_TRUE(run_call([&] {
                        result = row.input();
                        during = paints();
                        EXPECT_EQ(button().clicks, clicks); // posted, never triggered
                        redraw_during = button().redraw_enabled();
                    }).ok());
        EXPECT_EQ(hovered(), row.hover);
        EXPECT_EQ(held(), row.held);
        EXPECT_EQ(has_capture(), row.capture);
        EXPECT_EQ(during, row.repaints_during);
        EXPECT_EQ(paints() - during, row.repaints_after);
        EXPECT_EQ(button().clicks - clicks, row.clicks);
        if (row.result) {
            EXPECT_EQ(result, row.result);
        }
        // The difference must be exactly one even for a move outside the button, because the
        // tooltip step does not depend on the hover.
        EXPECT_EQ(tools() - tools_before, row.tooltip_step ? 1u : 0u);
        // A key's release holds painting back until its event has ended.
        EXPECT_EQ(redraw_during, std::string_view(row.name).substr(0, 6) != "key up");
        EXPECT_TRUE(button().redraw_enabled());
        EXPECT_TRUE(take_failures().empty());
    }
}

// paints() counts from the last clearing of the call log, so after the second clearing the moves
// inside add 0 and the move out brings the total to 1.
TEST_F(XpButtonInput, EnteringTakesTheCaptureAndRepaintsOnce) {
    move_to(10, 10);
    EXPECT_TRUE(hovered());
    EXPECT_FALSE(held());
    EXPECT_TRUE(has_capture());
    EXPECT_EQ(paints(), 1);

    spied_calls().clear();
    move_to(20, 12); // inside a button that holds the capture: nothing
    EXPECT_EQ(paints(), 0);
    EXPECT_TRUE(calls("SetCapture").empty());

    // The lower edge counts as inside and the right edge as outside, on a button of 75 by 23
    // pixels. A change to the bounds test must keep this difference.
    move_to(10, 23); // ypos = height: still inside
    EXPECT_TRUE(hovered());
    EXPECT_EQ(paints(), 0);

    move_to(75, 12); // xpos = width: outside
    EXPECT_FALSE(hovered());
    EXPECT_FALSE(has_capture());
    EXPECT_EQ(paints(), 1);

    spied_calls().clear();
    move_to(200, 12); // outside without the capture: nothing
    EXPECT_EQ(paints(), 0);
}

// The gestures go through the desktop, so messages reach whichever window is under the pointer or
// has the capture, as with real input. The table above sends them to the button directly.
TEST_F(XpButtonInput, APressGivesOneClickOnlyWhenItEndsOverTheButton) {
    const struct {
        const char* name;
        std::function<void()> gesture;
        int clicks;
    } kCases[] = {
        {"press and release inside",
         [this] {
             move_to(10, 10);
             desktop().press();
             EXPECT_TRUE(held());
             desktop().release();
         },
         1},
        {"press, drag out, release outside",
         [this] {
             move_to(10, 10);
             desktop().press();
             // Leaving gives up the capture together with the hold, so the release outside no
             // longer reaches a held button.
             move_to(-5, 10);
             EXPECT_FALSE(held());
             desktop().release();
         },
         0},
        {"press, drag out and back in, release",
         [this] {
             move_to(10, 10);
             desktop().press();
             move_to(10, 40);
             // Coming back in with the left button still down sets the hold again, which is why
             // this release clicks.
             move_to(10, 10);
             EXPECT_TRUE(held());
             desktop().release();
         },
         1},
        {"press over the background, drag onto the button, release",
         [] {
             desktop().press();
             // These are the window's coordinates, not the button's as in move_to. The press began
             // on the background, yet entering with the left button down holds the button, so its
             // release counts as a full press.
             desktop().move_pointer(110, 110);
             desktop().release();
         },
         1},
        {"double-click",
         [this] {
             move_to(10, 10);
             // The second press arrives as a double-click message, which does not hold the button,
             // so the second release has nothing to complete and the total stays 1.
             desktop().double_click();
         },
         1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        desktop().place_pointer(20, 20);
        Close(w);
        open();
        c.gesture();
        EXPECT_EQ(button().clicks, c.clicks);
        EXPECT_FALSE(held());
        EXPECT_TRUE(take_failures().empty());
    }
}

// A second window whose button holds the focus.
struct w_other : Window {
    TOOL_CLASS(w_other)
    Ref<CommandButton> cb_other;

protected:
    void on_create() override {
        create_control(cb_other, "cb_other");
        // A place in the tab order lets this control take the focus when its window opens, which
        // the test asserts before it goes on.
        cb_other->taborder = 10;
    }
};
TOOL_DEFINE_CLASS(w_other, Window)

TEST_F(XpButtonInput, APressTakesTheFocusAndRepaintsOnceMoreAfterIt) {
    Ref<w_other> other;
    ASSERT_EQ(Open(other).value(), 1);
    ASSERT_EQ(desktop().focus(), other->cb_other.get());
    spied_calls().clear();
    int during = 0;
    ASSERT_TRUE(run_call([&] {
                    // Sent inside run_call so that the press's own repaint can be counted before
                    // the posted one from the focus change runs.
                    desktop().send(button(), {WM_LBUTTONDOWN, 0, make_point_lparam(10, 10)});
                    during = paints();
                }).ok());
    EXPECT_EQ(desktop().focus(), &button());
    EXPECT_EQ(during, 1);
    EXPECT_EQ(paints(), 2); // the focus gained repaints when the press has ended
    Close(other);
}

TEST_F(XpButtonInput, SpaceHoldsTheButtonUntilAKeyIsReleased) {
    button().SetFocus();
    desktop().key_press(VK_SPACE);
    EXPECT_TRUE(held());
    spied_calls().clear();
    desktop().key_press(VK_SPACE); // the key's own repeat
    EXPECT_EQ(paints(), 0);
    desktop().key_release(VK_SPACE);
    // The release clicks because the button was still held. The repeat before it added neither a
    // repaint nor a second click.
    EXPECT_EQ(button().clicks, 1);
    EXPECT_FALSE(held());

    // Another key's release ends the press too; Space's later release clicks only when a repeat
    // of Space has pressed the button again.
    desktop().key_press(VK_SPACE);
    // The release of 'A' ends the press and brings the clicks from 1 to 2. Space is still down but
    // no longer holds the button, so its own release adds none.
    desktop().key_stroke('A');
    EXPECT_EQ(button().clicks, 2);
    desktop().key_release(VK_SPACE);
    EXPECT_EQ(button().clicks, 2);

    desktop().key_press(VK_SPACE);
    desktop().key_stroke('A');
    // The release of 'A' has made the third click. This repeat of Space holds the button again, so
    // Space's release makes the fourth.
    desktop().key_press(VK_SPACE);
    desktop().key_release(VK_SPACE);
    EXPECT_EQ(button().clicks, 4);
}

TEST_F(XpButtonInput, EnterHeldWithAnotherKeyRepaintsAndAnswers1) {
    button().SetFocus();
    desktop().key_press(VK_RETURN);
    EXPECT_TRUE(held());
    EXPECT_EQ(button().clicks, 0); // the window's Enter does not click it
    spied_calls().clear();
    // The answer is 1 because Enter is down, not because of the key in the message. Once Enter is
    // released, the same message gives 0.
    EXPECT_EQ(desktop().send(button(), {WM_KEYDOWN, 'B', 1}).value(), 1);
    EXPECT_EQ(paints(), 1);
    spied_calls().clear();
    // Enter's own repeat changes nothing on the face, so it is answered with 1 but not repainted.
    EXPECT_EQ(desktop().send(button(), {WM_KEYDOWN, VK_RETURN, 1}).value(), 1);
    EXPECT_EQ(paints(), 0);
    desktop().key_release(VK_RETURN);
    EXPECT_EQ(button().clicks, 1);
    EXPECT_EQ(desktop().send(button(), {WM_KEYDOWN, 'B', 1}).value(), 0); // the default result
}

TEST_F(XpButtonInput, AKeyUpWhileNotHeldOnlyEndsTheHover) {
    move_to(10, 10);
    button().SetFocus();
    // The key down does nothing, as neither Space nor Enter is down. It is the key up that drops
    // the hover and the capture, without a click because nothing was held.
    desktop().key_stroke('A');
    EXPECT_EQ(button().clicks, 0);
    EXPECT_FALSE(hovered());
    EXPECT_FALSE(has_capture());
    EXPECT_TRUE(button().redraw_enabled()); // held back during the event, back on after it
    spied_calls().clear();
    // The pointer never left the button, but the hover was lost, so the next move has to take the
    // capture afresh.
    move_to(12, 10);
    EXPECT_TRUE(hovered());
    EXPECT_EQ(calls("SetCapture").size(), 1u);
}

// A push button normally clicks by its mnemonic, by Enter as the default and by Escape as the
// cancel button. All three settings are on here, so a native click that got through would raise
// the count.
TEST_F(XpButtonInput, ThePushButtonMakesNoClickOfItsOwn) {
    Close(w);
    open([](uo_xpbutton& b) {
        b.text = "&Go";
        b.default_ = true;
        b.cancel = true;
    });
    // Alt stays down around the stroke of G, which makes it a mnemonic and not plain typing.
    desktop().key_press(VK_MENU);
    desktop().key_stroke('G');
    desktop().key_release(VK_MENU);
    EXPECT_EQ(button().clicks, 0);
    desktop().key_stroke(VK_ESCAPE);
    EXPECT_EQ(button().clicks, 0);
    move_to(10, 10);
    desktop().click();
    EXPECT_EQ(button().clicks, 1); // the posted one alone
}

// Type 1 gives a plain tip and 2 a balloon. Any other value tried here, null included, creates no
// tooltip window, although the three moves are made all the same.
TEST_F(XpButtonInput, TheTooltipFollowsTooltiptype) {
    const struct {
        Int16 type;
        bool window;
        bool balloon;
    } kCases[] = {{1, true, false},
                  {2, true, true},
                  {0, false, false},
                  {3, false, false},
                  {Int16::null(), false, false}};
    for (const auto& c : kCases) {
        // A null type has no value to print, so -999 labels its row.
        SCOPED_TRACE(c.type.is_null() ? -999 : c.type.value());
        desktop().place_pointer(20, 20);
        Close(w);
        open([&](uo_xpbutton& b) {
            b.tooltiptype = c.type;
            b.tag = "tip";
        });
        move_to(10, 10);
        move_to(11, 10);
        move_to(200, 10);
        const Int32 hwnd = button().tooltip_service()->hwndtt;
        // An assertion, because the checks below use the window that is found.
        ASSERT_EQ(win32::find_tooltip(static_cast<uint32_t>(hwnd.value())) != nullptr, c.window);
        if (c.window) {
            const win32::TooltipWindow* tip =
                win32::find_tooltip(static_cast<uint32_t>(hwnd.value()));
            EXPECT_EQ(tip->balloon(), c.balloon);
            EXPECT_EQ(tip->tool_count(), 3u); // one per move, outside included
            EXPECT_EQ(button().tooltip_service()->tipstyle.value(), c.balloon ? 1 : 0);
        }
    }
}

TEST_F(XpButtonInput, TheTipShowsOverTheButton) {
    // Set after the window has opened, so the tip's text must be taken from tag at the mouse move
    // and not once at creation.
    button().tag = "Save the form";
    move_to(10, 10);
    // The tip appears only after the pointer has rested for the initial delay. The clock is
    // advanced by hand, so the test does not wait.
    desktop().advance_clock_milliseconds(win32::kInitialDelayMs);
    const win32::TooltipWindow* tip =
        win32::find_tooltip(static_cast<uint32_t>(button().tooltip_service()->hwndtt.value()));
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->shown_tip().has_value());
    EXPECT_EQ(tip->shown_tip()->text, "Save the form");
}

TEST_F(XpButtonInput, ADefaultButtonStartsFocusedInCell4) {
    Close(w);
    spied_calls().clear();
    open([](uo_xpbutton& b) {
        b.default_ = true;
        b.taborder = 0; // out of the tab order: the focus is the constructor's doing
    });
    EXPECT_EQ(desktop().focus(), &button());
    repaint();
    // The source position 72,0 of the first corner copied is enough to tell which cell of the skin
    // was chosen.
    EXPECT_EQ(copies()[0], "B 0,0,5,5<-72,0");
}

TEST_F(XpButtonInput, EnablingAndFocusRepaintAfterTheirEvent) {
    button().set_enabled(false);
    ASSERT_EQ(paints(), 2); // the two passes of the embossed caption
    spied_calls().clear();
    button().set_enabled(true);
    EXPECT_EQ(paints(), 1);
    // The messages are sent alone, without moving the real focus, so each repaint comes from the
    // button's handling of the message.
    for (const uint32_t focus_message : {WM_KILLFOCUS, WM_SETFOCUS}) {
        spied_calls().clear();
        desktop().send(button(), {focus_message, 0, 0});
        EXPECT_EQ(paints(), 1);
    }
}

TEST_F(XpButtonInput, AResizeReloadsTheSkinAndKeepsTheObjectCounts) {
    Close(w);
    open([](uo_xpbutton& b) { b.picname = "Custom050!"; });
    button().Resize(457, 120);
    // The baseline is taken at the larger size with an icon loaded. The test then goes to the
    // smaller size and back, so equal counts mean that each reload freed what it replaced.
    const win32::ObjectCounts once = win32::counts();
    const Int32 first_dc = button().skin_dc();
    spied_calls().clear();
    button().Resize(343, 92);
    button().Resize(457, 120);
    EXPECT_EQ(win32::counts(), once) << win32::counts().to_string();
    EXPECT_EQ(calls("CreateCompatibleDC").size(), 2u);
    // Two resizes, each opening two libraries, make 4 loads, and each load is matched by a
    // FreeLibrary.
    EXPECT_EQ(calls("LoadLibraryA").size(), 4u); // the skin's and the stock icon's, each time
    EXPECT_EQ(calls("FreeLibrary").size(), 4u);
    EXPECT_NE(button().skin_dc().value(), 0);
    // Each of the two resizes destroys the icon that the one before it had loaded.
    EXPECT_EQ(calls("DestroyIcon").size(), 2u);
    (void)first_dc;
}

} // namespace
} // namespace tool::testing
