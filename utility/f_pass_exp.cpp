/*
 * Takes the text three characters at a time and turns each group into one byte: the third
 * character tells which side of the seed the byte lies on, and the second is either a marker or a
 * digit. Groups do not depend on each other; the loop carries over only the text restored so far.
 */
#include "utility/f_pass_exp.h"

#include "platform/builtins/builtins.h"
#include "platform/object/object_model.h"
#include "utility/pass_lock_format.h"

namespace tool {
using namespace rt;

Str f_pass_exp(const Str& s_locked) {
    const Char8 s_lockseed = kPassLockSeed;
    const auto& [seed, below_marker, above_marker] = pass_lock_format();

    Str ls_free = "";
    Str ls_temp;
    Int16 li_last;
    for (Int32 li_loop = 1; li_loop <= Len(s_locked); li_loop = li_loop + 3) {
        const Str x1 = Mid(s_locked, li_loop, 1);
        const Str x2 = Mid(s_locked, li_loop + 1, 1);
        const Str x3 = Mid(s_locked, li_loop + 2, 1);
        li_last = Integer(x3);
        if (li_last == 0) {
            // Tested before the marker because a marker also reads as 0; "5k0" still passes on,
            // since its first digit is 5.
            if (Integer(x2) == 0 && Integer(x1) == 0) {
                ls_free += String(s_lockseed);
            } else if (x2 == below_marker) {
                ls_free += String(Char(Abs(Integer(x1) - seed)));
            } else {
                // "530" gives 35, and the distance from 100 is 65.
                ls_temp = x2 + x1; // written units first
                ls_free += String(Char(Abs(Integer(ls_temp) - seed)));
            }
        } else {
            if (x2 == above_marker) {
                ls_free += String(Char(li_last * seed + Integer(x1)));
            } else {
                // "221" gives 22 + 1 * 100 = 122.
                ls_temp = Mid(s_locked, li_loop, 2);
                ls_free += String(Char(Integer(ls_temp) + li_last * seed));
            }
        }
    }
    return ls_free;
}

TOOL_EXPORT_GLOBAL_FUNCTION(f_pass_exp, function("f_pass_exp", &f_pass_exp))

} // namespace tool
