/*
 * Turns texts, chars and Any values into 16-bit or 32-bit numbers, and bytes into codes and back.
 * The Integer and Long overloads share templates that differ only in the result type. Chars and
 * Any values holding texts end up in number_from_text, so one parser, read_whole_number, decides
 * what counts as a number. Each template answers null before it looks at the value.
 */
#include "platform/builtins/convert.h"

#include <optional>
#include <string_view>

namespace rt {
namespace {

// The number a text holds, if it is a whole one within [low, high].
std::optional<int64_t> read_whole_number(std::string_view text, int64_t low, int64_t high) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Blanks alone and a bare sign have nothing left here and count as no number.
    if (text.empty()) {
        return std::nullopt;
    }
    int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        // The extra 1 admits the lowest negative number: for Integer, -32768 has magnitude 32768,
        // one above high. The range test after the loop still refuses +32768.
        if (magnitude > high + 1) { // beyond either end; stops before 64 bits could overflow
            return std::nullopt;
        }
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

template <typename N>
N number_from_text(const Str& text) {
    if (text.is_null()) {
        return N::null();
    }
    using Rep = typename N::rep;
    // The range comes from the result type, so "40000" reads as 40000 for Long and as 0 for
    // Integer.
    return N(static_cast<Rep>(read_whole_number(text.view(), std::numeric_limits<Rep>::min(),
                                                std::numeric_limits<Rep>::max())
                                  .value_or(0)));
}

template <typename N>
N number_from_char(Char8 c) {
    if (c.is_null()) {
        return N::null();
    }
    // Code 0 is answered before a text is built from the byte, since a text cannot hold byte 0.
    if (c.code() == 0) {
        return N(0);
    }
    const char byte = static_cast<char>(c.code());
    return number_from_text<N>(Str::from_bytes(std::string(1, byte)));
}

template <typename N>
N number_from_any(const Any& value) {
    if (value.is_null()) {
        return N::null();
    }
    return std::visit(
        [](const auto& held) -> N {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, Str>) {
                return number_from_text<N>(held);
            } else if constexpr (std::is_same_v<T, Char8>) {
                return number_from_char<N>(held);
            } else if constexpr (detail::PlatformNumber<T>) {
                // A held number skips the parser and its range test, so 40000 wraps to -25536 when
                // stored as an Int16.
                return N(held);
            } else {
                return N(0);
            }
        },
        value.variant());
}

} // namespace

Int16 Integer(const Str& text) {
    return number_from_text<Int16>(text);
}
Int16 Integer(Char8 c) {
    return number_from_char<Int16>(c);
}
Int16 Integer(const Any& value) {
    return number_from_any<Int16>(value);
}
Int32 Long(const Str& text) {
    return number_from_text<Int32>(text);
}
Int32 Long(Char8 c) {
    return number_from_char<Int32>(c);
}
Int32 Long(const Any& value) {
    return number_from_any<Int32>(value);
}

UInt16 Asc(const Str& s) {
    if (s.is_null()) {
        return UInt16::null();
    }
    // The cast keeps bytes from 0x80 up positive where char is signed: 0xB0 gives 176, not -80.
    return s.bytes().empty() ? UInt16(0) : UInt16(static_cast<unsigned char>(s.bytes()[0]));
}

Char8 Char(const Int64& code) {
    if (code.is_null()) {
        return Char8::null();
    }
    return Char8(static_cast<uint8_t>(code.value() & 0xFF));
}

Char8 Char(const Str& s) {
    if (s.is_null()) {
        return Char8::null();
    }
    // For a two-byte GBK character this is the lead byte alone.
    return s.bytes().empty() ? Char8(uint8_t{0}) : Char8(s.bytes()[0]);
}

} // namespace rt
