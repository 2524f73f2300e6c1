// w_calendar: its opening parameter, its placement at the pointer, its parent-window walk and the
// ways it closes, driven through injected input.
#include "calendar_fixture.h"

namespace tool::testing {
namespace {

class WCalendar : public CalendarTest {};

TEST_F(WCalendar, TheParameterPresetsDateAndTime) {
    const struct {
        Str param;
        const char* month;
        const char* selected;
        const char* time;
        bool time_shown;
    } kCases[] = {
        {"2011-02-26", "2", "2011-02-26", "none", false},
        {"2011-02-26 08:05:09", "2", "2011-02-26", "08:05:09", true},
        {"2011-02-26T23:59:58", "2", "2011-02-26", "23:59:58",
         true}, // the byte between is not read
        // 11 to 18 bytes: the last 8 bytes overlap the date and are no time.
        {"2011-02-26 ", "2", "2011-02-26", "00:00:00", true},
        {"2010-07-04 07:05:09", "7", "2010-07-04", "07:05:09", true},
        // Null, empty or no date: today's month, nothing selected.
        {Str::null(), "2", "(null)", "none", false},
        {"", "2", "(null)", "none", false},
        {"2011-02-30", "2", "(null)", "none", false},
        {"yesterday", "2", "(null)", "none", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(text(c.param));
        TearDown();
        SetUp();
        open(c.param);
        EXPECT_EQ(text(calendar->em_month->text), c.month);
        EXPECT_EQ(date_text(calendar->id_date_selected), c.selected);
        EXPECT_EQ(text(calendar->em_time->text), c.time);
        EXPECT_EQ(calendar->em_time->visible.value(), c.time_shown);
        EXPECT_EQ(calendar->st_time->visible.value(), c.time_shown);
        EXPECT_EQ(calendar->st_nowtime->visible.value(), c.time_shown);
        EXPECT_TRUE(session.window()->visible);
    }
}

// The screen is 1024 x 768 pixels, 4681 x 3072 units (32 units to 7 pixels across, 4 to 1 down);
// the window is 1394 x 816 units and lands 20 units below the pointer.
TEST_F(WCalendar, ItPlacesItselfAtThePointerAndFlipsAtTheScreensEdges) {
    const struct {
        int screen_w, screen_h, pointer_x, pointer_y;
        int x, y;
    } kCases[] = {
        {1024, 768, 100, 100, 457, 420},
        {1024, 768, 719, 100, 3287, 420},  // 3287 + 1394 = 4681: ends at the edge, stays
        {1024, 768, 720, 100, 1897, 420},  // 3291 + 1394 > 4681: flips left by its width
        {1024, 768, 100, 563, 457, 1456},  // 2252 + 20 + 816 = 3088 > 3072: flips up
        {1024, 768, 100, 559, 457, 2256},  // 2236 + 20 + 816 = 3072: stays
        {1024, 768, 800, 700, 2263, 2004}, // both
        // A screen smaller than the window: the flip would leave the screen, so 0.
        {300, 200, 10, 10, 0, 0},
        {300, 200, 299, 199, 0, 0},
        // Near the top of the 16-bit positions: 32000 + 1394 and 32000 + 816 are compared as they
        // are, not wrapped to negative numbers, so both flip.
        {7167, 8191, 7000, 7995, 30606, 31184},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.pointer_x) + "," + std::to_string(c.pointer_y));
        TearDown();
        SetUp();
        setup.screen_width = c.screen_w;
        setup.screen_height = c.screen_h;
        setup.pointer_x = c.pointer_x;
        setup.pointer_y = c.pointer_y;
        open("2011-02-26");
        EXPECT_EQ(session.window()->x.value(), c.x);
        EXPECT_EQ(session.window()->y.value(), c.y);
    }
}

TEST_F(WCalendar, WithoutTheEnvironmentTheScreenCountsAsEmpty) {
    desktop().set_environment_fails(true);
    setup.pointer_x = 100;
    setup.pointer_y = 100;
    open("2011-02-26");
    EXPECT_EQ(session.window()->x.value(), 0);
    EXPECT_EQ(session.window()->y.value(), 0);
    EXPECT_TRUE(session.window()->visible);
}

// Windows for the parent walk: an MDI frame, a sheet, child windows.
struct w_frame : Window {
    TOOL_CLASS(w_frame)
    w_frame() { windowtype = kMdiFrame; }
};
struct w_sheet : Window {
    TOOL_CLASS(w_sheet)
};
struct w_child : Window {
    TOOL_CLASS(w_child)
    w_child() { windowtype = kChildWindow; }
};
struct w_main : Window {
    TOOL_CLASS(w_main)
};
TOOL_DEFINE_CLASS(w_frame, Window)
TOOL_DEFINE_CLASS(w_sheet, Window)
TOOL_DEFINE_CLASS(w_child, Window)
TOOL_DEFINE_CLASS(w_main, Window)

TEST_F(WCalendar, ParentWindowWalk) {
    Ref<w_frame> frame;
    Ref<w_sheet> sheet, other_sheet;
    Ref<w_child> child_in_frame, child_outside;
    Ref<w_main> main_window;
    ASSERT_EQ(OpenWithParm(frame, "").value(), 1);
    ASSERT_EQ(OpenSheetWithParm(other_sheet, "", frame).value(), 1);
    ASSERT_EQ(OpenSheetWithParm(sheet, "", frame).value(), 1);
    ASSERT_EQ(OpenWithParm(child_in_frame, "", frame).value(), 1);
    ASSERT_EQ(OpenWithParm(main_window, "").value(), 1);
    ASSERT_EQ(OpenWithParm(child_outside, "", main_window).value(), 1);
    open("2011-02-26");
    w_calendar& w = *session.window();
    const Ref<Window> self = session.window();

    EXPECT_TRUE(same_object(w.wf_getparentwin(self), self));
    EXPECT_TRUE(same_object(w.wf_getparentwin(sheet), Ref<Window>(frame)));
    EXPECT_TRUE(same_object(w.wf_getparentwin(child_in_frame), Ref<Window>(frame)));
    EXPECT_TRUE(same_object(w.wf_getparentwin(child_outside), Ref<Window>(main_window)));
    EXPECT_TRUE(same_object(w.wf_getparentwin(main_window), Ref<Window>(main_window)));
    EXPECT_TRUE(same_object(w.wf_getparentwin(frame), Ref<Window>(frame)));
    EXPECT_TRUE(w.wf_getparentwin(Ref<Window>()).is_null());
}

// Every way the window closes, each through injected input only.
TEST_F(WCalendar, EachWayOfClosing) {
    const struct {
        Str param;
        std::initializer_list<const char*> script;
        const char* outcome;
    } kCases[] = {
        {"2011-02-26", {"key Esc"}, "(cancelled)"},
        {"2011-02-26", {"click cancel"}, "(cancelled)"},
        {"2011-02-26", {"key Alt+C"}, "(cancelled)"},
        {"2011-02-26 08:05:09", {"key Esc"}, "(cancelled)"},
        {"2011-02-26", {"click cb_1"}, "\"2011-02-26\""},
        {"2011-02-26", {"key Alt+O"}, "\"2011-02-26\""},
        {"2011-02-26", {"key Enter"}, "\"2011-02-26\""},
        {"2011-02-26", {"key Up", "key Enter"}, "\"2011-02-19\""},
        {"2011-02-26", {"dblclick cell17"}, "\"2011-02-15\""},
        {"2011-02-26", {"dblclick cell28"}, "\"2011-02-26\""}, // the marked day, over p_sel
        {"2011-02-26", {"key Ctrl+Right", "dblclick cell3"}, "\"2011-03-01\""},
        {"2011-02-26 08:05:09", {"key Enter"}, "\"2011-02-26 08:05:09\""},
        {"2011-02-26 08:05:09", {"type em_time 10:15:20", "click cb_1"}, "\"2011-02-26 10:15:20\""},
        {"2011-02-26 10:00:00",
         {"click st_nowtime", "tick 2", "key Alt+O"},
         "\"2011-02-26 08:05:09\""},
        {Str::null(), {"key Enter"}, "\"\""},
        {"", {"key Ctrl+Right", "click cb_1"}, "\"\""},
        {"nonsense", {"click cell17", "key Enter"}, "\"2011-02-15\""},
        {Str::null(), {"click compute_today", "click cb_1"}, "\"2011-02-06\""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(text(c.param) + " " + *c.script.begin());
        TearDown();
        SetUp();
        open(c.param);
        run(c.script);
        EXPECT_EQ(session.outcome(), c.outcome);
    }
}

// A double-click off the days closes nothing; on the today line its click still shows today.
TEST_F(WCalendar, ADoubleClickOffTheDaysLeavesItOpen) {
    open("2010-05-26");
    run({"dblclick cell1", "dblclick cell40"});
    EXPECT_EQ(session.outcome(), "(open)");
    run({"dblclick compute_today"});
    EXPECT_EQ(session.outcome(), "(open)");
    EXPECT_EQ(date_text(calendar->id_date_selected), "2011-02-06");
}

} // namespace
} // namespace tool::testing
