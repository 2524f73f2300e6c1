/*
 * Mouse and key events set two flags, ib_captured for hover and ib_pushdown for held down, which
 * of_paint and the skin drawing read to choose the look. The constructor event makes the window
 * owner-drawn and then loads skin and icon through of_init_draw; ue_size releases and reloads
 * them, and the destructor event releases them. A press sets ib_pushdown, and ue_lbuttonup turns a
 * press that is still held into a posted clicked event, for the keyboard too, since ue_keyup
 * triggers it. The script table at the end ties the events to their window messages.
 */
#include "controls/uo_xpbutton.h"

#include "platform/ui/system_functions.h"
#include "platform/win32/fonts.h"

namespace tool {

uo_xpbutton::uo_xpbutton() {
    width = 288;
    height = 96;
    text = "none";
    facename = "宋体"_gbk;
    textsize = -9;
    weight = 400;
    fontcharset = 134;
    fontpitch = 2;
}

void uo_xpbutton::on_create() {
    CommandButton::on_create();
    tooltip = create<uo_tooltip>();
}

void uo_xpbutton::on_destroy() {
    // The tooltip goes before the base class's part, the reverse of the order in on_create.
    destroy(tooltip);
    CommandButton::on_destroy();
}

// The push button's own handling of the mouse and Space is left out: clicked comes only from
// ue_lbuttonup. A window asked for its font answers with the control's.
bool uo_xpbutton::on_message(const WindowMessage& message, Int32& result) {
    // of_paint sends this message to its own window to learn which font to draw the caption with.
    if (message.number == WM_GETFONT) {
        result = Int32(static_cast<int32_t>(win32::window_font(handle())));
        return true;
    }
    // Calling Control directly passes over CommandButton, which keeps the push button's handling
    // out.
    return Control::on_message(message, result);
}

EventResult uo_xpbutton::constructor() {
    const Int32 bs_ownerdraw = 11;
    const Int32 gwl_style = -16;
    UInt32 nstyle;

    nstyle = api<UInt32>("getwindowulong", Handle(this), gwl_style);
    // The low four bits of a button's style hold its type, so they are cleared before the new type
    // goes in and the other bits stay: 0x50010001 becomes 0x5001000B.
    nstyle = UInt32((nstyle.value() & ~0xFu) | static_cast<uint32_t>(bs_ownerdraw.value()));
    api("setwindowulong", Handle(this), gwl_style, nstyle);
    of_init_draw();
    if (default_) {
        SetFocus();
    }
    return {};
}

EventResult uo_xpbutton::destructor() {
    of_destroyrc();
    return {};
}

EventResult uo_xpbutton::getfocus() {
    // Posted, the paint runs after this event, when of_paint can ask GetFocus whether the focus
    // rectangle is due.
    Post("of_paint");
    return {};
}

EventResult uo_xpbutton::losefocus() {
    Post("of_paint");
    return {};
}

EventResult uo_xpbutton::ue_paint(Int32 hdc) {
    (void)hdc;
    // of_paint draws through getdc, which does not clear the update region; without this call
    // Windows would keep sending WM_PAINT.
    api("validaterect", Handle(this), winrect);
    of_paint();
    return 1;
}

EventResult uo_xpbutton::ue_lbuttondown(UInt32 flags, Int16 xpos, Int16 ypos) {
    (void)flags, (void)xpos, (void)ypos;
    ib_pushdown = true;
    SetFocus();
    of_paint();
    return 1;
}

EventResult uo_xpbutton::ue_mousemove(UInt32 flags, Int16 xpos, Int16 ypos) {
    (void)flags;
    // The capture also brings in moves outside the button, which is how leaving is noticed: with a
    // width of 288, xpos 287 is inside and 288 outside. Leaving drops the press as well, so a
    // release out there makes no click.
    if (xpos < 0 || ypos < 0 || xpos >= width || ypos > height) {
        if (ib_captured) {
            ib_captured = false;
            ib_pushdown = false;
            api("releasecapture");
            of_paint();
        }
    } else {
        // Windows is asked, not ib_captured, because ue_lbuttonup gives the capture up while the
        // pointer may still be over the button; the next move then takes it again and the hover
        // look returns. While the capture is held, moves inside cause no repaint.
        if (api<UInt32>("getcapture") != UInt32(Handle(this))) {
            api("setcapture", Handle(this));
            ib_captured = true;
            // With the left button still down, a press that was dragged out and back in is taken
            // up again.
            if (KeyDown(1)) {
                ib_pushdown = true;
            }
            of_paint();
        }
    }

    if (tooltiptype == 1 || tooltiptype == 2) {
        // The tooltip takes a Ref, so one is made that shares the existing ownership of this
        // control.
        const Ref<Control> self(std::static_pointer_cast<Control>(shared_from_this()));
        tooltip->tipstyle =
            tooltiptype == 1 ? uo_tooltip::style_normal : uo_tooltip::style_balloontip;
        tooltip->controlregister(self, tag, 0);
        tooltip->showtip(self);
    }
    return {};
}

EventResult uo_xpbutton::ue_lbuttonup(UInt32 flags, Int16 xpos, Int16 ypos) {
    (void)flags, (void)xpos, (void)ypos;
    // The flag is false when the pointer left the button during the press. Posting lets the button
    // repaint in its released state before clicked runs.
    if (ib_pushdown) {
        PostEvent("clicked");
    }
    ib_pushdown = false;
    ib_captured = false;
    api("releasecapture");
    of_paint();
    return {};
}

EventResult uo_xpbutton::ue_size(UInt32 sizetype, Int16 newwidth, Int16 newheight) {
    (void)sizetype, (void)newwidth, (void)newheight;
    // Release comes first: of_init_draw overwrites the handles of the icon and the skin, and the
    // old ones would be lost undeleted.
    of_destroyrc();
    of_init_draw();
    return {};
}

EventResult uo_xpbutton::ue_dbclk(UInt32 flags, Int16 xpos, Int16 ypos) {
    (void)flags, (void)xpos, (void)ypos;
    return 1;
}

EventResult uo_xpbutton::ue_keyup(Int32 key, UInt32 keyflags) {
    (void)key, (void)keyflags;
    // The event's arguments are not used: zeros stand in for the message it has none of.
    TriggerEvent("ue_lbuttonup", UInt32(0), Int16(0), Int16(0));
    ib_pushdown = false;
    SetRedraw(false);
    Post("SetRedraw", Bool(true));
    return {};
}

EventResult uo_xpbutton::ue_keydown(Int32 key, UInt32 keyflags) {
    (void)keyflags;
    if (KeyDown(32) || KeyDown(13)) {
        if (!ib_pushdown) {
            ib_pushdown = true;
            // Auto-repeat of the one held key needs no new paint: Space repeating arrives as key
            // 32 and is passed over, while Enter arriving as key 13 with Space down repaints.
            of_paint();
        } else if ((KeyDown(32) && key != 32) || (KeyDown(13) && key != 13)) {
            of_paint();
        }
        return 1;
    }
    return {};
}

EventResult uo_xpbutton::ue_enable(Bool enable) {
    (void)enable;
    Post("of_paint");
    return {};
}

namespace {

// of_getstockicon writes the image type into its caller's variable; called by name it takes the
// type by value, as the declared functions take their `ref` arguments.
ScriptEntry stockicon_entry() {
    return rt::detail::make_entry<Int32(Str, Int16)>(
        "of_getstockicon", ScriptKind::Function, [](Object* self) {
            auto* button = dynamic_cast<uo_xpbutton*>(self);
            if (button == nullptr) {
                rt::detail::raise_wrong_object();
            }
            return [button](Str name, Int16 imagetype) {
                return button->of_getstockicon(name, imagetype);
            };
        });
}

std::vector<ScriptEntry> xpbutton_scripts() {
    std::vector<ScriptEntry> scripts;
    scripts.push_back(rt::event("ue_paint", &uo_xpbutton::ue_paint).bound_to(WM_PAINT));
    scripts.push_back(
        rt::event("ue_lbuttondown", &uo_xpbutton::ue_lbuttondown).bound_to(WM_LBUTTONDOWN));
    scripts.push_back(rt::event("ue_mousemove", &uo_xpbutton::ue_mousemove).bound_to(WM_MOUSEMOVE));
    scripts.push_back(rt::event("ue_lbuttonup", &uo_xpbutton::ue_lbuttonup).bound_to(WM_LBUTTONUP));
    scripts.push_back(rt::event("ue_size", &uo_xpbutton::ue_size).bound_to(WM_SIZE));
    scripts.push_back(rt::event("ue_dbclk", &uo_xpbutton::ue_dbclk).bound_to(WM_LBUTTONDBLCLK));
    scripts.push_back(rt::event("ue_keyup", &uo_xpbutton::ue_keyup).bound_to(WM_KEYUP));
    scripts.push_back(rt::event("ue_keydown", &uo_xpbutton::ue_keydown).bound_to(WM_KEYDOWN));
    scripts.push_back(rt::event("ue_enable", &uo_xpbutton::ue_enable).bound_to(WM_ENABLE));
    for (ScriptEntry& declared : win32::declared_functions(xpbutton_declarations())) {
        scripts.push_back(std::move(declared));
    }
    scripts.push_back(rt::function("of_loadbkbmp", &uo_xpbutton::of_loadbkbmp));
    scripts.push_back(rt::function("of_drawxpstyle", &uo_xpbutton::of_drawxpstyle));
    scripts.push_back(rt::function("of_drawfocusrect", &uo_xpbutton::of_drawfocusrect));
    scripts.push_back(rt::function("of_paint", &uo_xpbutton::of_paint));
    scripts.push_back(rt::function("of_destroyrc", &uo_xpbutton::of_destroyrc));
    scripts.push_back(rt::function("of_init_draw", &uo_xpbutton::of_init_draw));
    scripts.push_back(rt::function("of_geticonhandle", &uo_xpbutton::of_geticonhandle));
    scripts.push_back(rt::function("of_getmaskcolor", &uo_xpbutton::of_getmaskcolor));
    // It has an entry of its own because of its reference argument.
    scripts.push_back(stockicon_entry());
    return scripts;
}

} // namespace

TOOL_DEFINE_CLASS(uo_xpbutton, CommandButton, xpbutton_scripts())
TOOL_EXPORT_CLASS(uo_xpbutton, uo_xpbutton::static_class_info())

} // namespace tool
