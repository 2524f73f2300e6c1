/*
 * Checks the capital-numeral text of money amounts from three sides: wording, stored bytes and
 * failures. The wording table goes through amount_text, which turns the result into UTF-8 to match
 * the literals written here. One case compares raw bytes instead, because that conversion hides
 * the encoding. Amounts that have no text run twice, once where the error is thrown and once where
 * the script goes on and gets null.
 */
#include "utility/f_get_amount.h"

#include <gtest/gtest.h>
#include <limits>

namespace tool {
namespace {

using namespace rt;

std::string amount_text(double amount) {
    return to_utf8(f_get_amount(Float64(amount)));
}

// The leading blank is kept except below one, where the text is trimmed and given 零. That choice
// looks at the unrounded amount: 0.999 is written as "1.00", giving 壹元整, yet is still below 1.0,
// so the result is 零壹元整. For 20000 the zeros first leave 贰万零; at the last digit the 零 is dropped,
// and 元 is left out because 万 now stands last.
TEST(FGetAmount, WritesCapitalNumerals) {
    const struct {
        double amount;
        const char* text;
    } kCases[] = {
        {0, "零元整"},
        {10, " 壹拾元整"},
        {101, " 壹佰零壹元整"},
        {110, " 壹佰壹拾元整"},
        {1010, " 壹仟零壹拾元整"},
        {100.5, " 壹佰元伍角"},
        {1.01, " 壹元零壹分"},
        {12345.67, " 壹万贰仟叁佰肆拾伍元陆角柒分"},
        {20000, " 贰万整"},
        {500000.5, " 伍拾万伍角"},
        {100100, " 壹拾万零壹佰元整"},
        {1001000.07, " 壹佰万壹仟元零柒分"},
        {100000000, " 壹亿元整"},
        {100020003, " 壹亿零贰万零叁元整"},
        {1000010000, " 壹拾亿零壹万整"},
        {1000000000000, " 壹万亿元整"},
        {9999999999999, " 玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整"},
        {-5, "负 伍元整"},
        {0.5, "零元伍角"},
        {0.05, "零元零伍分"},
        {-0.5, "负零元伍角"},
        // Zero, and amounts that round to zero or to one.
        {-0.0, "零元整"},
        {0.001, "零元整"},
        {-0.001, "负零元整"},
        {0.999, "零壹元整"},
        {-0.999, "负零壹元整"},
        // Decimals "50", "05" and "00".
        {3.5, " 叁元伍角"},
        {3.05, " 叁元零伍分"},
        {3.00, " 叁元整"},
        // 万 drops 元 when the last group is all zero; 亿 keeps it.
        {30000000, " 叁仟万整"},
        {300000000000, " 叁仟亿元整"},
        {1000000001, " 壹拾亿零壹元整"},
        {10000000000, " 壹佰亿元整"},
        {1230000000000, " 壹万贰仟叁佰亿元整"},
        {1000100000000, " 壹万零壹亿元整"},
        {-12345.67, "负 壹万贰仟叁佰肆拾伍元陆角柒分"},
        // Rounding at the half cent, as String(x, "#0.00") rounds.
        {1.005, " 壹元零壹分"},
        {2.675, " 贰元陆角捌分"},
        {0.005, "零元零壹分"},
        {-0.005, "负零元零壹分"},
        {0.995, "零壹元整"},
        {9.995, " 壹拾元整"},
        {1.004999, " 壹元整"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(amount_text(c.amount), c.text);
    }
}

TEST(FGetAmount, ResultIsGbkWithTheLeadingBlank) {
    const Str result = f_get_amount(Float64(10));
    EXPECT_EQ(result.bytes(), std::string(" \xD2\xBC\xCA\xB0\xD4\xAA\xD5\xFB")); // " 壹拾元整"
}

// Units exist for 13 digits, so the first digit of 10000000000000 asks for unit 14 and fails the
// bounds check. A null amount writes no integer digits and fails later, when its first decimal is
// looked up with a null index.
TEST(FGetAmount, FourteenIntegerDigitsAndNullFail) {
    const struct {
        Float64 amount;
        RuntimeErrorCode error;
    } kCases[] = {
        {Float64(10000000000000.0), RuntimeErrorCode::ArrayBound},
        {Float64(-10000000000000.0), RuntimeErrorCode::ArrayBound},
        {Float64(9999999999999.996), RuntimeErrorCode::ArrayBound}, // rounds up to 14 digits
        {Float64(1e300), RuntimeErrorCode::ArrayBound},
        {Float64::null(), RuntimeErrorCode::NullIndex},
        {Float64(std::numeric_limits<double>::infinity()), RuntimeErrorCode::NullIndex},
        {Float64(std::numeric_limits<double>::quiet_NaN()), RuntimeErrorCode::NullIndex},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.amount.value());
        try {
            f_get_amount(c.amount);
            ADD_FAILURE() << "no runtime error";
        } catch (const ScriptFailure& failure) {
            EXPECT_EQ(failure.code(), c.error);
        }
        // Placed after the try block so that the call there still throws; the guard ends with each
        // pass, so the next case throws again.
        ScopedErrorMode go_on(ErrorMode::Continue);
        EXPECT_TRUE(f_get_amount(c.amount).is_null());
        EXPECT_EQ(take_last_error(), c.error);
    }
}

} // namespace
} // namespace tool
