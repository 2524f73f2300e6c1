/*
 * Checks the conversions Integer, Long, Asc and Char between texts, characters, numbers and Any. A
 * text that is no whole number in range gives zero, not null and not an error, whereas a null
 * argument gives null. An Any is converted by what it holds: a text is parsed, a number is cut to
 * the target size.
 */
#include "platform/builtins/convert.h"
#include "tests/platform/builtins/shown.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Convert, IntegerAndLongReadASignedWholeNumberOrGiveZero) {
    const struct {
        const char* text;
        int16_t integer;
        int32_t long_value;
    } kCases[] = {
        {"", 0, 0},
        {"   ", 0, 0},
        {"12", 12, 12},
        {" -12 ", -12, -12},
        {"+7", 7, 7},
        {"007", 7, 7},
        {"- 5", 0, 0}, // a blank between sign and digits
        {"5.7", 0, 0},
        {"1e3", 0, 0},
        {"abc", 0, 0},
        {"12a", 0, 0},
        {"-", 0, 0},
        {"32767", 32767, 32767},
        {"32768", 0, 32768}, // beyond an integer, not wrapped
        {"-32768", -32768, -32768},
        {"-32769", 0, -32769},
        {"2147483647", 0, 2147483647},
        {"2147483648", 0, 0},
        {"-2147483648", 0, INT32_MIN},
        {"00000000000000000000000000001", 1, 1},
        {"99999999999999999999999999999", 0, 0},
    };
    for (const auto& c : kCases) {
        // Each text goes through both conversions, so the limits show side by side: 32768 is 0 as
        // an Integer but 32768 as a Long. Surrounding blanks, a plus sign and leading zeros are
        // accepted.
        SCOPED_TRACE(c.text);
        const Str text = Str::from_bytes(c.text);
        EXPECT_FALSE(Integer(text).is_null());
        EXPECT_EQ(Integer(text).value(), c.integer);
        EXPECT_EQ(Long(text).value(), c.long_value);
    }
}

TEST(Convert, CharAndAnyAreReadLikeTexts) {
    EXPECT_EQ(Integer(Char8('7')).value(), 7);
    EXPECT_EQ(Integer(Char8('a')).value(), 0);
    EXPECT_EQ(Long(Char8(uint8_t{0})).value(), 0);

    EXPECT_EQ(Long(Any(Str("560"))).value(), 560); // a grid property read through Object
    EXPECT_EQ(Integer(Any(Str("x"))).value(), 0);
    EXPECT_EQ(Integer(Any(Char8('3'))).value(), 3);
    EXPECT_EQ(Integer(Any(Int32(70000))).value(), 4464); // a number is stored, so it wraps
    // The fraction is cut off toward zero, so -2.9 gives -2 and not -3. A boolean counts as no
    // number and gives 0.
    EXPECT_EQ(Long(Any(Float64(-2.9))).value(), -2);
    EXPECT_EQ(Long(Any(Bool(true))).value(), 0);
}

TEST(Convert, NullGivesNull) {
    EXPECT_TRUE(Integer(Str::null()).is_null());
    EXPECT_TRUE(Long(Str::null()).is_null());
    EXPECT_TRUE(Integer(Char8::null()).is_null());
    EXPECT_TRUE(Long(Any()).is_null());
    EXPECT_TRUE(Long(Any(Str::null())).is_null());
    EXPECT_TRUE(Asc(Str::null()).is_null());
    EXPECT_TRUE(Char(Int64::null()).is_null());
    EXPECT_TRUE(Char(Str::null()).is_null());
}

TEST(Convert, AscAndCharTurnABytesCodeBothWays) {
    EXPECT_EQ(Asc("A").value(), 65);
    EXPECT_EQ(Asc("").value(), 0);
    EXPECT_EQ(Asc("年").value(), 0xC4); // unsigned: the lead byte of 年
    // Char keeps the code modulo 256: 321 - 256 is 65, and -1 becomes 255.
    EXPECT_EQ(Char(65).code(), 65);
    EXPECT_EQ(Char(255).code(), 255);
    EXPECT_EQ(Char(256).code(), 0); // the low byte
    EXPECT_EQ(Char(321).code(), 65);
    EXPECT_EQ(Char(-1).code(), 255);
    EXPECT_EQ(Char("xyz").code(), 'x');
    // Appending each code to an empty text makes a text of one byte, which Asc must read back
    // unsigned, including those above 127. The loop starts at 1 because code 0 would leave the
    // text empty.
    for (int code = 1; code <= 255; ++code) {
        EXPECT_EQ(Asc(Str() + Char(code)).value(), code);
    }
    // Code 0 is no character: appending it adds nothing.
    EXPECT_EQ(shown(Str("ab") + Char(0) + "c"), "abc");
    EXPECT_TRUE((Str("ab") + Char8::null()).is_null());
}

} // namespace
} // namespace rt
