// The skin of uo_xpbutton: loading the strip into a memory device context, releasing it with the
// icon, and drawing the cell of the current state in nine pieces.
#include "controls/uo_xpbutton.h"

namespace tool {

// Keeps the skin strip in a memory device context and builds the button's face from one of its
// cells. of_loadbkbmp saves the context's state before selecting the bitmap, and of_destroyrc
// restores that state to free the bitmap for deletion. Between the two, of_drawxpstyle copies from
// the context at each paint.
void uo_xpbutton::of_loadbkbmp() {
    UInt32 ll_windc = 0;
    Str ls_loadlib;
    Int32 ll_lib = 0;
    UInt32 ll_bmp = 0;

    ll_windc = api<UInt32>("getdc", Handle(this));
    il_bkdc = api<UInt32>("createcompatibledc", ll_windc);
    il_saveddc = api<UInt32>("savedc", il_bkdc);
    ls_loadlib = "ButtonSkin.dll";
    ll_lib = api<Int32>("loadlibrary", ls_loadlib);
    if (ll_lib >= 1) {
        ll_bmp = api<UInt32>("loadimage", ll_lib, resbmp, image_bitmap, 0, 0,
                             lr_loadtransparent + lr_loadmap3dcolors);
        // The bitmap was loaded as a copy of its own, so it outlives the library.
        api("freelibrary", ll_lib);
    }
    api("selectobject", il_bkdc, ll_bmp);
    il_bkbmp = ll_bmp;
    api("releasedc", Handle(this), ll_windc);
}

void uo_xpbutton::of_destroyrc() {
    // Handles are zeroed once released, so a second call does nothing.
    if (il_pic != 0) {
        api("destroyicon", il_pic);
        il_pic = 0;
    }
    if (il_bkdc != 0) {
        // Putting the first bitmap back leaves the skin unselected, so that it can be deleted.
        api("restoredc", il_bkdc, il_saveddc);
        api("deleteobject", il_bkbmp);
        il_bkbmp = 0;
        api("deletedc", il_bkdc);
        il_bkdc = 0;
    }
}

void uo_xpbutton::of_drawxpstyle(Int32 hdc) {
    Int16 li_width, li_height, li_xoffset, li_draww, li_x;
    const Int16 m = minlength, cw = offsetwidht, ch = bmpbkheight;

    li_width = winrect.right - winrect.left;
    li_height = winrect.bottom - winrect.top;
    const Int16 W = li_width, H = li_height;

    // Held down wins over hovered, and hovered over default. With cells 18 wide the offsets are
    // 18, 54 and 72.
    li_xoffset = default_ ? Int16(4 * cw) : Int16(0);
    if (ib_pushdown) {
        li_xoffset = cw;
    } else if (ib_captured) {
        li_xoffset = Int16(3 * cw);
    }
    const Int16 X = li_xoffset;

    auto inner_width = [&]() -> Int16 { return W - 2 * m < cw - 2 * m ? W - 2 * m : cw - 2 * m; };
    auto bitblt = [&](auto x, auto y, auto w, auto h, auto sx, auto sy) {
        api("bitblt", hdc, x, y, w, h, il_bkdc, sx, sy, srccopy);
    };
    auto stretchblt = [&](auto x, auto y, auto w, auto h, auto sx, auto sy, auto sw, auto sh) {
        api("stretchblt", hdc, x, y, w, h, il_bkdc, sx, sy, sw, sh, srccopy);
    };

    bitblt(0, 0, m, m, X, 0);
    bitblt(0, H - m, m, m, X, ch - m);
    if (H > 2 * m) {
        stretchblt(0, m, m, H - 2 * m, X, m, m, ch - 2 * m);
    }

    li_draww = inner_width();
    // A width of 96, border 5 and cell 18 give tiles 8 wide, starting at 5, 13 and so on to 85.
    // The last ends at 93, past the inner edge at 91, which is why the right edge and corners are
    // drawn after the tiles.
    li_x = m;
    while (li_x < W - m) {
        if (H <= ch) {
            bitblt(li_x, m, li_draww, H - 2 * m, X + m, m);
        } else {
            // A height of 24 on a cell of 21 stretches 11 source rows to 14.
            stretchblt(li_x, m, li_draww, H - 2 * m, X + m, m, li_draww, ch - 2 * m);
        }
        li_x = li_x + li_draww;
    }

    li_draww = inner_width();
    li_x = m;
    while (li_x < W - m) {
        bitblt(li_x, 0, li_draww, m, X + m, 0);
        bitblt(li_x, H - m, li_draww, m, X + m, ch - m);
        li_x = li_x + li_draww;
    }

    if (H > 2 * m) {
        stretchblt(W - m, m, m, H - 2 * m, X + cw - m, m, m, ch - 2 * m);
    }
    bitblt(W - m, 0, m, m, X + cw - m, 0);
    bitblt(W - m, H - m, m, m, X + cw - m, ch - m);
}

} // namespace tool
