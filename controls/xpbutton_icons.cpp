// The icon sources of uo_xpbutton: an icon file, a bitmap file turned into an icon with its
// top-left colour transparent, or a stock picture of the runtime's own library.
#include "controls/uo_xpbutton.h"
#include "platform/builtins/builtins.h"
#include "platform/ui/system_functions.h"

namespace tool {

// Turns a picture name into an icon handle for of_paint. of_geticonhandle chooses the source by
// looking in the name for ".ico", then ".bmp", then "!". Bitmaps become icons through a masked
// image list, with the transparent colour read by of_getmaskcolor; of_getstockicon finds a stock
// picture's id and tells whether it is a bitmap or an icon. The caller owns the icon, and
// of_destroyrc destroys it. A name that fits no source gives 0 and a failed GetEnvironment gives
// -1; of_paint draws only handles above 0.
Int32 uo_xpbutton::of_geticonhandle(Str as_iconname, Int16 ai_size) {
    Int32 ll_iconhandle = 0;
    UInt32 ll_bitmaphandle = 0;
    Int32 ll_himl = 0, ll_index = 0, ll_library = 0, ll_identier = 0;
    Int16 li_imagetype = 0;
    Str ls_file;
    Environment env;
    Int16 rtn;

    if (Pos(Lower(as_iconname), ".ico") > 0) {
        ll_iconhandle =
            api<UInt32>("loadimage", 0, as_iconname, image_icon, ai_size, ai_size, lr_loadfromfile);
        return ll_iconhandle;
    }
    if (Pos(Lower(as_iconname), ".bmp") > 0) {
        ll_bitmaphandle = api<UInt32>("loadimage", 0, as_iconname, image_bitmap, ai_size, ai_size,
                                      lr_loadfromfile + lr_defaultsize);
        ll_himl = api<Int32>("imagelist_create", ai_size, ai_size, 33, 4, 4);
        ll_index = api<Int32>("imagelist_addmasked", ll_himl, ll_bitmaphandle,
                              of_getmaskcolor(ll_bitmaphandle));
        // The list makes a new icon that does not depend on it, so both the list and the bitmap
        // can be deleted right after.
        ll_iconhandle = api<Int32>("imagelist_geticon", ll_himl, ll_index, 1);
        api("imagelist_destroy", ll_himl);
        api("deleteobject", ll_bitmaphandle);
        return ll_iconhandle;
    }
    if (Pos(as_iconname, "!") > 0) {
        rtn = GetEnvironment(env);
        if (rtn != 1) {
            MessageBox("TIP", "Get the value is wrrong in the PowerBuilder Environment.", 1, 0);
            return -1;
        }
        // A major revision of 9 gives "PBVM90.DLL".
        ls_file = "PBVM" + String(env.PBMajorRevision) + "0.DLL";
        ll_library = api<Int32>("loadlibrary", ls_file);
        // The call also fills li_imagetype: 0 for a bitmap, 1 for an icon. An id below 1 passes
        // both branches and leaves the handle 0.
        ll_identier = of_getstockicon(as_iconname, li_imagetype);
        if (ll_identier > 0 && li_imagetype == 0) {
            ll_bitmaphandle = api<UInt32>("loadbitmap", ll_library, ll_identier);
            // Stock bitmaps are taken at 16 by 16 whatever ai_size is; drawiconex later stretches
            // the icon to picsize.
            ll_himl = api<Int32>("imagelist_create", 16, 16, 33, 4, 4);
            ll_index = api<Int32>("imagelist_addmasked", ll_himl, ll_bitmaphandle,
                                  of_getmaskcolor(ll_bitmaphandle));
            ll_iconhandle = api<Int32>("imagelist_geticon", ll_himl, ll_index, 1);
            api("imagelist_destroy", ll_himl);
            api("deleteobject", ll_bitmaphandle);
        } else if (ll_identier > 0 && li_imagetype == 1) {
            ll_iconhandle =
                api<UInt32>("loadimage", ll_library, ll_identier, image_icon, 0, 0, lr_defaultsize);
        }
        api("freelibrary", ll_library);
        return ll_iconhandle;
    }
    return 0;
}

Int32 uo_xpbutton::of_getmaskcolor(Int32 al_bitmaphandle) {
    Int32 ll_maskcolor = -1;
    UInt32 ll_hdc = 0, ll_hdctemp = 0, ll_hbmptemp = 0, ll_saveddc1 = 0;
    Str ls_null;

    // A bitmap's pixels can be read only while it is selected into a memory device context, here
    // one compatible with the screen.
    ll_hdc = api<UInt32>("createdc", Str("DISPLAY"), ls_null, ls_null, 0);
    if (ll_hdc != 0) {
        ll_hdctemp = api<UInt32>("createcompatibledc", ll_hdc);
        ll_saveddc1 = api<UInt32>("savedc", ll_hdctemp);
        if (ll_hdctemp != 0) {
            ll_hbmptemp = api<UInt32>("selectobject", ll_hdctemp, al_bitmaphandle);
            ll_maskcolor = api<UInt32>("getpixel", ll_hdctemp, 0, 0);
            // The bitmap must be unselected again, since the caller still has to add it to an
            // image list and delete it.
            api("selectobject", ll_hdctemp, ll_hbmptemp);
            api("restoredc", ll_hdctemp, ll_saveddc1);
            api("deletedc", ll_hdctemp);
        }
        api("deletedc", ll_hdc);
    }
    return ll_maskcolor;
}

Int32 uo_xpbutton::of_getstockicon(Str as_stockbitmap, Int16& ai_imagetype) {
    Int32 ll_identifier;

    if (as_stockbitmap.is_null() || as_stockbitmap == "") {
        return -1;
    }
    // Bitmaps are tried before icons. ai_imagetype becomes 1 even when the icon search fails too,
    // so callers test the id first.
    ll_identifier = api<Int32>("fn_resgetbitmapid", as_stockbitmap);
    if (ll_identifier < 1) {
        ll_identifier = api<Int32>("fn_resgeticonid", as_stockbitmap);
        ai_imagetype = 1;
    } else {
        ai_imagetype = 0;
    }
    return ll_identifier;
}

} // namespace tool
