/*
 * Turns clicks on column headers into sorting, with an arrow picture as the visible sign of the
 * direction. clicked filters out everything but header texts, derives the column from the text's
 * name and compares it with is_ordercol: a new column gets a new picture, the same one only a
 * flipped direction.
 */
#include "controls/uo_dwtitlesort.h"

#include "platform/builtins/builtins.h"

namespace tool {

uo_dwtitlesort::uo_dwtitlesort() {
    width = 704;
    height = 416;
    title = "none";
    livescroll = true;
    borderstyle = 5;
}

EventResult uo_dwtitlesort::clicked(Int16 xpos, Int16 ypos, Int32 row, const DwObjectRef& dwo) {
    (void)xpos, (void)ypos;
    Str ls_curobj, ls_curcol, ls_picture, ls_addpict;
    Int16 li_pictpos;

    // A click on empty space has no object to read a name from: it is no header click.
    if (dwo.is_null()) {
        return {};
    }
    ls_curobj = String(dwo->name());
    // Describe answers "!" for an object that has no such property, so this leaves only texts, and
    // of those only the header's.
    if (!(row == 0 && Describe(ls_curobj + ".Text") != "!" &&
          Describe(ls_curobj + ".Band") == "header")) {
        return {};
    }
    ls_curcol = Left(ls_curobj, Len(ls_curobj) - 2);

    if (is_ordercol != ls_curcol) {
        // The old picture's name is built from is_ordercol, so it must go before the new column is
        // stored.
        Modify("DESTROY p_" + is_ordercol);
        is_ordercol = ls_curcol;
        ls_picture = "ico/UP.gif";
        is_sorttype = "A";
        // For lvid_t, with x 9 and width 329, this gives 268.
        li_pictpos =
            Integer(Describe(ls_curobj + ".X")) + Integer(Describe(ls_curobj + ".Width")) - 70;
        // After the tab comes an expression the engine evaluates, so the arrow follows its column
        // when that is moved or resized.
        ls_addpict = Str("create bitmap(band=foreground filename=\"") + ls_picture + "\" " +
                     " x=\"" + String(li_pictpos) + "\tInteger(describe('" + is_ordercol +
                     ".X')) + (Integer(describe('" + is_ordercol + ".Width'))" +
                     " - 70)\" y=\"24\" " + " height=\"33\" width=\"51\" border=\"0\" name=p_" +
                     is_ordercol + " visible=\"1\")";
        Modify(ls_addpict);
        SetSort(is_ordercol + " " + is_sorttype);
        Sort();
    } else {
        if (is_sorttype == "A") {
            ls_picture = "ico/down.gif";
            is_sorttype = "D";
        } else {
            ls_picture = "ico/UP.gif";
            is_sorttype = "A";
        }
        Modify("p_" + is_ordercol + ".filename = \"" + ls_picture + "\"");
        SetSort(is_ordercol + " " + is_sorttype);
        Sort();
    }
    return 1;
}

TOOL_DEFINE_CLASS(uo_dwtitlesort, DataWindow)
TOOL_EXPORT_CLASS(uo_dwtitlesort, uo_dwtitlesort::static_class_info())

} // namespace tool
