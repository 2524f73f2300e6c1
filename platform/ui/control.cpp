/*
 * Supplies the fallback handling that turns focus and double-click messages into script events,
 * and the table that binds event names to Control's virtual members.
 */
#include "platform/ui/control.h"

#include "platform/ui/user_object.h"

namespace rt {

bool Control::on_message(const WindowMessage& message, Int32& result) {
    switch (message.number) {
    case WM_SETFOCUS:
        result = fire("getfocus");
        return true;
    case WM_KILLFOCUS:
        result = fire("losefocus");
        return true;
    // CommandButton returns before reaching this case, so its second press raises no
    // `doubleclicked`.
    case WM_LBUTTONDBLCLK:
        result = fire("doubleclicked");
        return true;
    default:
        return GraphicObject::on_message(message, result);
    }
}

void UserObject::control_added(const Ref<rt::Control>& control) {
    // The array counts from 1 here: with two controls held, the next goes to index 3.
    Control[Int64(static_cast<int64_t>(Control.size()) + 1)] = control;
}

TOOL_DEFINE_NAMED_CLASS(Control, "dragobject", GraphicObject,
                        event("constructor", &Control::constructor),
                        event("destructor", &Control::destructor),
                        event("clicked", &Control::clicked),
                        event("doubleclicked", &Control::doubleclicked),
                        event("getfocus", &Control::getfocus),
                        event("losefocus", &Control::losefocus), event("other", &Control::other))

TOOL_DEFINE_NAMED_CLASS(UserObject, "userobject", Control)

} // namespace rt
