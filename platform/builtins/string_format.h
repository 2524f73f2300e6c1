// String(x) and String(x, format): the text of a value.
//
// String(x) writes
// - an integer as its decimal digits, with "-" when negative; a real, double or decimal as the
//   shortest decimal text that reads back as the same value, never in exponent form ("0.1",
//   "12345.67", "100000000"); a value that is not finite gives null;
// - a date as "yyyy-mm-dd" and a time as "hh:mm:ss" (hours 00 to 23), zero-padded;
// - a Bool as "true" or "false", a char as its one-byte text ("" for code 0), a text as itself;
// - an Any as the text of what it holds ("" for an object reference).
// A null value gives null.
//
// String(x, format) writes
// - a number by a picture such as "#0.00", "0", "00", "#,##0.00" or "#.##": "0" is a digit that
//   is always written, "#" one written only when it is significant, "," in the integer part groups
//   the digits by three, "." the decimal point; text before and after the picture is copied. The
//   value is rounded half away from zero at the last decimal of the picture, working on the
//   shortest decimal text of the double (of a real, the float), so 1.005 gives "1.01" and -0.005
//   gives "-0.01" (a result that rounds to zero has no sign). Only the first section of a format
//   with ";" is read. A format without any "0" or "#" writes the number as String(x) does.
// - a date by the codes yyyy (four-digit year), yy (two digits), mm and m (month with and
//   without a leading zero), dd and d (day), read case-insensitively, so "YYYY年M月D日" writes
//   2011年2月6日; a time by hh and h (hours 0-23), mm and m (minutes), ss and s (seconds). Every
//   other byte of the format is copied, both bytes of a Chinese character included.
// - an Any by what it holds; a text is written as it stands, whatever the format.
// A null value or a null format gives null.
#pragma once

#include "platform/value/any.h"
#include "platform/value/boolean.h"
#include "platform/value/char8.h"
#include "platform/value/date_time.h"
#include "platform/value/number.h"
#include "platform/value/str.h"

namespace rt {

namespace detail {
Str integer_text(int64_t value);
Str double_text(double value);
Str float_text(float value);
Str formatted_integer(int64_t value, const Str& format);
Str formatted_double(double value, const Str& format);
Str formatted_float(float value, const Str& format);

// Whether a number is held as a real (a float), whose shortest text is that of a float.
template <typename T>
constexpr bool is_single() {
    using U = std::remove_cvref_t<T>;
    if constexpr (PlatformNumber<U>) {
        return std::is_same_v<typename U::rep, float> && !std::is_same_v<U, Decimal>;
    } else {
        return std::is_same_v<U, float>;
    }
}
} // namespace detail

template <typename T>
requires detail::AnyNumber<T> Str String(const T& x) {
    const detail::Operand op = detail::operand(x);
    if (op.null) {
        return Str::null();
    }
    if (op.kind != NumberKind::Floating) {
        return detail::integer_text(op.i);
    }
    if constexpr (detail::is_single<T>()) {
        return detail::float_text(static_cast<float>(op.d));
    }
    return detail::double_text(op.d);
}

template <typename T>
requires detail::AnyNumber<T> Str String(const T& x, const Str& format) {
    const detail::Operand op = detail::operand(x);
    if (op.null || format.is_null()) {
        return Str::null();
    }
    if (op.kind != NumberKind::Floating) {
        return detail::formatted_integer(op.i, format);
    }
    if constexpr (detail::is_single<T>()) {
        return detail::formatted_float(static_cast<float>(op.d), format);
    }
    return detail::formatted_double(op.d, format);
}

Str String(const Str& s);
Str String(Bool b);
// A C++ bool, exactly: a pointer must not reach String(Bool) through its conversion to bool.
template <typename B>
requires std::same_as<B, bool> Str String(B b) {
    return String(Bool(b));
}
Str String(Char8 c);
Str String(const CivilDate& date);
Str String(const TimeOfDay& time);
Str String(const Any& value);

Str String(const CivilDate& date, const Str& format);
Str String(const TimeOfDay& time, const Str& format);
Str String(const Any& value, const Str& format);

} // namespace rt
