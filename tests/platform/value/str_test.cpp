#include "platform/value/value.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

size_t byte_count(const Str& s) {
    return s.bytes().size();
}

TEST(Str, LiteralsConvertWhereAStrIsExpected) {
    const Str ascii = "cell";
    EXPECT_EQ(ascii.bytes(), "cell");
    EXPECT_EQ(byte_count("cell7"), 5u); // a literal argument of a function taking a Str
    EXPECT_EQ((ascii + "-" + "7").bytes(), "cell-7");
    EXPECT_TRUE(static_cast<bool>(ascii == "cell"));
    // A non-ASCII literal is the UTF-8 of the sources and becomes GBK, two bytes a character.
    const Str year = "年";
    EXPECT_EQ(year.bytes(), "\xC4\xEA");
    EXPECT_TRUE(static_cast<bool>(year == "年"_gbk));
}

TEST(Str, NullPropagatesAndTextsCompareByUnsignedByteCode) {
    EXPECT_TRUE((Str::null() + "a").is_null());
    EXPECT_TRUE((Str("a") == Str::null()).is_null());
    EXPECT_TRUE(static_cast<bool>(Str("Z") < Str("a")));
    EXPECT_TRUE(static_cast<bool>(Str("z") < "年")); // 0xC4 sorts after ASCII, not before
    Str s = "a";
    s += Str::null();
    EXPECT_TRUE(s.is_null());
}

} // namespace
} // namespace rt
