// Integer, Long, Asc and Char: numbers from texts, and bytes to codes and back.
//
// Integer(x) and Long(x) read a text as an optional sign ("+" or "-") and decimal digits, with
// blanks (byte 32) allowed around them; "", a text of blanks and any other text (a letter, a
// decimal point, a blank between the sign and the digits) give 0, and so does a number outside
// the result's range (-32768 to 32767 for Integer, -2147483648 to 2147483647 for Long). A Char8
// is read as the one-byte text it is ('7' gives 7). An Any holding a text or a char is read the
// same way; one holding a number gives that number stored into the type (wrapping, truncating);
// one holding anything else gives 0. A null argument, or a null Any, gives null.
//
// Asc(s) is the unsigned code (0 to 255) of the first byte of s, 0 for "". Char(n) is the byte
// whose code is the low byte of n, so 256 gives code 0 and -1 gives 255; Char(s) is the first
// byte of s. A Char8 of code 0 stands for no character: appended to a text or turned into one it
// adds nothing, since a platform text cannot hold byte 0.
#pragma once

#include "platform/value/any.h"
#include "platform/value/char8.h"
#include "platform/value/number.h"
#include "platform/value/str.h"

namespace rt {

Int16 Integer(const Str& text);
Int16 Integer(Char8 c);
Int16 Integer(const Any& value);
Int32 Long(const Str& text);
Int32 Long(Char8 c);
Int32 Long(const Any& value);

UInt16 Asc(const Str& s);
Char8 Char(const Int64& code);
Char8 Char(const Str& s);

} // namespace rt
