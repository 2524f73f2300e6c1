// Byte-level helpers shared by the readers of the data-grid engine: names compare without regard
// to ASCII letter case, and scanning steps over GBK double-byte characters whole, so that a
// trail byte such as 0x7E is never read as the escape character.
#pragma once

#include "platform/builtins/gbk_bytes.h"
#include "platform/object/class_info.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace rt::dw {

inline char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Names compare as the runtime's names do, without regard to ASCII letter case.
inline bool same_name(std::string_view a, std::string_view b) {
    return names_equal(a, b);
}

inline std::string lower_name(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        c = ascii_lower(c);
    }
    return out;
}

inline bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
inline bool is_name_start(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
inline bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
inline bool is_name_char(char c) {
    return is_name_start(c) || is_digit(c) || c == '$' || c == '#';
}

// Bytes of the character starting at text[i]: 2 for a GBK pair, else 1.
inline size_t char_width(std::string_view text, size_t i) {
    return is_gbk_pair(text, i) ? 2 : 1;
}

inline std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// An error of a reader: where in its input (from 0) and what went wrong.
struct ParseError {
    size_t offset = 0;
    std::string message;
};

} // namespace rt::dw
