// w_calendar: the modal date picker the host opens. A response window holding the calendar object
// uo_1 and a cancel button.
//
// Opened with a string parameter ("yyyy-mm-dd", or that date, a blank and "hh:mm:ss"), it places
// its top-left corner at the pointer, 20 units lower, flipped left or up by its own size where it
// would pass the screen's right or bottom edge, and never off the screen's top-left; it lays out
// the parameter's date, shows the time field only for the long form, and refreshes the clock
// label every second. It closes with the calendar result string (uo_calendar's ue_close) or, by
// the cancel button or Esc, with no return value.
#pragma once

#include "calendar/uo_calendar.h"

namespace tool {

using namespace rt;

class w_calendar : public Window {
    TOOL_CLASS(w_calendar)

    w_calendar();

    struct cb_1_t : CommandButton {
        TOOL_CLASS(cb_1_t)
        cb_1_t();
        EventResult clicked() override;
    };
    struct uo_1_t : uo_calendar {
        TOOL_CLASS(uo_1_t)
        uo_1_t();
    };

    Ref<cb_1_t> cb_1;
    Ref<uo_1_t> uo_1;

    EventResult open() override;
    EventResult timer() override;
    // The window whose pointer position places this one: a sheet or child of an MDI frame maps
    // to the frame, a child outside any frame to its parent, every other window to itself.
    Ref<Window> wf_getparentwin(Ref<Window> v_win);

protected:
    void on_create() override;
    void on_destroy() override;
};

} // namespace tool
