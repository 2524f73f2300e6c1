#include "platform/value/gbk.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Gbk, ChineseTextRoundTripsAsTwoBytesACharacter) {
    const auto text = str_from_utf8("零壹贰叁肆伍陆柒捌玖 元角分 abc");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->bytes().size(), 10u * 2 + 1 + 3 * 2 + 1 + 3);
    EXPECT_EQ(text->bytes().substr(0, 2), "\xC1\xE3"); // 零
    EXPECT_EQ(to_utf8(*text), "零壹贰叁肆伍陆柒捌玖 元角分 abc");
}

TEST(Gbk, ACharacterGbkCannotHoldIsAClearError) {
    const struct {
        const char* utf8;
        size_t offset;
        const char* names;
    } kCases[] = {
        {"ab한", 2, "한"},      // Hangul has no GBK form
        {"年😀", 3, "😀"},        // nor has an emoji
        {"x\xFFy", 1, "\\xFF"}, // and a byte that is no UTF-8 at all
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.utf8);
        ConversionError error;
        EXPECT_FALSE(str_from_utf8(c.utf8, &error).has_value());
        EXPECT_EQ(error.byte_offset, c.offset);
        EXPECT_NE(error.message.find(c.names), std::string::npos) << error.message;
    }
}

TEST(Gbk, BytesThatAreNoGbkPrintAsEscapes) {
    EXPECT_EQ(gbk_to_utf8("a\xFF"
                          "b"),
              "a\\xFFb");
    EXPECT_EQ(gbk_to_utf8("\xC4\xEA\x81\x20"), "年\\x81 "); // a lead byte without its trail
    EXPECT_EQ(gbk_to_utf8("\xC4"), "\\xC4");                // a lead byte cut off at the end
    EXPECT_EQ(to_utf8(Str::null()), "");
}

} // namespace
} // namespace rt
