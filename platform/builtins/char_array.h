// Texts and char arrays: the copy of a text into an unbounded char array (one element a byte,
// from index 1) and the text of a char array.
//
// A null text gives an empty array. String of a char array ends at its first element of code 0
// (a text cannot hold byte 0); a null element gives a null text.
#pragma once

#include "platform/value/array.h"
#include "platform/value/char8.h"
#include "platform/value/str.h"

namespace rt {

UnboundedArray<Char8> char_array(const Str& text);
Str String(const UnboundedArray<Char8>& chars);

} // namespace rt
