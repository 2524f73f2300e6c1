// The number functions: Mod, Abs, Int, RGB.
//
// - Mod(x, y) is the remainder of x / y with the sign of x (Mod(-7, 3) is -1), in the wide type
//   the two run in (Int64, UInt32 for unsigned longs, Float64 when either is floating). A zero y
//   raises error 1 (divide by zero); when the script goes on the result is null.
// - Abs(x) is the magnitude of x, in Int64 for integers (so Abs of -32768 is 32768) and Float64
//   for floating values.
// - Int(x) is the largest whole number not above x (Int(-2.5) is -3), as an Int64; a value beyond
//   64 bits raises error 25 (real overflow), as storing it would.
// - RGB(r, g, b) is the colour r + 256 g + 65536 b, as a Long.
// A null argument gives null.
#pragma once

#include "platform/value/number.h"
#include "platform/value/runtime_error.h"

#include <cmath>

namespace rt {

template <typename A, typename B>
requires detail::NumberPair<A, B> ||
    (detail::CxxNumber<A>&& detail::CxxNumber<B>)auto Mod(const A& x, const B& y) {
    using R = detail::arithmetic_t<A, B>;
    const detail::Operand a = detail::operand(x), b = detail::operand(y);
    if (a.null || b.null) {
        return R::null();
    }
    if (b.d == 0.0) {
        raise(RuntimeErrorCode::DivideByZero);
        return R::null();
    }
    if constexpr (std::same_as<R, Float64>) {
        return R(std::fmod(a.d, b.d));
    } else if constexpr (std::same_as<R, UInt32>) {
        return R(static_cast<uint32_t>(a.i) % static_cast<uint32_t>(b.i));
    } else {
        if (b.i == -1) {
            return R(int64_t{0}); // INT64_MIN % -1 would overflow
        }
        return R(a.i % b.i);
    }
}

template <detail::AnyNumber T>
auto Abs(const T& x) {
    using R = std::conditional_t<detail::kind_of<T>() == NumberKind::Floating, Float64, Int64>;
    const detail::Operand a = detail::operand(x);
    if (a.null) {
        return R::null();
    }
    if constexpr (std::same_as<R, Float64>) {
        return R(std::fabs(a.d));
    } else {
        return R(static_cast<int64_t>(a.i < 0 ? 0 - static_cast<uint64_t>(a.i) : a.i));
    }
}

template <detail::AnyNumber T>
Int64 Int(const T& x) {
    const detail::Operand a = detail::operand(x);
    if (a.null) {
        return Int64::null();
    }
    if (a.kind != NumberKind::Floating) {
        return Int64(a.i);
    }
    return Int64(std::floor(a.d)); // out of range raises error 25 in the conversion
}

inline Int32 RGB(const Int64& r, const Int64& g, const Int64& b) {
    if (r.is_null() || g.is_null() || b.is_null()) {
        return Int32::null();
    }
    return Int32(r.value() + 256 * g.value() + 65536 * b.value());
}

} // namespace rt
