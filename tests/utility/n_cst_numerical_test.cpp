/*
 * Checks conversions between 32-bit numbers and their hexadecimal or binary texts, and the bit
 * operations on those numbers. The tests all call one const object, so they use its const methods
 * only. Null results are tested with is_null(), apart from the numeric value. The last test fixes
 * which overload an argument type selects, which matters because the same text is read as binary
 * by one overload and as hexadecimal by another.
 */
#include "utility/n_cst_numerical.h"

#include <gtest/gtest.h>

namespace tool {
namespace {

using namespace rt;

const n_cst_numerical numerical;

// Texts use lower-case digits without leading zeros, though zero itself keeps one digit. Every row
// is also read back: of_decimal with datatype 1 reads hexadecimal, of_decimalb reads binary. 4096
// is 16^3 and 2^12, hence a 1 followed by three or by twelve zeros.
TEST(NCstNumerical, WritesHexadecimalAndBinaryTexts) {
    const struct {
        UInt32 value;
        const char* hex;
        const char* binary;
    } kCases[] = {
        {0u, "0", "0"},
        {5u, "5", "101"},
        {255u, "ff", "11111111"},
        {4096u, "1000", "1000000000000"},
        {4294967295u, "ffffffff", "11111111111111111111111111111111"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value.value());
        EXPECT_EQ(numerical.of_hex(c.value).bytes(), c.hex);
        EXPECT_EQ(numerical.of_binary(c.value).bytes(), c.binary);
        EXPECT_EQ(numerical.of_decimal(Str::from_bytes(c.hex), Int16(1)).value(), c.value.value());
        EXPECT_EQ(numerical.of_decimalb(Str::from_bytes(c.binary)).value(), c.value.value());
    }
    EXPECT_TRUE(numerical.of_hex(UInt32::null()).is_null());
    EXPECT_TRUE(numerical.of_binary(UInt32::null()).is_null());
}

// A text that starts with no digit gives 0, while an empty or null text gives null, as does a
// datatype of 2, -1 or null. In "1G2" reading stops at G and leaves 1; "102" as binary stops at
// the 2 and leaves 10, which is 2.
TEST(NCstNumerical, ReadsTextsUpToTheFirstByteThatIsNoDigit) {
    const struct {
        Str text;
        Int16 datatype;
        UInt32 value; // null where the result is null
    } kCases[] = {
        {"ff", Int16(1), 255u},
        {"FF", Int16(1), 255u},
        {"1G2", Int16(1), 1u},
        {"G", Int16(1), 0u},
        {"", Int16(1), UInt32::null()},
        {Str::null(), Int16(1), UInt32::null()},
        {"10", Int16(2), UInt32::null()},
        {"10", Int16(-1), UInt32::null()},
        {"10", Int16::null(), UInt32::null()},
        {"100000000", Int16(1), 0u}, // the last eight digits
        {"123456789", Int16(1), 0x23456789u},
        {":@", Int16(1), 0u},  // between "9" and "A": no digits
        {"102", Int16(0), 2u}, // 0 reads binary
        {"2", Int16(0), 0u},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text.bytes());
        const UInt32 value = numerical.of_decimal(c.text, c.datatype);
        // Nullness is compared on its own because a comparison with null is never true, so
        // comparing the two UInt32 objects directly could not confirm a null row.
        EXPECT_EQ(value.is_null(), c.value.is_null());
        EXPECT_EQ(value.value(), c.value.value());
    }
    EXPECT_EQ(numerical.of_decimalb("102").value(), 2u);
    EXPECT_EQ(numerical.of_decimalb("2").value(), 0u);
    EXPECT_TRUE(numerical.of_decimalb("").is_null());
    // The text has 36 digits; its last 32 are 29 zeros and 101, so the leading 1 is lost and 5
    // remains.
    EXPECT_EQ(numerical.of_decimalb(Str::from_bytes("1" + std::string(32, '0') + "101")).value(),
              5u); // the last 32 digits
}

// The argument is in the other base: of_hex takes a binary text and of_binary a hexadecimal one.
// "xyz" holds no digit and becomes "0", whereas an empty or null text becomes null.
TEST(NCstNumerical, ConvertsTextToText) {
    EXPECT_EQ(numerical.of_hex(Str("101")).bytes(), "5");
    EXPECT_EQ(numerical.of_hex(Str("11111111")).bytes(), "ff");
    EXPECT_TRUE(numerical.of_hex(Str("")).is_null());
    EXPECT_EQ(numerical.of_binary(Str("ff")).bytes(), "11111111");
    EXPECT_EQ(numerical.of_binary(Str("xyz")).bytes(), "0");
    EXPECT_TRUE(numerical.of_binary(Str::null()).is_null());
}

TEST(NCstNumerical, BitwiseOperationsOnUnsignedLongs) {
    const UInt32 all = 4294967295u;
    EXPECT_EQ(numerical.of_bitwisenot(UInt32(0u)).value(), 4294967295u);
    EXPECT_EQ(numerical.of_bitwisenot(UInt32(0x0F0F0F0Fu)).value(), 0xF0F0F0F0u);
    EXPECT_EQ(numerical.of_bitwiseand(all, UInt32(1u)).value(), 1u);
    // 11110000 and 00111100 have only 00110000 in common, which is 0x30.
    EXPECT_EQ(numerical.of_bitwiseand(UInt32(0xF0u), UInt32(0x3Cu)).value(), 0x30u);
    EXPECT_EQ(numerical.of_bitwiseand(UInt32(0u), all).value(), 0u);
    EXPECT_EQ(numerical.of_bitwiseor(UInt32(0u), UInt32(0u)).value(), 0u);
    EXPECT_EQ(numerical.of_bitwiseor(UInt32(0x80000000u), UInt32(1u)).value(), 0x80000001u);
    EXPECT_EQ(numerical.of_bitwisexor(all, all).value(), 0u);
    EXPECT_EQ(numerical.of_bitwisexor(UInt32(0xFFFF0000u), UInt32(0x0FF00FF0u)).value(),
              0xF00F0FF0u);
    // One null operand, on either side, is enough to make the result null.
    EXPECT_TRUE(numerical.of_bitwiseand(UInt32::null(), all).is_null());
    EXPECT_TRUE(numerical.of_bitwiseor(all, UInt32::null()).is_null());
    EXPECT_TRUE(numerical.of_bitwisexor(UInt32::null(), UInt32::null()).is_null());
    EXPECT_TRUE(numerical.of_bitwisenot(UInt32::null()).is_null());
}

TEST(NCstNumerical, OverloadsFollowTheDeclaredTypes) {
    // Unsigned longs reach the unsigned functions, longs the inherited signed ones.
    static_assert(std::is_same_v<decltype(numerical.of_bitwiseand(UInt32(), UInt32())), UInt32>);
    static_assert(std::is_same_v<decltype(numerical.of_bitwiseand(Int32(), Int32())), Int32>);
    static_assert(std::is_same_v<decltype(numerical.of_bitwisenot(Int32())), Int32>);
    static_assert(std::is_same_v<decltype(numerical.of_decimal(Str())), Int32>);
    static_assert(std::is_same_v<decltype(numerical.of_decimal(Str(), Int16())), UInt32>);
    // Inverting 0 sets all 32 bits; the signed overload reads them as -1, the unsigned one as
    // 4294967295.
    EXPECT_EQ(numerical.of_bitwisenot(Int32(0)).value(), -1);
    EXPECT_EQ(numerical.of_bitwisenot(UInt32(0u)).value(), 4294967295u);
    EXPECT_EQ(numerical.of_binary(Int32(-1)).bytes(), std::string(32, '1'));
    EXPECT_EQ(numerical.of_binary(UInt32(5u)).bytes(), "101");
    EXPECT_EQ(numerical.of_binary(Str("5")).bytes(), "101"); // the hexadecimal text
    EXPECT_EQ(numerical.of_decimal(Str("11")).value(), 3);   // one string: binary, signed
    EXPECT_EQ(numerical.of_decimal(Str("11"), Int16(1)).value(), 17u);
}

} // namespace
} // namespace tool
