/*
 * Checks Mod, Abs, Int and RGB on integers and doubles, with null passed through as null. Failures
 * such as a zero divisor raise a ScriptFailure by default. With the Continue mode in force the
 * zero divisor gives null and leaves an error code to be fetched.
 */
#include "platform/builtins/math.h"
#include "platform/value/value.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Math, ModKeepsTheSignOfTheDividend) {
    // The divisor's sign has no effect: both 7 mod 3 and 7 mod -3 are 1. INT64_MIN with -1 needs
    // care in the implementation, because the built-in C++ remainder is undefined there.
    const struct {
        int64_t x, y, expected;
    } kCases[] = {
        {7, 3, 1}, {-7, 3, -1},  {7, -3, 1},         {-7, -3, -1},
        {6, 3, 0}, {200, 99, 2}, {INT64_MIN, -1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Mod(Int64(c.x), Int64(c.y)).value(), c.expected);
    }
    EXPECT_EQ(Mod(UInt16(200), 99).value(), 2);
    EXPECT_DOUBLE_EQ(Mod(7.5, Int16(2)).value(), 1.5);
    EXPECT_DOUBLE_EQ(Mod(-7.5, 2.0).value(), -1.5);
    EXPECT_EQ(Mod(UInt32(4294967295u), UInt32(10)).value(), 5u);
    EXPECT_TRUE(Mod(Int16::null(), 3).is_null());
    EXPECT_TRUE(Mod(3, Int16::null()).is_null());
}

TEST(Math, ModByZeroRaisesErrorOne) {
    try {
        Mod(Int32(5), 0);
        FAIL() << "no error raised";
    } catch (const ScriptFailure& failure) {
        EXPECT_EQ(failure.number(), 1);
    }
    EXPECT_THROW(Mod(5.0, 0.0), ScriptFailure);
    // The mode holds until the end of this scope, so the throwing checks must come before it.
    ScopedErrorMode go_on(ErrorMode::Continue);
    EXPECT_TRUE(Mod(Int32(5), 0).is_null());
    EXPECT_EQ(take_last_error(), RuntimeErrorCode::DivideByZero);
}

TEST(Math, AbsIntAndRgb) {
    EXPECT_EQ(Abs(Int16(-32768)).value(), 32768); // wider than an integer
    EXPECT_EQ(Abs(Int32(5)).value(), 5);
    EXPECT_DOUBLE_EQ(Abs(-2.5).value(), 2.5);
    EXPECT_TRUE(Abs(Float64::null()).is_null());

    const struct {
        double x;
        int64_t floor;
    } kFloors[] = {{2.5, 2}, {-2.5, -3}, {-0.1, -1}, {3.0, 3}, {0.0, 0}, {-3.0, -3}};
    // Int rounds down, not toward zero, so -0.1 becomes -1 and -2.5 becomes -3.
    for (const auto& c : kFloors) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Int(c.x).value(), c.floor);
    }
    EXPECT_EQ(Int(Int16(200) / 99).value(), 2); // integer division gives a double, Int floors it
    EXPECT_TRUE(Int(Float64::null()).is_null());
    // The floor of 1e300 fits no 64-bit integer, so an error is raised instead of a wrapped
    // number.
    EXPECT_THROW(Int(1e300), ScriptFailure);

    EXPECT_EQ(RGB(255, 0, 0).value(), 255);
    EXPECT_EQ(RGB(0, 0, 255).value(), 16711680);
    EXPECT_EQ(RGB(255, 255, 255).value(), 16777215);
    // Red takes the lowest byte, green the next and blue the third: 1 + 512 + 196608 is 197121.
    EXPECT_EQ(RGB(1, 2, 3).value(), 1 + 2 * 256 + 3 * 65536);
    EXPECT_TRUE(RGB(Int16::null(), 0, 0).is_null());
}

} // namespace
} // namespace rt
