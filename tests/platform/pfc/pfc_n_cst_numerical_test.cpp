/*
 * Checks bit operations on signed 32-bit longs and their conversion to and from binary text.
 * Tables cover the edges of the range, where the sign bit matters, and the checks after them cover
 * null, empty and malformed input. Null goes in and null comes out, for every function tested
 * here.
 */
#include "platform/pfc/pfc_n_cst_numerical.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// One constant object serves all tests, as the functions tested keep no state between calls.
const pfc_n_cst_numerical numerical;

TEST(PfcNCstNumerical, BitOperationsOnTwosComplementLongs) {
    const struct {
        int32_t a, b, and_, or_, xor_, not_a;
    } kCases[] = {
        {0, 0, 0, 0, 0, -1},
        {-1, 5, 5, -1, -6, 0},
        {12, 10, 8, 14, 6, -13},
        {INT32_MIN, -1, INT32_MIN, -1, INT32_MAX, INT32_MAX},
        {INT32_MIN, INT32_MAX, 0, -1, -1, INT32_MAX},
    };
    // For 12 (1100) and 10 (1010): and gives 1000 = 8, or 1110 = 14, xor 0110 = 6, and not 12 is
    // -13.
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(numerical.of_bitwiseand(Int32(c.a), Int32(c.b)).value(), c.and_);
        EXPECT_EQ(numerical.of_bitwiseor(Int32(c.a), Int32(c.b)).value(), c.or_);
        EXPECT_EQ(numerical.of_bitwisexor(Int32(c.a), Int32(c.b)).value(), c.xor_);
        EXPECT_EQ(numerical.of_bitwisenot(Int32(c.a)).value(), c.not_a);
    }
    EXPECT_TRUE(numerical.of_bitwiseand(Int32::null(), Int32(1)).is_null());
    EXPECT_TRUE(numerical.of_bitwiseor(Int32(1), Int32::null()).is_null());
    EXPECT_TRUE(numerical.of_bitwisexor(Int32::null(), Int32(1)).is_null());
    EXPECT_TRUE(numerical.of_bitwisenot(Int32::null()).is_null());
}

TEST(PfcNCstNumerical, GetBitNumbersBitsFromOne) {
    EXPECT_TRUE(numerical.of_getbit(Int32(5), UInt16(1)).value());
    EXPECT_FALSE(numerical.of_getbit(Int32(5), UInt16(2)).value());
    EXPECT_TRUE(numerical.of_getbit(Int32(5), UInt16(3)).value());
    // Bit 32 is the sign bit, set in -1 and clear in INT32_MAX.
    EXPECT_TRUE(numerical.of_getbit(Int32(-1), UInt16(32)).value());
    EXPECT_FALSE(numerical.of_getbit(Int32(INT32_MAX), UInt16(32)).value());
    // A position outside 1 to 32 gives null, not false, so it differs from a clear bit.
    for (const UInt16 bit : {UInt16(0), UInt16(33), UInt16::null()}) {
        EXPECT_TRUE(numerical.of_getbit(Int32(5), bit).is_null());
    }
    EXPECT_TRUE(numerical.of_getbit(Int32::null(), UInt16(1)).is_null());
}

TEST(PfcNCstNumerical, BinaryTextsRoundTripEveryLong) {
    const struct {
        int32_t value;
        std::string text;
    } kCases[] = {
        {0, "0"},
        {5, "101"},
        {INT32_MAX, std::string(31, '1')},
        {-1, std::string(32, '1')},
        {INT32_MIN, "1" + std::string(31, '0')},
        {-2, std::string(31, '1') + "0"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        // Leading zeros are dropped, so 5 is "101", while a negative value always takes all 32
        // digits.
        EXPECT_EQ(numerical.of_binary(Int32(c.value)).bytes(), c.text);
        EXPECT_EQ(numerical.of_decimal(Str::from_bytes(c.text)).value(), c.value);
    }
    EXPECT_EQ(numerical.of_decimal(Str("1012")).value(), 5); // stops at the first other byte
    EXPECT_EQ(numerical.of_decimal(Str("x1")).value(), 0);
    // Of these 35 digits only the last 32 count: the leading 1 is shifted out and "11" leaves 3.
    EXPECT_EQ(numerical.of_decimal(Str::from_bytes("1" + std::string(32, '0') + "11")).value(), 3);
    // Empty text is null, unlike "x1" above, which has text but no leading binary digit and gives
    // 0.
    EXPECT_TRUE(numerical.of_decimal(Str("")).is_null());
    EXPECT_TRUE(numerical.of_decimal(Str::null()).is_null());
    EXPECT_TRUE(numerical.of_binary(Int32::null()).is_null());
}

} // namespace
} // namespace rt
