/*
 * Checks which texts read_amount_text takes as an amount. Good texts give a number or a null
 * amount, while anything else gives an empty optional, so null input and bad input stay distinct.
 */
#include "utility/amount_text_input.h"

#include <gtest/gtest.h>

namespace tool {
namespace {

TEST(ReadAmountText, ReadsDecimalNumbersAndNull) {
    const struct {
        const char* text;
        double value;
    } kCases[] = {
        {"0", 0},      {"12", 12},
        {"-5", -5},    {"+7.25", 7.25},
        {".5", 0.5},   {"3.", 3},
        {"1e6", 1e6},  {"2.5E-3", 0.0025},
        {" 10 ", 10},  {"\t-0.001\t", -0.001},
        {"1E+2", 100}, {"9999999999999.99", 9999999999999.99},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const auto amount = read_amount_text(c.text);
        ASSERT_TRUE(amount.has_value());
        EXPECT_FALSE(amount->is_null());
        // Compared exactly, without tolerance: the text must give the same double as the literal.
        EXPECT_EQ(amount->value(), c.value);
    }
    const auto null = read_amount_text(" null ");
    ASSERT_TRUE(null.has_value());
    EXPECT_TRUE(null->is_null());
    EXPECT_TRUE(std::signbit(read_amount_text("-0")->value())); // minus zero stays itself
}

TEST(ReadAmountText, RejectsWhatIsNoAmount) {
    // Lower-case null is accepted above but NULL is not; 1e400 overflows a double and 1e-400
    // underflows.
    for (const char* text : {"",      " ",   "abc",  "1,000", "1.2.3",  "--5",    "+-5", "-",
                             ".",     "e5",  "1e",   "1e+",   "inf",    "-inf",   "nan", "0x10",
                             "12abc", "1 2", "NULL", "1e400", "-1e400", "1e-400", "５"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(read_amount_text(text).has_value());
    }
    // The explicit length carries the zero byte and the 2 behind it; the literal is split so that
    // \0 does not absorb the 2 as an octal digit.
    EXPECT_FALSE(read_amount_text(std::string_view("1\0"
                                                   "2",
                                                   3))
                     .has_value());
}

} // namespace
} // namespace tool
