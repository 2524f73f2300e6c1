/*
 * Checks that char_array spreads a text over an array of single bytes and that String joins such
 * an array into a text again. It also checks that SetNull empties a variable of its value while
 * the variable keeps its type.
 */
#include "platform/builtins/char_array.h"
#include "platform/builtins/set_null.h"
#include "platform/value/date_time.h"
#include "tests/platform/builtins/shown.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(CharArray, HoldsATextsBytesFromIndexOne) {
    UnboundedArray<Char8> chars = char_array("1G年");
    ASSERT_EQ(chars.size(), 4u); // 年 is two bytes
    EXPECT_EQ(chars.lower_bound(), 1);
    EXPECT_EQ(Char8(chars[1]).code(), '1');
    EXPECT_EQ(Char8(chars[2]).code(), 'G');
    // The third element is only the lead byte of 年, since elements are bytes, not characters.
    EXPECT_EQ(Char8(chars[3]).code(), 0xC4);
    EXPECT_EQ(shown(String(chars)), "1G年");
    EXPECT_EQ(char_array("").size(), 0u);
    EXPECT_EQ(char_array(Str::null()).size(), 0u);

    chars[2] = Char8(uint8_t{0}); // the text ends at code 0
    EXPECT_EQ(shown(String(chars)), "1");
    // One null element makes the whole text null, whereas the zero code before it merely cut the
    // text short.
    chars[1] = Char8::null();
    EXPECT_TRUE(String(chars).is_null());
}

TEST(CharArray, SetNullKeepsTheType) {
    Str text = "x";
    Int16 number = 5;
    CivilDate date;
    SetNull(text);
    SetNull(number);
    SetNull(date);
    EXPECT_TRUE(text.is_null());
    EXPECT_TRUE(number.is_null());
    EXPECT_TRUE(date.is_null());
    // Arithmetic on the emptied number still compiles as Int16 arithmetic and passes the null on.
    EXPECT_TRUE((number + 1).is_null());
}

} // namespace
} // namespace rt
