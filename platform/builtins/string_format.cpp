#include "platform/builtins/string_format.h"

#include "platform/builtins/gbk_bytes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

// Sections: the decimal text of a number; number pictures; date and time codes; String(x).

namespace rt {
namespace {

// ---- The decimal text of a number -------------------------------------------------------------

// Enough for the fixed text of any double: 309 integer digits, or "0." and 326 decimals.
constexpr int kDecimalCapacity = 400;

// A number as decimal digits without the point, starting at digits[first]: the first int_count
// of them are the integer part, the rest the decimals. There is always an integer digit.
struct DecimalText {
    char digits[kDecimalCapacity + 1]; // digits[0] is kept free for a carry into a new digit
    int first = 1;
    int count = 0;
    int int_count = 0;
    bool negative = false;

    char* begin() { return digits + first; }
};

// Takes the text that std::to_chars wrote in place ("12.5", "0.005", "100") as digits: the
// decimals move one place left over the point.
void take_written_digits(DecimalText& out, char* end) {
    char* const text = out.digits + 1;
    char* point = text;
    while (point != end && *point != '.') {
        ++point;
    }
    out.first = 1;
    out.int_count = static_cast<int>(point - text);
    out.count = out.int_count;
    for (char* c = point + 1; c < end; ++c) {
        text[out.count++] = *c;
    }
}

template <typename Floating>
bool shortest_decimal(Floating value, DecimalText& out) {
    if (!std::isfinite(value)) {
        return false;
    }
    out.negative = std::signbit(value);
    char* const text = out.digits + 1;
    const auto result =
        std::to_chars(text, text + kDecimalCapacity, std::fabs(value), std::chars_format::fixed);
    take_written_digits(out, result.ptr);
    return true;
}

void integer_decimal(int64_t value, DecimalText& out) {
    out.negative = value < 0;
    const uint64_t magnitude = out.negative ? 0 - static_cast<uint64_t>(value) : value;
    char* const text = out.digits + 1;
    take_written_digits(out, std::to_chars(text, text + 24, magnitude).ptr);
}

// The quick way for the common case, a value with no more decimals than the picture writes
// (an amount in fen for "#0.00"): when the decimal c / 10^decimals reads back as the value, it is
// what rounding the shortest text gives. Both texts read back as the value, so they lie within
// one unit in the last place of it, and below 2^51 / 10^decimals that unit is under half of the
// last decimal written. Gives false, having written nothing, when the value is not such a one.
bool short_decimal(double value, int decimals, DecimalText& out) {
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (decimals > 6 || !(std::fabs(value) * kScale[decimals] < 0x1p51)) {
        return false;
    }
    const double scaled = std::nearbyint(std::fabs(value) * kScale[decimals]);
    if (scaled / kScale[decimals] != std::fabs(value)) {
        return false;
    }
    out.negative = std::signbit(value);
    char* const text = out.digits + 1;
    // Zeros in front, so that there is an integer digit and every decimal place is filled.
    std::fill(text, text + decimals + 1, '0');
    char digits[24];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(scaled));
    const int length = static_cast<int>(written.ptr - digits);
    const int total = std::max(length, decimals + 1);
    std::copy(digits, written.ptr, text + total - length);
    out.first = 1;
    out.count = total;
    out.int_count = total - decimals;
    return true;
}

// Rounds half away from zero to `decimals` decimals, on the decimal text itself, so that the
// digits seen are those of the shortest text (1.005 stays 1.005, not 1.00499999999999989...).
void round_decimals(DecimalText& d, int decimals) {
    const int keep = d.int_count + decimals;
    if (d.count <= keep) {
        return;
    }
    char* digits = d.begin();
    const bool up = digits[keep] >= '5';
    d.count = keep;
    if (!up) {
        return;
    }
    int i = keep - 1;
    while (i >= 0 && digits[i] == '9') {
        digits[i--] = '0';
    }
    if (i >= 0) {
        ++digits[i];
        return;
    }
    d.first = 0; // 9.996 -> 10.00: the carry becomes a new leading digit
    d.digits[0] = '1';
    ++d.count;
    ++d.int_count;
}

// ---- Number pictures ---------------------------------------------------------------------------

struct Picture {
    std::string_view prefix, suffix;
    int int_min = 0;    // integer digits always written ('0' before the point)
    bool group = false; // ',' in the integer part
    int frac_min = 0;   // decimals always written
    int frac_max = 0;   // decimals written when significant
};

bool is_picture_byte(char c) {
    return c == '#' || c == '0' || c == ',' || c == '.';
}

// Finds the picture in a format: the first run of "#0,." that holds a digit placeholder.
bool read_picture(std::string_view format, Picture& p) {
    format = format.substr(0, format.find(';'));
    size_t i = 0;
    while (i < format.size()) {
        if (!is_picture_byte(format[i])) {
            i += is_gbk_pair(format, i) ? 2 : 1;
            continue;
        }
        size_t end = i;
        bool placeholder = false;
        while (end < format.size() && is_picture_byte(format[end])) {
            placeholder = placeholder || format[end] == '#' || format[end] == '0';
            ++end;
        }
        if (!placeholder) {
            i = end;
            continue;
        }
        p.prefix = format.substr(0, i);
        p.suffix = format.substr(end);
        bool after_point = false;
        for (char c : format.substr(i, end - i)) {
            if (c == '.') {
                after_point = true;
            } else if (after_point) {
                p.frac_min += c == '0';
                p.frac_max += c == '0' || c == '#';
            } else {
                p.int_min += c == '0';
                p.group = p.group || c == ',';
            }
        }
        return true;
    }
    return false;
}

Str write_picture(DecimalText& d, const Picture& p) {
    round_decimals(d, p.frac_max);
    const char* digits = d.begin();
    int frac_end = d.count;
    while (frac_end > d.int_count + p.frac_min && digits[frac_end - 1] == '0') {
        --frac_end;
    }
    const int frac_digits = frac_end - d.int_count;
    int int_begin = 0;
    while (int_begin < d.int_count && digits[int_begin] == '0') {
        ++int_begin;
    }
    const int int_digits = d.int_count - int_begin;
    const int int_written = std::max(int_digits, p.int_min);
    const int int_padding = int_written - int_digits;

    bool nonzero = false;
    for (int k = int_begin; k < frac_end && !nonzero; ++k) {
        nonzero = digits[k] != '0';
    }
    const bool sign = d.negative && nonzero;
    const int groups = p.group && int_written > 0 ? (int_written - 1) / 3 : 0;
    const int frac_written = std::max(frac_digits, p.frac_min);
    const size_t size =
        static_cast<size_t>(sign) + p.prefix.size() + static_cast<size_t>(int_written + groups) +
        (frac_written > 0 ? static_cast<size_t>(frac_written) + 1 : 0) + p.suffix.size();
    // Written in place and sized exactly, so that a result that fits in the string's own buffer
    // is neither allocated nor copied.
    Str result;
    std::string& out = result.mutable_bytes();
    out.assign(size, '0');
    char* o = out.data();
    if (sign) {
        *o++ = '-';
    }
    o = std::copy(p.prefix.begin(), p.prefix.end(), o);
    if (!p.group) {
        o = std::copy(digits + int_begin, digits + d.int_count, o + int_padding);
    } else {
        for (int k = 0; k < int_written; ++k) {
            *o++ = k < int_padding ? '0' : digits[int_begin + k - int_padding];
            const int left = int_written - k - 1; // integer digits still to come
            if (left > 0 && left % 3 == 0) {
                *o++ = ',';
            }
        }
    }
    if (frac_written > 0) {
        *o++ = '.';
        o = std::copy(digits + d.int_count, digits + frac_end, o);
        o += frac_written - frac_digits; // the zeros after the significant decimals are there
    }
    std::copy(p.suffix.begin(), p.suffix.end(), o);
    return result;
}

// The default text of a number: all its digits, the point only when there are decimals.
Str write_plain(DecimalText& d) {
    Picture all;
    all.int_min = 1;
    all.frac_max = d.count - d.int_count;
    return write_picture(d, all);
}

// Scripts use a handful of formats over and over, so the last one read is kept; its picture's
// texts point into the kept copy, which changes only when another format is read.
bool cached_picture(std::string_view format, Picture& picture) {
    thread_local struct {
        bool filled = false;
        std::string format;
        Picture picture;
        bool found = false;
    } cache;
    if (!cache.filled || cache.format != format) {
        cache.format.assign(format);
        cache.picture = Picture();
        cache.found = read_picture(cache.format, cache.picture);
        cache.filled = true;
    }
    picture = cache.picture;
    return cache.found;
}

Str write_formatted(DecimalText& d, const Str& format) {
    Picture picture;
    if (!cached_picture(format.view(), picture)) {
        return write_plain(d);
    }
    return write_picture(d, picture);
}

// ---- Date and time codes -----------------------------------------------------------------------

void append_number(std::string& out, int64_t value, int width) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value < 0 ? -value : value);
    if (value < 0) {
        out += '-';
    }
    const int length = static_cast<int>(result.ptr - text);
    out.append(static_cast<size_t>(std::max(0, width - length)), '0');
    out.append(text, result.ptr);
}

char lower_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

size_t run_length(std::string_view format, size_t i) {
    size_t end = i;
    while (end < format.size() && lower_ascii(format[end]) == lower_ascii(format[i])) {
        ++end;
    }
    return end - i;
}

// One scanner for both kinds of value: the codes of a date are y, m, d and those of a time h, m,
// s; a code the value does not have is copied like any other byte.
Str write_date_time(std::string_view format, const CivilDate* date, const TimeOfDay* time) {
    std::string out;
    out.reserve(format.size() + 4);
    size_t i = 0;
    while (i < format.size()) {
        if (is_gbk_pair(format, i)) {
            out.append(format.substr(i, 2));
            i += 2;
            continue;
        }
        const char code = lower_ascii(format[i]);
        const size_t run = run_length(format, i);
        int64_t value = 0;
        bool is_code = true;
        if (date != nullptr && code == 'y' && run >= 2) {
            const bool full = run >= 4;
            append_number(out, full ? date->year() : date->year() % 100, full ? 4 : 2);
            i += full ? 4 : 2;
            continue;
        }
        if (date != nullptr && code == 'm') {
            value = date->month();
        } else if (date != nullptr && code == 'd') {
            value = date->day();
        } else if (time != nullptr && code == 'h') {
            value = time->hour();
        } else if (time != nullptr && code == 'm') {
            value = time->minute();
        } else if (time != nullptr && code == 's') {
            value = time->second();
        } else {
            is_code = false;
        }
        if (is_code) {
            const int width = run >= 2 ? 2 : 1;
            append_number(out, value, width);
            i += static_cast<size_t>(width);
        } else {
            out += format[i++];
        }
    }
    return Str::from_bytes(std::move(out));
}

} // namespace

// ---- String(x) ---------------------------------------------------------------------------------

namespace detail {

Str integer_text(int64_t value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    Str s;
    s.mutable_bytes().assign(text, result.ptr);
    return s;
}

Str double_text(double value) {
    DecimalText d;
    return shortest_decimal(value, d) ? write_plain(d) : Str::null();
}

Str float_text(float value) {
    DecimalText d;
    return shortest_decimal(value, d) ? write_plain(d) : Str::null();
}

Str formatted_integer(int64_t value, const Str& format) {
    DecimalText d;
    integer_decimal(value, d);
    return write_formatted(d, format);
}

Str formatted_double(double value, const Str& format) {
    DecimalText d;
    Picture picture;
    if (cached_picture(format.view(), picture) && short_decimal(value, picture.frac_max, d)) {
        return write_picture(d, picture);
    }
    return shortest_decimal(value, d) ? write_formatted(d, format) : Str::null();
}

Str formatted_float(float value, const Str& format) {
    DecimalText d;
    return shortest_decimal(value, d) ? write_formatted(d, format) : Str::null();
}

} // namespace detail

Str String(const Str& s) {
    return s;
}

Str String(Bool b) {
    if (b.is_null()) {
        return Str::null();
    }
    return b.value() ? Str("true") : Str("false");
}

Str String(Char8 c) {
    return Str() + c;
}

Str String(const CivilDate& date) {
    return String(date, Str("yyyy-mm-dd"));
}

Str String(const TimeOfDay& time) {
    return String(time, Str("hh:mm:ss"));
}

Str String(const CivilDate& date, const Str& format) {
    if (date.is_null() || format.is_null()) {
        return Str::null();
    }
    return write_date_time(format.view(), &date, nullptr);
}

Str String(const TimeOfDay& time, const Str& format) {
    if (time.is_null() || format.is_null()) {
        return Str::null();
    }
    return write_date_time(format.view(), nullptr, &time);
}

namespace {

// What String(x) or String(x, format) of the value an Any holds writes.
template <typename Write>
Str string_of_any(const Any& value, Write write) {
    if (value.is_null()) {
        return Str::null();
    }
    return std::visit(
        [&](const auto& held) -> Str {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, Ref<Object>>) {
                return Str();
            } else {
                return write(held);
            }
        },
        value.variant());
}

} // namespace

Str String(const Any& value) {
    return string_of_any(value, [](const auto& held) { return String(held); });
}

Str String(const Any& value, const Str& format) {
    if (format.is_null()) {
        return Str::null();
    }
    return string_of_any(value, [&](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        if constexpr (detail::AnyNumber<T> || std::is_same_v<T, CivilDate> ||
                      std::is_same_v<T, TimeOfDay>) {
            return String(held, format);
        } else {
            return String(held);
        }
    });
}

} // namespace rt
