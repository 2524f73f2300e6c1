// How the built-in tests show a text: its UTF-8, or <null>, so a failed comparison reads well.
#pragma once

#include "platform/value/gbk.h"
#include "platform/value/str.h"

#include <string>

namespace rt {

inline std::string shown(const Str& s) {
    return s.is_null() ? "<null>" : to_utf8(s);
}

} // namespace rt
