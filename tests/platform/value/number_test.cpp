/*
 * Pins down the arithmetic of the script number types: null and NaN in expressions, initial
 * values, and what happens when a result is stored in a narrower type. Operators compute first and
 * the target type converts afterwards, so wrapping, truncation and overflow errors mostly appear
 * at the store. Errors throw ScriptFailure by default; under a scoped ErrorMode::Continue the
 * result is null and the error waits in take_last_error().
 */
#include "platform/value/value.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Number, NullPropagatesThroughArithmeticAndComparison) {
    const Int16 null = Int16::null();
    EXPECT_TRUE((null + 1).is_null());
    EXPECT_TRUE((Int32(5) * null).is_null());
    EXPECT_TRUE((null / 2).is_null());
    // A comparison with null yields a null Bool, even null against itself. As a condition it
    // counts as false, so == and != can both fail to hold for the same operands.
    EXPECT_TRUE((null == null).is_null());
    EXPECT_TRUE((Int16(3) < null).is_null());
    EXPECT_FALSE(static_cast<bool>(null == 0)); // a null condition is false
    EXPECT_FALSE(static_cast<bool>(null != 0));
}

TEST(Number, NanIsUnordered) {
    const Float64 nan = std::nan("");
    for (const Bool holds :
         {nan == 0.0, nan == nan, nan<1.0, nan <= 1.0, nan> - 1.0, nan >= -1.0, Int16(0) == nan}) {
        // Unlike null, NaN gives a definite answer: the Bool is false and not null, and != is
        // true.
        EXPECT_FALSE(holds.is_null());
        EXPECT_FALSE(holds.value());
    }
    EXPECT_TRUE((nan != 0.0).value());
}

TEST(Number, InitialValuesAreZeroNotNull) {
    EXPECT_FALSE(Int16().is_null());
    EXPECT_EQ(Int16().value(), 0);
    EXPECT_FALSE(Float64().is_null());
    EXPECT_FALSE(Str().is_null());
    EXPECT_EQ(CivilDate().year(), 1900);
    EXPECT_FALSE(Bool().is_null());
    EXPECT_FALSE(Bool().value());
}

TEST(Number, StoringWrapsAndTruncates) {
    // Fractions are cut toward zero, then the value wraps modulo 65536: 32768 - 65536 = -32768,
    // 65537 - 65536 = 1 and -32769 + 65536 = 32767.
    const struct {
        double input;
        int16_t stored;
    } kCases[] = {
        {32767, 32767}, {32768, -32768}, {65537, 1}, {-32769, 32767},
        {2.9, 2},       {-2.9, -2},      {-0.5, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.input);
        const Int16 stored = Float64(c.input);
        EXPECT_EQ(stored.value(), c.stored);
    }
    const Int16 wrapped = Int16(32767) + 1; // the sum is 32768 in the wide type
    EXPECT_EQ(wrapped.value(), -32768);
    EXPECT_TRUE(static_cast<bool>(Int16(32767) + 1 > 32767)); // compared exactly, unwrapped
}

TEST(Number, DivisionGivesDoubleAndZeroDivisorRaises) {
    const Float64 half = Int16(1) / Int16(2);
    EXPECT_DOUBLE_EQ(half.value(), 0.5);
    EXPECT_THROW(Int32(1) / 0, ScriptFailure);
    // Has to follow the EXPECT_THROW above, because from here to the end of the test a zero
    // divisor no longer throws.
    ScopedErrorMode go_on(ErrorMode::Continue);
    EXPECT_TRUE((Int32(1) / 0).is_null());
    EXPECT_EQ(take_last_error(), RuntimeErrorCode::DivideByZero);
}

TEST(Number, UnsignedLongWrapsModulo2To32) {
    // Here the operator's own result wraps, before any store: 65536 * 65536 is 2^32, which leaves
    // 0. An Int16 sum is kept in a wider type instead.
    EXPECT_EQ((UInt32(4294967295u) + UInt32(1)).value(), 0u);
    EXPECT_EQ((UInt32(0) - 1).value(), 4294967295u);
    EXPECT_EQ((UInt32(65536) * UInt32(65536)).value(), 0u);
}

TEST(Number, StoringAValueBeyondTheTargetRaisesRealOverflow) {
    // These magnitudes raise an error instead of wrapping as 65537 does when stored in an Int16.
    const struct {
        const char* what;
        std::function<void()> store;
    } kCases[] = {
        {"1e300 into a long",
         [] {
             const Int32 n = Float64(1e300);
             static_cast<void>(n);
         }},
        {"infinity into an integer",
         [] {
             const Int16 n = Float64(HUGE_VAL);
             static_cast<void>(n);
         }},
        {"1e300 into a real",
         [] {
             const Float32 r = Float64(1e300);
             static_cast<void>(r);
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        try {
            c.store();
            // Without this a store that raises nothing would pass unnoticed, since the check on
            // the number sits in the catch block.
            ADD_FAILURE() << "no error raised";
        } catch (const ScriptFailure& failure) {
            EXPECT_EQ(failure.number(), 25);
        }
    }
    ScopedErrorMode go_on(ErrorMode::Continue);
    const Int32 stored = Float64(1e300);
    EXPECT_TRUE(stored.is_null());
    EXPECT_EQ(take_last_error(), RuntimeErrorCode::RealOverflow);
}

} // namespace
} // namespace rt
