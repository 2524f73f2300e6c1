// The text functions: Len, Left, Right, Mid, Pos, Upper, Lower, Trim, LeftTrim, RightTrim.
//
// Texts are GBK bytes, and lengths, positions and counts are bytes from 1, so Mid and Left may cut
// a Chinese character in half, as on the platform. A null argument gives a null result, Len(null)
// included. Out-of-range numbers never fail:
// - Left and Right give "" for a count below 1 and the whole text for one past its length;
// - Mid(s, start[, length]) gives "" for a start below 1 or past the end and for a length below 1,
//   and stops at the end of the text;
// - Pos(s, find[, start]) gives the first position of find at or after start, or 0: also for an
//   empty find and for a start below 1 or past the end.
// Upper and Lower change the ASCII letters only and leave both bytes of every Chinese character as
// they are (a GBK trail byte may look like an ASCII letter). The trims drop blanks (byte 32) only.
#pragma once

#include "platform/value/number.h"
#include "platform/value/str.h"

namespace rt {

Int32 Len(const Str& s);
Str Left(const Str& s, const Int64& count);
Str Right(const Str& s, const Int64& count);
Str Mid(const Str& s, const Int64& start);
Str Mid(const Str& s, const Int64& start, const Int64& length);
Int32 Pos(const Str& s, const Str& find);
Int32 Pos(const Str& s, const Str& find, const Int64& start);
Str Upper(const Str& s);
Str Lower(const Str& s);
Str Trim(const Str& s);
Str LeftTrim(const Str& s);
Str RightTrim(const Str& s);

} // namespace rt
