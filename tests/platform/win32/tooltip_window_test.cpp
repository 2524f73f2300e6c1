// The tooltip window class: creation after InitCommonControls, tools added from records (their
// text copied, repeats kept compactly, bad records refused), the tip that relayed mouse messages
// show and hide on the clock, its text and place in each style, and destruction.
#include "platform/ui/ui.h"
#include "platform/win32/tooltip_window.h"
#include "platform/win32/window_longs.h"
#include "tests/platform/win32/win32_fixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace rt::testing_win32 {
namespace {

using win32::Word;

// Drives tooltip windows through the emulated CreateWindowExA, SendMessageA and DestroyWindow,
// next to a real host window with two buttons. The class must be registered by InitCommonControls
// before a tooltip can be made. Tools are then added from records in emulated memory, relayed
// mouse messages pick the tool under the pointer, and the desktop's clock, moved by hand, decides
// whether its tip is up. Tests read the outcome from the tooltip object, so a relay is normally
// followed by a wait before the tip is checked.
constexpr Word kUseDefault = 0x80000000u;
// The bit 2 of kNoPrefixStyle is not in 68, so balloons still have their "&" marks processed.
constexpr Word kBalloonStyle = 68; // TTS_BALLOON and 4
constexpr Word kNoPrefixStyle = 2;

// Positions and sizes are in layout units: 7 pixels for 32 units across, 1 pixel for 4 units down.
// The button is thus 288 * 7 / 32 = 63 pixels wide and 96 / 4 = 24 high, the same as ToolRecord's
// default rectangle.
struct cb_save_t : CommandButton {
    cb_save_t() {
        x = 64; // 14 pixels
        y = 40; // 10 pixels
        width = 288;
        height = 96;
    }
};
struct cb_quit_t : CommandButton {
    cb_quit_t() {
        // 640 * 7 / 32 = 140 pixels. The expected places of centred tips further down build on
        // this.
        x = 640;
        width = 288;
        height = 96;
    }
};

struct w_tooltip_host : Window {
    TOOL_CLASS(w_tooltip_host)
    Ref<cb_save_t> cb_save;
    Ref<cb_quit_t> cb_quit;
    w_tooltip_host() {
        x = 320; // 70 pixels
        y = 80;  // 20 pixels
        width = 2000;
        height = 1000;
    }

protected:
    // The buttons come into being while the window opens, so their handles can be read only after
    // Open.
    void on_create() override {
        create_control(cb_save, "cb_save");
        create_control(cb_quit, "cb_quit");
    }
};
TOOL_DEFINE_CLASS(w_tooltip_host, Window)

struct ToolRecord {
    // The defaults describe a valid tool without text that covers a whole button. Tests name just
    // the fields they change, and must name them in the order declared here.
    Word flags = 0;
    Word hwnd = 0;
    Word id = 1;
    // The right and bottom edges are exclusive: 62, 23 is the last point inside.
    int32_t left = 0, top = 0, right = 63, bottom = 24;
    Word text = 0;
    // The size the record claims for itself. The block behind it is a full record whatever stands
    // here, so a test can make the claim wrong on its own.
    Word size = win32::kToolInfoSize;
};

class TooltipWindows : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        // Counted before anything is opened, as the base for checks that destroyed tooltips leave
        // no window object behind.
        start = win32::counts();
        ASSERT_EQ(Open(w).value(), 1);
        save = w->cb_save->handle();
        quit = w->cb_quit->handle();
    }

    // As the tooltip service makes it.
    static Word create(Word style, std::string_view class_name = "tooltips_class32") {
        // The leading 8 is WS_EX_TOPMOST. Position and size are left to the default, and there is
        // no parent.
        return call("user32", "CreateWindowExA",
                    {8, text_at(class_name), 0, style, kUseDefault, kUseDefault, kUseDefault,
                     kUseDefault, 0, 0, 0, 0});
    }
    // Registers the class and then makes the window. Registering again for a second tooltip is
    // accepted. A test of the unregistered state must call create() directly.
    static Word created(Word style = kNoPrefixStyle) {
        call("comctl32", "InitCommonControls", {});
        return create(style);
    }

    // Lays the tool out as a TOOLINFO of ten 4-byte words. The ninth, the module instance, stays
    // 0, and the text's address lands at offset 36. The caller releases the block.
    static Word record_of(const ToolRecord& tool) {
        const Word at = win32::memory().allocate(win32::kToolInfoSize);
        const Word words[] = {tool.size,
                              tool.flags,
                              tool.hwnd,
                              tool.id,
                              static_cast<Word>(tool.left),
                              static_cast<Word>(tool.top),
                              static_cast<Word>(tool.right),
                              static_cast<Word>(tool.bottom),
                              0,
                              tool.text};
        for (Word i = 0; i < 10; ++i) {
            win32::memory().write_word(at + 4 * i, words[i]);
        }
        return at;
    }
    static Word add(Word tooltip, const ToolRecord& tool) {
        const Word record = record_of(tool);
        const Word result =
            call("user32", "SendMessageA", {tooltip, win32::TTM_ADDTOOLA, 1, record});
        // Released as soon as the message returns, so later lookups work only if the tooltip has
        // taken what it needs from the record. The text's own block is left alone.
        win32::memory().release(record);
        return result;
    }
    // Fills in the parts of a MSG used here: the window at offset 0, the message at 4, and the
    // position at 12, packed into one word. The position is relative to the window named in the
    // record, not to the screen.
    static void relay(Word tooltip, Word hwnd, int x, int y, Word message = WM_MOUSEMOVE) {
        const Word record = win32::memory().allocate(win32::kMsgSize);
        win32::memory().write_word(record, hwnd);
        win32::memory().write_word(record + 4, message);
        win32::memory().write_word(record + 12, static_cast<Word>(make_point_lparam(x, y)));
        EXPECT_EQ(call("user32", "SendMessageA", {tooltip, win32::TTM_RELAYEVENT, 0, record}), 0u);
        win32::memory().release(record);
    }
    // Needs a live tooltip, since the result of the lookup is used unchecked. After a destroy or
    // reset, tests ask find_tooltip instead.
    static std::optional<win32::ShownTip> tip_of(Word tooltip) {
        return win32::find_tooltip(tooltip)->shown_tip();
    }
    static std::string shown_text(Word tooltip) {
        auto tip = tip_of(tooltip);
        // A missing tip gets a text of its own, which keeps it apart from an empty one and reads
        // well in a failed comparison.
        return tip ? tip->text : "(none)";
    }
    // Moves the desktop's clock without real waiting, so delays can be tested to the millisecond.
    static void wait(int64_t milliseconds) { desktop().advance_clock_milliseconds(milliseconds); }

    win32::ObjectCounts start;
    Ref<w_tooltip_host> w;
    Word save = 0;
    Word quit = 0;
};

TEST_F(TooltipWindows, AreMadeOnlyForTheirClassOnceRegistered) {
    using namespace win32;
    EXPECT_EQ(create(kNoPrefixStyle), 0u) << "before InitCommonControls";
    call("comctl32", "InitCommonControls", {});
    const struct {
        const char* class_name;
        Word style;
        bool made;
    } kCases[] = {
        {"tooltips_class32", kBalloonStyle, true},
        {"Tooltips_Class32", kNoPrefixStyle, true},
        {"button", kNoPrefixStyle, false},
        {"tooltips_class", kNoPrefixStyle, false},
        {"", kNoPrefixStyle, false},
    };
    // The class name is compared without regard to case but must match in full: "tooltips_class"
    // lacks the final "32" and is refused.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.class_name);
        const Word hwnd = create(c.style, c.class_name);
        EXPECT_EQ(hwnd != 0, c.made);
        if (hwnd == 0) {
            continue;
        }
        const TooltipWindow* tooltip = find_tooltip(hwnd);
        ASSERT_NE(tooltip, nullptr);
        // WS_POPUP is added to the style asked for. Likewise the extended style gains
        // WS_EX_TOOLWINDOW next to the WS_EX_TOPMOST that create() passes.
        EXPECT_EQ(call("user32", "GetWindowLongA", {hwnd, Word(GWL_STYLE)}), WS_POPUP | c.style);
        EXPECT_EQ(call("user32", "GetWindowLongA", {hwnd, Word(GWL_EXSTYLE)}),
                  WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
        EXPECT_EQ(tooltip->balloon(), c.style == kBalloonStyle);
        EXPECT_EQ(tooltip->tool_count(), 0u);
        // The default marker 0x80000000 is not kept as a number: position and size read as 0.
        EXPECT_EQ(tooltip->placement().x, 0);
        EXPECT_EQ(tooltip->placement().height, 0);
    }
    EXPECT_EQ(tooltip_windows().size(), 2u);

    // A class given as an atom, an unreadable name, a parent that is no window.
    auto create_with = [](Word class_name, Word parent) {
        return call("user32", "CreateWindowExA",
                    {8, class_name, 0, 2, 0, 0, 0, 0, parent, 0, 0, 0});
    };
    EXPECT_EQ(create_with(0xC123, 0), 0u);
    EXPECT_EQ(create_with(0x12345678, 0), 0u);
    // A parent handle that names no window makes the creation fail, while the Save button's handle
    // in the next check is accepted.
    EXPECT_EQ(create_with(text_at("tooltips_class32"), 0x7777), 0u);
    EXPECT_NE(create_with(text_at("tooltips_class32"), save), 0u);

    // A position and size given as numbers are kept.
    const Word placed = call("user32", "CreateWindowExA",
                             {0, text_at("tooltips_class32"), 0, 2, 5, Word(-6), 7, 8, 0, 0, 0, 0});
    ASSERT_NE(placed, 0u);
    // The -6 travels as the unsigned word 0xFFFFFFFA and has to come back as a signed number.
    const Placement at = find_tooltip(placed)->placement();
    EXPECT_EQ(std::vector<int32_t>({at.x, at.y, at.width, at.height}),
              std::vector<int32_t>({5, -6, 7, 8}));
    // No topmost bit was asked for this time, so just the tool window bit is set.
    EXPECT_EQ(call("user32", "GetWindowLongA", {placed, Word(GWL_EXSTYLE)}), WS_EX_TOOLWINDOW);
}

TEST_F(TooltipWindows, DestroyingRemovesTheWindowWithItsTools) {
    const Word tooltip = created();
    ASSERT_NE(tooltip, 0u);
    // Compared with the count from SetUp: a tooltip adds one window object.
    EXPECT_EQ(win32::counts()[win32::ObjectKind::Window], start[win32::ObjectKind::Window] + 1);
    for (Word id = 1; id <= 3; ++id) {
        ASSERT_NE(add(tooltip, {.hwnd = save, .id = id, .text = text_at("Save")}), 0u);
    }
    EXPECT_NE(call("user32", "DestroyWindow", {tooltip}), 0u);
    EXPECT_TRUE(win32::tooltip_windows().empty());
    EXPECT_EQ(win32::find_tooltip(tooltip), nullptr);
    // The old handle stays dead: adding a tool or destroying the window again answers 0 and finds
    // nothing.
    EXPECT_EQ(add(tooltip, {.hwnd = save, .text = text_at("Save")}), 0u);
    EXPECT_EQ(call("user32", "DestroyWindow", {tooltip}), 0u);
    EXPECT_EQ(call("user32", "DestroyWindow", {0}), 0u);
    EXPECT_EQ(win32::counts()[win32::ObjectKind::Window], start[win32::ObjectKind::Window]);
}

TEST_F(TooltipWindows, AToolIsAcceptedOrRefusedByItsRecord) {
    const Word tooltip = created();
    // A value whose high half is zero is a resource number, not an address.
    const Word resource_id = 0x0000F001;
    const struct {
        const char* what;
        ToolRecord tool;
        Word result;
    } kCases[] = {
        {"a text", {.hwnd = save, .text = text_at("Save")}, 1},
        {"a larger record", {.hwnd = save, .text = text_at("Save"), .size = 48}, 1},
        {"no text", {.hwnd = save}, 1},
        {"a short size", {.hwnd = save, .text = text_at("Save"), .size = 39}, 0},
        {"size 0", {.hwnd = save, .text = text_at("Save"), .size = 0}, 0},
        {"an unreadable text", {.hwnd = save, .text = 0x12345678}, 0},
        {"a text resource", {.hwnd = save, .text = resource_id}, 0},
        {"a text asked back", {.hwnd = save, .text = 0xFFFFFFFF}, 0},
    };
    uint64_t accepted = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(add(tooltip, c.tool), c.result);
        // The result is 1 or 0, so the sum is the number of tools accepted, three here, which the
        // tooltip's own count must match.
        accepted += c.result;
    }
    EXPECT_EQ(win32::find_tooltip(tooltip)->tool_count(), accepted);

    // Records that cannot be read whole, and a window that is no tooltip.
    const Word short_block = win32::memory().allocate(36);
    // The block claims a full record but has 36 bytes, so the text's address at offset 36 would
    // lie just behind it. The claimed size alone must not be believed.
    win32::memory().write_word(short_block, win32::kToolInfoSize);
    for (Word record : {Word(0), Word(0x12345678), short_block}) {
        EXPECT_EQ(call("user32", "SendMessageA", {tooltip, win32::TTM_ADDTOOLA, 1, record}), 0u);
    }
    EXPECT_EQ(add(0x7777, {.hwnd = save, .text = text_at("Save")}), 0u);
    EXPECT_EQ(win32::find_tooltip(tooltip)->tool_count(), accepted);
}

TEST_F(TooltipWindows, KeepsItsOwnCopyOfTheText) {
    const Word tooltip = created();
    // 79 characters and the ending zero fill the 80-byte block exactly.
    const std::string long_text(79, 'x');
    const Word block = win32::memory().allocate(80);
    ASSERT_TRUE(win32::memory().write_string(block, long_text));
    ASSERT_NE(add(tooltip, {.hwnd = save, .text = block}), 0u);
    ASSERT_TRUE(win32::memory().release(block));
    // The freed place is handed out again and written over.
    const Word reused = win32::memory().allocate(80);
    win32::memory().write_string(reused, "other");

    EXPECT_EQ(win32::find_tooltip(tooltip)->find_tool(save, 1)->text, long_text);
    relay(tooltip, save, 10, 5);
    // The shown tip is checked as well as the stored tool, so neither may go back to the old
    // address.
    wait(win32::kInitialDelayMs);
    EXPECT_EQ(shown_text(tooltip), long_text);
}

TEST_F(TooltipWindows, RepeatedToolsAreOneRunWhoseIdsAllAnswer) {
    const Word tooltip = created();
    const Word text = text_at("Save");
    for (Word id = 1; id <= 1000; ++id) {
        // Each add differs from the one before only by an id one higher, which lets the tooltip
        // lengthen its current run and store no new one.
        ASSERT_NE(add(tooltip, {.hwnd = save, .id = id, .text = text}), 0u);
    }
    const win32::TooltipWindow* window = win32::find_tooltip(tooltip);
    EXPECT_EQ(window->tool_count(), 1000u);
    EXPECT_EQ(window->run_count(), 1u);
    for (Word id : {1u, 2u, 500u, 1000u}) {
        SCOPED_TRACE(id);
        const auto tool = window->find_tool(save, id);
        ASSERT_TRUE(tool.has_value());
        EXPECT_EQ(tool->id, id);
        EXPECT_EQ(tool->text, "Save");
        EXPECT_EQ(tool->rect.right, 63);
    }
    // 0 and 1001 lie directly outside the run's ids 1 to 1000, and the Quit button has no tools at
    // all, so these lookups find nothing.
    EXPECT_FALSE(window->find_tool(save, 0).has_value());
    EXPECT_FALSE(window->find_tool(save, 1001).has_value());
    EXPECT_FALSE(window->find_tool(quit, 1).has_value());

    // A resized control starts a new run; going back to the old size does not join the first.
    ASSERT_NE(add(tooltip, {.hwnd = save, .id = 1001, .right = 70, .text = text}), 0u);
    ASSERT_NE(add(tooltip, {.hwnd = save, .id = 1002, .text = text}), 0u);
    // An id out of sequence, and another text, start runs too.
    ASSERT_NE(add(tooltip, {.hwnd = save, .id = 2000, .text = text}), 0u);
    ASSERT_NE(add(tooltip, {.hwnd = save, .id = 2001, .text = text_at("Close")}), 0u);
    // The runs are 1 to 1000, 1001, 1002, 2000 and 2001. The last id follows on from 2000, but its
    // text differs.
    EXPECT_EQ(window->run_count(), 5u);
    EXPECT_EQ(window->tool_count(), 1004u);
    EXPECT_EQ(window->find_tool(save, 1001)->rect.right, 70);
    EXPECT_EQ(window->find_tool(save, 1002)->rect.right, 63);
    EXPECT_EQ(window->find_tool(save, 2001)->text, "Close");
}

TEST_F(TooltipWindows, AFullWindowRefusesNewToolsButStillTakesRepeats) {
    const Word tooltip = created();
    // Tools go straight to the object here, which avoids writing a record into emulated memory for
    // every run.
    win32::TooltipWindow* window = win32::find_tooltip(tooltip);
    // Every other id, so that no tool repeats the one before it.
    for (uint32_t run = 0; run < win32::kMaxToolRuns; ++run) {
        ASSERT_TRUE(
            window->add_tool({.hwnd = save, .id = 2 * run, .rect = {0, 0, 63, 24}, .text = "Save"}))
            << run;
    }
    // The ids were 0, 2, 4 and so on, so the last of n runs has the id 2 * (n - 1). Two more would
    // need a new run and is refused; one more continues the last run and is taken.
    const uint32_t last_id = 2 * (static_cast<uint32_t>(win32::kMaxToolRuns) - 1);
    EXPECT_FALSE(window->add_tool(
        {.hwnd = save, .id = last_id + 2, .rect = {0, 0, 63, 24}, .text = "Save"}));
    EXPECT_TRUE(window->add_tool(
        {.hwnd = save, .id = last_id + 1, .rect = {0, 0, 63, 24}, .text = "Save"}));
    EXPECT_EQ(window->run_count(), win32::kMaxToolRuns);
    EXPECT_EQ(window->tool_count(), win32::kMaxToolRuns + 1);
    // The add-tool message answers the refusal with 0.
    EXPECT_EQ(add(tooltip, {.hwnd = quit, .id = 1, .text = text_at("Quit")}), 0u);
}

TEST_F(TooltipWindows, ARelayedMoveShowsTheTipOfTheToolUnderThePointerOnTheClock) {
    const Word tooltip = created();
    // A pointer position relayed while there are no tools must not bring up a tip later, however
    // long the wait.
    relay(tooltip, save, 10, 5); // before any tool
    wait(1000);
    EXPECT_EQ(shown_text(tooltip), "(none)");

    ASSERT_NE(add(tooltip, {.hwnd = save, .id = 1, .text = text_at("Save")}), 0u);
    ASSERT_NE(add(tooltip, {.hwnd = quit, .id = 2, .text = text_at("Quit")}), 0u);
    relay(tooltip, save, 10, 5);
    // One millisecond short of the delay: neither the tip nor the window's WS_VISIBLE bit may be
    // there yet.
    wait(win32::kInitialDelayMs - 1);
    EXPECT_EQ(shown_text(tooltip), "(none)");
    EXPECT_EQ(call("user32", "GetWindowLongA", {tooltip, Word(win32::GWL_STYLE)}) &
                  win32::WS_VISIBLE,
              0u);
    wait(1);
    const auto tip = tip_of(tooltip);
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(tip->text, "Save");
    EXPECT_EQ(tip->hwnd, save);
    // Below the pointer: the window at 70, 20 and the button 14, 10 in it.
    EXPECT_FALSE(tip->balloon);
    // The host's 70, the button's 14 and the pointer's 10 add up to 94 on the screen.
    EXPECT_EQ(tip->x, 70 + 14 + 10);
    // 20 + 10 + 5 is the pointer's height on the screen. The cursor's height is added so that the
    // tip does not lie under the cursor.
    EXPECT_EQ(tip->y, 20 + 10 + 5 + win32::kCursorHeight);
    EXPECT_NE(call("user32", "GetWindowLongA", {tooltip, Word(win32::GWL_STYLE)}) &
                  win32::WS_VISIBLE,
              0u);

    // Moving within the tool keeps the tip where it is.
    relay(tooltip, save, 30, 8);
    // The pointer is now at 30, but the tip keeps the 94 from when it was placed.
    EXPECT_EQ(tip_of(tooltip)->x, 70 + 14 + 10);

    // A point of the Save button's area in another window shows nothing of it.
    relay(tooltip, quit, 100, 5);
    EXPECT_EQ(shown_text(tooltip), "(none)");
    relay(tooltip, quit, 10, 5);
    wait(win32::kInitialDelayMs);
    EXPECT_EQ(shown_text(tooltip), "Quit");

    // Outside every tool: hidden at once, and again on the initial delay when back.
    const struct { int x, y; } kOutside[] = {{63, 5}, {10, 24}, {-1, 5}, {10, -1}};
    for (const auto& p : kOutside) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        relay(tooltip, quit, p.x, p.y);
        EXPECT_EQ(shown_text(tooltip), "(none)");
    }
    // The last point inside the tool, against the exclusive edges 63 and 24.
    relay(tooltip, quit, 62, 23);
    wait(win32::kInitialDelayMs);
    EXPECT_EQ(shown_text(tooltip), "Quit");
}

TEST_F(TooltipWindows, TheTipHidesOnAButtonAndAfterItsTime) {
    const Word tooltip = created();
    ASSERT_NE(add(tooltip, {.hwnd = save, .text = text_at("Save")}), 0u);
    relay(tooltip, save, 10, 5);
    wait(win32::kInitialDelayMs);
    ASSERT_EQ(shown_text(tooltip), "Save");
    // A press hides the tip at once, with no time passing on the clock.
    relay(tooltip, save, 10, 5, WM_LBUTTONDOWN);
    EXPECT_EQ(shown_text(tooltip), "(none)");
    // Not back until the pointer has left the tool.
    relay(tooltip, save, 11, 5);
    wait(win32::kInitialDelayMs);
    EXPECT_EQ(shown_text(tooltip), "(none)");
    // 100 lies beyond the button's 63 pixels. Leaving the tool makes it ready again, and the
    // return on the next line starts a new delay.
    relay(tooltip, save, 100, 5);
    relay(tooltip, save, 10, 5);
    wait(win32::kInitialDelayMs);
    EXPECT_EQ(shown_text(tooltip), "Save");
    // Messages other than the mouse's change nothing.
    relay(tooltip, save, 10, 5, WM_KEYDOWN);
    EXPECT_EQ(shown_text(tooltip), "Save");
    // The pointer has not moved, so the tip goes away because its time is up.
    wait(win32::kAutoPopMs);
    EXPECT_EQ(shown_text(tooltip), "(none)");
}

TEST_F(TooltipWindows, TheLastAddedOfOverlappingToolsIsShownAndAnotherTipComesSooner) {
    const Word tooltip = created();
    ASSERT_NE(add(tooltip, {.hwnd = save, .id = 1, .text = text_at("Whole")}), 0u);
    ASSERT_NE(add(tooltip, {.hwnd = save, .id = 2, .right = 20, .text = text_at("Left")}), 0u);
    // The point 10, 5 lies in both tools, so the order in which they were added decides.
    relay(tooltip, save, 10, 5);
    wait(win32::kInitialDelayMs);
    EXPECT_EQ(shown_text(tooltip), "Left");
    // At 40 only the whole-button tool is left. The old tip goes at once, and since a tip was just
    // up, the next one needs the reshow delay and not the initial one.
    relay(tooltip, save, 40, 5);
    EXPECT_EQ(shown_text(tooltip), "(none)");
    wait(win32::kReshowDelayMs);
    EXPECT_EQ(shown_text(tooltip), "Whole");
    EXPECT_EQ(tip_of(tooltip)->id, 1u);
}

TEST_F(TooltipWindows, TheStyleDecidesTheTextAndThePlace) {
    call("comctl32", "InitCommonControls", {});
    const Word with_prefix = create(0);
    const Word no_prefix = create(kNoPrefixStyle);
    const Word balloon = create(kBalloonStyle);
    // One text with a doubled "&", a single "&" and a tab part, so a single string shows each of
    // the rules that depend on the style.
    const Word text = text_at("Save && &close\tCtrl+S");
    for (Word tooltip : {with_prefix, no_prefix, balloon}) {
        ASSERT_NE(add(tooltip, {.hwnd = save, .text = text}), 0u);
        ASSERT_NE(add(tooltip, {.flags = win32::TTF_CENTERTIP,
                                .hwnd = quit,
                                .left = 10,
                                .top = 0,
                                .right = 50,
                                .bottom = 20,
                                .text = text}),
                  0u);
        // All three tooltips get their move at the same time on the clock, so the single wait
        // below serves them together.
        relay(tooltip, save, 10, 5);
    }
    wait(win32::kInitialDelayMs);
    // The text is cut at the tab, "&&" becomes "&", and the single "&" is dropped. With the
    // no-prefix style it stays exactly as given.
    EXPECT_EQ(shown_text(with_prefix), "Save & close");
    EXPECT_EQ(shown_text(no_prefix), "Save && &close\tCtrl+S");
    EXPECT_EQ(shown_text(balloon), "Save & close");
    EXPECT_TRUE(tip_of(balloon)->balloon);
    // A balloon points at the pointer itself.
    EXPECT_EQ(tip_of(balloon)->x, 70 + 14 + 10);
    // The same pointer height as for a plain tip, 35, but without the cursor's height.
    EXPECT_EQ(tip_of(balloon)->y, 20 + 10 + 5);

    // A centred tip stands under the middle of its tool: Quit at 140, 0 in the window.
    relay(no_prefix, quit, 12, 3);
    wait(win32::kInitialDelayMs);
    const auto centred = tip_of(no_prefix);
    ASSERT_TRUE(centred.has_value());
    EXPECT_TRUE(centred->centred);
    // The tool runs from 10 to 50, so its middle is 30 and the tip stands at 240. The pointer's
    // own 12 plays no part.
    EXPECT_EQ(centred->x, 70 + 140 + 30);
    // The last 20 is the tool's bottom edge, so a centred tip starts directly below the tool.
    EXPECT_EQ(centred->y, 20 + 0 + 20);
}

TEST_F(TooltipWindows, ACentredTipOfTheWidestRectangleStaysOnTheIntRange) {
    const Word tooltip = created();
    constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    // The rectangle is 4294967295 wide, more than 32 bits of signed width can hold, so its middle
    // has to be worked out in a wider type or without the width.
    ASSERT_NE(add(tooltip, {.flags = win32::TTF_CENTERTIP,
                            .hwnd = quit,
                            .left = kLeast,
                            .top = kLeast,
                            .right = kMost,
                            .bottom = kMost,
                            .text = text_at("Quit")}),
              0u);
    relay(tooltip, quit, 0, 0);
    wait(win32::kInitialDelayMs);
    const auto tip = tip_of(tooltip);
    ASSERT_TRUE(tip.has_value());
    // The middle of the rectangle is -1; Quit stands at 140, 0 in a window at 70, 20.
    EXPECT_EQ(tip->x, 70 + 140 - 1);
    // 20 + 2147483647 does not fit an int, so the place stops at the largest value and does not
    // wrap to a negative one.
    EXPECT_EQ(tip->y, kMost);
}

TEST_F(TooltipWindows, AWindowToolCoversTheWholeWindowItsIdNames) {
    const Word tooltip = created();
    // With TTF_IDISHWND the id is a window handle and the hwnd merely its owner. The 1 by 1
    // rectangle is there to show that it is ignored.
    ASSERT_NE(add(tooltip, {.flags = win32::TTF_IDISHWND,
                            .hwnd = w->handle(),
                            .id = quit,
                            .left = 0,
                            .top = 0,
                            .right = 1,
                            .bottom = 1,
                            .text = text_at("Quit")}),
              0u);
    // Far outside the record's rectangle but inside the 63 by 24 button. Moving to 63 leaves it.
    relay(tooltip, quit, 60, 20);
    wait(win32::kInitialDelayMs);
    EXPECT_EQ(shown_text(tooltip), "Quit");
    relay(tooltip, quit, 63, 20);
    EXPECT_EQ(shown_text(tooltip), "(none)");
    // This point of the owner window would lie in the record's rectangle, yet it shows no tip,
    // since the tool covers the window named by the id.
    relay(tooltip, w->handle(), 0, 0);
    wait(win32::kInitialDelayMs);
    EXPECT_EQ(shown_text(tooltip), "(none)");
}

TEST_F(TooltipWindows, AnEmptyTextShowsNoTip) {
    // Style 0 processes prefixes, which turns the lone "&" into an empty text. With the no-prefix
    // style it would be shown as it is.
    const Word tooltip = created(0);
    // Both tools are accepted, one with no text at all. The emptiness matters only when a tip
    // would come up.
    ASSERT_NE(add(tooltip, {.hwnd = save, .id = 1}), 0u);
    ASSERT_NE(add(tooltip, {.hwnd = quit, .id = 2, .text = text_at("&")}), 0u);
    relay(tooltip, save, 10, 5);
    wait(win32::kInitialDelayMs);
    EXPECT_EQ(shown_text(tooltip), "(none)");
    relay(tooltip, quit, 10, 5);
    wait(win32::kInitialDelayMs);
    EXPECT_EQ(shown_text(tooltip), "(none)");
}

TEST_F(TooltipWindows, BadRelayRecordsAndResetLeaveNothingBehind) {
    const Word tooltip = created();
    ASSERT_NE(add(tooltip, {.hwnd = save, .text = text_at("Save")}), 0u);
    // 24 bytes are too few for a MSG, so the record is refused although its start can be read.
    const Word short_block = win32::memory().allocate(24);
    for (Word record : {Word(0), Word(0x12345678), short_block}) {
        EXPECT_EQ(call("user32", "SendMessageA", {tooltip, win32::TTM_RELAYEVENT, 0, record}), 0u);
    }
    // A message the tooltip does not know is answered with 0 and changes nothing.
    EXPECT_EQ(call("user32", "SendMessageA", {tooltip, WM_USER + 99, 0, 0}), 0u);
    EXPECT_EQ(shown_text(tooltip), "(none)");

    // A second tooltip, so that the reset has more than one to clear.
    created();
    EXPECT_EQ(win32::tooltip_windows().size(), 2u);
    // Drops the windows, their handles and the registration of the class together. Creating a
    // tooltip afterwards needs InitCommonControls again.
    win32::reset_win32();
    EXPECT_TRUE(win32::tooltip_windows().empty());
    EXPECT_EQ(win32::find_tooltip(tooltip), nullptr);
    EXPECT_EQ(create(kNoPrefixStyle), 0u) << "the class goes with the reset";
}

} // namespace
} // namespace rt::testing_win32
