// f_get_amount against a plain reference: the same steps written directly with the platform's
// texts and built-ins, slow and obviously faithful, compared on seeded random amounts of every
// magnitude, with runs of zeros, halves of a cent and the failing sizes.
#include "platform/builtins/builtins.h"
#include "utility/f_get_amount.h"

#include <gtest/gtest.h>
#include <random>

namespace tool {
namespace {

using namespace rt;

// Walks the integer digits from the left, adding numeral and unit, then the two decimals, then the
// prefixes. 1005 gives 壹仟, one 零 for both zeros, then 伍元, and 整 as there are no cents.
Str reference_amount(Float64 ad_amout) {
    const Str ls_units = "万仟佰拾亿仟佰拾万仟佰拾元", ls_numerals = "零壹贰叁肆伍陆柒捌玖";
    const Str ling = "零", yuan = "元", wan = "万", yi = "亿";
    if (ad_amout == 0.00) {
        return "零元整";
    }
    Int16 li_amout_flag = 0;
    if (ad_amout < 0.00) {
        ad_amout = Abs(ad_amout);
        li_amout_flag = 1;
    }
    const Str ls_numstr = String(ad_amout, "#0.00");
    const Int16 li_lenint = Len(Mid(ls_numstr, 1, Pos(ls_numstr, ".") - 1));
    const Int16 li_lendec = Right(ls_numstr, 2) == "00" ? 0 : 2;
    BoundedArray<Str> ls_dxint(1, 13), ls_sz(1, 10), ls_dxdec(1, 2);
    for (Int16 k = 1; k <= 13; k = k + 1) {
        // Each character takes two positions, and the units are read from the end: k = 1 starts at
        // 25 and gives 元, k = 5 at 17 gives 万, k = 13 at 1 gives the leading 万.
        ls_dxint[k] = Mid(ls_units, 27 - 2 * k, 2);
    }
    for (Int16 n = 0; n <= 9; n = n + 1) {
        ls_sz[n + 1] = Mid(ls_numerals, 2 * n + 1, 2);
    }
    ls_dxdec[1] = "角";
    ls_dxdec[2] = "分";
    Str ls_dxstr = " ";
    Str a, b, c, d, bbak = "";
    for (Int16 i = 1; i <= li_lenint; i = i + 1) {
        a = Mid(ls_numstr, i, 1);
        b = ls_sz[Integer(a) + 1];
        // With 14 integer digits the first index is 14, past the upper bound of 13, which is how
        // oversized amounts fail.
        c = ls_dxint[li_lenint - i + 1];
        d = Right(ls_dxstr, 2);
        if (b == ling && (d == ling || b == bbak || c == yuan || c == wan || c == yi)) {
            b = "";
        }
        if (a == "0" && c != yuan && c != wan && c != yi) {
            c = "";
        }
        // A zero at a group's end removes the 零 written before it: 100 goes from 壹佰零 to 壹佰元. When
        // that uncovers 万 before 元, the unit is dropped too, so 100000 gives 壹拾万整.
        if ((c == yuan || c == wan || c == yi) && d == ling && a == "0") {
            ls_dxstr = Left(ls_dxstr, Len(ls_dxstr) - 2);
            d = Right(ls_dxstr, 2);
            if ((c == yuan && d == wan) || (c == wan && d == yi)) {
                c = "";
            }
        }
        ls_dxstr = ls_dxstr + b + c;
        bbak = b;
    }
    if (li_lendec == 2) {
        for (Int16 i = 1; i <= 2; i = i + 1) {
            a = Mid(Mid(ls_numstr, li_lenint + 2, 2), i, 1);
            // A zero in the second decimal adds nothing, one in the first adds 零 without its unit:
            // 1.50 ends in 伍角, 1.05 in 零伍分.
            if (a == "0" && Str(ls_dxdec[i]) == "分") {
                b = "";
            } else {
                b = ls_sz[Integer(a) + 1];
            }
            ls_dxstr = a != "0" ? ls_dxstr + b + ls_dxdec[i] : ls_dxstr + b;
        }
    }
    if (li_lendec == 0) {
        ls_dxstr = ls_dxstr + "整";
    }
    // For 0.5 the text so far is a blank and 元伍角; Trim removes the blank and the prefix makes
    // 零元伍角. The sign follows later so that 负 stands first.
    if (ad_amout < 1.00) {
        ls_dxstr = "零" + Trim(ls_dxstr);
    }
    if (li_amout_flag == 1) {
        ls_dxstr = "负" + ls_dxstr;
    }
    return ls_dxstr;
}

// The result, or the runtime error's number.
std::string outcome(Str (*amount_text)(const Float64&), Float64 amount) {
    try {
        const Str text = amount_text(amount);
        return text.is_null() ? "null" : text.bytes();
    } catch (const ScriptFailure& failure) {
        return "error " + std::to_string(failure.number());
    }
}

// Gives the by-value reference the signature that outcome takes as a function pointer.
Str reference(const Float64& amount) {
    return reference_amount(amount);
}

TEST(FGetAmountReference, AgreesOnRandomAmountsOfEveryMagnitude) {
    // The fixed seed repeats the same amounts on every run, so a failing round can be reproduced.
    std::mt19937_64 rng(20110206);
    for (int round = 0; round < 20000; ++round) {
        const int digits = 1 + static_cast<int>(rng() % 15); // 14 and 15 fail
        std::string text;
        for (int k = 0; k < digits; ++k) {
            // Zeros often, so that runs of them meet every group boundary.
            text.push_back(rng() % 2 == 0 ? '0' : static_cast<char>('0' + rng() % 10));
        }
        // Leading zeros vanish here, so a long text can still be a small amount or zero.
        double amount = std::stod(text);
        switch (rng() % 4) {
        case 0:
            break;
        case 1:
            amount += static_cast<double>(rng() % 100) / 100;
            break;
        case 2:
            amount += static_cast<double>(rng() % 1000) / 1000; // halves of a cent and beyond
            break;
        default:
            amount = static_cast<double>(rng() % 100000) / 100000; // below one
        }
        if (rng() % 5 == 0) {
            amount = -amount;
        }
        SCOPED_TRACE(testing::Message() << std::fixed << amount);
        // Errors are compared by number like texts, so both sides must also fail alike.
        ASSERT_EQ(outcome(&f_get_amount, Float64(amount)), outcome(&reference, Float64(amount)));
    }
    EXPECT_EQ(outcome(&f_get_amount, Float64::null()), outcome(&reference, Float64::null()));
}

} // namespace
} // namespace tool
