/*
 * Takes script texts apart as raw bytes. Each public function either returns null for a null
 * argument or passes it on to a function that does, brings counts and 1-based positions into
 * range, and then cuts, searches or rewrites the bytes. The private helpers that cut do no range
 * checks of their own, so the checks must come first. No state is kept between calls, and the
 * arguments are left unchanged.
 */
#include "platform/builtins/text.h"

#include "platform/builtins/gbk_bytes.h"

#include <algorithm>
#include <string_view>

namespace rt {
namespace {

// A copy of bytes written straight into the result (the functions run in hot loops).
Str text_of(std::string_view bytes) {
    Str s;
    s.mutable_bytes().assign(bytes);
    return s;
}

// start0 counts from 0 and must not exceed bytes.size(), or substr throws std::out_of_range. A
// negative count would become a huge size_t and take the whole rest.
Str substring(std::string_view bytes, int64_t start0, int64_t count) {
    return text_of(bytes.substr(static_cast<size_t>(start0), static_cast<size_t>(count)));
}

int64_t length_of(const Str& s) {
    return static_cast<int64_t>(s.bytes().size());
}

template <typename Change>
Str change_letters(const Str& s, Change change) {
    if (s.is_null()) {
        return Str::null();
    }
    std::string bytes = s.bytes();
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (is_gbk_pair(bytes, i)) {
            // Together with the loop's own step this passes both bytes of the pair, so change
            // never sees a trail byte.
            ++i;
        } else {
            bytes[i] = change(bytes[i]);
        }
    }
    return Str::from_bytes(std::move(bytes));
}

Str trimmed(const Str& s, bool leading, bool trailing) {
    if (s.is_null()) {
        return Str::null();
    }
    std::string_view bytes = s.view();
    while (leading && !bytes.empty() && bytes.front() == ' ') {
        bytes.remove_prefix(1);
    }
    while (trailing && !bytes.empty() && bytes.back() == ' ') {
        bytes.remove_suffix(1);
    }
    return text_of(bytes);
}

} // namespace

Int32 Len(const Str& s) {
    if (s.is_null()) {
        return Int32::null();
    }
    return Int32(length_of(s));
}

Str Left(const Str& s, const Int64& count) {
    if (s.is_null() || count.is_null()) {
        return Str::null();
    }
    const int64_t n = std::clamp<int64_t>(count.value(), 0, length_of(s));
    return substring(s.view(), 0, n);
}

Str Right(const Str& s, const Int64& count) {
    if (s.is_null() || count.is_null()) {
        return Str::null();
    }
    const int64_t n = std::clamp<int64_t>(count.value(), 0, length_of(s));
    // n is at most the length, so the offset cannot go negative: 5 bytes and a count of 2 start at
    // offset 3.
    return substring(s.view(), length_of(s) - n, n);
}

Str Mid(const Str& s, const Int64& start) {
    if (start.is_null()) {
        return Str::null();
    }
    // The whole length is always enough; the other overload cuts it to what remains and handles a
    // null s.
    return Mid(s, start, Int64(length_of(s)));
}

Str Mid(const Str& s, const Int64& start, const Int64& length) {
    if (s.is_null() || start.is_null() || length.is_null()) {
        return Str::null();
    }
    const int64_t first = start.value(), size = length_of(s);
    if (first < 1 || first > size || length.value() < 1) {
        return Str();
    }
    // Comparing with the remainder avoids adding first and length, which could overflow. For
    // "abcde", start 4 and length 9 give min(9, 2) = 2 bytes.
    return substring(s.view(), first - 1, std::min(length.value(), size - first + 1));
}

Int32 Pos(const Str& s, const Str& find) {
    return Pos(s, find, Int64(1));
}

Int32 Pos(const Str& s, const Str& find, const Int64& start) {
    if (s.is_null() || find.is_null() || start.is_null()) {
        return Int32::null();
    }
    const int64_t first = start.value();
    if (find.bytes().empty() || first < 1 || first > length_of(s)) {
        return 0;
    }
    // Offsets count from 0 here: looking for "b" in "abcb" from position 3 searches from offset 2,
    // finds 3 and returns 4.
    const size_t at = s.view().find(find.view(), static_cast<size_t>(first - 1));
    return at == std::string_view::npos ? Int32(0) : Int32(static_cast<int64_t>(at) + 1);
}

Str Upper(const Str& s) {
    return change_letters(s, [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
}

Str Lower(const Str& s) {
    return change_letters(s, [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
}

Str Trim(const Str& s) {
    return trimmed(s, true, true);
}
Str LeftTrim(const Str& s) {
    return trimmed(s, true, false);
}
Str RightTrim(const Str& s) {
    return trimmed(s, false, true);
}

} // namespace rt
