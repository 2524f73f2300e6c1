// Setting uo_xpbutton up for painting and painting its whole face: the skin, the icon, the
// caption and the focus rectangle.
#include "controls/uo_xpbutton.h"
#include "platform/builtins/builtins.h"
#include "platform/ui/system_functions.h"

namespace tool {

// Prepares the button for its size and style, then draws its face. of_init_draw measures the
// client area, picks the skin, loads skin and icon, and ends with a paint; of_paint redraws from
// those kept values without loading anything. Each layer covers the one before, so the order is
// skin, icon, caption, focus rectangle. Handles already loaded must be released with of_destroyrc
// before of_init_draw runs again.
void uo_xpbutton::of_init_draw() {
    api("getclientrect", Handle(this), winrect);

    // The skins by buttonstyle: 0 to 3 their own row, any other value (null too) the last.
    struct Skin {
        const char* resource;
        int16_t cell_height, cell_width, border;
    };
    static constexpr Skin kSkins[] = {
        {"RESOURCE_XP_Corona", 25, 90, 5},   {"RESOURCE_XP_Platinum", 21, 18, 5},
        {"RESOURCE_XP_homested", 21, 18, 5}, {"RESOURCE_XP_darkred", 21, 18, 5},
        {"RESOURCE_XP_blue", 21, 18, 5},
    };
    const bool own_row = bool(buttonstyle >= 0) && bool(buttonstyle <= 3);
    const Skin& skin = kSkins[own_row ? buttonstyle.value() : 4];
    resbmp = Str::from_bytes(skin.resource);
    bmpbkheight = skin.cell_height;
    offsetwidht = skin.cell_width;
    minlength = skin.border;

    // This reads resbmp, so the skin has to be chosen first.
    of_loadbkbmp();
    if (Len(picname) > 0) {
        il_pic = of_geticonhandle(picname, picsize);
    }
    of_paint();
}

void uo_xpbutton::of_paint() {
    UInt32 hdc = 0;
    Int16 li_x = 0, li_y = 0;
    Int32 ll_hfont = 0, ll_oldfont = 0, ll_oldfcolor = 0;
    tagrect textrect{0, 0, 0, 0}, textrect1{0, 0, 0, 0};
    const Int64 W = winrect.right - winrect.left;
    const Int64 H = winrect.bottom - winrect.top;

    hdc = api<UInt32>("getdc", Handle(this));
    of_drawxpstyle(hdc);

    if (il_pic > 0) {
        // The caption is centred in what the icon leaves: with a picsize of 16 its area starts 21
        // pixels from the left.
        textrect = {winrect.left + picsize + 5, winrect.top, winrect.right, winrect.bottom};
    } else {
        textrect = winrect;
    }
    if (ib_pushdown && enabled) {
        textrect = {textrect.left + 1, textrect.top + 1, textrect.right + 1, textrect.bottom + 1};
    }
    textrect1 = {textrect.left + 1, textrect.top + 1, textrect.right + 1, textrect.bottom + 1};

    if (Len(picname) > 0 && Right(picname, 1) == "!") {
        // Stock pictures sit one pixel lower: a height of 24 and a picsize of 16 give 5 instead of
        // 4.
        li_y = Int16(Float64((H - picsize) / 2 + 1));
    } else {
        li_y = Int16(Float64((H - picsize) / 2));
    }
    // Icons smaller than 20 end at pixel 23, so a size of 16 starts at 7; larger ones start at 4.
    li_x = picsize >= 20 ? Int16(4) : Int16(23 - picsize);
    if (Len(text) == 0 || text.is_null()) {
        // Without a caption the icon is centred instead: a width of 96 and a size of 16 give 40.
        li_x = Int16(Float64((W - picsize) / 2));
    }

    api("setbkmode", hdc, transparent);

    if (il_pic > 0 && ib_pushdown) {
        api("drawiconex", hdc, li_x + 1, li_y + 1, il_pic, picsize, picsize, 0, 0, 3);
    } else if (il_pic > 0 && enabled) {
        api("drawiconex", hdc, li_x, li_y, il_pic, picsize, picsize, 0, 0, 3);
    } else if (!enabled && il_pic > 0) {
        api("drawstate", hdc, 0, 0, il_pic, 0, li_x, li_y, 0, 0, dst_icon + dss_disabled);
    }

    ll_hfont = Send(Handle(this), wm_getfont, 0, 0);
    // The old font is kept and selected again before the device context is released.
    ll_oldfont = api<Int32>("selectobject", hdc, ll_hfont);
    ll_oldfcolor = api<Int32>("settextcolor", hdc, RGB(0, 0, 0));

    if (enabled) {
        api("drawtext", hdc, text, -1, textrect, dt_center + dt_vcenter + dt_singleline);
    } else {
        // A disabled caption looks engraved: the highlight copy goes first, one pixel right and
        // down, and the shadow copy over it.
        api("settextcolor", hdc, api<UInt32>("getsyscolor", color_btnhighlight));
        api("drawtext", hdc, text, Len(text), textrect1, dt_center + dt_vcenter + dt_singleline);
        api("settextcolor", hdc, api<UInt32>("getsyscolor", color_btnshadow));
        api("drawtext", hdc, text, Len(text), textrect, dt_center + dt_vcenter + dt_singleline);
    }

    api("settextcolor", hdc, ll_oldfcolor);
    api("selectobject", hdc, ll_oldfont);

    if (GetFocus().get() == this && havefocusrect) {
        of_drawfocusrect(hdc);
    }
    api("releasedc", Handle(this), hdc);
}

void uo_xpbutton::of_drawfocusrect(Int32 hdc) {
    tagrect focusrect{winrect.left + 4, winrect.top + 4, winrect.right - 4, winrect.bottom - 4};
    // Windows draws this rectangle by XOR, so a second one on the same spot would erase it;
    // of_paint lays the skin down afresh beforehand.
    api("drawfocusrect", hdc, focusrect);
}

} // namespace tool
