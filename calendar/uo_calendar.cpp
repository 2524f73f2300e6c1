// uo_calendar: its controls' properties, its functions and its create and destroy scripts.
#include "calendar/uo_calendar.h"

#include "calendar/d_calendar.h"
#include "calendar/month_model.h"
#include "platform/builtins/builtins.h"

namespace tool {

namespace {

constexpr Int32 kHourGlass = 8;
constexpr Int32 kArrow = 0;

} // namespace

uo_calendar::uo_calendar() {
    width = 1390;
    height = 784;
    backcolor = 134217731;
    tabtextcolor = 33554432;
}

uo_calendar::cb_1_t::cb_1_t() {
    x = 667;
    y = 668;
    width = 261;
    height = 104;
    taborder = 50;
    text = "确定(&O)";
    facename = "Arial";
    textsize = -8;
    weight = 400;
}

// Overlaps the right part of the sixth row of cells. No day is hidden by that: the latest cell a
// day can take is 7 + 31 - 1 = 37, the second of that row.
uo_calendar::st_nowtime_t::st_nowtime_t() {
    x = 718;
    y = 580;
    width = 571;
    height = 48;
    text = "当前时间：00:00:00";
    facename = "宋体";
    textsize = -9;
    weight = 700;
    fontcharset = 134;
    textcolor = 255;
    backcolor = 16777215;
    focusrectangle = false;
}

// Its visible flag also shapes the result: ue_close adds the time to the returned date unless this
// field is hidden.
uo_calendar::em_time_t::em_time_t() {
    x = 210;
    y = 676;
    width = 366;
    height = 88;
    taborder = 50;
    mask = "hh:mm:ss";
    maskdatatype = kTimeMaskDataType;
    spin = true;
    text = "none";
    facename = "Arial";
    textsize = -11;
    weight = 700;
    borderstyle = 5;
}

// Lies on the grid's banner between the year and month labels. The text is only a starting value,
// which init_cal and draw_month replace.
uo_calendar::em_month_t::em_month_t() {
    x = 722;
    y = 20;
    width = 192;
    height = 84;
    taborder = 30;
    mask = "##";
    text = "12";
    spin = true;
    increment = 1.0;
    minmax = "1~12";
    autoskip = true;
    facename = "Arial";
    textsize = -12;
    weight = 700;
    borderstyle = 5;
}

uo_calendar::em_year_t::em_year_t() {
    x = 375;
    y = 20;
    width = 265;
    height = 84;
    taborder = 20;
    mask = "####";
    spin = true;
    increment = 1.0;
    // The same range draw_month accepts; change the two together, or the spin field will offer
    // years that are refused.
    minmax = "1900~2999";
    autoskip = true;
    facename = "Arial";
    textsize = -12;
    weight = 700;
    borderstyle = 5;
}

// Starts at y 820, below the object's own height of 784, so it lies outside the visible area.
uo_calendar::pb_ddlb_t::pb_ddlb_t() {
    x = 1147;
    y = 820;
    width = 91;
    height = 68;
    taborder = 50;
    facename = "MS Sans Serif";
    textsize = -8;
    weight = 400;
}

uo_calendar::dw_cal_t::dw_cal_t() {
    x = 5;
    y = 0;
    width = 1376;
    height = 652;
    taborder = 10;
    // Must come before DataObject is set, because that assignment refers to the definition by its
    // registered name.
    register_d_calendar();
    DataObject = "d_calendar";
    borderstyle = 5;
}

uo_calendar::st_time_t::st_time_t() {
    x = 18;
    y = 688;
    width = 192;
    height = 72;
    text = "时间：";
    facename = "宋体";
    textsize = -10;
    weight = 700;
    fontcharset = 134;
    textcolor = 255;
    backcolor = 67108864;
    focusrectangle = false;
}

// Closes the parent window with the selection as text: "" with no date, "2024-03-05" while the
// time field is hidden, otherwise "2024-03-05 12:30:00" with the field's text added. The date
// comes from id_date_selected, not from the year and month fields.
EventResult uo_calendar::ue_close() {
    Str rs_datetime;
    if (id_date_selected.is_null()) {
        CloseWithReturn(parent_as<Window>(), "");
    } else if (em_time->visible == Bool(false)) {
        CloseWithReturn(parent_as<Window>(), String(id_date_selected, "yyyy-mm-dd"));
    } else {
        rs_datetime = String(id_date_selected, "yyyy-mm-dd") + " " + em_time->text;
        CloseWithReturn(parent_as<Window>(), rs_datetime);
    }
    return {};
}

Int16 uo_calendar::days_in_month(Int16 month, Int16 year) {
    // The qualifier is needed: inside the class the plain name means this method, which would then
    // call itself.
    return tool::days_in_month(month, year);
}

// A month outside 1 to 12, a year outside the year field's 1900 to 2999, or a null part leaves
// the shown month as it is and writes it back into the spin fields. With no day selected yet
// (ii_day 0, after an opening without a date) the month is laid out with no day marked, so that
// browsing alone selects nothing.
void uo_calendar::draw_month(Int16 year, Int16 month) {
    Int16 li_daysinmonth, li_firstdaynum, li_cell;

    SetPointer(kHourGlass);
    // Redrawing stays off while the cells change; both ways out of the function must turn it on
    // again and restore the pointer.
    dw_cal->SetRedraw(false);
    // Written as the negation of the valid range so that nulls are caught too: a comparison with
    // null counts as false, and the negation then takes this branch.
    if (!(month >= 1 && month <= 12 && year >= 1900 && year <= 2999)) {
        em_year->text = String(ii_year);
        em_month->text = String(ii_month);
        SetPointer(kArrow);
        dw_cal->SetRedraw(true);
        return;
    }
    ii_month = month;
    ii_year = year;
    // Must precede the cell calculation. From 31 January 2023 to February the day becomes 28, and
    // with the first on a Wednesday (4) the cell is 4 + 28 - 1 = 31. The shortened day is kept, so
    // going on to March shows 28.
    ii_day = clamp_day(ii_day, ii_month, ii_year);
    li_daysinmonth = days_in_month(ii_month, ii_year);
    li_firstdaynum = first_day_number(ii_year, ii_month);
    li_cell = cell_of_day(li_firstdaynum, ii_day);
    unhighlight_column(is_old_column);
    em_year->text = String(ii_year);
    em_month->text = String(ii_month);
    // The fields and the day numbers have to be in place before highlight_column runs, because it
    // reads both to find the date.
    enter_day_numbers(li_firstdaynum, li_daysinmonth);
    if (ii_day >= 1) {
        highlight_column(cell_name(li_cell));
    }
    SetPointer(kArrow);
    dw_cal->SetRedraw(true);
}

// Fills row 1, which must already exist. With start day 4 and 30 days, cells 1 to 4 are blanked, 4
// to 33 receive the days and 34 to 42 are blanked. Finally the record of the marked cell is
// cleared, so a caller that wants a day marked has to call highlight_column afterwards.
void uo_calendar::enter_day_numbers(Int16 ai_start_day_num, Int16 ai_days_in_month) {
    Int16 li_count, li_daycount;

    // Runs up to and including the first day's cell, which the next loop fills again.
    for (li_count = 1; li_count <= ai_start_day_num; li_count = li_count + 1) {
        dw_cal->SetItem(1, li_count, Str(""));
    }
    for (li_count = 1; li_count <= ai_days_in_month; li_count = li_count + 1) {
        li_daycount = ai_start_day_num + li_count - 1;
        dw_cal->SetItem(1, li_daycount, String(li_count));
    }
    // Here li_daycount is still the cell of the last day, so the blanks begin one further on.
    li_daycount = li_daycount + 1;
    for (li_count = li_daycount; li_count <= kCellCount; li_count = li_count + 1) {
        dw_cal->SetItem(1, li_count, Str(""));
    }
    unhighlight_column(is_old_column);
    is_old_column = "";
}

Int16 uo_calendar::get_month_number(Str as_month) {
    return tool::get_month_number(as_month);
}

// A null date has no month to lay out: the grid shows the current month with no day marked (the
// marker back beside the grid) and nothing selected, so that the picker returns "" until the user
// picks a day.
void uo_calendar::init_cal(CivilDate ad_start_date) {
    Int16 li_daysinmonth, li_firstdaynum, li_cell;
    CivilDate ld_firstday;
    Str ls_cell;

    // Leaves exactly one empty row, the one all the cell functions address as row 1.
    dw_cal->Reset();
    dw_cal->InsertRow(0);
    if (ad_start_date.is_null()) {
        ii_month = Month(Today());
        ii_year = Year(Today());
        ii_day = 0;
        em_year->text = String(ii_year);
        em_month->text = String(ii_month);
        enter_day_numbers(first_day_number(ii_year, ii_month), days_in_month(ii_month, ii_year));
        // The parked x of 1367 lies to the right of the last column, which ends at 1157 + 178 =
        // 1335.
        dw_cal->Object("p_sel", "x") = String(Int32(kMarkerX));
        dw_cal->Object("p_sel", "y") = String(Int32(kMarkerY));
        id_date_selected = CivilDate::null();
        return;
    }
    ii_month = Month(ad_start_date);
    ii_year = Year(ad_start_date);
    ii_day = Day(ad_start_date);
    li_daysinmonth = days_in_month(ii_month, ii_year);
    ld_firstday = Date(ii_year, ii_month, 1);
    li_firstdaynum = DayNumber(ld_firstday);
    li_cell = ii_day + li_firstdaynum - 1;
    em_year->text = String(ii_year);
    em_month->text = String(ii_month);
    enter_day_numbers(li_firstdaynum, li_daysinmonth);
    ls_cell = cell_name(li_cell);
    // Also sets id_date_selected and is_old_column, so nothing more is stored here.
    highlight_column(ls_cell);
}

// Resets the border of the named cell and leaves the marker picture where it is. An empty name,
// meaning no marked cell, succeeds without touching the grid.
Int16 uo_calendar::unhighlight_column(Str as_column) {
    Str ls_return;
    if (as_column != "") {
        ls_return = dw_cal->Modify(as_column + ".border=0");
        // Modify returns an empty string on success and a message otherwise.
        if (ls_return != "") {
            MessageBox("Modify", ls_return);
            return -1;
        }
    }
    return 1;
}

// Makes a cell the selected day: moves the marker to it, then takes the day number from the cell's
// text and stores day, date and cell name together. Year and month come from ii_year and ii_month,
// so these must already match the grid.
Int16 uo_calendar::highlight_column(Str as_column) {
    Int16 li_days;

    li_days = cell_number(as_column);
    if (li_days > kLastFullCell) {
        // A cell past the month's last day steps back to it; the dates are read off the grid.
        while (bool(not_(IsDate(em_year->text + "-" + em_month->text + "-" +
                                dw_cal->GetItemString(1, li_days)))) &&
               li_days > kLastFullCell) {
            li_days = li_days - 1;
        }
    }
    // Only cells 1 to 42 exist as grid objects, so a number outside that range moves no marker.
    if (li_days >= 1 && li_days <= kCellCount) {
        const Str cell = cell_name(li_days);
        place_marker(Long(Any(dw_cal->Object(cell, "x"))), Long(Any(dw_cal->Object(cell, "y"))));
    }
    ii_day = Integer(dw_cal->GetItemString(1, li_days));
    id_date_selected = Date(ii_year, ii_month, ii_day);
    // Stores the name after stepping back, so that it names the cell really marked and not the one
    // asked for.
    is_old_column = cell_name(li_days);
    return 1;
}

void uo_calendar::set_date(CivilDate ad_date) {
    (void)ad_date;
}

void uo_calendar::set_date_format(Str as_date_format) {
    is_dateformat = as_date_format;
    if (!id_date_selected.is_null()) {
        set_date(id_date_selected);
    }
}

EventResult uo_calendar::constructor() {
    return {};
}

void uo_calendar::on_create() {
    create_control(cb_1);
    create_control(st_nowtime);
    create_control(em_time);
    create_control(em_month);
    create_control(em_year);
    create_control(pb_ddlb);
    create_control(dw_cal);
    create_control(st_time);
}

// The platform's destroy script destroys the controls in declaration order, as this class needs.
void uo_calendar::on_destroy() {
    UserObject::on_destroy();
}

// The marker is 192 by 68 and a cell 178 by 60, so the shift of 5 lets it show on every side: 5
// left and above, 9 right and 3 below. Cell 10 at 416, 272 puts it at 411, 267.
void uo_calendar::place_marker(const Int32& cell_x, const Int32& cell_y) {
    dw_cal->Object("p_sel", "x") = String(cell_x - 5);
    dw_cal->Object("p_sel", "y") = String(cell_y - 5);
}

// Pairs script names with the C++ methods. A new method does not appear here by itself;
// place_marker, for one, is not in the list.
TOOL_DEFINE_CLASS(uo_calendar, UserObject, rt::event("ue_close", &uo_calendar::ue_close),
                  rt::function("days_in_month", &uo_calendar::days_in_month),
                  rt::function("draw_month", &uo_calendar::draw_month),
                  rt::function("enter_day_numbers", &uo_calendar::enter_day_numbers),
                  rt::function("get_month_number", &uo_calendar::get_month_number),
                  rt::function("init_cal", &uo_calendar::init_cal),
                  rt::function("unhighlight_column", &uo_calendar::unhighlight_column),
                  rt::function("highlight_column", &uo_calendar::highlight_column),
                  rt::function("set_date", &uo_calendar::set_date),
                  rt::function("set_date_format", &uo_calendar::set_date_format))
TOOL_EXPORT_CLASS(uo_calendar, uo_calendar::static_class_info())

TOOL_DEFINE_NAMED_CLASS(uo_calendar::cb_1_t, "uo_calendar.cb_1", CommandButton)
TOOL_DEFINE_NAMED_CLASS(uo_calendar::st_nowtime_t, "uo_calendar.st_nowtime", StaticText)
TOOL_DEFINE_NAMED_CLASS(uo_calendar::em_time_t, "uo_calendar.em_time", EditMask)
TOOL_DEFINE_NAMED_CLASS(uo_calendar::em_month_t, "uo_calendar.em_month", EditMask)
TOOL_DEFINE_NAMED_CLASS(uo_calendar::em_year_t, "uo_calendar.em_year", EditMask)
TOOL_DEFINE_NAMED_CLASS(uo_calendar::pb_ddlb_t, "uo_calendar.pb_ddlb", PictureButton)
TOOL_DEFINE_NAMED_CLASS(
    uo_calendar::dw_cal_t, "uo_calendar.dw_cal", DataWindow,
    rt::event("ue_dwnkey", &uo_calendar::dw_cal_t::ue_dwnkey).bound_to(WM_KEYDOWN))
TOOL_DEFINE_NAMED_CLASS(uo_calendar::st_time_t, "uo_calendar.st_time", StaticText)

} // namespace tool
