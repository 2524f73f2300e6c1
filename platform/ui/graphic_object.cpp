/*
 * Implements the state and behaviour common to windows and controls, with the desktop as the
 * partner for handles, focus, timers and message delivery. Property changes are stored first and
 * then, where the object takes messages, announced through the desktop, so a script that runs in
 * answer reads the new values. Painting is only requested here: a dirty flag waits until a paint
 * message clears it. Ownership runs downwards through the list of controls, while the link to the
 * parent is weak, so the two form no cycle.
 */
#include "platform/ui/graphic_object.h"

#include "platform/ui/desktop.h"
#include "platform/ui/units.h"

#include <exception>

namespace rt {

// The desktop holds a raw pointer under this handle, so the destructor must unregister it or a
// later lookup would reach a dead object.
GraphicObject::GraphicObject() : handle_(desktop().register_object(this)) {}

GraphicObject::~GraphicObject() {
    desktop().unregister_object(handle_);
}

Ref<Window> GraphicObject::window_of() const {
    // Starts at the object itself, so a window finds itself; a parent that has gone ends the walk
    // with null.
    for (const GraphicObject* p = this; p != nullptr; p = p->parent_.lock().get()) {
        if (const auto* window = dynamic_cast<const Window*>(p)) {
            return Ref<Window>(std::const_pointer_cast<Window>(
                std::static_pointer_cast<const Window>(window->weak_from_this().lock())));
        }
    }
    return {};
}

Int16 GraphicObject::Move(Int16 new_x, Int16 new_y) {
    // Both values are checked before either is stored, so a null never leaves a half-made move.
    if (new_x.is_null() || new_y.is_null()) {
        return -1;
    }
    x = new_x;
    y = new_y;
    return 1;
}

Int16 GraphicObject::Resize(Int16 new_width, Int16 new_height) {
    if (new_width.is_null() || new_height.is_null()) {
        return -1;
    }
    // Compared before the assignment below overwrites the old size; the same size again asks for a
    // paint but sends no WM_SIZE.
    const bool changed = width.value() != new_width.value() || height.value() != new_height.value();
    width = new_width;
    height = new_height;
    invalidate();
    // Before the constructor (the create script's settings) the constructor takes the size as it
    // finds it; a message then would let the scripts act twice on one object.
    if (changed && handles_messages()) {
        desktop().send(*this,
                       {WM_SIZE, 0,
                        make_point_lparam(static_cast<int>(x_units_to_pixels(width.value())),
                                          static_cast<int>(y_units_to_pixels(height.value())))});
    }
    return 1;
}

void GraphicObject::set_enabled(Bool value) {
    const bool changed = enabled.value() != value.value();
    enabled = value;
    if (changed && handles_messages()) {
        desktop().send(*this, {WM_ENABLE, value.value() ? 1u : 0u, 0});
    }
}

Int16 GraphicObject::Hide() {
    visible = false;
    return 1;
}

Int16 GraphicObject::Show() {
    visible = true;
    invalidate();
    return 1;
}

Int16 GraphicObject::SetFocus() {
    return desktop().set_focus(this) ? 1 : -1;
}

Int16 GraphicObject::SetRedraw(Bool redraw) {
    if (redraw.is_null()) {
        return -1;
    }
    // The dirty flag stays as it is, so a paint requested while redraw was off becomes due once it
    // is on again.
    redraw_ = redraw.value();
    return 1;
}

Int16 GraphicObject::PointerX() const {
    // Subtracts in pixels and converts the difference; it is negative while the pointer is left of
    // the object.
    return Int16(x_pixels_to_units(desktop().pointer_x() - desktop().screen_rect(*this).left));
}

Int16 GraphicObject::PointerY() const {
    return Int16(y_pixels_to_units(desktop().pointer_y() - desktop().screen_rect(*this).top));
}

Int16 GraphicObject::Timer(Float64 seconds) {
    const Ref<Window> window = window_of();
    if (window.is_null() || seconds.is_null()) {
        return -1;
    }
    desktop().set_timer(*window.get(), seconds.value());
    return 1;
}

void GraphicObject::for_each_part(const std::function<void(Object&)>& visit) const {
    for (const Ref<Control>& control : controls_) {
        if (Object* part = control.get()) {
            visit(*part);
        }
    }
}

bool GraphicObject::on_message(const WindowMessage& message, Int32& result) {
    (void)result;
    if (message.number == WM_PAINT) {
        // Clears the request before the user events bound to the message run, so an invalidate()
        // in one of them asks for a new paint.
        painted();
    }
    return false;
}

void GraphicObject::invalidate() {
    dirty_ = true;
}

void GraphicObject::painted() {
    dirty_ = false;
    ++paints_;
}

void GraphicObject::on_destroy() {
    // Every control goes, even after one's scripts fail; the first failure is passed on.
    std::exception_ptr failure;
    for (const Ref<Control>& control : controls_) {
        try {
            // If the second of three controls fails, the third is still destroyed; only
            // ScriptFailure is held back, and another exception leaves the loop at once.
            destroy(control);
        } catch (const ScriptFailure&) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Int32 GraphicObject::fire(std::string_view event, std::initializer_list<Any> args) {
    Any result;
    if (!trigger_event(*this, event, std::span<const Any>(args.begin(), args.size()), result)) {
        return 0;
    }
    // A result that is not a number counts as 0, the same as when no event was triggered.
    return is_number_type(type_of(result)) ? from_any<Int32>(result) : Int32(0);
}

void GraphicObject::adopt(const Ref<Control>& control) {
    // The parent is set before the control is listed and control_added runs, so that hook can rely
    // on both. shared_from_this() needs an owning shared_ptr, so controls cannot be adopted in the
    // C++ constructor.
    control->set_parent(
        Ref<GraphicObject>(std::static_pointer_cast<GraphicObject>(shared_from_this())));
    controls_.push_back(control);
    control_added(control);
}

Str GraphicObject::ClassName() const {
    return name_.empty() ? Object::ClassName() : Str::from_bytes(name_);
}

Ref<Control> find_control(const GraphicObject& holder, std::string_view path) {
    const GraphicObject* at = &holder;
    Ref<Control> found;
    for (;;) {
        const std::size_t dot = path.find('.');
        const std::string_view step = path.substr(0, dot);
        found = nullptr;
        for (const Ref<Control>& control : at->controls()) {
            // An empty step matches nothing, so "" and "uo_1." give null instead of an unnamed
            // control; among equal names the first declared wins.
            if (const Control* c = control.get();
                c != nullptr && !step.empty() && names_equal(c->name(), step)) {
                found = control;
                break;
            }
        }
        if (found.is_null() || dot == std::string_view::npos) {
            return found;
        }
        // For "uo_1.em_month" the second round searches uo_1's controls for "em_month". The raw
        // pointer outlives the reset of found because the holder's list keeps the control.
        at = found.get();
        path = path.substr(dot + 1);
    }
}

Int32 Handle(const GraphicObject* object) {
    return object != nullptr ? Int32(static_cast<int32_t>(object->handle())) : Int32(0);
}

Int32 Handle(const Ref<Object>& object) {
    constexpr int32_t kInstanceHandle = 0x00400000;
    Object* target = object.get();
    if (target == nullptr) {
        return 0;
    }
    // The application is no GraphicObject and has no registered handle, so it gets a fixed one;
    // other objects without a window give 0.
    if (dynamic_cast<Application*>(target) != nullptr) {
        return kInstanceHandle;
    }
    if (auto* graphic = dynamic_cast<GraphicObject*>(target)) {
        return Int32(static_cast<int32_t>(graphic->handle()));
    }
    return 0;
}

// SetRedraw is callable by name so that a script can post it.
TOOL_DEFINE_NAMED_CLASS(GraphicObject, "graphicobject", Object,
                        function("SetRedraw", &GraphicObject::SetRedraw))

} // namespace rt
