// f_pass_lock: scrambles a password into the text of digits and two marker letters that the host
// stores; f_pass_exp (utility/f_pass_exp.h) reads it back.
//
// Each byte c of the password (unsigned, so each byte of a Chinese character on its own) becomes
// a group of three characters, written against the seed S (utility/pass_lock_format.h):
//   c < S, d = S - c:  d <= 9: d, below marker, "0"     d >= 10: units digit, tens digit, "0"
//   c = S:             "000"
//   c > S, r = c mod S, q = c div S:
//                      r <= 9: r, above marker, q       r >= 10: r (two digits), q
// "" and a null password give "". The scramble is obfuscation, not protection: anyone with this
// table reads the password back.
#pragma once

#include "platform/object/class_info.h"
#include "platform/value/value.h"

namespace tool {

// The class of the function as the runtime registers it.
const rt::ClassInfo& f_pass_lock_class_info();

rt::Str f_pass_lock(const rt::Str& source_string);

} // namespace tool
