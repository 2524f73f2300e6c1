// GraphicObject: what windows and controls share. A handle, a parent, a position and a size in
// units (relative to the parent's client area; a top-level window's to the screen), visibility,
// enabled state, painting that SetRedraw can hold back, and the controls it owns.
//
// The window manager hands each message the object receives to on_message(), which raises the
// object's own event for it, if it has one; then the user events bound to the message run; a
// message that reached neither goes to the `other` event with its two parameters (Control and
// Window have it). A class overrides on_message() to give messages events of their own (the
// DataWindow control does so for its mouse and key messages) and calls the base for the rest.
//
// Controls are made in the owner's create script, in declaration order, with create_control();
// the default destroy script destroys them in the same order, so an override of on_destroy()
// ends by calling its base's.
#pragma once

#include "platform/object/object_model.h"
#include "platform/ui/window_message.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Control;
class Window;

class GraphicObject : public Object {
    TOOL_CLASS(GraphicObject)

    GraphicObject();
    ~GraphicObject() override;

    Int16 x = 0;
    Int16 y = 0;
    Int16 width = 0;
    Int16 height = 0;
    Bool visible = true;
    Bool enabled = true;
    Str tag;

    // The name the owner's create script gave the control ("cb_1"), or "".
    const std::string& name() const { return name_; }
    Str ClassName() const override;

    // The window handle (never 0 while the object lives).
    uint32_t handle() const { return handle_; }
    // The parent (the window or user object holding a control; a window's parent window), or null.
    Ref<GraphicObject> GetParent() const { return Ref<GraphicObject>(parent_.lock()); }
    // The parent as the scripts' `parent`: error 43 when there is none (null when scripts go on).
    template <typename T = GraphicObject>
    Ref<T> parent_as() const {
        Ref<GraphicObject> p = GetParent();
        if (p.is_null()) {
            raise(RuntimeErrorCode::NoParent);
            return Ref<T>();
        }
        return ref_cast<T>(p);
    }
    // The window this object is in (a window is in itself), or null.
    Ref<Window> window_of() const;

    // Sets `enabled` as a script's assignment does: a change reaches the object as WM_ENABLE
    // (from its constructor to its destructor; before and after, no script is there to tell).
    void set_enabled(Bool value);

    // The platform's functions on windows and controls; 1 on success, -1 otherwise. A change of
    // size reaches the object as WM_SIZE (the new size in pixels), as set_enabled's message does.
    Int16 Move(Int16 new_x, Int16 new_y);
    Int16 Resize(Int16 new_width, Int16 new_height);
    Int16 Hide();
    Int16 Show();
    Int16 SetFocus();
    Int16 SetRedraw(Bool redraw);
    // The pointer relative to this object, in units.
    Int16 PointerX() const;
    Int16 PointerY() const;
    // Starts (seconds > 0) or stops the timer of the window this object is in.
    Int16 Timer(Float64 seconds);

    // The controls, in declaration order.
    const std::vector<Ref<Control>>& controls() const { return controls_; }
    void for_each_part(const std::function<void(Object&)>& visit) const override;

    // Whether the object can hold the keyboard focus.
    virtual bool can_focus() const { return false; }
    // Whether Enter goes to the object rather than to the window's default button.
    virtual bool wants_enter() const { return false; }
    // The platform's own event for the message, if any: raises it, puts its result into `result`
    // and answers true; false for a message without an event of its own.
    virtual bool on_message(const WindowMessage& message, Int32& result);

    // Painting: invalidate() asks for a paint message (WM_PAINT), which the desktop delivers
    // after the current input, unless painting is held back by SetRedraw(false) or the object is
    // hidden; SetRedraw(true) lets a held-back paint through.
    void invalidate();
    bool redraw_enabled() const { return redraw_; }
    bool needs_paint() const { return dirty_ && redraw_; }
    int paint_count() const { return paints_; }
    void painted();
    // Drops a pending paint request without counting a paint: the window's owner has drawn it
    // (or declares it drawn) outside a paint message.
    void validate() { dirty_ = false; }

protected:
    // Makes a control of class T as a part of this object: names it, sets its parent, appends it
    // to the controls (and the control array). For the create script, in declaration order:
    //     create_control(cb_1, "cb_1");
    template <typename T>
    void create_control(Ref<T>& member, std::string_view control_name = {}) {
        Ref<T> made = create_part<T>();
        made->name_ = std::string(control_name);
        adopt(Ref<Control>(made));
        member = made;
    }
    void on_destroy() override;
    // Raises an event of this object by name from inside a message's handling.
    Int32 fire(std::string_view event, std::initializer_list<Any> args = {});

public:
    // For the window manager: a window's parent window, set before the window is made.
    void set_parent(const Ref<GraphicObject>& parent) { parent_ = parent.weak(); }

private:
    void adopt(const Ref<Control>& control);
    virtual void control_added(const Ref<Control>& control) { (void)control; }

    uint32_t handle_;
    std::string name_;
    std::weak_ptr<GraphicObject> parent_;
    std::vector<Ref<Control>> controls_;
    bool redraw_ = true;
    bool dirty_ = false;
    int paints_ = 0;
};

// The control reached from `holder` by a dotted path of control names ("uo_1.em_month"), or null.
Ref<Control> find_control(const GraphicObject& holder, std::string_view path);

// The window handle of the object; of the application, its instance handle; 0 for null.
Int32 Handle(const Ref<Object>& object);
// A script's Handle(this).
Int32 Handle(const GraphicObject* object);

} // namespace rt
