// The one conversion point between UTF-8 (source files, the host's input and output) and GBK (the
// platform's strings).
//
// A character that GBK cannot hold is never replaced or dropped: utf8_to_gbk fails and says which
// character and where. Bytes that are not valid GBK are written to UTF-8 as \xHH escapes.
#pragma once

#include "platform/value/str.h"

#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct ConversionError {
    size_t byte_offset = 0; // where in the input the offending character starts
    std::string message;    // e.g. "the character U+20AC at byte 3 has no GBK form"
};

// UTF-8 to GBK bytes. Returns nullopt (and fills *error) for invalid UTF-8 or a character that
// GBK cannot hold.
std::optional<std::string> utf8_to_gbk(std::string_view utf8, ConversionError* error = nullptr);

// GBK bytes to UTF-8; a byte that does not start a valid GBK character is written as \xHH.
std::string gbk_to_utf8(std::string_view gbk);

// Str conveniences over the two functions; a null Str converts to "".
std::optional<Str> str_from_utf8(std::string_view utf8, ConversionError* error = nullptr);
std::string to_utf8(const Str& text);

} // namespace rt
