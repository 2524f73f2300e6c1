/*
 * Gives scripts plain functions over the one desktop, turning its pointers and flags into script
 * values and result codes. Where an argument is tested for null, the answer is null and the
 * desktop is not touched.
 */
#include "platform/ui/system_functions.h"

namespace rt {

Bool KeyDown(const Int32& virtual_key) {
    if (virtual_key.is_null()) {
        return Bool::null();
    }
    return desktop().key_is_down(virtual_key.value());
}

Int32 MessageBox(const Str& title, const Str& text, Int32 icon, Int32 button,
                 Int32 default_button) {
    // Only title and text are tested; a null icon or button is passed on in the record.
    if (title.is_null() || text.is_null()) {
        return Int32::null();
    }
    return desktop().show_message_box({title, text, icon, button, default_button, Int32(0)});
}

Int32 SetPointer(const Int32& shape) {
    if (shape.is_null()) {
        return Int32::null();
    }
    return desktop().set_pointer_shape(shape);
}

Int16 GetEnvironment(Environment& environment) {
    if (desktop().environment_fails()) {
        // Leaves the caller's structure unchanged.
        return -1;
    }
    environment.ScreenWidth = desktop().screen_width();
    environment.ScreenHeight = desktop().screen_height();
    environment.PBMajorRevision = 9;
    environment.PBMinorRevision = 0;
    environment.OSMajorRevision = 5;
    environment.OSMinorRevision = 1;
    return 1;
}

Ref<GraphicObject> GetFocus() {
    GraphicObject* focused = desktop().focus();
    if (focused == nullptr) {
        return {};
    }
    // Built from shared_from_this(), so the script shares ownership with the existing owners.
    return Ref<GraphicObject>(std::static_pointer_cast<GraphicObject>(focused->shared_from_this()));
}

Int32 Send(const Int32& handle, const UInt32& message, const UInt32& wparam, const Int32& lparam) {
    if (handle.is_null() || message.is_null() || wparam.is_null() || lparam.is_null()) {
        return Int32::null();
    }
    // The cast undoes the one in Handle(), so handles above the int32_t range, which scripts see
    // as negative, still match.
    GraphicObject* target = desktop().find(static_cast<uint32_t>(handle.value()));
    if (target == nullptr) {
        return -1;
    }
    return desktop().send(*target, {message.value(), wparam.value(), lparam.value()});
}

} // namespace rt
