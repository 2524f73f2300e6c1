// user32's window functions over the desktop's windows: the style word and the button type,
// capture, the client rectangle, validation of a pending paint, DestroyWindow refusing the
// desktop's windows, and SendMessageA delivering to a control's events.
#include "platform/ui/ui.h"
#include "platform/win32/window_longs.h"
#include "tests/platform/win32/win32_fixture.h"

#include <gtest/gtest.h>

namespace rt::testing_win32 {
namespace {

using win32::Word;

constexpr Word kGwlStyle = 0xFFFFFFF0u; // -16 as it arrives
// A handle these tests use as one that no window has, so that lookups fail.
constexpr Word kNoWindow = 0x7777;

// The default button. Its 288 by 96 units come out as 63 by 24 pixels in the client rectangle
// test, since width scales by 7/32 and height by 1/4.
struct cb_ok_t : CommandButton {
    cb_ok_t() {
        x = 32;
        y = 40;
        width = 288;
        height = 96;
        taborder = 10;
        default_ = true;
    }
};

// The plain button: without default_ its style word must carry no BS_DEFPUSHBUTTON, and it serves
// as the second window for capture and for checks that a change to one button leaves the other
// alone.
struct cb_other_t : CommandButton {
    cb_other_t() {
        x = 400;
        width = 288;
        height = 96;
        taborder = 20;
    }
};

// A label that answers a user message with the sum of its parameters.
struct st_echo_t : StaticText {
    // Both parameters are added as signed values, so 40 and 2 give 42. For a different message the
    // result stays empty, which SendMessageA hands back as 0.
    EventResult other(UInt32 wparam, Int32 lparam) override {
        if (message()->Number.value() == static_cast<int32_t>(WM_USER + 1)) {
            return Int32(static_cast<int32_t>(wparam.value()) + lparam.value());
        }
        return {};
    }
};

struct w_window_functions : Window {
    TOOL_CLASS(w_window_functions)
    Ref<cb_ok_t> cb_ok;
    Ref<cb_other_t> cb_other;
    Ref<st_echo_t> st_echo;
    w_window_functions() {
        width = 2000;
        height = 1000;
    }

protected:
    // The controls have to exist once Open returns, because SetUp reads their handles straight
    // away.
    void on_create() override {
        create_control(cb_ok, "cb_ok");
        create_control(cb_other, "cb_other");
        create_control(st_echo, "st_echo");
    }
};
TOOL_DEFINE_CLASS(w_window_functions, Window)

class WindowFunctions : public Win32Test {
protected:
    // The base SetUp goes first, as it resets the emulated system that the window is then opened
    // in. If Open fails, the ASSERT leaves before the empty references are used, and gtest skips
    // the test body.
    void SetUp() override {
        Win32Test::SetUp();
        ASSERT_EQ(Open(w).value(), 1);
        ok = w->cb_ok->handle();
        other = w->cb_other->handle();
    }
    Ref<w_window_functions> w;
    Word ok = 0;
    Word other = 0;
};

// The changes are made on the objects and not through SetWindowLongA, so the word has to be worked
// out from their present state. The disabled button's row names no button type because
// BS_PUSHBUTTON is 0.
TEST_F(WindowFunctions, TheStyleWordFollowsTheObject) {
    using namespace win32;
    w->cb_other->enabled = false;
    w->st_echo->visible = false;
    const struct {
        const char* what;
        Word hwnd;
        Word style;
    } kCases[] = {
        {"default button", ok, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {"disabled button", other, WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP},
        {"hidden label, no tab order", w->st_echo->handle(), WS_CHILD},
        {"main window", w->handle(), WS_OVERLAPPEDWINDOW | WS_VISIBLE},
        {"no window", kNoWindow, 0},
        {"no window at all", 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call("user32", "GetWindowLongA", {c.hwnd, kGwlStyle}), c.style);
    }
}

TEST_F(WindowFunctions, TheButtonTypeTurnsOwnerDrawnAndStays) {
    using namespace win32;
    const Word style = call("user32", "GetWindowLongA", {ok, kGwlStyle});
    EXPECT_FALSE(is_owner_drawn(ok));
    // The low bits hold one type number and not separate flags, so the old type is masked out
    // before the new one goes in: BS_DEFPUSHBUTTON is 1, BS_OWNERDRAW is 11.
    const Word owner_drawn = (style & ~BS_TYPEMASK) | BS_OWNERDRAW;
    // SetWindowLongA returns the word from before the change, so this also shows that the earlier
    // read was the current one.
    EXPECT_EQ(call("user32", "SetWindowLongA", {ok, kGwlStyle, owner_drawn}), style);
    EXPECT_EQ(call("user32", "GetWindowLongA", {ok, kGwlStyle}), owner_drawn);
    EXPECT_TRUE(is_owner_drawn(ok));
    EXPECT_FALSE(is_owner_drawn(other));

    // The set word is kept when the default moves away; visibility is read as it is now.
    w->cb_ok->default_ = false;
    w->cb_ok->Hide();
    EXPECT_EQ(call("user32", "GetWindowLongA", {ok, kGwlStyle}), owner_drawn & ~WS_VISIBLE);
    // Setting WS_VISIBLE does not show it.
    EXPECT_EQ(call("user32", "SetWindowLongA", {ok, kGwlStyle, owner_drawn}),
              owner_drawn & ~WS_VISIBLE);
    EXPECT_FALSE(w->cb_ok->visible.value());
}

TEST_F(WindowFunctions, OtherIndicesAndUnknownWindowsGiveZeroAndKeepNothing) {
    const Word style = call("user32", "GetWindowLongA", {ok, kGwlStyle});
    // Read, write and read again: if the write were stored, the last read would give 0x1234
    // instead of 0.
    for (Word index : {Word(-12), Word(-20), Word(-21), Word(0), Word(4)}) {
        SCOPED_TRACE(static_cast<int32_t>(index));
        EXPECT_EQ(call("user32", "GetWindowLongA", {ok, index}), 0u);
        EXPECT_EQ(call("user32", "SetWindowLongA", {ok, index, 0x1234}), 0u);
        EXPECT_EQ(call("user32", "GetWindowLongA", {ok, index}), 0u);
    }
    EXPECT_EQ(call("user32", "SetWindowLongA", {kNoWindow, kGwlStyle, 11}), 0u);
    // The style word must come through unchanged, so neither the writes to other indices nor the
    // one to an unknown window spilled into it.
    EXPECT_EQ(call("user32", "GetWindowLongA", {ok, kGwlStyle}), style);
}

TEST_F(WindowFunctions, CaptureMovesBetweenWindowsAndIsReleased) {
    EXPECT_EQ(call("user32", "GetCapture", {}), 0u);
    // SetCapture returns the previous holder: 0 at first, then ok once other takes over. The
    // desktop is asked as well, because both sides must share one capture state.
    EXPECT_EQ(call("user32", "SetCapture", {ok}), 0u);
    EXPECT_EQ(desktop().capture(), ok);
    EXPECT_EQ(call("user32", "SetCapture", {other}), ok);
    EXPECT_EQ(call("user32", "GetCapture", {}), other);
    // A handle that names no window takes nothing.
    EXPECT_EQ(call("user32", "SetCapture", {kNoWindow}), 0u);
    EXPECT_EQ(call("user32", "GetCapture", {}), other);
    EXPECT_NE(call("user32", "ReleaseCapture", {}), 0u);
    EXPECT_EQ(call("user32", "GetCapture", {}), 0u);
    EXPECT_EQ(desktop().capture(), 0u);

    // A capture taken through the desktop is seen here too.
    desktop().set_capture(ok);
    EXPECT_EQ(call("user32", "GetCapture", {}), ok);
}

TEST_F(WindowFunctions, TheClientRectangleIsTheSizeInPixels) {
    // The record is four 32-bit words: left at 0, top at 4, right at 8 and bottom at 12, hence 16
    // bytes.
    const Word rect = win32::memory().allocate(16);
    ASSERT_NE(call("user32", "GetClientRect", {ok, rect}), 0u);
    EXPECT_EQ(win32::memory().read_word(rect + 0), 0u);
    EXPECT_EQ(win32::memory().read_word(rect + 4), 0u);
    EXPECT_EQ(win32::memory().read_word(rect + 8), 63u);  // 288 units
    EXPECT_EQ(win32::memory().read_word(rect + 12), 24u); // 96 units

    // A bad window or a place too small for the record writes nothing.
    const Word short_block = win32::memory().allocate(12);
    for (Word word = 0; word < 3; ++word) {
        win32::memory().write_word(short_block + 4 * word, 0xAAAAAAAA);
    }
    // The successful call left 0 here, so a marker goes in to make a write by one of the failing
    // calls visible.
    win32::memory().write_word(rect, 0xAAAAAAAA);
    EXPECT_EQ(call("user32", "GetClientRect", {kNoWindow, rect}), 0u);
    EXPECT_EQ(call("user32", "GetClientRect", {ok, short_block}), 0u);
    EXPECT_EQ(call("user32", "GetClientRect", {ok, 0}), 0u);
    EXPECT_EQ(call("user32", "GetClientRect", {ok, 0x12345678}), 0u);
    EXPECT_EQ(win32::memory().read_word(rect), 0xAAAAAAAAu);
    for (Word word = 0; word < 3; ++word) {
        EXPECT_EQ(win32::memory().read_word(short_block + 4 * word), 0xAAAAAAAAu);
    }
}

TEST_F(WindowFunctions, ValidatingTheClientAreaTakesThePendingPaintAway) {
    // Stores the sides as 32-bit words in the order left, top, right, bottom; a negative side
    // keeps its two's complement bits, so -5 becomes 0xFFFFFFFB.
    auto rect_at = [](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        const Word rect = win32::memory().allocate(16);
        const int32_t sides[] = {left, top, right, bottom};
        for (Word i = 0; i < 4; ++i) {
            win32::memory().write_word(rect + 4 * i, static_cast<Word>(sides[i]));
        }
        return rect;
    };
    // A rectangle that covers just a part still returns 1 but leaves the paint pending, so the
    // result alone does not tell whether the paint was taken away. 63 by 24 is the button's client
    // size in pixels.
    const struct {
        const char* what;
        Word rect;
        Word result;
        bool still_pending;
    } kCases[] = {
        {"whole area, no rectangle", 0, 1, false},
        {"the client rectangle", rect_at(0, 0, 63, 24), 1, false},
        {"more than the client area", rect_at(-5, -5, 100, 100), 1, false},
        {"a part of it", rect_at(0, 0, 30, 24), 1, true},
        {"an unreadable rectangle", 0x12345678, 0, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case begins with a fresh pending paint and takes the count before the call, since
        // the count keeps growing from case to case.
        w->cb_ok->invalidate();
        const int paints = w->cb_ok->paint_count();
        EXPECT_EQ(call("user32", "ValidateRect", {ok, c.rect}), c.result);
        EXPECT_EQ(w->cb_ok->needs_paint(), c.still_pending);
        // Flushing proves the flag: a paint still pending raises the count by one, a validated one
        // leaves it as it was.
        desktop().flush_paints();
        EXPECT_EQ(w->cb_ok->paint_count(), paints + (c.still_pending ? 1 : 0));
    }
    EXPECT_EQ(call("user32", "ValidateRect", {kNoWindow, 0}), 0u);
    EXPECT_EQ(call("user32", "ValidateRect", {0, 0}), 0u);
}

TEST_F(WindowFunctions, DesktopWindowsAreNotDestroyedHere) {
    EXPECT_EQ(call("user32", "DestroyWindow", {ok}), 0u);
    EXPECT_EQ(call("user32", "DestroyWindow", {w->handle()}), 0u);
    EXPECT_EQ(call("user32", "DestroyWindow", {kNoWindow}), 0u);
    // The handle must still lead to the same object, so the refusal left the window in place and
    // did not merely return 0.
    EXPECT_EQ(desktop().find(ok), w->cb_ok.get());
}

TEST_F(WindowFunctions, SendMessageDeliversToTheControlAndGivesItsResult) {
    const Word echo = w->st_echo->handle();
    // 40 + 2 comes back from the label's handler as 42; the next message number gets its empty
    // result, seen as 0.
    EXPECT_EQ(call("user32", "SendMessageA", {echo, WM_USER + 1, 40, 2}), 42u);
    EXPECT_EQ(call("user32", "SendMessageA", {echo, WM_USER + 2, 40, 2}), 0u);
    EXPECT_EQ(call("user32", "SendMessageA", {kNoWindow, WM_USER + 1, 40, 2}), 0u);
}

} // namespace
} // namespace rt::testing_win32
