// f_pass_exp: restores a password from the text f_pass_lock wrote (utility/f_pass_lock.h).
//
// The text is read in groups of three from the first character; the third character of a group is
// "0" for a byte at or below the seed and the quotient digit for one above it. Every byte 1 to 255
// comes back unchanged from f_pass_lock. A text f_pass_lock did not make is restored group by group
// all the same, one byte per started group: a missing character of a short last group, or a
// letter other than the markers where a digit is expected, reads as 0; a value outside 1 to 255
// becomes the byte of its low eight bits, and 0 adds nothing (Char). "" and null give "".
#pragma once

#include "platform/object/class_info.h"
#include "platform/value/value.h"

namespace tool {

// The class of the function as the runtime registers it.
const rt::ClassInfo& f_pass_exp_class_info();

rt::Str f_pass_exp(const rt::Str& s_locked);

} // namespace tool
