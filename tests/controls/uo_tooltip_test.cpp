// The tooltip service against the emulated tooltip window: the window made once in the style of
// the first registration, tools with consecutive ids, the control's rectangle and a copy of at
// most 79 bytes of the tip, the text block freed after the registering call, and the relay.
#include "controls/uo_tooltip.h"
#include "platform/ui/ui.h"
#include "platform/win32/tooltip_window.h"
#include "platform/win32/window_longs.h"
#include "tests/platform/win32/win32_fixture.h"

#include <string>

namespace tool::testing {
namespace {

using rt::testing_win32::Win32Test;
using win32::ObjectKind;

// Host window whose single static text is the control that the tests register as a tool; its
// handle is half of the key by which a tool is found again.
struct w_tips : Window {
    TOOL_CLASS(w_tips)
    Ref<StaticText> st_1;
    w_tips() {
        width = 2000;
        height = 1200;
    }

protected:
    void on_create() override {
        create_control(st_1, "st_1");
        // The rectangle tests rest on this size: the first tool must read 70 by 25 pixels, and
        // doubling both values must read 140 by 50.
        st_1->width = 320; // 70 x 25 pixels
        st_1->height = 100;
    }
};

TOOL_DEFINE_CLASS(w_tips, Window)

class UoTooltip : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        ASSERT_EQ(Open(w).value(), 1);
        // A new service per test, so ids start at 1 and no tooltip window exists until the first
        // registration.
        tip = create<uo_tooltip>();
        ASSERT_FALSE(tip.is_null());
    }

    // controlregister called from outside, as an event would: what it posted has run on return.
    Int16 reg(const Str& text, Int16 flag = 0) {
        // The arguments go in the order control, text, flag. A failed call fails the test here, so
        // a test that expects failure has to use call_function itself.
        const Any args[] = {Ref<Object>(w->st_1), text, flag};
        Any result;
        EXPECT_TRUE(call_function(*tip.get(), "controlregister", args, result).ok());
        return from_any<Int16>(result);
    }
    // Looks the window up by the handle the service holds at that moment, so it follows a changed
    // hwndtt; null when no tooltip window has that handle.
    win32::TooltipWindow* window() const {
        return win32::find_tooltip(static_cast<uint32_t>(tip->hwndtt.value()));
    }
    // The same control may be registered many times, so the id is needed beside its handle to pick
    // one tool.
    std::optional<win32::Tool> tool(uint32_t id) const {
        win32::TooltipWindow* at = window();
        return at != nullptr ? at->find_tool(w->st_1->handle(), id) : std::nullopt;
    }

    Ref<w_tips> w;
    Ref<uo_tooltip> tip;
};

TEST_F(UoTooltip, TheWindowTakesTheStyleOfTheFirstRegistrationOnly) {
    const struct {
        Int16 tipstyle;
        uint32_t style_bits;
    } kCases[] = {{1, 68}, {0, 2}, {2, 2}, {Int16::null(), 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.tipstyle.is_null() ? -999 : c.tipstyle.value());
        // The previous service goes first and takes its window with it; otherwise the count of one
        // window below would fail from the second case on.
        destroy(tip);
        tip = create<uo_tooltip>();
        tip->tipstyle = c.tipstyle;
        EXPECT_EQ(reg("hint").value(), 1);
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(window()->style() & 0xFF, c.style_bits);
        EXPECT_EQ(window()->ex_style() & win32::WS_EX_TOPMOST, win32::WS_EX_TOPMOST);
        EXPECT_EQ(window()->owner(), 0u);

        // Style 1 changes to 0, and 0 or 2 change to 1, so a window made anew or restyled would
        // show the other bits, 68 against 2.
        tip->tipstyle = c.tipstyle == 1 ? 0 : 1; // too late: the window keeps its style
        EXPECT_EQ(reg("hint").value(), 2);
        EXPECT_EQ(window()->style() & 0xFF, c.style_bits);
        EXPECT_EQ(win32::tooltip_windows().size(), 1u);
    }
}

TEST_F(UoTooltip, APresetHandleIsUsedAndANullOneMakesNoWindow) {
    // The tooltip class must be set up before a window is created directly, because here the
    // service does not make it.
    win32::register_common_controls();
    const uint32_t own = win32::create_tooltip_window(0, 2, 0);
    tip->hwndtt = static_cast<int32_t>(own);
    EXPECT_EQ(reg("hint").value(), 1);
    EXPECT_EQ(win32::tooltip_windows().size(), 1u);
    EXPECT_TRUE(win32::find_tooltip(own)->find_tool(w->st_1->handle(), 1).has_value());

    // Null differs from 0: a handle of 0 makes the next registration try to create a window, while
    // null stays null and the registration gives -1.
    tip->hwndtt = Int32::null();
    EXPECT_EQ(reg("hint").value(), -1);
    EXPECT_TRUE(tip->hwndtt.is_null());
    EXPECT_EQ(tip->toolid.value(), 3); // the id is spent all the same
    EXPECT_EQ(win32::tooltip_windows().size(), 1u);
}

TEST_F(UoTooltip, ATipIsCopiedUpTo79BytesNeverHalfACharacter) {
    const std::string a79(79, 'a');
    const std::string han = "\xC4\xEA"; // one two-byte character
    // At the limit, 77 bytes plus the two-byte character make 79 and fit whole; 78 plus two make
    // 80, so the whole character is dropped and 78 bytes stay. An empty or null tip is still
    // registered, with empty text.
    const struct {
        Str tip;
        std::string kept;
    } kCases[] = {
        {Str::from_bytes(a79 + "bc"), a79},
        {Str::from_bytes(a79), a79},
        {Str::from_bytes(std::string(77, 'a') + han), std::string(77, 'a') + han},
        {Str::from_bytes(std::string(78, 'a') + han), std::string(78, 'a')},
        {Str(""), ""},
        {Str::null(), ""},
    };
    uint32_t id = 1;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.kept.size());
        EXPECT_EQ(reg(c.tip).value(), static_cast<int>(id));
        ASSERT_TRUE(tool(id).has_value());
        EXPECT_EQ(tool(id)->text, c.kept);
        ++id;
    }
}

TEST_F(UoTooltip, EachRegistrationIsANewToolWithTheRectangleOfItsTime) {
    EXPECT_EQ(reg("hint").value(), 1);
    // Resizing after the first registration shows that a tool keeps the rectangle it was given:
    // tool 1 stays at 70 by 25 while tool 2 gets 140 by 50.
    w->st_1->Resize(640, 200);
    EXPECT_EQ(reg("hint").value(), 2);
    EXPECT_EQ(reg("hint", -1).value(), 3);

    ASSERT_TRUE(tool(1) && tool(2) && tool(3));
    EXPECT_EQ(tool(1)->rect.right, 70);
    EXPECT_EQ(tool(1)->rect.bottom, 25);
    EXPECT_EQ(tool(2)->rect.right, 140);
    EXPECT_EQ(tool(2)->rect.bottom, 50);
    EXPECT_EQ(tool(1)->rect.left, 0);
    EXPECT_EQ(tool(1)->rect.top, 0);
    EXPECT_EQ(tool(1)->flags, 0u);
    EXPECT_EQ(tool(3)->flags, 0xFFFFFFFFu); // a negative flag is sign-extended
    EXPECT_EQ(window()->tool_count(), 3u);
}

TEST_F(UoTooltip, TheResultIsTheIdsLow16Bits) {
    // The id is read as a signed 16-bit number: 32768 - 65536 gives -32768, and 65535 gives -1,
    // the same value a refused tool gives. So the result alone does not tell failure from success
    // at that id.
    const struct {
        int32_t id;
        int expected;
    } kCases[] = {{32767, 32767}, {32768, -32768}, {65535, -1}, {65536, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        // toolid holds the id that the next registration will use, and goes up by one with each.
        tip->toolid = c.id;
        EXPECT_EQ(reg("hint").value(), c.expected);
        EXPECT_TRUE(tool(static_cast<uint32_t>(c.id)).has_value()); // taken, whatever it reads
        EXPECT_EQ(tip->toolid.value(), c.id + 1);
    }
}

TEST_F(UoTooltip, AToolRefusedGivesMinusOneAndStillFreesItsText) {
    tip->hwndtt = Handle(Ref<Object>(w)); // a window that takes no tools
    // Counted after the handle is set, so a difference can come only from the registration, such
    // as a text block left behind.
    const win32::ObjectCounts before = win32::counts();
    EXPECT_EQ(reg("hint").value(), -1);
    EXPECT_EQ(tip->toolid.value(), 2);
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

TEST_F(UoTooltip, TheTextBlockLivesUntilTheCallingEventEnds) {
    const int64_t blocks = win32::counts()[ObjectKind::MemoryBlock];
    int64_t during = 0;
    // The lambda plays the calling event. Work posted inside it waits until run_call ends, so the
    // block can be counted while it still exists; reg would return too late to see it.
    run_call([&] {
        tip->controlregister(w->st_1, "hint", 0);
        during = win32::counts()[ObjectKind::MemoryBlock];
    });
    EXPECT_EQ(during, blocks + 1);
    EXPECT_EQ(win32::counts()[ObjectKind::MemoryBlock], blocks);
    ASSERT_TRUE(tool(1).has_value());
    EXPECT_EQ(tool(1)->text, "hint"); // the window's own copy outlives the block
}

TEST_F(UoTooltip, AFailedCreationIsTriedAgainAtTheNextRegistration) {
    win32::reset_win32(); // the tooltip class is gone until the common controls are set up
    // The failed creation leaves hwndtt at 0, which is what lets the next registration try again.
    // Id 1 is used up, so the later success gets 2.
    EXPECT_EQ(reg("hint").value(), -1);
    EXPECT_EQ(tip->hwndtt.value(), 0);
    EXPECT_EQ(tip->toolid.value(), 2);

    win32::register_common_controls();
    EXPECT_EQ(reg("hint").value(), 2);
    EXPECT_GT(tip->hwndtt.value(), 0);
    EXPECT_TRUE(tool(2).has_value());
}

TEST_F(UoTooltip, ShowtipRelaysTheCurrentMoveOrDoesNothingWithoutAWindow) {
    // showtip takes only the control; the mouse position comes from the current message, so the
    // test fills that in by hand.
    message()->WordParm = 0;
    message()->LongParm = make_point_lparam(10, 10);
    const Any args[] = {Ref<Object>(w->st_1)};
    Any ignored;
    EXPECT_TRUE(call_function(*tip.get(), "showtip", args, ignored).ok());
    EXPECT_TRUE(win32::tooltip_windows().empty());

    reg("hint");
    message()->LongParm = make_point_lparam(10, 10);
    EXPECT_TRUE(call_function(*tip.get(), "showtip", args, ignored).ok());
    // The tip appears only after the initial delay, so the clock must advance before it is
    // checked. The point 10, 10 lies inside the 70 by 25 tool; x = 100 below does not, and hides
    // the tip at once.
    desktop().advance_clock_milliseconds(win32::kInitialDelayMs);
    ASSERT_TRUE(window()->shown_tip().has_value());
    EXPECT_EQ(window()->shown_tip()->text, "hint");

    message()->LongParm = make_point_lparam(100, 10); // past the tool's right edge
    EXPECT_TRUE(call_function(*tip.get(), "showtip", args, ignored).ok());
    EXPECT_FALSE(window()->shown_tip().has_value());
}

TEST_F(UoTooltip, ANullControlFailsTheCallAndStillFreesTheText) {
    const int64_t blocks = win32::counts()[ObjectKind::MemoryBlock];
    // Called directly because reg expects success. The unchanged block count shows that the text
    // is freed even when the call fails partway.
    const Any args[] = {Ref<Object>(), Str("hint"), Int16(0)};
    Any result;
    EXPECT_EQ(call_function(*tip.get(), "controlregister", args, result).status,
              CallStatus::Failed);
    EXPECT_EQ(win32::counts()[ObjectKind::MemoryBlock], blocks);
}

TEST_F(UoTooltip, TheDestructorTakesTheWindowAndEveryObjectWithIt) {
    // The baseline is taken while the service has no window yet, so equal counts at the end mean
    // that the window, both tools and their texts are gone.
    const win32::ObjectCounts before = win32::counts();
    destroy(tip);
    tip = create<uo_tooltip>();
    reg("a");
    reg("b");
    destroy(tip);
    EXPECT_TRUE(win32::tooltip_windows().empty());
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
    EXPECT_TRUE(take_failures().empty()); // the first one destroyed window 0 without failing
}

} // namespace
} // namespace tool::testing
