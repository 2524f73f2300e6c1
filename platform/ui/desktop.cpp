// Sections: bookkeeping of objects and windows; geometry and hit testing; delivering messages;
// mouse input; keyboard input and navigation; focus and capture; timers; message boxes, pointer
// shape and reset.
#include "platform/ui/desktop.h"

#include "platform/builtins/clock.h"
#include "platform/ui/command_button.h"
#include "platform/ui/units.h"

#include <algorithm>
#include <cmath>

namespace rt {

// The single instance is created on the first call, and later calls return the same one.
Desktop& desktop() {
    // Never destroyed: objects still alive when the program ends unregister from it.
    static Desktop* const the_desktop = new Desktop;
    return *the_desktop;
}

namespace {

template <typename T>
std::shared_ptr<T> shared_of(T* object) {
    return std::static_pointer_cast<T>(object->shared_from_this());
}

// The object and all that hold it are visible and enabled.
bool reachable(const GraphicObject& object) {
    // A disabled or hidden user object therefore makes the controls inside it unreachable too,
    // whatever their own properties say.
    for (const GraphicObject* p = &object; p != nullptr; p = p->GetParent().get()) {
        if (!p->visible.value() || !p->enabled.value() || p->destroyed()) {
            return false;
        }
        if (dynamic_cast<const Window*>(p) != nullptr) {
            return true; // a window's parent window does not hide it
        }
    }
    return true;
}

// Unlike `reachable`, this walk does not stop at a window. A window whose parent chain leads to
// the ancestor counts as part of it, which lets windows opened under a response window take input.
// An object is also part of itself.
bool is_part_of(const GraphicObject& object, const GraphicObject& ancestor) {
    for (const GraphicObject* p = &object; p != nullptr; p = p->GetParent().get()) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

// The Message object describes the message being handled, and again the outer one afterwards.
class CurrentMessage {
public:
    // When there is no Message object the pointer is null, and both the constructor and the
    // destructor leave everything alone.
    explicit CurrentMessage(const WindowMessage& message) : m_(rt::message().lock()) {
        if (m_ != nullptr) {
            saved_ = {static_cast<uint32_t>(m_->Number.value()), m_->WordParm.value(),
                      m_->LongParm.value()};
            set(message);
        }
    }
    ~CurrentMessage() {
        // The handler may have destroyed the Message object, in which case there is nothing to
        // restore.
        if (m_ != nullptr && !m_->destroyed()) {
            set(saved_);
        }
    }
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;

private:
    void set(const WindowMessage& message) {
        m_->Number = Int32(static_cast<int32_t>(message.number));
        m_->WordParm = message.wparam;
        m_->LongParm = message.lparam;
    }

    std::shared_ptr<Message> m_; // the handler may destroy the application and its objects
    WindowMessage saved_;
};

} // namespace

bool is_mouse_message(uint32_t number) {
    return number >= WM_MOUSEMOVE && number <= 0x020E;
}
bool is_key_message(uint32_t number) {
    // WM_CHAR and the WM_SYSKEY messages fall inside this range, so they get the same arguments as
    // WM_KEYDOWN when they run a bound event.
    return number >= WM_KEYDOWN && number <= 0x0109;
}

// --- Bookkeeping of objects and windows ---

uint32_t Desktop::register_object(GraphicObject* object) {
    const uint32_t handle = next_handle_;
    // Handles only grow and are not given out again after an object unregisters, so a stale handle
    // finds nothing instead of some newer object. Ascending handles also give the order of
    // registration, which `flush_paints` uses.
    next_handle_ += 4;
    objects_[handle] = object;
    return handle;
}

void Desktop::unregister_object(uint32_t handle) {
    objects_.erase(handle);
}

GraphicObject* Desktop::find(uint32_t handle) const {
    const auto it = objects_.find(handle);
    // An object marked destroyed may still be registered. Treating it as missing lets callers keep
    // a handle across a script and look it up again afterwards.
    return it == objects_.end() || it->second->destroyed() ? nullptr : it->second;
}

void Desktop::add_window(const std::shared_ptr<Window>& window) {
    windows_.push_back(window);
}

void Desktop::remove_window(const Window& window, std::optional<Str> returned) {
    // The window leaves the list before the focus is handed on below, since otherwise
    // `active_window` could choose the window that is closing. Expired entries are dropped in the
    // same pass.
    std::erase_if(windows_, [&](const std::weak_ptr<Window>& w) {
        return w.expired() || w.lock().get() == &window;
    });
    std::erase_if(timers_, [&](const TimerEntry& t) { return t.window == window.handle(); });
    const auto inside = [&](uint32_t handle) {
        // Looks in `objects_` directly because `find` hides destroyed objects, and the window or
        // its controls may already be marked so while they still hold the capture or the focus.
        const auto it = objects_.find(handle);
        return it != objects_.end() && is_part_of(*it->second, window);
    };
    if (inside(capture_)) {
        capture_ = 0;
    }
    if (inside(pressed_on_)) {
        pressed_on_ = 0;
    }
    // Recorded before the focus moves, so a `getfocus` script run by the move can already ask for
    // the close record.
    closed_.push_back(
        {window.handle(), std::string(window.class_info().name()), std::move(returned)});
    if (inside(focus_)) {
        // Cleared first so that `set_focus` finds no old holder and sends no WM_KILLFOCUS to a
        // control of the closing window.
        focus_ = 0;
        // The window in front gets back the focus it had.
        if (Window* next = active_window()) {
            if (GraphicObject* last = find(next->last_focus)) {
                set_focus(last);
            }
        }
    }
}

// Gives the live windows in the order they were added. Callers walk the list from the back, so the
// window added last counts as the one in front. The raw pointers do not keep the windows alive, so
// the list should not be held across a script.
std::vector<Window*> Desktop::windows() const {
    std::vector<Window*> list;
    for (const std::weak_ptr<Window>& w : windows_) {
        if (std::shared_ptr<Window> window = w.lock(); window && !window->destroyed()) {
            list.push_back(window.get());
        }
    }
    return list;
}

// With several response windows open, the one added last wins, and the earlier ones are blocked
// along with the other windows until it closes.
Window* Desktop::modal_window() const {
    const std::vector<Window*> list = windows();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->windowtype.value() == kResponseWindow) {
            return *it;
        }
    }
    return nullptr;
}

Window* Desktop::active_window() const {
    // A response window is taken even when it is not visible; only the other windows have to be
    // visible to be active.
    if (Window* modal = modal_window()) {
        return modal;
    }
    const std::vector<Window*> list = windows();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->visible.value()) {
            return *it;
        }
    }
    return nullptr;
}

bool Desktop::input_allowed(const GraphicObject& target) const {
    const Window* modal = modal_window();
    // With no response window everything may take input. Otherwise only the window itself, its
    // controls and whatever has it as an ancestor may.
    return modal == nullptr || is_part_of(target, *modal);
}

std::optional<CloseRecord> Desktop::close_record(uint32_t handle) const {
    for (const CloseRecord& record : closed_) {
        if (record.handle == handle) {
            return record;
        }
    }
    return std::nullopt;
}

// --- Geometry and hit testing ---

void Desktop::set_screen_size(int width_pixels, int height_pixels) {
    // Keeps at least one pixel each way, so zero or negative sizes become 1.
    screen_width_ = std::max(1, width_pixels);
    screen_height_ = std::max(1, height_pixels);
}

// Moves the pointer without sending any message, unlike `move_pointer`.
void Desktop::place_pointer(int x, int y) {
    pointer_x_ = x;
    pointer_y_ = y;
}

PixelRect Desktop::screen_rect(const GraphicObject& object) const {
    int left = static_cast<int>(x_units_to_pixels(object.x.value()));
    int top = static_cast<int>(y_units_to_pixels(object.y.value()));
    const GraphicObject* parent = object.GetParent().get();
    const auto* window = dynamic_cast<const Window*>(&object);
    // Controls, child windows and sheets are placed relative to their parent; other windows use
    // screen coordinates even when they have a parent. A control 10 pixels into a window that
    // stands at 100 therefore starts at 110.
    const bool placed_in_parent =
        parent != nullptr &&
        (window == nullptr || window->windowtype.value() == kChildWindow || window->is_sheet());
    if (placed_in_parent) {
        const PixelRect outer = screen_rect(*parent);
        left += outer.left;
        top += outer.top;
    }
    return {left, top, left + static_cast<int>(x_units_to_pixels(object.width.value())),
            top + static_cast<int>(y_units_to_pixels(object.height.value()))};
}

// Finds the front visible window under the point, then goes down one level of controls at a time
// until none contains it. The search ends with that window, even if a window behind it has a
// control there. A response window plays no part here: callers check `input_allowed` on the
// result.
GraphicObject* Desktop::object_at(int x, int y) const {
    const std::vector<Window*> list = windows();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Window* window = *it;
        if (!window->visible.value() || !screen_rect(*window).contains(x, y)) {
            continue;
        }
        GraphicObject* hit = window;
        for (bool deeper = true; deeper;) {
            deeper = false;
            // Controls are tried from the start of the list, so an earlier one covers a later one
            // where they overlap.
            for (const Ref<Control>& control : hit->controls()) {
                Control* c = control.get();
                if (c != nullptr && c->visible.value() && screen_rect(*c).contains(x, y)) {
                    if (c->enabled.value()) {
                        hit = c;
                        deeper = true;
                    }
                    break; // the topmost one decides, even a disabled one (the parent keeps it)
                }
            }
        }
        return hit;
    }
    return nullptr;
}

// Lists the controls Tab visits. A control that holds others is replaced by its contents at its
// own place: with taborders 10, 20 and 30, where 20 is a user object holding two controls, the
// order is 10, the two inner ones, then 30. A taborder of 0 or less leaves out a control and all
// it holds.
std::vector<GraphicObject*> Desktop::tab_sequence(const Window& window) const {
    std::vector<GraphicObject*> sequence;
    const std::function<void(const GraphicObject&)> collect = [&](const GraphicObject& holder) {
        std::vector<Control*> ordered;
        for (const Ref<Control>& control : holder.controls()) {
            Control* c = control.get();
            if (c != nullptr && c->taborder.value() > 0 && c->visible.value() &&
                c->enabled.value()) {
                ordered.push_back(c);
            }
        }
        // The sort is stable, so controls with equal taborders keep the order in which they are
        // held.
        std::stable_sort(ordered.begin(), ordered.end(), [](const Control* a, const Control* b) {
            return a->taborder.value() < b->taborder.value();
        });
        for (Control* c : ordered) {
            if (!c->controls().empty()) {
                collect(*c);
            } else if (c->can_focus()) {
                sequence.push_back(c);
            }
        }
    };
    collect(window);
    return sequence;
}

// --- Delivering messages ---

Int32 Desktop::send(GraphicObject& target, const WindowMessage& message) {
    // A script may drop the last reference to the target, and the `destroyed` checks below still
    // have to read it afterwards.
    std::shared_ptr<Object> keep_alive = target.weak_from_this().lock();
    Int32 result = 0;
    run_call(
        [&] {
            // Destroyed targets get nothing, and the result stays 0.
            if (target.destroyed()) {
                return;
            }
            const CurrentMessage current(message);
            // The built-in handling runs first. Events bound to the message number run after it
            // whether or not it returned true; its return value only decides about `other` below.
            const bool own = target.on_message(message, result);
            // The event may have closed the window the target is in (a cancel button's clicked).
            if (target.destroyed()) {
                return;
            }
            // A bound user event takes the message's parameters, as many as it declares: keys give
            // the key code and the key flags, mouse messages the flags and the point in units,
            // the size message the size type and the new size in units, the enable message whether
            // enabled, others the two parameters.
            const std::vector<const ScriptEntry*> bound =
                target.class_info().events_bound_to(message.number);
            for (const ScriptEntry* entry : bound) {
                if (target.destroyed()) {
                    return;
                }
                std::vector<Any> args;
                if (is_key_message(message.number)) {
                    args = {Int32(static_cast<int32_t>(message.wparam)),
                            UInt32((key_is_down(VK_SHIFT) ? 1u : 0u) |
                                   (key_is_down(VK_CONTROL) ? 2u : 0u))};
                } else if (is_mouse_message(message.number) || message.number == WM_SIZE) {
                    args = {UInt32(message.wparam),
                            Int16(x_pixels_to_units(point_x(message.lparam))),
                            Int16(y_pixels_to_units(point_y(message.lparam)))};
                } else if (message.number == WM_ENABLE) {
                    args = {Bool(message.wparam != 0)};
                } else {
                    args = {UInt32(message.wparam), Int32(message.lparam)};
                }
                // An event that declares one parameter gets only the first value. One that
                // declares more than were prepared gets just the prepared ones.
                args.resize(std::min(args.size(), entry->params.size()));
                Any value;
                // A numeric return value replaces the result of the built-in handling, and with
                // several bound events the last numeric one stands. Other return values leave the
                // result as it was.
                if (invoke_entry(*entry, &target, args, value) && is_number_type(type_of(value))) {
                    result = from_any<Int32>(value);
                }
            }
            // `other` is the last resort: it runs only when `on_message` returned false and no
            // event is bound to the number.
            if (!own && bound.empty() && target.class_info().has_event("other")) {
                Any value;
                const Any args[] = {UInt32(message.wparam), Int32(message.lparam)};
                if (trigger_event(target, "other", args, value) && is_number_type(type_of(value))) {
                    result = from_any<Int32>(value);
                }
            }
        },
        std::string(target.class_info().name()) + ".message");
    return result;
}

void Desktop::flush_paints() {
    // Painting waits while a script is running, so a script that changes several things is not
    // interrupted by paint events.
    if (in_script()) {
        return;
    }
    for (int round = 0; round < 4; ++round) { // a paint may ask for another; not forever
        // Handles are gathered before anything is sent, because a paint script may create or
        // destroy objects and so change `objects_` during the walk.
        std::vector<uint32_t> due;
        for (const auto& [handle, object] : objects_) {
            if (!object->destroyed() && object->needs_paint() && reachable(*object)) {
                due.push_back(handle);
            }
        }
        if (due.empty()) {
            return;
        }
        // Paints go out in order of registration, whatever order the map gives.
        std::sort(due.begin(), due.end());
        for (uint32_t handle : due) {
            // Looked up again, since an earlier paint in this round may have destroyed the object.
            if (GraphicObject* object = find(handle)) {
                send(*object, {WM_PAINT, 0, 0});
            }
        }
    }
}

// --- Mouse input ---

uint32_t Desktop::key_flags_mk() const {
    return (keys_[VK_LBUTTON] ? MK_LBUTTON : 0u) | (keys_[VK_RBUTTON] ? MK_RBUTTON : 0u) |
           (keys_[VK_SHIFT] ? MK_SHIFT : 0u) | (keys_[VK_CONTROL] ? MK_CONTROL : 0u);
}

void Desktop::deliver_mouse(uint32_t number, GraphicObject* target) {
    // Every mouse message passes through here, so this one check keeps mouse input from windows
    // behind a response window.
    if (target == nullptr || !input_allowed(*target)) {
        return;
    }
    std::shared_ptr<Object> keep_alive = target->weak_from_this().lock();
    // WM_SETCURSOR goes ahead of the mouse message and is left out while an object holds the
    // capture. Its script may destroy the target, hence the check after it.
    if (capture_ == 0) {
        send(*target, {WM_SETCURSOR, target->handle(), set_cursor_lparam(HTCLIENT, number)});
        if (target->destroyed()) {
            return;
        }
    }
    // Measured after WM_SETCURSOR, whose script may have moved the target. The point is relative
    // to the target's top left corner: pointer 150 over a left edge of 100 gives 50. Under capture
    // it can be negative.
    const PixelRect rect = screen_rect(*target);
    send(*target, {number, key_flags_mk(),
                   make_point_lparam(pointer_x_ - rect.left, pointer_y_ - rect.top)});
    flush_paints();
}

void Desktop::move_pointer(int x, int y) {
    pointer_x_ = x;
    pointer_y_ = y;
    // While the capture is held the holder gets the message, wherever the pointer is.
    deliver_mouse(WM_MOUSEMOVE, capture_ != 0 ? find(capture_) : object_at(x, y));
}

void Desktop::move_pointer_to(const GraphicObject& object, std::optional<int> dx,
                              std::optional<int> dy) {
    const PixelRect rect = screen_rect(object);
    // Without an offset the pointer goes to the middle: for edges 100 and 180 that is 100 + 80 / 2
    // = 140.
    move_pointer(rect.left + dx.value_or((rect.right - rect.left) / 2),
                 rect.top + dy.value_or((rect.bottom - rect.top) / 2));
}

void Desktop::press(MouseButton button) {
    const bool left = button == MouseButton::Left;
    // Set before anything is sent, so the flags in the button-down message already include this
    // button.
    keys_[left ? VK_LBUTTON : VK_RBUTTON] = true;
    GraphicObject* target = capture_ != 0 ? find(capture_) : object_at(pointer_x_, pointer_y_);
    if (target == nullptr || !input_allowed(*target)) {
        return;
    }
    if (left) {
        // Remembered before the focus moves, because the focus scripts may destroy the target. It
        // is then found again by this handle, and if it is gone `deliver_mouse` gets null and
        // sends nothing.
        pressed_on_ = target->handle();
        if (dynamic_cast<Control*>(target) != nullptr && target->can_focus()) {
            run_call([&] { set_focus(target); }, "focus");
        }
        target = find(pressed_on_);
    }
    deliver_mouse(left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, target);
}

void Desktop::release(MouseButton button) {
    const bool left = button == MouseButton::Left;
    // Cleared before delivery, so the flags of the button-up message no longer show this button.
    keys_[left ? VK_LBUTTON : VK_RBUTTON] = false;
    deliver_mouse(left ? WM_LBUTTONUP : WM_RBUTTONUP,
                  capture_ != 0 ? find(capture_) : object_at(pointer_x_, pointer_y_));
    if (left) {
        // Must come after delivery: CommandButton compares `pressed_on_` with its own handle while
        // it handles WM_LBUTTONUP, and would not click if this were already 0.
        pressed_on_ = 0;
    }
}

void Desktop::click() {
    press();
    release();
}

void Desktop::double_click() {
    click();
    // The second press sends WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN and does not go through
    // `press`. The button state and `pressed_on_` are therefore set by hand, so that the release
    // that follows is matched to the same object.
    keys_[VK_LBUTTON] = true;
    GraphicObject* target = capture_ != 0 ? find(capture_) : object_at(pointer_x_, pointer_y_);
    if (target != nullptr) {
        pressed_on_ = target->handle();
    }
    deliver_mouse(WM_LBUTTONDBLCLK, target);
    release();
}

void Desktop::press_spin_arrow(const EditMask& field, bool up) {
    const PixelRect rect = screen_rect(field);
    const int height = rect.bottom - rect.top;
    // Aims at the middle of the arrow strip along the right edge, or of the whole field if it is
    // narrower than the strip. In a field 20 pixels high, up clicks 5 pixels below the top and
    // down clicks 15.
    move_pointer(rect.right - 1 - std::min(kSpinArrowPixels, rect.right - rect.left) / 2,
                 rect.top + (up ? height / 4 : (3 * height) / 4));
    click();
}

// --- Keyboard input and navigation ---

bool Desktop::key_is_down(int virtual_key) const {
    return virtual_key >= 0 && virtual_key < 256 && keys_[virtual_key];
}

namespace {

// The character a key gives, or 0.
char character_of(int virtual_key, bool shift) {
    // Shift changes letters only: key 'A' gives 'a' without it and 'A' with it, while '1' gives
    // '1' either way.
    if (virtual_key >= '0' && virtual_key <= '9') {
        return static_cast<char>(virtual_key);
    }
    if (virtual_key >= 'A' && virtual_key <= 'Z') {
        return static_cast<char>(shift ? virtual_key : virtual_key - 'A' + 'a');
    }
    if (virtual_key == VK_SPACE) {
        return ' ';
    }
    if (virtual_key == VK_BACK) {
        return '\b';
    }
    return 0;
}

// The first command button in the window, depth first, for which `pick` holds.
CommandButton* find_button(const GraphicObject& holder,
                           const std::function<bool(const CommandButton&)>& pick) {
    for (const Ref<Control>& control : holder.controls()) {
        Control* c = control.get();
        // Skipping the holder also skips the buttons inside it, so a hidden or disabled user
        // object hides its buttons from the keys.
        if (c == nullptr || !c->visible.value() || !c->enabled.value()) {
            continue;
        }
        if (auto* button = dynamic_cast<CommandButton*>(c); button != nullptr && pick(*button)) {
            return button;
        }
        if (CommandButton* inner = find_button(*c, pick)) {
            return inner;
        }
    }
    return nullptr;
}

} // namespace

// Handles the keys that act on the window as a whole: Tab, Esc, Alt with a letter or digit, and
// Enter. True means the key is used up, and `key_press` then sends no key message for it. False
// leaves it to the focused object, including when no button matched.
bool Desktop::navigate(int virtual_key) {
    GraphicObject* focused = focused_for_input();
    Window* window = focused != nullptr ? focused->window_of().get() : active_window();
    if (window == nullptr) {
        return false;
    }
    const bool alt = keys_[VK_MENU];
    CommandButton* button = nullptr;
    if (virtual_key == VK_TAB && !alt && !keys_[VK_CONTROL]) {
        run_call([&] { focus_next(*window, keys_[VK_SHIFT]); }, "tab");
        flush_paints();
        return true;
    }
    if (virtual_key == VK_ESCAPE) {
        button = find_button(
            *window, [](const CommandButton& b) { return b.cancel.value() && b.own_clicks(); });
    } else if (alt && character_of(virtual_key, true) > ' ') {
        const char letter = character_of(virtual_key, true);
        button = find_button(*window, [&](const CommandButton& b) {
            return b.accelerator() == letter && b.own_clicks();
        });
    } else if (virtual_key == VK_RETURN && !alt) {
        // A focused button comes before the default one. If it makes its own clicks Enter clicks
        // it; otherwise no button is chosen, not even the default, and Enter reaches it as an
        // ordinary key.
        if (auto* focused_button = dynamic_cast<CommandButton*>(focused)) {
            button = focused_button->own_clicks() ? focused_button : nullptr;
        } else if (focused == nullptr || !focused->wants_enter()) {
            button = find_button(*window, [](const CommandButton& b) {
                return b.default_.value() && b.own_clicks();
            });
        }
    }
    if (button == nullptr) {
        return false;
    }
    // The clicked script may close the window that holds the button, so a reference is held until
    // the call is over.
    std::shared_ptr<Object> keep_alive = button->weak_from_this().lock();
    Any ignored;
    trigger_event(*button, "clicked", {}, ignored);
    flush_paints();
    return true;
}

void Desktop::deliver_key(uint32_t number, int virtual_key) {
    GraphicObject* target = focused_for_input();
    // With no usable focus the key goes to the active window, which is how a response window
    // without a focused control still gets its keys.
    if (target == nullptr) {
        target = active_window();
    }
    if (target == nullptr || !input_allowed(*target)) {
        return;
    }
    const bool up = number == WM_KEYUP || number == WM_SYSKEYUP;
    send(*target,
         {number, static_cast<uint32_t>(virtual_key), static_cast<int32_t>(up ? 0xC0000001u : 1u)});
    flush_paints();
}

void Desktop::key_press(int virtual_key) {
    if (virtual_key <= 0 || virtual_key > 255) {
        return;
    }
    // Set before `navigate`, which reads Shift, Ctrl and Alt from the same table.
    keys_[virtual_key] = true;
    if (navigate(virtual_key)) {
        return;
    }
    const bool alt = keys_[VK_MENU];
    deliver_key(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtual_key);
    const char c = character_of(virtual_key, keys_[VK_SHIFT]);
    if (c != 0 && !alt && !keys_[VK_CONTROL]) {
        // Asks for the focus again, because the key-down script may have moved it; the character
        // then goes to the new holder. Unlike the key itself, it does not fall back to the active
        // window.
        GraphicObject* target = focus();
        if (target != nullptr && input_allowed(*target)) {
            send(*target, {WM_CHAR, static_cast<uint8_t>(c), 1});
            flush_paints();
        }
    }
}

void Desktop::key_release(int virtual_key) {
    if (virtual_key <= 0 || virtual_key > 255) {
        return;
    }
    keys_[virtual_key] = false;
    deliver_key(keys_[VK_MENU] ? WM_SYSKEYUP : WM_KEYUP, virtual_key);
}

void Desktop::key_stroke(int virtual_key) {
    // The release is sent even when the press was used for navigation. After a Tab, the key-up
    // goes to the control that has just received the focus.
    key_press(virtual_key);
    key_release(virtual_key);
}

// Types letters, digits and spaces only. For "aB" it strokes A, then holds Shift, strokes B and
// lets Shift go. Each character runs the full key path, so scripts can move the focus in the
// middle of the text.
void Desktop::type_text(std::string_view text) {
    for (const char c : text) {
        int key = 0;
        bool shift = false;
        if (c >= 'a' && c <= 'z') {
            key = c - 'a' + 'A';
        } else if (c >= 'A' && c <= 'Z') {
            key = c;
            shift = true;
        } else if ((c >= '0' && c <= '9') || c == ' ') {
            key = c == ' ' ? static_cast<int>(VK_SPACE) : static_cast<int>(c);
        } else {
            continue; // no key gives it here
        }
        if (shift) {
            key_press(VK_SHIFT);
        }
        key_stroke(key);
        if (shift) {
            key_release(VK_SHIFT);
        }
    }
}

// --- Focus and capture ---

GraphicObject* Desktop::focus() const {
    GraphicObject* focused = find(focus_);
    // A focused object that is hidden or disabled counts as no focus, but `focus_` keeps its
    // handle, so it has the focus again once it is reachable, unless the focus has moved
    // meanwhile.
    return focused != nullptr && reachable(*focused) ? focused : nullptr;
}

GraphicObject* Desktop::focused_for_input() const {
    // A response window opened without a control to focus leaves the focus behind it, where keys
    // must not go: they go to the response window itself.
    GraphicObject* focused = focus();
    return focused != nullptr && input_allowed(*focused) ? focused : nullptr;
}

bool Desktop::set_focus(GraphicObject* object) {
    if (object == nullptr || object->destroyed() || !object->can_focus() || !reachable(*object) ||
        !input_allowed(*object)) {
        return false;
    }
    GraphicObject* old = find(focus_);
    if (old == object) {
        return true;
    }
    // Changed before either message goes out, so a `losefocus` script already sees the new holder.
    focus_ = object->handle();
    if (Window* window = object->window_of().get()) {
        // Kept for each window, so `remove_window` can give the focus back when the window in
        // front of it closes.
        window->last_focus = object->handle();
    }
    if (old != nullptr) {
        send(*old, {WM_KILLFOCUS, object->handle(), 0});
    }
    // The `losefocus` script may have moved the focus again or destroyed the object; it is told it
    // has the focus only if that is still so.
    if (find(focus_) == object) {
        send(*object, {WM_SETFOCUS, old != nullptr ? old->handle() : 0u, 0});
    }
    return true;
}

void Desktop::focus_next(Window& window, bool backwards) {
    const std::vector<GraphicObject*> sequence = tab_sequence(window);
    if (sequence.empty()) {
        return;
    }
    const auto at = std::find(sequence.begin(), sequence.end(), focus());
    std::size_t index = 0;
    // When the focus is not in the sequence, Tab starts at the first control and Shift+Tab at the
    // last.
    if (at == sequence.end()) {
        index = backwards ? sequence.size() - 1 : 0;
    } else {
        const std::size_t current = static_cast<std::size_t>(at - sequence.begin());
        // Adding the size before taking one off keeps the unsigned index from going below zero: of
        // three controls, going back from 0 gives (0 + 3 - 1) % 3 = 2.
        index = backwards ? (current + sequence.size() - 1) % sequence.size()
                          : (current + 1) % sequence.size();
    }
    set_focus(sequence[index]);
}

uint32_t Desktop::set_capture(uint32_t handle) {
    const uint32_t previous = capture_;
    // An unknown or destroyed object cannot take the capture, and the present holder keeps it.
    if (find(handle) == nullptr) {
        return previous;
    }
    // Switched before the loser is told, so its script sees the new holder. Taking the capture
    // again with the same handle sends nothing.
    capture_ = handle;
    if (previous != 0 && previous != handle) {
        if (GraphicObject* loser = find(previous)) {
            send(*loser, {WM_CAPTURECHANGED, 0, static_cast<int32_t>(handle)});
        }
    }
    return previous;
}

bool Desktop::release_capture() {
    // Cleared before the message, so the loser's script finds the capture free and may take it
    // again.
    const uint32_t previous = std::exchange(capture_, 0);
    if (GraphicObject* loser = find(previous)) {
        send(*loser, {WM_CAPTURECHANGED, 0, 0});
    }
    return true;
}

// --- Timers ---

void Desktop::set_timer(const Window& window, double seconds) {
    // A window has at most one timer, so setting it again replaces the old one and restarts its
    // interval.
    std::erase_if(timers_, [&](const TimerEntry& t) { return t.window == window.handle(); });
    // Written as a negated comparison so that NaN ends here too. Zero, negative and infinite
    // values just stop the timer.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        return;
    }
    // The windowing system's shortest timer interval is 10 milliseconds.
    const int64_t interval = std::max<int64_t>(10, std::llround(std::min(seconds, 1e9) * 1000.0));
    timers_.push_back({window.handle(), interval, Clock::elapsed_milliseconds() + interval});
}

bool Desktop::has_timer(const Window& window) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const TimerEntry& t) { return t.window == window.handle(); });
}

void Desktop::advance_clock(int64_t seconds) {
    constexpr int64_t kLimit = int64_t{1} << 40;
    // Clamped before multiplying, so the product cannot overflow.
    advance_clock_milliseconds(std::clamp(seconds, -kLimit, kLimit) * 1000);
}

// Moves the clock forward in steps, stopping at each timer that falls due, so scripts see the time
// at which their tick happened. With a 1000 ms timer just set, advancing 2500 ticks at 1000 and
// 2000 and ends at 2500.
void Desktop::advance_clock_milliseconds(int64_t milliseconds) {
    constexpr int64_t kLimit = int64_t{1} << 50; // far beyond any use, short of overflow
    milliseconds = std::clamp(milliseconds, -kLimit, kLimit);
    // Inside a script, or when the time does not go forward, only the clock changes. Timers passed
    // this way are late and tick in a later call made outside scripts.
    if (milliseconds <= 0 || in_script()) {
        Clock::advance_milliseconds(milliseconds);
        return;
    }
    const int64_t target = Clock::elapsed_milliseconds() + milliseconds;
    for (;;) {
        auto next = std::min_element(
            timers_.begin(), timers_.end(),
            [](const TimerEntry& a, const TimerEntry& b) { return a.due_ms < b.due_ms; });
        if (next == timers_.end() || next->due_ms > target) {
            break;
        }
        const int64_t now = Clock::elapsed_milliseconds();
        if (next->due_ms > now) {
            Clock::advance_milliseconds(next->due_ms - now);
        }
        // A late timer ticks once, as the windowing system folds pending ticks into one.
        const uint32_t handle = next->window;
        // Updated before sending, because the script may set or stop timers and make `next`
        // invalid. A tick due at 5000 but run at 7300 with a 1000 ms interval is next due at 8300.
        next->due_ms = std::max(next->due_ms, now) + next->interval_ms;
        if (GraphicObject* window = find(handle)) {
            send(*window, {WM_TIMER, 1, 0});
            flush_paints();
        }
    }
    const int64_t now = Clock::elapsed_milliseconds();
    // A timer script may have moved the clock past the target itself; the clock is not turned back
    // then.
    if (target > now) {
        Clock::advance_milliseconds(target - now);
    }
}

// --- Message boxes, pointer shape and reset ---

Int32 Desktop::show_message_box(const MessageBoxRecord& box) {
    MessageBoxRecord record = box;
    // The handler chooses the answer; without one it is 1. The record is added after the handler
    // returns, so a box shown from within the handler comes first in the list.
    record.answer = message_box_handler_ ? Int32(message_box_handler_(box)) : Int32(1);
    message_boxes_.push_back(record);
    return record.answer;
}

void Desktop::set_message_box_handler(std::function<int(const MessageBoxRecord&)> handler) {
    message_box_handler_ = std::move(handler);
}

Int32 Desktop::set_pointer_shape(Int32 shape) {
    const Int32 previous = pointer_shape_;
    pointer_shape_ = shape;
    // The history takes every call, even one that sets the same shape again.
    pointer_history_.push_back(shape);
    return previous;
}

// Puts the state back without sending any message: no losefocus, no capture change, no timer tick.
// The object table and the handle counter stay as they are, since objects still alive unregister
// later under their old handles. The clock is not touched either.
void Desktop::reset() {
    windows_.clear();
    timers_.clear();
    closed_.clear();
    message_boxes_.clear();
    message_box_handler_ = nullptr;
    pointer_history_.clear();
    pointer_shape_ = 0;
    environment_fails_ = false;
    focus_ = capture_ = pressed_on_ = 0;
    std::fill(std::begin(keys_), std::end(keys_), false);
    screen_width_ = 1024;
    screen_height_ = 768;
    pointer_x_ = pointer_y_ = 0;
}

} // namespace rt
