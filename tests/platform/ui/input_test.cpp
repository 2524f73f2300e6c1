// Input as the host injects it: the message sequences of the pointer and the buttons, keys to the
// focused control and to bound user events, keyboard navigation (Tab, Esc, Alt, Enter), key
// states, posted work between messages, and timers ticking between events.
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace rt::testing_ui {
namespace {

// The journal names messages by their bare lower-case hex number, so 0x0201 reads "201". A 32-bit
// value needs at most eight digits and a terminator, which fits the 16 bytes.
std::string hex(uint32_t n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", n);
    return buffer;
}

// A field that notes every message reaching its `other` event.
struct LoggingField : EditMask {
    std::string name;
    EventResult other(UInt32 wparam, Int32 lparam) override {
        const uint32_t number = static_cast<uint32_t>(message()->Number.value());
        // The shared Message object must describe the same message as the arguments. A mismatch
        // adds an entry of its own, which makes the exact journal comparisons in the tests fail.
        if (message()->WordParm.value() != wparam.value() ||
            message()->LongParm.value() != lparam.value()) {
            note(name + " the Message object holds another message");
        }
        if (number == WM_SETCURSOR) {
            // Written in decimal and without wparam: lparam packs the mouse message into the high
            // word and the hit-test code into the low word. For example 33554433 is 0x02000001,
            // message 0x200 over the client area (1).
            note(name + " setcursor " + std::to_string(lparam.value()));
        } else if (number != WM_PAINT) {
            // Paint messages are left out because they follow from redrawing, not from the input
            // under test, and would disturb the expected sequences.
            note(name + " " + hex(number) + " " + hex(wparam.value()));
        }
        return {};
    }
    EventResult getfocus() override {
        note(name + " getfocus");
        return {};
    }
    EventResult losefocus() override {
        note(name + " losefocus");
        return {};
    }
    // A double click comes to this event, so the entry is written by hand in the shape `other`
    // uses. That lets a test read 201, 202 and 203 out of one journal.
    EventResult doubleclicked() override {
        note(name + " 203");
        return {};
    }
};

// The entries that name a click.
std::vector<std::string> clicks() {
    // Matches by substring, so "doubleclicked" entries count as well. Focus and raw message
    // entries are dropped, which lets a test move the pointer across fields and still compare only
    // the button activity.
    std::vector<std::string> found;
    for (const std::string& entry : journal()) {
        if (entry.find("clicked") != std::string::npos) {
            found.push_back(entry);
        }
    }
    return found;
}

struct Label : StaticText {
    EventResult clicked() override {
        note("label clicked");
        return {};
    }
    EventResult doubleclicked() override {
        note("label doubleclicked");
        return {};
    }
};

// A grid-like control: takes focus and Enter, and binds its key-down to a user event.
struct Grid : Control {
    TOOL_CLASS(Grid)
    bool can_focus() const override { return true; }
    // Keeps Enter for the grid. Without it the key would go to the window's default button, cb_ok,
    // as it does when em_1 has the focus.
    bool wants_enter() const override { return true; }
    EventResult ue_dwnkey(Int32 key, UInt32 keyflags) {
        // The control state is asked for inside the event, which shows that the key states are
        // already up to date when the event runs, even for the press of Ctrl itself.
        note("ue_dwnkey " + std::to_string(key.value()) + " flags " +
             std::to_string(keyflags.value()) + " ctrl " +
             std::to_string(KeyDown(VK_CONTROL).value()));
        if (KeyDown(VK_RETURN)) {
            // The event is queued on the parent window, not run here, so "posted" must reach the
            // journal before "ue_close".
            parent_as<GraphicObject>()->PostEvent("ue_close");
            note("posted");
        }
        return {};
    }
};

struct Button : CommandButton {
    std::string name;
    EventResult clicked() override {
        note(name + " clicked");
        return {};
    }
};

// A container with a tab order of its own. Its taborder 15 puts the whole group between em_1 (10)
// and dw_1 (20), and y = 400 keeps it below the row of controls at the top of the window.
struct Panel : UserObject {
    Ref<LoggingField> inner_b;
    Ref<LoggingField> inner_a;
    Panel() {
        x = 0;
        y = 400;
        width = 1000;
        height = 300;
        taborder = 15;
    }

protected:
    void on_create() override {
        // inner_b is created first but has the higher taborder, so a walk that followed creation
        // order would visit the two fields the wrong way round.
        create_control(inner_b);
        inner_b->name = "inner_b";
        inner_b->taborder = 20;
        inner_b->x = 0;
        inner_b->width = 200;
        inner_b->height = 80;
        create_control(inner_a);
        inner_a->name = "inner_a";
        inner_a->taborder = 10;
        inner_a->x = 300;
        inner_a->width = 200;
        inner_a->height = 80;
    }
};

struct w_input : Window {
    TOOL_CLASS(w_input)
    Ref<Button> cb_ok;
    Ref<LoggingField> em_1;
    Ref<Label> st_1;
    Ref<Grid> dw_1;
    Ref<Button> cb_cancel;
    Ref<Panel> uo_1;
    Ref<LoggingField> em_hidden;
    Ref<LoggingField> em_disabled;
    Ref<LoggingField> em_notab;

    w_input() {
        width = 4000;
        height = 2000;
    }
    // Only leaves a trace and does not close the window, so the test can look at the order of
    // posted work while the window stays open.
    EventResult ue_close() {
        note("ue_close");
        return {};
    }
    EventResult timer() override {
        note("timer " + std::to_string(Clock::elapsed_milliseconds() / 1000));
        return {};
    }

protected:
    void on_create() override {
        // Controls are 300 units wide and start 400 apart, so they never overlap and the pointer
        // meets exactly one of them.
        const auto place = [](GraphicObject& c, int cx, int cy) {
            c.x = cx;
            c.y = cy;
            c.width = 300;
            c.height = 100;
        };
        create_control(cb_ok);
        cb_ok->name = "ok";
        // The letter after the ampersand is the button's Alt shortcut, here Alt+O. The cancel
        // button has Alt+C.
        cb_ok->text = "确定(&O)"_gbk;
        cb_ok->default_ = true;
        // The same taborder as cb_cancel on purpose: the tie has to be settled by the order of
        // creation, so cb_ok must be created first.
        cb_ok->taborder = 40;
        place(*cb_ok.get(), 0, 0);
        create_control(em_1);
        em_1->name = "em_1";
        em_1->taborder = 10;
        place(*em_1.get(), 400, 0);
        create_control(st_1);
        place(*st_1.get(), 800, 0);
        create_control(dw_1);
        dw_1->taborder = 20;
        place(*dw_1.get(), 1200, 0);
        create_control(cb_cancel);
        cb_cancel->name = "cancel";
        cb_cancel->text = "取消(&C)"_gbk;
        cb_cancel->cancel = true;
        cb_cancel->taborder = 40;
        place(*cb_cancel.get(), 1600, 0);
        create_control(uo_1);
        create_control(em_hidden);
        // Orders 5 and 6 come before em_1's 10. If the walk failed to skip hidden or disabled
        // controls, one of these two would get the focus on opening instead of em_1.
        em_hidden->taborder = 5;
        em_hidden->visible = false;
        create_control(em_disabled);
        em_disabled->taborder = 6;
        em_disabled->enabled = false;
        create_control(em_notab);
        place(*em_notab.get(), 2000, 0);
    }
};

TOOL_DEFINE_CLASS(Grid, Control, event("ue_dwnkey", &Grid::ue_dwnkey).bound_to(WM_KEYDOWN))
TOOL_DEFINE_CLASS(w_input, Window, event("ue_close", &w_input::ue_close))

class Input : public UiTest {
protected:
    // The base set-up must come first, since it resets the runtime and the desktop the window
    // opens on. Clearing the journal afterwards drops what opening itself wrote, such as em_1
    // getting the focus.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_EQ(Open(w).value(), 1);
        journal().clear();
    }
    Ref<w_input> w;
};

TEST_F(Input, CursorMessageComesBeforeEveryMouseMessage) {
    // em_1 has had the focus since opening, so the press brings no getfocus entry between the
    // mouse messages. The wparam is 1 while the left button is down and 0 for the move and the
    // release.
    desktop().move_pointer_to(*w->em_1.get(), 10, 5);
    desktop().click();
    EXPECT_EQ(journal(), (std::vector<std::string>{"em_1 setcursor 33554433", "em_1 200 0",
                                                   "em_1 setcursor 33619969", "em_1 201 1",
                                                   "em_1 setcursor 33685505", "em_1 202 0"}));
}

TEST_F(Input, DoubleClickArrivesAsPressReleaseDoubleClickRelease) {
    desktop().move_pointer_to(*w->em_1.get());
    journal().clear();
    desktop().double_click();
    const std::vector<std::string> numbers = {"201", "202", "203", "202"};
    std::vector<std::string> seen;
    for (const std::string& entry : journal()) {
        if (entry.find("setcursor") == std::string::npos) {
            // "em_1 " is five characters long, so the three from position 5 are the message
            // number. The second press must arrive as 203 instead of a second 201.
            seen.push_back(entry.substr(5, 3)); // "em_1 201 ..."
        }
    }
    EXPECT_EQ(seen, numbers);

    journal().clear();
    desktop().move_pointer_to(*w->st_1.get());
    desktop().double_click();
    // The first press and release give "clicked" and the second press gives "doubleclicked". The
    // final release must not add another "clicked".
    EXPECT_EQ(journal(), (std::vector<std::string>{"label clicked", "label doubleclicked"}));
}

TEST_F(Input, APressGivesTheFocusToTheControlUnderThePointer) {
    click_on(*w->dw_1.get());
    EXPECT_EQ(GetFocus().get(), w->dw_1.get());
    click_on(*w->st_1.get()); // a label takes no focus
    EXPECT_EQ(GetFocus().get(), w->dw_1.get());
}

TEST_F(Input, KeysGoToTheFocusedControlAndItsBoundEvent) {
    w->dw_1->SetFocus();
    journal().clear();
    desktop().key_press(VK_CONTROL);
    desktop().key_stroke(VK_RIGHT);
    desktop().key_release(VK_CONTROL);
    // Two presses give two entries: Ctrl itself (17) and then the right arrow (39), both with flag
    // 2 for Ctrl. The releases add nothing, because the event is bound to key-down only.
    EXPECT_EQ(journal(), (std::vector<std::string>{"ue_dwnkey 17 flags 2 ctrl 1",
                                                   "ue_dwnkey 39 flags 2 ctrl 1"}));
    // Enter: the grid takes it (no default button), and what its event posts runs after it.
    journal().clear();
    desktop().key_stroke(VK_RETURN);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"ue_dwnkey 13 flags 0 ctrl 0", "posted", "ue_close"}));
}

TEST_F(Input, KeyDownAnswersFromTheKeyStatesMouseButtonsIncluded) {
    EXPECT_FALSE(KeyDown(VK_LBUTTON).value());
    desktop().press();
    // VK_LBUTTON has the value 1, so this asks about the same button by its plain number.
    EXPECT_TRUE(KeyDown(1).value());
    desktop().release();
    desktop().key_press(VK_UP);
    EXPECT_TRUE(KeyDown(VK_UP).value());
    EXPECT_FALSE(KeyDown(VK_DOWN).value());
    desktop().key_release(VK_UP);
    EXPECT_FALSE(KeyDown(VK_UP).value());
    // A number beyond the virtual key codes is simply not down, while a null key gives null
    // instead of false.
    EXPECT_FALSE(KeyDown(999).value());
    EXPECT_TRUE(KeyDown(Int32::null()).is_null());
}

TEST_F(Input, TabWalksTheTabOrderAmongVisibleEnabledControls) {
    // em_1 10, dw_1 20, the panel 15 (its own order inside: inner_a 10, inner_b 20), ok 40, then
    // cancel 40 (declaration order among equals); hidden, disabled and untabbed fields are skipped.
    EXPECT_EQ(GetFocus().get(), w->em_1.get()); // the first in tab order got it on opening
    // The panel's inner orders are compared only with each other: inner_a's 10 equals em_1's 10,
    // yet it is reached after em_1. From cancel the walk wraps round to em_1.
    const std::vector<GraphicObject*> forward = {w->uo_1->inner_a.get(), w->uo_1->inner_b.get(),
                                                 w->dw_1.get(),          w->cb_ok.get(),
                                                 w->cb_cancel.get(),     w->em_1.get()};
    for (GraphicObject* expected : forward) {
        desktop().key_stroke(VK_TAB);
        EXPECT_EQ(GetFocus().get(), expected);
    }
    desktop().key_press(VK_SHIFT);
    desktop().key_stroke(VK_TAB);
    desktop().key_release(VK_SHIFT);
    // Backwards from the first control wraps to the last, and among the two with order 40 that is
    // the one created later.
    EXPECT_EQ(GetFocus().get(), w->cb_cancel.get());
    // Hiding a control takes it out of the walk.
    w->uo_1->inner_b->visible = false;
    w->em_1->SetFocus();
    // The first Tab reaches inner_a and the second leaves the panel for dw_1, since inner_b is now
    // skipped.
    desktop().key_stroke(VK_TAB);
    desktop().key_stroke(VK_TAB);
    EXPECT_EQ(GetFocus().get(), w->dw_1.get());
}

TEST_F(Input, EscAltLetterAndEnterActivateButtons) {
    const struct {
        std::vector<int> held;
        int key;
        std::string clicked;
    } kCases[] = {
        {{}, VK_ESCAPE, "cancel clicked"},
        {{VK_MENU}, 'C', "cancel clicked"},
        {{VK_MENU}, 'O', "ok clicked"},
        {{}, VK_RETURN, "ok clicked"}, // em_1 has the focus and does not take Enter
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.clicked);
        journal().clear();
        for (int k : c.held) {
            desktop().key_press(k);
        }
        desktop().key_stroke(c.key);
        for (int k : c.held) {
            desktop().key_release(k);
        }
        // Comparing the whole list checks that exactly one button was clicked, not just that the
        // right one was among them.
        EXPECT_EQ(clicks(), std::vector<std::string>{c.clicked});
    }
    // A disabled cancel button is not there for Esc; Alt with a letter no button has does nothing.
    w->cb_cancel->enabled = false;
    journal().clear();
    desktop().key_stroke(VK_ESCAPE);
    desktop().key_press(VK_MENU);
    desktop().key_stroke('X');
    desktop().key_release(VK_MENU);
    EXPECT_TRUE(clicks().empty());
}

TEST_F(Input, SpaceAndClickActivateAButton) {
    w->cb_ok->SetFocus();
    journal().clear();
    desktop().key_press(VK_SPACE);
    EXPECT_TRUE(journal().empty()); // a press alone is no click
    // Space clicks on its release, not on its press, just as the mouse needs both halves.
    desktop().key_release(VK_SPACE);
    click_on(*w->cb_cancel.get());
    // Pressed on one button and released over another: no click.
    desktop().move_pointer_to(*w->cb_ok.get());
    desktop().press();
    desktop().move_pointer_to(*w->em_1.get());
    desktop().release();
    EXPECT_EQ(clicks(), (std::vector<std::string>{"ok clicked", "cancel clicked"}));
}

TEST_F(Input, TimersTickFromTheClockBetweenEvents) {
    // The timer is started through a control, but the ticks arrive in the window's timer event,
    // and the window can stop it with Timer(0.0) below.
    w->em_1->Timer(1.0);
    const int64_t start = Clock::elapsed_milliseconds() / 1000;
    // 3.5 seconds hold three full intervals, so ticks come at one, two and three seconds. Each one
    // sees the clock at its own due time, not at the end of the jump.
    desktop().advance_clock_milliseconds(3500);
    EXPECT_EQ(journal(), (std::vector<std::string>{"timer " + std::to_string(start + 1),
                                                   "timer " + std::to_string(start + 2),
                                                   "timer " + std::to_string(start + 3)}));
    // Advancing the clock inside an event moves it but ticks nothing there.
    journal().clear();
    // Five intervals go by while the call is running. They are not made up one by one: the next
    // advance outside an event gives a single tick.
    run_call([] { desktop().advance_clock(5); });
    EXPECT_TRUE(journal().empty());
    desktop().advance_clock_milliseconds(1); // the late tick comes now, once
    EXPECT_EQ(journal().size(), 1u);
    w->Timer(0.0);
    journal().clear();
    desktop().advance_clock(10);
    EXPECT_TRUE(journal().empty());
}

} // namespace
} // namespace rt::testing_ui
