// uo_calendar: the calendar date picker's user object. A month grid (dw_cal showing d_calendar)
// under the year and month spin fields, with a time field and its label, a live clock, the OK
// button and a toggle button for the grid.
//
// Once a month is laid out (init_cal, draw_month) the grid has one row holding the cells of month
// ii_month of ii_year, the spin fields show them, the marker p_sel stands 5 units left of and
// above the cell of ii_day, is_old_column names that cell and id_date_selected is that date.
// ue_close, always posted, closes the window holding the object with the calendar result string:
// "" for a null selected date, otherwise "yyyy-mm-dd", followed by a blank and the time field's
// text while the time field is visible.
//
// The month arithmetic is calendar/month_model.h; the control events are in
// uo_calendar_controls.cpp.
#pragma once

#include "platform/dw/datawindow.h"
#include "platform/ui/ui.h"

namespace tool {

using namespace rt;

class uo_calendar : public UserObject {
    TOOL_CLASS(uo_calendar)

    uo_calendar();

    // --- Controls, in declaration order ---
    struct cb_1_t : CommandButton {
        TOOL_CLASS(cb_1_t)
        cb_1_t();
        EventResult clicked() override;
    };
    struct st_nowtime_t : StaticText {
        TOOL_CLASS(st_nowtime_t)
        st_nowtime_t();
        EventResult constructor() override;
        EventResult clicked() override;
    };
    struct em_time_t : EditMask {
        TOOL_CLASS(em_time_t)
        em_time_t();
    };
    struct em_month_t : EditMask {
        TOOL_CLASS(em_month_t)
        em_month_t();
        EventResult other(UInt32 wparam, Int32 lparam) override;
    };
    struct em_year_t : EditMask {
        TOOL_CLASS(em_year_t)
        em_year_t();
        EventResult other(UInt32 wparam, Int32 lparam) override;
    };
    struct pb_ddlb_t : PictureButton {
        TOOL_CLASS(pb_ddlb_t)
        pb_ddlb_t();
        EventResult clicked() override;
    };
    struct dw_cal_t : DataWindow {
        TOOL_CLASS(dw_cal_t)
        dw_cal_t();
        EventResult ue_dwnkey(Int32 key, UInt32 keyflags);
        EventResult clicked(Int16 xpos, Int16 ypos, Int32 row, const DwObjectRef& dwo) override;
        EventResult doubleclicked(Int16 xpos, Int16 ypos, Int32 row,
                                  const DwObjectRef& dwo) override;
    };
    struct st_time_t : StaticText {
        TOOL_CLASS(st_time_t)
        st_time_t();
    };

    Ref<cb_1_t> cb_1;
    Ref<st_nowtime_t> st_nowtime;
    Ref<em_time_t> em_time;
    Ref<em_month_t> em_month;
    Ref<em_year_t> em_year;
    Ref<pb_ddlb_t> pb_ddlb;
    Ref<dw_cal_t> dw_cal;
    Ref<st_time_t> st_time;

    // --- Instance variables ---
    Int16 ii_day = 0;
    Int16 ii_month = 0;
    Int16 ii_year = 0;
    Str is_old_column;
    Str is_dateformat;
    CivilDate id_date_selected;

    // --- Scripts, in the order of the class ---
    EventResult ue_close();
    Int16 days_in_month(Int16 month, Int16 year);
    void draw_month(Int16 year, Int16 month);
    void enter_day_numbers(Int16 ai_start_day_num, Int16 ai_days_in_month);
    Int16 get_month_number(Str as_month);
    void init_cal(CivilDate ad_start_date);
    Int16 unhighlight_column(Str as_column);
    Int16 highlight_column(Str as_column);
    void set_date(CivilDate ad_date);
    void set_date_format(Str as_date_format);
    EventResult constructor() override;

protected:
    void on_create() override;
    void on_destroy() override;

private:
    void follow_spin_field(const Int32& lparam, const Str& field_text, const Int16& shown);
    // Moves the marker to 5 units left of and above the cell at (cell_x, cell_y).
    void place_marker(const Int32& cell_x, const Int32& cell_y);
};

} // namespace tool
