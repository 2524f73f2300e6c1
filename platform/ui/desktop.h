// Desktop: the headless screen and its window manager, and the input the host injects.
//
// The screen is 1024 x 768 pixels unless the host sets another size; the pointer is a point on it
// in pixels. Windows stand in z-order (the last opened in front); within a window or user object
// the controls declared first lie on top. The object under the pointer is the front-most visible
// window containing it, then its topmost visible control containing it, and so on down; a disabled
// control passes the pointer to its parent. While a response window is open, input reaches only it.
//
// Input, each message delivered as an event of its own, so that what one posts runs before the
// next message:
// - move_pointer: the object under the pointer gets WM_SETCURSOR (lparam: hit-test code plus
//   WM_MOUSEMOVE << 16, so 33554433), then WM_MOUSEMOVE. Every mouse message is preceded so, with
//   its own number in the high word, unless the mouse is captured; then the messages go to the
//   capture, in its client coordinates.
// - press / release: WM_LBUTTONDOWN / WM_LBUTTONUP (right: WM_RBUTTON...); a left press first
//   gives the focus to the object under the pointer when it takes focus. double_click: press,
//   release, WM_LBUTTONDBLCLK, release.
// - key_press / key_release: WM_KEYDOWN / WM_KEYUP (WM_SYSKEY... with Alt held) to the focused
//   control, or to the active window when no control has the focus (or the focus stayed behind an
//   open response window that has no control to take it); a key that makes a character
//   is followed by WM_CHAR. Before that the window's keyboard navigation takes its keys: Tab and
//   Shift+Tab move the focus in tab order, Esc clicks the cancel button, Alt+letter the button
//   with that accelerator, Enter the default button (see CommandButton).
// The key states (KeyDown) follow the injected presses and releases, the mouse buttons included.
//
// Timers tick from the one clock (platform/builtins/clock.h): advance_clock moves it forward and
// delivers WM_TIMER to each window whose timer falls due, in time order, each tick an event of its
// own. Advancing from inside a script only moves the clock; the ticks come at the next advance.
#pragma once

#include "platform/ui/edit_mask.h"
#include "platform/ui/window.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0; // exclusive
    int bottom = 0;
    bool contains(int px, int py) const {
        return px >= left && px < right && py >= top && py < bottom;
    }
};

struct MessageBoxRecord {
    Str title;
    Str text;
    Int32 icon;
    Int32 button;
    Int32 default_button;
    Int32 answer;
};

// How a window closed: with a close string (CloseWithReturn) or without one.
struct CloseRecord {
    uint32_t handle = 0;
    std::string class_name;
    std::optional<Str> returned;
};

enum class MouseButton : uint8_t { Left, Right };

class Desktop {
public:
    // --- Screen and pointer ---
    void set_screen_size(int width_pixels, int height_pixels);
    int screen_width() const { return screen_width_; }
    int screen_height() const { return screen_height_; }
    int pointer_x() const { return pointer_x_; }
    int pointer_y() const { return pointer_y_; }
    // Places the pointer without any message (for setting up a scene).
    void place_pointer(int x, int y);

    // --- Input ---
    void move_pointer(int x, int y);
    // Moves the pointer to a point of the object, in pixels from its top-left corner (its
    // centre by default).
    void move_pointer_to(const GraphicObject& object, std::optional<int> dx = {},
                         std::optional<int> dy = {});
    void press(MouseButton button = MouseButton::Left);
    void release(MouseButton button = MouseButton::Left);
    void click(); // press and release
    void double_click();
    void key_press(int virtual_key);
    void key_release(int virtual_key);
    void key_stroke(int virtual_key); // press and release
    // Types ASCII text: a stroke per character (Shift held for capitals).
    void type_text(std::string_view text);
    // Presses and releases the spin arrow of an edit mask, moving the pointer there.
    void press_spin_arrow(const EditMask& field, bool up);
    bool key_is_down(int virtual_key) const;

    // --- Focus, capture, windows ---
    GraphicObject* focus() const;
    // Moves the focus (WM_KILLFOCUS to the old, WM_SETFOCUS to the new); false when the object
    // cannot take it.
    bool set_focus(GraphicObject* object);
    uint32_t set_capture(uint32_t handle);
    bool release_capture();
    uint32_t capture() const { return capture_; }
    GraphicObject* find(uint32_t handle) const;
    // The front-most visible window (the open response window, if any).
    Window* active_window() const;
    std::vector<Window*> windows() const; // back to front
    PixelRect screen_rect(const GraphicObject& object) const;
    GraphicObject* object_at(int x, int y) const;
    // Moves the focus to the next (previous) control in the window's tab order, wrapping.
    void focus_next(Window& window, bool backwards);
    // The object the left button was pressed on, until its release.
    uint32_t pressed_on() const { return pressed_on_; }
    // The controls Tab walks, in order: visible, enabled, with a tab order, in the window.
    std::vector<GraphicObject*> tab_sequence(const Window& window) const;
    // How the window with that handle closed; nullopt while it is open or unknown.
    std::optional<CloseRecord> close_record(uint32_t handle) const;

    // --- Messages ---
    // Delivers a message to the object now and gives the result of its event (0 when none ran).
    Int32 send(GraphicObject& target, const WindowMessage& message);

    // --- Timers and the clock ---
    void set_timer(const Window& window, double seconds);
    bool has_timer(const Window& window) const;
    void advance_clock(int64_t seconds);
    void advance_clock_milliseconds(int64_t milliseconds);

    // --- Message boxes, pointer shape, environment ---
    // Records the box and gives the answer the host's handler chooses (1 without a handler).
    Int32 show_message_box(const MessageBoxRecord& box);
    void set_message_box_handler(std::function<int(const MessageBoxRecord&)> handler);
    const std::vector<MessageBoxRecord>& message_boxes() const { return message_boxes_; }
    Int32 set_pointer_shape(Int32 shape);
    Int32 pointer_shape() const { return pointer_shape_; }
    const std::vector<Int32>& pointer_history() const { return pointer_history_; }
    void set_environment_fails(bool fails) { environment_fails_ = fails; }
    bool environment_fails() const { return environment_fails_; }

    // Delivers the paint messages asked for (after each injected input).
    void flush_paints();
    // Forgets every window, record and setting: for tests (with reset_runtime).
    void reset();

    // --- Bookkeeping of the window functions (GraphicObject, Open, Close) ---
    uint32_t register_object(GraphicObject* object);
    void unregister_object(uint32_t handle);
    void add_window(const std::shared_ptr<Window>& window);
    // Takes a closed window off the screen (its timer, focus and capture go) and records how it
    // closed.
    void remove_window(const Window& window, std::optional<Str> returned);

private:
    Window* modal_window() const;
    bool input_allowed(const GraphicObject& target) const;
    // The focused object when keys may reach it, else null (keys then go to the active window).
    GraphicObject* focused_for_input() const;
    void deliver_mouse(uint32_t number, GraphicObject* target);
    void deliver_key(uint32_t number, int virtual_key);
    bool navigate(int virtual_key);
    uint32_t key_flags_mk() const;

    int screen_width_ = 1024;
    int screen_height_ = 768;
    int pointer_x_ = 0;
    int pointer_y_ = 0;
    bool keys_[256] = {};
    uint32_t next_handle_ = 0x10010;
    std::unordered_map<uint32_t, GraphicObject*> objects_;
    std::vector<std::weak_ptr<Window>> windows_; // back to front
    uint32_t focus_ = 0;
    uint32_t capture_ = 0;
    uint32_t pressed_on_ = 0;
    struct TimerEntry {
        uint32_t window;
        int64_t interval_ms;
        int64_t due_ms;
    };
    std::vector<TimerEntry> timers_;
    std::vector<CloseRecord> closed_;
    std::vector<MessageBoxRecord> message_boxes_;
    std::function<int(const MessageBoxRecord&)> message_box_handler_;
    Int32 pointer_shape_ = 0;
    std::vector<Int32> pointer_history_;
    bool environment_fails_ = false;
};

Desktop& desktop();

} // namespace rt
