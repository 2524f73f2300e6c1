// DataWindow: the control of the desktop that shows a DataWindow object. It is a DwEngine (rows,
// Describe, Modify, sort, filter, find, Object...) and a Control (position, visibility, focus,
// SetRedraw).
//
// Mouse input on it raises its events with the point in the DataWindow's units, the row under
// the point (0 on the header, the footer or below the last row) and `dwo`, the object under the
// point (null on empty space); see dw_layout.h for which object that is:
//
//   left press          clicked(xpos, ypos, row, dwo)
//   double-click        doubleclicked(xpos, ypos, row, dwo)
//
// Keys reach the user events the class binds to WM_KEYDOWN (the window manager raises them), as
//     rt::event("ue_dwnkey", &dw_cal_t::ue_dwnkey).bound_to(WM_KEYDOWN)
// Any change of what it shows (rows, values, Modify) asks for a paint, which SetRedraw(false)
// holds back until SetRedraw(true).
//
//     struct dw_cal_t : rt::DataWindow {
//         dw_cal_t() { DataObject = "d_calendar"; x = 5; width = 1376; height = 652; }
//         rt::EventResult clicked(Int16 xpos, Int16 ypos, Int32 row,
//                                 const DwObjectRef& dwo) override;
//     };
#pragma once

#include "platform/dw/dw_engine.h"
#include "platform/dw/dw_layout.h"
#include "platform/dw/dw_object_handle.h"
#include "platform/ui/control.h"

#include <memory>
#include <string_view>
#include <vector>

namespace rt {

class DataWindow : public Control, public DwEngine {
    TOOL_CLASS(DataWindow)

    // Object(name, property) is the DataWindow's Object property, not the runtime's root class.
    using Control::clicked;
    using Control::doubleclicked;
    using DwEngine::Object;

    Str title;
    Bool livescroll = false;

    virtual EventResult clicked(Int16 xpos, Int16 ypos, Int32 row, const DwObjectRef& dwo) {
        (void)xpos, (void)ypos, (void)row, (void)dwo;
        return {};
    }
    virtual EventResult doubleclicked(Int16 xpos, Int16 ypos, Int32 row, const DwObjectRef& dwo) {
        (void)xpos, (void)ypos, (void)row, (void)dwo;
        return {};
    }

    bool can_focus() const override { return true; }
    bool wants_enter() const override { return true; }
    bool on_message(const WindowMessage& message, Int32& result) override;

    // The view the control shows: its first row and its height in units.
    DwView view() const { return DwView{1, height.value()}; }
    // The handle of the named object for dwo (one per object, kept while the control lives);
    // null for no such object.
    DwObjectRef dwo_of(const DwObject* object);

protected:
    void changed() override { invalidate(); }

private:
    std::vector<std::shared_ptr<DwObjectHandle>> handles_;
};

} // namespace rt
