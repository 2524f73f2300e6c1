/*
 * Checks the text functions for cutting, searching, case and trimming. Positions count from 1 and
 * lengths count bytes, so a Chinese character takes two, and cutting may split it. Positions out
 * of range give an empty text or 0 instead of an error, while a null argument gives null. Case
 * changes have to step over whole GBK characters, because a trail byte can equal an ASCII letter.
 */
#include "platform/builtins/text.h"
#include "tests/platform/builtins/shown.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Text, MidLeftRightCountBytesAndNeverFailOutOfRange) {
    // Mid from 5 skips the four letters of cell and leaves the number. A length past the end is
    // cut to what is there, and zero or negative lengths give an empty text. In 年月 the second
    // character starts at byte 3.
    const struct {
        Str result;
        const char* expected;
    } kCases[] = {
        {Mid("cell42", 5), "42"},
        {Mid("cell7", 5), "7"},
        {Mid("abc", 3), "c"},
        {Mid("abc", 4), ""}, // past the end
        {Mid("abc", 0), ""},
        {Mid("abc", -1), ""},
        {Mid("abcdef", 2, 3), "bcd"},
        {Mid("abcdef", 5, 10), "ef"}, // stops at the end
        {Mid("abcdef", 2, 0), ""},
        {Mid("abcdef", 2, -1), ""},
        {Mid("", 1), ""},
        {Mid("年月", 3, 2), "月"}, // two bytes a Chinese character
        {Left("abc", 2), "ab"},
        {Left("abc", 9), "abc"},
        {Left("abc", 0), ""},
        {Left("abc", -2), ""},
        {Right("abc", 2), "bc"},
        {Right("abc", 9), "abc"},
        {Right("abc", -1), ""},
        {Right("2011-02-06 08:05:09", 8), "08:05:09"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(shown(c.result), c.expected);
    }
    // Half a character is a byte of its own.
    EXPECT_EQ(Left("年", 1).bytes(), "\xC4");
}

TEST(Text, LenAndPos) {
    EXPECT_EQ(Len("").value(), 0);
    EXPECT_EQ(Len("2011年").value(), 6);
    // Pos returns 0 for no match, for a start outside the text and for an empty search text. A
    // later start does not shift the result: searching abcabc for c from 4 gives 6, counted from
    // the beginning of the text.
    const struct {
        Str s, find;
        int64_t start;
        int expected;
    } kCases[] = {
        {"cell12", "cell", 1, 1}, {"compute_today", "cell", 1, 0},
        {"abcabc", "c", 1, 3},    {"abcabc", "c", 4, 6},
        {"abcabc", "c", 7, 0},    {"abcabc", "c", 0, 0},
        {"abc", "", 1, 0},        {"", "a", 1, 0},
        {"12.50", ".", 1, 3},     {"年月日", "月", 1, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(shown(c.s) + " / " + shown(c.find));
        EXPECT_EQ(Pos(c.s, c.find, c.start).value(), c.expected);
    }
    EXPECT_EQ(Pos("abcabc", "bc").value(), 2);
}

TEST(Text, CaseChangesAsciiLettersOnlyAndTrimDropsBlanksOnly) {
    EXPECT_EQ(shown(Upper("abc-Z年")), "ABC-Z年");
    EXPECT_EQ(shown(Lower("ABC-z年")), "abc-z年");
    // 0x81 0x61 is one GBK character whose trail byte is the code of 'a'.
    EXPECT_EQ(Upper(Str::from_bytes("a\x81\x61")).bytes(), "A\x81\x61");
    // Here the trail byte has the code of A and must stay, while the separate Z after it is
    // lowered.
    EXPECT_EQ(Lower(Str::from_bytes("\x81\x41Z")).bytes(), "\x81\x41z");

    EXPECT_EQ(shown(Trim("  a b  ")), "a b");
    EXPECT_EQ(shown(Trim("\t a \t")), "\t a \t"); // a tab is no blank
    EXPECT_EQ(shown(Trim("   ")), "");
    EXPECT_EQ(shown(LeftTrim("  a  ")), "a  ");
    EXPECT_EQ(shown(RightTrim("  a  ")), "  a");
}

// Null in either the text or the number makes the result null. It is not treated like an empty
// text or a position out of range, which give an empty result or 0.
TEST(Text, NullArgumentGivesNull) {
    const Str null = Str::null();
    const Int64 no_number = Int64::null();
    EXPECT_TRUE(Len(null).is_null());
    EXPECT_TRUE(Left(null, 1).is_null());
    EXPECT_TRUE(Left("a", no_number).is_null());
    EXPECT_TRUE(Right(null, 1).is_null());
    EXPECT_TRUE(Mid(null, 1).is_null());
    EXPECT_TRUE(Mid("abc", no_number).is_null());
    EXPECT_TRUE(Mid("abc", 1, no_number).is_null());
    EXPECT_TRUE(Pos(null, "a").is_null());
    EXPECT_TRUE(Pos("a", null).is_null());
    EXPECT_TRUE(Pos("a", "a", no_number).is_null());
    EXPECT_TRUE(Upper(null).is_null());
    EXPECT_TRUE(Lower(null).is_null());
    EXPECT_TRUE(Trim(null).is_null());
}

} // namespace
} // namespace rt
