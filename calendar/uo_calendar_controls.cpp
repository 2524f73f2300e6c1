// The events of uo_calendar's controls: the OK button, the clock, the spin fields, the toggle
// button and the grid's keys, clicks and double-clicks. `parent` is the calendar object.
#include "calendar/month_model.h"
#include "calendar/uo_calendar.h"
#include "platform/builtins/builtins.h"

namespace tool {

namespace {

// The long parameter of the cursor-setting message while the pointer moves over a client area.
constexpr Int32 kPointerMove = 33554433;

constexpr Int32 kEnter = 13;
constexpr Int32 kCtrl = 17;
constexpr Int32 kLeftArrow = 37;
constexpr Int32 kUpArrow = 38;
constexpr Int32 kRightArrow = 39;
constexpr Int32 kDownArrow = 40;

// w_calendar::timer writes the same prefix from its own literal, so both must stay equal or the
// label would change at the first tick.
const Str& clock_caption() {
    static const Str caption = "当前时间：";
    return caption;
}

} // namespace

EventResult uo_calendar::cb_1_t::clicked() {
    // Posted, so the window closes only after this click event has returned, not while the
    // button's own handler is still running.
    parent_as<uo_calendar>()->PostEvent("ue_close");
    return {};
}

EventResult uo_calendar::st_nowtime_t::constructor() {
    text = clock_caption() + String(Now(), "hh:mm:ss");
    // Only the first text is set here: the one-second timer started now reaches w_calendar::timer,
    // which rewrites the label at each tick.
    Timer(1);
    return {};
}

EventResult uo_calendar::st_nowtime_t::clicked() {
    parent_as<uo_calendar>()->em_time->text = String(Now(), "hh:mm:ss");
    return {};
}

// Both spin fields: the grid follows a field whose value changed (by its arrows or by typing) at
// the next pointer move over it; both fields are read, the year first.
void uo_calendar::follow_spin_field(const Int32& lparam, const Str& field_text,
                                    const Int16& shown) {
    // The comparison is textual, against the month or year last laid out: "6" over a shown 5
    // redraws, and so would "05". Without it, each pointer move over the field would lay the month
    // out again.
    if (lparam == kPointerMove && field_text != String(shown)) {
        draw_month(Integer(em_year->text), Integer(em_month->text));
    }
}

EventResult uo_calendar::em_month_t::other(UInt32 wparam, Int32 lparam) {
    (void)wparam;
    const Ref<uo_calendar> parent = parent_as<uo_calendar>();
    parent->follow_spin_field(lparam, parent->em_month->text, parent->ii_month);
    return {};
}

EventResult uo_calendar::em_year_t::other(UInt32 wparam, Int32 lparam) {
    (void)wparam;
    const Ref<uo_calendar> parent = parent_as<uo_calendar>();
    parent->follow_spin_field(lparam, parent->em_year->text, parent->ii_year);
    return {};
}

EventResult uo_calendar::pb_ddlb_t::clicked() {
    const Ref<uo_calendar> parent = parent_as<uo_calendar>();
    if (parent->dw_cal->visible) {
        parent->dw_cal->visible = false;
        return {};
    }
    // The grid is emptied before init_cal lays it out again, as the rest of the code relies on a
    // single row.
    parent->dw_cal->Reset();
    // Day 0 means that no day has been chosen yet and would give no valid date, so the first of
    // the month stands in: 2024, 5, 0 opens on 2024-05-01.
    if (parent->ii_day == 0) {
        parent->ii_day = 1;
    }
    parent->init_cal(Date(parent->ii_year, parent->ii_month, parent->ii_day));
    parent->dw_cal->visible = true;
    // The grid needs the focus for its key event to receive the arrows and Enter.
    parent->dw_cal->SetFocus();
    return {};
}

EventResult uo_calendar::dw_cal_t::ue_dwnkey(Int32 key, UInt32 keyflags) {
    (void)key;
    (void)keyflags;
    const Ref<uo_calendar> parent = parent_as<uo_calendar>();
    Int32 ll_cell;

    // The month and year keys; the first that holds lays out the month and ends the event.
    bool month_key = true;
    // The event's own key argument is ignored; the keyboard state is polled, which lets a key be
    // tested together with Ctrl. These branches change only the spin fields, from which draw_month
    // then takes its arguments.
    if (KeyDown(kRightArrow) && KeyDown(kCtrl)) {
        // From December the year moves too: 2023/12 becomes 2024/1. The >= also brings a typed
        // month above 12 back into range.
        if (Long(parent->em_month->text) >= 12) {
            parent->em_year->text = String(Long(parent->em_year->text) + 1);
            parent->em_month->text = "1";
        } else {
            parent->em_month->text = String(Long(parent->em_month->text) + 1);
        }
    } else if (KeyDown(kLeftArrow) && KeyDown(kCtrl)) {
        // The mirror case: 2024/1 becomes 2023/12, and a month text of 0 or less wraps the same
        // way.
        if (Long(parent->em_month->text) <= 1) {
            parent->em_year->text = String(Long(parent->em_year->text) - 1);
            parent->em_month->text = "12";
        } else {
            parent->em_month->text = String(Long(parent->em_month->text) - 1);
        }
    } else if (KeyDown(kUpArrow) && KeyDown(kCtrl)) {
        parent->em_year->text = String(Long(parent->em_year->text) + 1);
    } else if (KeyDown(kDownArrow) && KeyDown(kCtrl)) {
        parent->em_year->text = String(Long(parent->em_year->text) - 1);
    } else {
        month_key = false;
    }
    // Returning here keeps Ctrl with an arrow from also moving the marker by a day or a week
    // below.
    if (month_key) {
        parent->draw_month(Integer(parent->em_year->text), Integer(parent->em_month->text));
        return {};
    }

    // The arrow keys, each on its own and in this order: a move only onto a day of the grid.
    static constexpr struct {
        int key;
        // The step in cells: a week is one line of seven cells, so up and down move by 7.
        int offset;
    } kArrows[] = {{kUpArrow.value(), -7},
                   {kDownArrow.value(), 7},
                   {kLeftArrow.value(), -1},
                   {kRightArrow.value(), 1}};
    for (const auto& arrow : kArrows) {
        if (!KeyDown(arrow.key)) {
            continue;
        }
        // Mid from position 5 skips the letters "cell": on "cell17" the down arrow gives 17 + 7 =
        // 24. The name is read anew for each arrow held down.
        ll_cell = Long(Mid(parent->is_old_column, 5)) + arrow.offset;
        // Only the edge the move heads for needs testing. A month starting in cell 7 ends in cell
        // 37 at the latest, so the limit of 41 cuts off no day of it.
        const Bool in_grid = arrow.offset < 0 ? ll_cell >= 1 : ll_cell <= 41;
        // The range test must come first, so that no cell outside the grid is read. An empty cell
        // lies before the first or after the last day, and a move onto it is ignored instead of
        // changing the month.
        if (in_grid && GetItemString(1, ll_cell) != "") {
            parent->highlight_column(cell_name(ll_cell));
            parent->ii_day = Integer(GetItemString(1, ll_cell));
            parent->id_date_selected = Date(parent->ii_year, parent->ii_month, parent->ii_day);
        }
    }

    // Tested after the arrows, so the posted close returns the date they may just have set.
    if (KeyDown(kEnter)) {
        parent->PostEvent("ue_close");
    }
    return {};
}

EventResult uo_calendar::dw_cal_t::clicked(Int16 xpos, Int16 ypos, Int32 row,
                                           const DwObjectRef& dwo) {
    (void)xpos;
    (void)ypos;
    (void)row;
    Str ls_clickedcolumn, ls_day;

    if (dwo.is_null()) {
        return {};
    }
    const Ref<uo_calendar> parent = parent_as<uo_calendar>();
    // Today may lie in another month than the one shown, so the whole grid is laid out again
    // rather than just moving the marker.
    if (dwo->name() == "compute_today") {
        parent->init_cal(Today());
        return 1;
    }
    if (Pos(dwo->name(), "cell") == 0) {
        return {};
    }
    ls_clickedcolumn = dwo->name();
    // The cells are columns of the single row, so the day is read from row 1 whatever `row` says.
    ls_day = dwo->primary(1);
    if (ls_day == "") {
        return {};
    }
    parent->ii_day = Integer(ls_day);
    // This has to precede the assignment to is_old_column, which would lose the name of the cell
    // to unhighlight.
    parent->unhighlight_column(parent->is_old_column);
    parent->place_marker(Long(dwo->x()), Long(dwo->y()));
    parent->is_old_column = ls_clickedcolumn;
    parent->id_date_selected = Date(parent->ii_year, parent->ii_month, parent->ii_day);
    return {};
}

EventResult uo_calendar::dw_cal_t::doubleclicked(Int16 xpos, Int16 ypos, Int32 row,
                                                 const DwObjectRef& dwo) {
    (void)xpos;
    (void)ypos;
    (void)row;
    Str ls_day;

    if (dwo.is_null()) {
        return {};
    }
    if (Pos(dwo->name(), "cell") == 0) {
        return {};
    }
    ls_day = dwo->primary(1);
    if (ls_day == "") {
        return {};
    }
    const Ref<uo_calendar> parent = parent_as<uo_calendar>();
    parent->ii_day = Integer(ls_day);
    // Day and date are set before the close is posted because ue_close builds its result from
    // id_date_selected. The marker and is_old_column are not touched here.
    parent->id_date_selected = Date(parent->ii_year, parent->ii_month, parent->ii_day);
    parent->set_date(parent->id_date_selected);
    parent->PostEvent("ue_close");
    return {};
}

} // namespace tool
