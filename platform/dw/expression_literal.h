// A text written as a string literal of the expression language, so that a condition built from
// data compares the whole text whatever bytes it holds: quotes and tildes are escaped with the
// tilde, a GBK pair is copied whole, and a lead byte standing alone is escaped too (otherwise it
// would pair with the tilde that escapes the next byte and set that byte free).
//
//     quoted_literal("it's")   // 'it~'s'
//     quoted_literal(null)     // null
#pragma once

#include "platform/value/str.h"

namespace rt {

Str quoted_literal(const Str& text);

} // namespace rt
