/*
 * Places the date picker near the pointer, hands its string parameter to the calendar object and
 * keeps the clock label running. open does the placing and unpacking while the window is hidden,
 * using wf_getparentwin to choose the window whose pointer position counts. Afterwards control
 * lies with uo_1, which closes the window with a result, or with cb_1, which closes it without
 * one.
 */
#include "calendar/w_calendar.h"

#include "platform/builtins/builtins.h"

namespace tool {

w_calendar::w_calendar() {
    windowtype = kResponseWindow;
    width = 1394;
    height = 816;
    backcolor = 79741120;
    icon = "DataWindow5!";
}

w_calendar::cb_1_t::cb_1_t() {
    x = 1033;
    y = 664;
    width = 233;
    height = 108;
    taborder = 20;
    text = "取消(&C)";
    facename = "宋体";
    textsize = -9;
    weight = 400;
    fontcharset = 134;
    fontpitch = 2;
    cancel = true;
}

w_calendar::uo_1_t::uo_1_t() {
    taborder = 10;
}

// A flip that would put the corner off the screen (a window larger than the room left on a small
// screen) places it at 0 instead.
EventResult w_calendar::open() {
    Environment le_env;
    Int16 li_x, li_y;
    const Ref<Window> self(std::static_pointer_cast<Window>(shared_from_this()));

    // Hidden until it is placed and filled, so the user doesn't see it jump or change.
    Hide();
    li_x = wf_getparentwin(self)->PointerX();
    li_y = wf_getparentwin(self)->PointerY() + 20;
    GetEnvironment(le_env);
    // With the width of 1394, a pointer at 3000 on a screen 3500 units wide would end at 4394, so
    // the window flips to 3000 - 1394 = 1606. At 1000 on a screen of 2000 the flip gives -394,
    // hence 0.
    if (li_x + width > PixelsToUnits(le_env.ScreenWidth, 1)) {
        li_x = li_x - width;
        if (li_x < 0) {
            li_x = 0;
        }
    }
    if (li_y + height > PixelsToUnits(le_env.ScreenHeight, 2)) {
        li_y = li_y - height;
        if (li_y < 0) {
            li_y = 0;
        }
    }
    Move(li_x, li_y);

    const Str StringParm = message()->StringParm;
    // A bare date has exactly 10 characters. From "2024-05-06 07:08:09" the left 10 give the date
    // and the right 8 the time.
    if (Len(StringParm) > 10) {
        uo_1->init_cal(Date(Left(StringParm, 10)));
        uo_1->set_date_format("yyyy-mm-dd");
        uo_1->em_time->text = String(Time(Right(StringParm, 8)));
    } else {
        uo_1->init_cal(Date(StringParm));
        uo_1->set_date_format("yyyy-mm-dd");
        // Hiding the field also decides the result: ue_close leaves the time out, so the caller
        // gets back the form it passed in.
        uo_1->em_time->visible = false;
        uo_1->st_time->visible = false;
        uo_1->st_nowtime->visible = false;
    }
    Show();
    return {};
}

EventResult w_calendar::timer() {
    uo_1->st_nowtime->text = "当前时间：" + String(Now(), "hh:mm:ss");
    return {};
}

EventResult w_calendar::cb_1_t::clicked() {
    Close(parent_as<Window>());
    return {};
}

Ref<Window> w_calendar::wf_getparentwin(Ref<Window> v_win) {
    Bool lb_frame = false;
    Ref<Window> lw_parent, lw_frame, lw_sheet, lw_childparent;

    lw_parent = v_win;
    if (!IsValid(lw_parent)) {
        return lw_parent;
    }
    lw_frame = lw_parent;
    // The climb starts at the window itself, so a frame passed in finds itself.
    while (IsValid(lw_frame)) {
        if (lw_frame->windowtype == 4 || lw_frame->windowtype == 5) {
            lb_frame = true;
            break;
        }
        lw_frame = lw_frame->ParentWindow();
    }
    if (lb_frame) {
        if (lw_parent->windowtype == 1) {
            lw_parent = lw_frame;
        } else {
            // Below a frame, a window that is not a child is replaced only if it is one of the
            // frame's sheets; otherwise, like a response window, it stays itself.
            lw_sheet = lw_frame->GetFirstSheet();
            while (IsValid(lw_sheet)) {
                if (same_object(lw_sheet, lw_parent)) {
                    lw_parent = lw_frame;
                    break;
                }
                lw_sheet = lw_frame->GetNextSheet(lw_sheet);
            }
        }
    }
    if (!lb_frame && lw_parent->windowtype == 1) {
        lw_childparent = lw_parent->ParentWindow();
        // A child without a valid parent is returned unchanged.
        if (IsValid(lw_childparent)) {
            lw_parent = lw_childparent;
        }
    }
    return lw_parent;
}

void w_calendar::on_create() {
    create_control(cb_1);
    create_control(uo_1);
}

// The platform's destroy script destroys cb_1, then uo_1 (whose own destroy script runs).
void w_calendar::on_destroy() {
    Window::on_destroy();
}

TOOL_DEFINE_CLASS(w_calendar, Window, rt::function("wf_getparentwin", &w_calendar::wf_getparentwin))
TOOL_EXPORT_CLASS(w_calendar, w_calendar::static_class_info())

TOOL_DEFINE_NAMED_CLASS(w_calendar::cb_1_t, "w_calendar.cb_1", CommandButton)
TOOL_DEFINE_NAMED_CLASS(w_calendar::uo_1_t, "w_calendar.uo_1", uo_calendar)

} // namespace tool
