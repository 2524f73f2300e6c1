// Numbers of the platform: Int16 (integer), Int32 (long), UInt16 (unsigned integer), UInt32
// (unsigned long), Int64 (the wide type arithmetic runs in, and the platform's longlong), Float32
// (real), Float64 (double) and Decimal. Each may be null and keeps its type when null.
//
// Rules, as the scripts expect them:
// - Arithmetic runs in a wide type: integers in Int64, anything with a floating operand in Float64,
//   so a sum such as li_x + width is compared exactly. Two unsigned longs (or an unsigned long and
//   a C++ integer literal) stay unsigned and wrap modulo 2^32.
// - `/` always gives a Float64 ("integer division gives a double"); dividing by zero raises
// error 1.
// - Storing into a narrower type converts implicitly: integers wrap to the target's width (so a
//   value held in a 16-bit integer wraps), floating values truncate toward zero first. A floating
//   value that is not finite, or beyond the range of 64 bits, raises error 25 (real overflow) and
//   stores null when the script goes on; storing a Float64 beyond a real's range does the same.
// - Any operation or comparison with a null operand gives null; comparisons give a Bool. A NaN
//   is unordered: every comparison with it is false but !=, which is true.
#pragma once

#include "platform/value/boolean.h"
#include "platform/value/runtime_error.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace rt {

enum class NumberKind { Signed, Unsigned32, Floating };

// Shared state of every numeric value: the representation and a null flag.
template <typename Rep, NumberKind Kind>
class Number {
public:
    using rep = Rep;
    static constexpr NumberKind kind = Kind;

    constexpr Number() = default;
    constexpr Number(Rep value) : value_(value) {} // NOLINT: a C++ number is a platform value

    // From a C++ number of another type: integers wrap, floating values truncate.
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, Rep> &&
             !std::same_as<T, bool>) constexpr Number(T value) { // NOLINT
        *this = convert_from(value);
    }

    // From another platform number: null stays null.
    template <typename R, NumberKind K>
    requires(!std::same_as<R, Rep> ||
             K != Kind) constexpr Number(const Number<R, K>& other) { // NOLINT
        if (other.is_null()) {
            null_ = true;
        } else {
            *this = convert_from(other.value());
        }
    }

    static constexpr Number null() {
        Number n;
        n.null_ = true;
        return n;
    }

    constexpr bool is_null() const { return null_; }
    // The stored value; 0 when null.
    constexpr Rep value() const { return null_ ? Rep{} : value_; }

private:
    template <typename T>
    static constexpr Number convert_from(T value) {
        if constexpr (std::is_floating_point_v<T>) {
            if constexpr (std::is_floating_point_v<Rep>) {
                if constexpr (sizeof(Rep) < sizeof(T)) {
                    if (std::isfinite(value) &&
                        std::fabs(value) > static_cast<T>(std::numeric_limits<Rep>::max())) {
                        raise(RuntimeErrorCode::RealOverflow);
                        return null();
                    }
                }
                return Number(static_cast<Rep>(value));
            } else {
                const T truncated = std::trunc(value);
                if (!std::isfinite(truncated) || std::fabs(truncated) >= 9.2e18) {
                    raise(RuntimeErrorCode::RealOverflow);
                    return null();
                }
                return Number(static_cast<Rep>(static_cast<int64_t>(truncated)));
            }
        } else {
            // Integer to integer: two's-complement wrap to the target width.
            return Number(static_cast<Rep>(value));
        }
    }

    Rep value_{};
    bool null_ = false;
};

using Int16 = Number<int16_t, NumberKind::Signed>;
using Int32 = Number<int32_t, NumberKind::Signed>;
using UInt16 = Number<uint16_t, NumberKind::Signed>;
using UInt32 = Number<uint32_t, NumberKind::Unsigned32>;
using Int64 = Number<int64_t, NumberKind::Signed>;
using Float32 = Number<float, NumberKind::Floating>;
using Float64 = Number<double, NumberKind::Floating>;
// The platform's decimal; held as a double, which serves every amount this library handles.
struct Decimal : Number<double, NumberKind::Floating> {
    using Number::Number;
    constexpr Decimal(const Number& n) : Number(n) {} // NOLINT
};

namespace detail {

template <typename T>
struct is_number : std::false_type {};
template <typename R, NumberKind K>
struct is_number<Number<R, K>> : std::true_type {};
template <>
struct is_number<Decimal> : std::true_type {};

template <typename T>
concept PlatformNumber = is_number<std::remove_cvref_t<T>>::value;
template <typename T>
concept CxxNumber =
    std::is_arithmetic_v<std::remove_cvref_t<T>> && !std::same_as<std::remove_cvref_t<T>, bool>;
template <typename T>
concept AnyNumber = PlatformNumber<T> || CxxNumber<T>;

// A uniform view of an operand: its kind, null flag and value.
struct Operand {
    NumberKind kind;
    bool cxx; // a plain C++ number (a literal in the script)
    bool null;
    int64_t i;
    double d;
};

template <typename T>
constexpr Operand operand(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (PlatformNumber<U>) {
        constexpr NumberKind kind = U::kind;
        if constexpr (kind == NumberKind::Floating) {
            return {kind, false, v.is_null(), 0, static_cast<double>(v.value())};
        } else {
            return {kind, false, v.is_null(), static_cast<int64_t>(v.value()),
                    static_cast<double>(v.value())};
        }
    } else if constexpr (std::is_floating_point_v<U>) {
        return {NumberKind::Floating, true, false, 0, static_cast<double>(v)};
    } else {
        return {NumberKind::Signed, true, false, static_cast<int64_t>(v), static_cast<double>(v)};
    }
}

template <typename T>
constexpr NumberKind kind_of() {
    using U = std::remove_cvref_t<T>;
    if constexpr (PlatformNumber<U>) {
        return U::kind;
    } else if constexpr (std::is_floating_point_v<U>) {
        return NumberKind::Floating;
    } else {
        return NumberKind::Signed;
    }
}

template <typename A, typename B>
constexpr bool unsigned_pair() {
    constexpr NumberKind ka = kind_of<A>(), kb = kind_of<B>();
    return (ka == NumberKind::Unsigned32 && (kb == NumberKind::Unsigned32 || CxxNumber<B>)) ||
           (kb == NumberKind::Unsigned32 && CxxNumber<A> && kind_of<A>() == NumberKind::Signed);
}

// The type arithmetic on A and B runs in.
template <typename A, typename B>
using arithmetic_t =
    std::conditional_t<kind_of<A>() == NumberKind::Floating || kind_of<B>() == NumberKind::Floating,
                       Float64, std::conditional_t<unsigned_pair<A, B>(), UInt32, Int64>>;

template <typename A, typename B>
concept NumberPair = AnyNumber<A> && AnyNumber<B> &&(PlatformNumber<A> || PlatformNumber<B>);

template <typename R, typename Op>
constexpr R combine(const Operand& a, const Operand& b, Op op) {
    if (a.null || b.null) {
        return R::null();
    }
    if constexpr (std::same_as<R, Float64>) {
        const double result = op(a.d, b.d);
        if (std::isinf(result) && std::isfinite(a.d) && std::isfinite(b.d)) {
            raise(RuntimeErrorCode::RealOverflow);
            return R::null();
        }
        return R(result);
    } else if constexpr (std::same_as<R, UInt32>) {
        return R(static_cast<uint32_t>(op(static_cast<uint64_t>(static_cast<uint32_t>(a.i)),
                                          static_cast<uint64_t>(static_cast<uint32_t>(b.i)))));
    } else {
        // Wrapping 64-bit arithmetic: computed unsigned so that overflow is defined.
        return R(static_cast<int64_t>(op(static_cast<uint64_t>(a.i), static_cast<uint64_t>(b.i))));
    }
}

} // namespace detail

template <typename A, typename B>
requires detail::NumberPair<A, B>
constexpr auto operator+(const A& a, const B& b) {
    using R = detail::arithmetic_t<A, B>;
    return detail::combine<R>(detail::operand(a), detail::operand(b),
                              [](auto x, auto y) { return x + y; });
}

template <typename A, typename B>
requires detail::NumberPair<A, B>
constexpr auto operator-(const A& a, const B& b) {
    using R = detail::arithmetic_t<A, B>;
    return detail::combine<R>(detail::operand(a), detail::operand(b),
                              [](auto x, auto y) { return x - y; });
}

template <typename A, typename B>
requires detail::NumberPair<A, B>
constexpr auto operator*(const A& a, const B& b) {
    using R = detail::arithmetic_t<A, B>;
    return detail::combine<R>(detail::operand(a), detail::operand(b),
                              [](auto x, auto y) { return x * y; });
}

// Division always gives a double; a zero divisor raises error 1.
template <typename A, typename B>
requires detail::NumberPair<A, B>
constexpr Float64 operator/(const A& a, const B& b) {
    const detail::Operand x = detail::operand(a), y = detail::operand(b);
    if (x.null || y.null) {
        return Float64::null();
    }
    if (y.d == 0.0) {
        raise(RuntimeErrorCode::DivideByZero);
        return Float64::null();
    }
    return detail::combine<Float64>(x, y, [](double p, double q) { return p / q; });
}

template <detail::PlatformNumber A>
constexpr auto operator-(const A& a) {
    return detail::arithmetic_t<A, Int64>(0) - a;
}

// Comparisons give a Bool that is null when either side is null.
template <typename A, typename B>
requires detail::NumberPair<A, B>
constexpr Bool compare_numbers(const A& a, const B& b, int want_sign, bool equal_ok) {
    const detail::Operand x = detail::operand(a), y = detail::operand(b);
    if (x.null || y.null) {
        return Bool::null();
    }
    int sign;
    if (x.kind == NumberKind::Floating || y.kind == NumberKind::Floating) {
        if (std::isnan(x.d) || std::isnan(y.d)) {
            return false; // unordered: no comparison holds, and so != does
        }
        sign = x.d < y.d ? -1 : (x.d > y.d ? 1 : 0);
    } else {
        sign = x.i < y.i ? -1 : (x.i > y.i ? 1 : 0);
    }
    return sign == want_sign || (equal_ok && sign == 0);
}

template <typename A, typename B>
requires detail::NumberPair<A, B>
constexpr Bool operator==(const A& a, const B& b) {
    return compare_numbers(a, b, 0, true);
}
template <typename A, typename B>
requires detail::NumberPair<A, B>
constexpr Bool operator!=(const A& a, const B& b) {
    return not_(compare_numbers(a, b, 0, true));
}
template <typename A, typename B>
requires detail::NumberPair<A, B>
constexpr Bool operator<(const A& a, const B& b) {
    return compare_numbers(a, b, -1, false);
}
template <typename A, typename B>
requires detail::NumberPair<A, B>
constexpr Bool operator<=(const A& a, const B& b) {
    return compare_numbers(a, b, -1, true);
}
template <typename A, typename B>
requires detail::NumberPair<A, B>
constexpr Bool operator>(const A& a, const B& b) {
    return compare_numbers(a, b, 1, false);
}
template <typename A, typename B>
requires detail::NumberPair<A, B>
constexpr Bool operator>=(const A& a, const B& b) {
    return compare_numbers(a, b, 1, true);
}

} // namespace rt
