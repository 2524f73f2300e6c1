/*
 * Turns a window's messages into its named events, walks the sheets of a frame, and carries out
 * opening and closing. Opening sets the parameter, makes the window, lists it on the desktop,
 * raises open and then settles the focus. Closing first closes the windows whose parent is this
 * one, then raises close, takes the window off the desktop and destroys it. Scripts run at many of
 * these steps and may close windows themselves, so the code checks destroyed() again after them
 * and keeps a shared list of the windows being closed.
 */
#include "platform/ui/window.h"

#include "platform/ui/desktop.h"
#include "platform/ui/units.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace rt {

namespace {

// The key flags of key events: 1 Shift, 2 Ctrl.
UInt32 key_flags() {
    // The modifiers are read from the desktop as the event is raised, not from the message; both
    // keys down give 3.
    return UInt32((desktop().key_is_down(VK_SHIFT) ? 1u : 0u) |
                  (desktop().key_is_down(VK_CONTROL) ? 2u : 0u));
}

} // namespace

EventResult Window::key(Int32 keycode, UInt32 keyflags) {
    (void)keycode;
    (void)keyflags;
    return {};
}
EventResult Window::clicked(UInt32, Int16, Int16) {
    return {};
}
EventResult Window::doubleclicked(UInt32, Int16, Int16) {
    return {};
}
EventResult Window::mousedown(UInt32, Int16, Int16) {
    return {};
}
EventResult Window::mouseup(UInt32, Int16, Int16) {
    return {};
}
EventResult Window::mousemove(UInt32, Int16, Int16) {
    return {};
}
EventResult Window::other(UInt32, Int32) {
    return {};
}

bool Window::is_frame() const {
    return windowtype.value() == kMdiFrame || windowtype.value() == kMdiHelpFrame;
}

Ref<Window> Window::ParentWindow() const {
    return ref_cast<Window>(GetParent());
}

namespace {

// The frame's open sheet after `sheet`, or its first one for nullptr; null after the last.
Ref<Window> sheet_after(const Window& frame, const Window* sheet) {
    // With no sheet given, the first match is returned at once. Otherwise the flag turns true on
    // passing `sheet`, so of A, B and C, asking after B gives C. A window that is not among this
    // frame's sheets never sets it, and the result is null.
    bool after = sheet == nullptr;
    for (Window* w : desktop().windows()) {
        if (!w->is_sheet() || w->GetParent().get() != &frame) {
            continue;
        }
        if (after) {
            return Ref<Window>(std::static_pointer_cast<Window>(w->shared_from_this()));
        }
        after = w == sheet;
    }
    return {};
}

} // namespace

Ref<Window> Window::GetFirstSheet() const {
    return sheet_after(*this, nullptr);
}

Ref<Window> Window::GetNextSheet(const Ref<Window>& sheet) const {
    // A null sheet (or one closed meanwhile) has no next: starting over would walk forever.
    const Window* current = sheet.get();
    return current != nullptr ? sheet_after(*this, current) : Ref<Window>();
}

bool Window::on_message(const WindowMessage& message, Int32& result) {
    // Messages carry pixels but events take units: the point (14, 10) reaches the script as (64,
    // 40). It returns true so that a case can return it directly.
    const auto point_event = [&](std::string_view event) {
        const Int16 xpos(x_pixels_to_units(point_x(message.lparam)));
        const Int16 ypos(y_pixels_to_units(point_y(message.lparam)));
        result = fire(event, {UInt32(message.wparam), xpos, ypos});
        return true;
    };
    switch (message.number) {
    case WM_TIMER:
        result = fire("timer");
        return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        result = fire("key", {Int32(static_cast<int32_t>(message.wparam)), key_flags()});
        return true;
    case WM_MOUSEMOVE:
        return point_event("mousemove");
    case WM_LBUTTONDOWN:
        return point_event("mousedown");
    case WM_LBUTTONUP:
        point_event("mouseup");
        // A click needs the press to have been on this window too, and the mouseup script may have
        // destroyed the window. When clicked is raised, its result replaces that of mouseup.
        if (desktop().pressed_on() == handle() && !destroyed()) {
            point_event("clicked");
        }
        return true;
    case WM_LBUTTONDBLCLK:
        return point_event("doubleclicked");
    default:
        return GraphicObject::on_message(message, result);
    }
}

void Window::control_added(const Ref<rt::Control>& control) {
    // The array counts from 1, so size() + 1 is the next free place: after two controls the new
    // one goes to 3.
    Control[Int64(static_cast<int64_t>(Control.size()) + 1)] = control;
}

namespace detail {

Int16 open_window(Ref<Window>& opened, const std::function<std::shared_ptr<Window>()>& make,
                  const Str& parm, const Ref<Window>& parent, bool sheet) {
    // Cleared first, so that a refused sheet does not leave the caller's earlier window in place.
    opened = nullptr;
    if (sheet && (parent.is_null() || !parent->is_frame() || parent->destroyed())) {
        return -1;
    }
    Ref<Window> window;
    const CallResult outcome = run_call(
        [&] {
            // Set before the window is made, so that scripts run during creation can read the
            // parameter as well as open. Without a Message object the parameter is dropped.
            if (Message* m = message().get()) {
                m->StringParm = parm;
            }
            std::shared_ptr<Object> made = create_whole([&] {
                std::shared_ptr<Window> w = make();
                // Parent and sheet flag are set inside the maker, before create_whole receives the
                // object, so later creation steps already find them.
                w->set_parent(parent);
                w->set_sheet(sheet);
                return std::static_pointer_cast<Object>(w);
            });
            auto w = std::static_pointer_cast<Window>(made);
            // The window is listed and recorded in `window` before open runs, so the script finds
            // it on the desktop and a failing script does not lose the reference.
            desktop().add_window(w);
            window = Ref<Window>(w);
            w->invalidate();
            Any ignored;
            trigger_event(*w, "open", {}, ignored);
            GraphicObject* focus = desktop().focus();
            // The open script may have closed the window or put the focus on one of its controls;
            // the default focus must not override either.
            if (!w->destroyed() && (focus == nullptr || focus->window_of().get() != w.get())) {
                const std::vector<GraphicObject*> sequence = desktop().tab_sequence(*w);
                if (!sequence.empty()) {
                    desktop().set_focus(sequence.front());
                }
            }
        },
        "open");
    desktop().flush_paints();
    // Assigned whatever the outcome: when the open script fails, the caller gets -1 together with
    // the window that was made.
    opened = window;
    return outcome.ok() && IsValid(window).value() ? 1 : -1;
}

} // namespace detail

namespace {

// The windows being closed: a close event that closes its own window again (or its frame, from a
// sheet) must not start the close over.
std::vector<const Window*>& closing() {
    static std::vector<const Window*> windows;
    return windows;
}

// Lists a window for as long as its close runs. The destructor takes it off on every way out,
// exceptions included; an entry left behind would make later closes of that window give -1.
class Closing {
public:
    explicit Closing(const Window& window) : window_(&window) { closing().push_back(window_); }
    ~Closing() { std::erase(closing(), window_); }
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;

private:
    const Window* window_;
};

Int16 close_window(const Ref<Window>& window, std::optional<Str> returned) {
    // This shared pointer keeps the object alive until the function ends, even after destroy, so
    // `target` stays usable throughout.
    std::shared_ptr<Window> target = window.lock();
    if (target == nullptr || target->destroyed() ||
        std::find(closing().begin(), closing().end(), target.get()) != closing().end()) {
        return -1;
    }
    const Closing guard(*target);
    run_call(
        [&] {
            // However the close event ends, the window goes; the first failure is passed on.
            std::exception_ptr failure;
            try {
                // Held by reference: one window's close event may close another of them.
                std::vector<Ref<Window>> opened_from;
                // Collected first and closed afterwards, because each close removes a window from
                // the desktop's list and would disturb this loop.
                for (Window* w : desktop().windows()) {
                    if (w->GetParent().get() == target.get()) {
                        opened_from.emplace_back(
                            std::static_pointer_cast<Window>(w->shared_from_this()));
                    }
                }
                for (const Ref<Window>& w : opened_from) {
                    close_window(w, std::nullopt);
                }
                // Placed after the nested closes, whose scripts may change StringParm, so that
                // this window's close event reads its own value. Without a return value StringParm
                // is left alone.
                if (returned) {
                    if (Message* m = message().get()) {
                        m->StringParm = *returned;
                    }
                }
                Any ignored;
                trigger_event(*target, "close", {}, ignored);
            } catch (const ScriptFailure&) {
                failure = std::current_exception();
            }
            // The close script may have destroyed the window already; it must not be removed and
            // destroyed twice.
            if (!target->destroyed()) {
                desktop().remove_window(*target, returned);
                try {
                    destroy(Ref<Object>(target));
                } catch (const ScriptFailure&) {
                    // A failure while destroying is kept only if the close event had none, so the
                    // first one is reported.
                    if (!failure) {
                        failure = std::current_exception();
                    }
                }
            }
            // Rethrown only once the window is gone, and still inside run_call, which deals with
            // the failure.
            if (failure) {
                std::rethrow_exception(failure);
            }
        },
        "close");
    // The outcome of run_call is not consulted: 1 says that the close was carried out, not that
    // its scripts succeeded.
    return 1;
}

} // namespace

Int16 Close(const Ref<Window>& window) {
    return close_window(window, std::nullopt);
}

// Even an empty string counts as a returned value here; only the nullopt that Close passes means
// none.
Int16 CloseWithReturn(const Ref<Window>& window, const Str& value) {
    return close_window(window, value);
}

// These names are the strings that on_message, open_window and close_window use to raise events,
// so renaming one means changing both places.
TOOL_DEFINE_NAMED_CLASS(Window, "window", GraphicObject, event("open", &Window::open),
                        event("close", &Window::close), event("timer", &Window::timer),
                        event("key", &Window::key), event("clicked", &Window::clicked),
                        event("doubleclicked", &Window::doubleclicked),
                        event("mousedown", &Window::mousedown), event("mouseup", &Window::mouseup),
                        event("mousemove", &Window::mousemove), event("other", &Window::other))

} // namespace rt
