// uo_xpbutton: a command button that paints itself with a skin, an optional icon, its caption
// and, when asked, a focus rectangle.
//
// The skin is one cell of a strip of five in the skin library "ButtonSkin.dll" (buttonstyle picks
// the strip), cut into nine pieces over the client area: corners as they are, side edges
// stretched to the height, top and bottom edges and the centre repeated across, the centre also
// stretched down on a button taller than the cell. The cell follows the state: 1 held down, 3
// hovered, 4 the window's default button, 0 otherwise. The skin is loaded once per size into a
// memory device context, so a repaint only copies rectangles. The icon comes from picname: an
// icon file, a bitmap file (its top-left colour transparent) or a stock picture ending in "!".
//
// The button tracks the pointer with the mouse capture (hover), is held down by the left mouse
// button, Space or Enter, and posts its clicked event itself when a press ends over it; the
// underlying push button makes no click of its own. Every mouse move registers the button with
// its tooltip (tag is the text; tooltiptype 1 normal, 2 balloon, anything else none) and relays
// the move. The pointer positions of the mouse events are in the units of width and height.
//
// Everything reaches the system through the declared functions of xpbutton_declarations(). The
// skin functions are in xpbutton_skin.cpp, the painting in xpbutton_paint.cpp, the icon sources
// in xpbutton_icons.cpp, the events here.
#pragma once

#include "controls/uo_tooltip.h"
#include "controls/xpbutton_declarations.h"
#include "platform/ui/command_button.h"
#include "platform/win32/external_call.h"

namespace tool {

using namespace rt;

class uo_xpbutton : public CommandButton {
    TOOL_CLASS(uo_xpbutton)

    uo_xpbutton();

    // --- Public instance variables: the host's configuration ---
    Int16 buttonstyle = 4; // 0 to 3 a skin of their own, any other value the blue one
    Int16 tooltiptype = 1; // 1 normal tooltip, 2 balloon tooltip, any other value none
    Bool havefocusrect = false;
    Str picname;        // icon file, bitmap file or stock picture name; "" for no icon
    Int16 picsize = 16; // icon width and height in pixels

    // --- Constants ---
    static constexpr uint32_t srccopy = 13369376;
    static constexpr uint32_t image_bitmap = 0;
    static constexpr uint32_t image_icon = 1;
    static constexpr uint32_t lr_loadfromfile = 16;
    static constexpr uint32_t lr_defaultsize = 64;
    static constexpr uint32_t lr_loadtransparent = 32;
    static constexpr uint32_t lr_loadmap3dcolors = 4096;
    static constexpr uint32_t transparent = 1;
    static constexpr uint32_t dt_center = 1;
    static constexpr uint32_t dt_vcenter = 4;
    static constexpr uint32_t dt_singleline = 32;
    static constexpr uint32_t dst_icon = 3;
    static constexpr uint32_t dss_disabled = 32;
    static constexpr uint32_t color_btnhighlight = 20;
    static constexpr uint32_t color_btnshadow = 16;
    static constexpr uint32_t wm_getfont = 49;

    // --- User events, bound to the window messages ---
    EventResult ue_paint(Int32 hdc);
    EventResult ue_lbuttondown(UInt32 flags, Int16 xpos, Int16 ypos);
    EventResult ue_mousemove(UInt32 flags, Int16 xpos, Int16 ypos);
    EventResult ue_lbuttonup(UInt32 flags, Int16 xpos, Int16 ypos);
    EventResult ue_size(UInt32 sizetype, Int16 newwidth, Int16 newheight);
    EventResult ue_dbclk(UInt32 flags, Int16 xpos, Int16 ypos);
    EventResult ue_keyup(Int32 key, UInt32 keyflags);
    EventResult ue_keydown(Int32 key, UInt32 keyflags);
    EventResult ue_enable(Bool enable);

    // --- Functions ---
    void of_loadbkbmp();
    void of_drawxpstyle(Int32 hdc);
    void of_drawfocusrect(Int32 hdc);
    void of_paint();
    void of_destroyrc();
    void of_init_draw();
    Int32 of_geticonhandle(Str as_iconname, Int16 ai_size);
    Int32 of_getmaskcolor(Int32 al_bitmaphandle);
    Int32 of_getstockicon(Str as_stockbitmap, Int16& ai_imagetype);

    // --- Inherited events ---
    EventResult constructor() override;
    EventResult destructor() override;
    EventResult getfocus() override;
    EventResult losefocus() override;

    bool own_clicks() const override { return false; }
    bool on_message(const WindowMessage& message, Int32& result) override;

    // For tests and the host: the state the drawing follows.
    bool captured() const { return ib_captured.value(); }
    bool pushed_down() const { return ib_pushdown.value(); }
    Int32 icon_handle() const { return il_pic; }
    Int32 skin_dc() const { return il_bkdc; }
    const tagrect& client_rect() const { return winrect; }
    const Str& skin_name() const { return resbmp; }
    Int16 cell_height() const { return bmpbkheight; }
    Int16 cell_width() const { return offsetwidht; }
    const Ref<uo_tooltip>& tooltip_service() const { return tooltip; }

protected:
    void on_create() override;
    void on_destroy() override;

private:
    // --- Private instance variables, in declaration order ---
    Bool ib_captured = false;
    Bool ib_pushdown = false;
    Int32 il_pic = 0;
    Int32 il_bkdc = 0;
    Int32 il_saveddc = 0;
    tagrect winrect{0, 0, 0, 0};
    Str resbmp;
    Ref<uo_tooltip> tooltip;
    Int16 bmpbkheight = 36;
    Int16 offsetwidht = 90;
    Int16 minlength = 5;
    // The skin bitmap selected into il_bkdc: of_destroyrc deletes it once it is unselected.
    UInt32 il_bkbmp = 0;

    // A declared function of the class, by its declared name.
    template <typename R = Any, typename... A>
    static R api(std::string_view name, A&&... args) {
        return win32::call<R>(xpbutton_declarations(), name, std::forward<A>(args)...);
    }
};

} // namespace tool
