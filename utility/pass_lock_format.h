// The constants of the stored password scramble, shared by f_pass_lock and f_pass_exp.
//
// They are part of a stored format, not a secret: every text the host has kept was written with
// them, so changing any of them makes those texts unreadable. With the seed 'd' (code 100) every
// byte from 1 to 255 comes back unchanged: a byte below the seed is at most 99 away from it, and a
// byte above it has a remainder of at most 99 and a quotient of at most 2.
#pragma once

#include "platform/value/value.h"

namespace tool {

// The seed character; its code is the pivot every byte is written against.
inline constexpr char kPassLockSeed = 'd';
// The second character of a group for a byte 1 to 9 below the seed.
inline constexpr char kPassLockBelowMarker = 'k';
// The second character of a group for a byte above the seed whose remainder is 0 to 9.
inline constexpr char kPassLockAboveMarker = 'w';

// The same constants as the two functions use them: the seed's code S and the markers as texts.
struct PassLockFormat {
    rt::UInt16 seed;
    rt::Str below_marker;
    rt::Str above_marker;
};
const PassLockFormat& pass_lock_format();

} // namespace tool
