/*
 * Appends one group per character with no separator. A one-digit number is filled up with a
 * marker, which keeps each group at three characters and lets f_pass_exp step by three.
 */
#include "utility/f_pass_lock.h"

#include "platform/builtins/builtins.h"
#include "platform/object/object_model.h"
#include "utility/pass_lock_format.h"

namespace tool {
using namespace rt;

Str f_pass_lock(const Str& source_string) {
    const auto& [seed, below_marker, above_marker] = pass_lock_format();

    Str ls_locked = "";
    Int16 li_temp;
    for (Int32 li_count = 1; li_count <= Len(source_string); li_count = li_count + 1) {
        const UInt16 c = Asc(Mid(source_string, li_count, 1));
        if (c < seed) {
            // Code 65 gives 35 and "530"; code 95 gives 5 and "5k0".
            li_temp = seed - c;
            if (li_temp > 9) {
                // Units first: the restore reads the two digits the other way round.
                ls_locked += Right(String(li_temp), 1) + Left(String(li_temp), 1) + "0";
            } else {
                ls_locked += String(li_temp) + below_marker + "0";
            }
        } else if (c == seed) {
            // No clash with the branch above: a distance there is at least 1, so its group holds a
            // nonzero digit.
            ls_locked += "000";
        } else {
            li_temp = Mod(c, seed);
            if (li_temp > 9) {
                // The quotient is at least 1 here, which sets the group apart from those ending in
                // "0": code 122 gives "221".
                ls_locked += String(li_temp) + String(Int(c / seed));
            } else {
                ls_locked += String(li_temp) + above_marker + String(Int(c / seed));
            }
        }
    }
    return ls_locked;
}

TOOL_EXPORT_GLOBAL_FUNCTION(f_pass_lock, function("f_pass_lock", &f_pass_lock))

} // namespace tool
