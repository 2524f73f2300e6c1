/*
 * Turns left presses and double-clicks on the control into script events. The point is converted
 * from pixels to units and hit-tested against the current view; the object found is then wrapped
 * in a handle and passed on with the row. The handles stay in a list owned by the control, so
 * later clicks on the same object reuse the one made first.
 */
#include "platform/dw/datawindow.h"

#include "platform/ui/units.h"

namespace rt {

TOOL_DEFINE_NAMED_CLASS(
    DataWindow, "datawindow", Control,
    rt::event<EventResult(Int16, Int16, Int32, const DwObjectRef&)>("clicked",
                                                                    &DataWindow::clicked),
    rt::event<EventResult(Int16, Int16, Int32, const DwObjectRef&)>("doubleclicked",
                                                                    &DataWindow::doubleclicked))

DwObjectRef DataWindow::dwo_of(const DwObject* object) {
    if (object == nullptr) {
        return DwObjectRef();
    }
    // Handles of destroyed objects read as null; they are dropped here so that the list stays
    // as long as the objects that were clicked.
    std::erase_if(handles_, [](const auto& handle) { return handle->name().is_null(); });
    for (const auto& handle : handles_) {
        if (dw::same_name(handle->name().view(), object->name)) {
            return DwObjectRef(handle);
        }
    }
    handles_.push_back(std::make_shared<DwObjectHandle>(*this, object->name));
    return DwObjectRef(handles_.back());
}

bool DataWindow::on_message(const WindowMessage& message, Int32& result) {
    // Messages other than these two keep the handling of Control.
    if (message.number != WM_LBUTTONDOWN && message.number != WM_LBUTTONDBLCLK) {
        return Control::on_message(message, result);
    }
    const auto xpos = static_cast<int>(x_pixels_to_units(point_x(message.lparam)));
    const auto ypos = static_cast<int>(y_pixels_to_units(point_y(message.lparam)));
    const DwHit hit = hit_test(*this, view(), xpos, ypos);
    const std::string_view event = message.number == WM_LBUTTONDOWN ? "clicked" : "doubleclicked";
    // The arguments must keep the order and types of the two event signatures declared above.
    result = fire(event, {Any(Int16(xpos)), Any(Int16(ypos)), Any(Int32(hit.row)),
                          Any(Ref<rt::Object>(dwo_of(hit.object)))});
    return true;
}

} // namespace rt
