/*
 * Checks how String turns values into text, in their default form or through a number, date or
 * time format. Rounding works on the shortest decimal text of a number, not on its exact binary
 * value. Fixed tables cover the known edges, and a slow digit-by-digit reference is compared with
 * the real function on many random values. A null value or null format gives null.
 */
#include "platform/builtins/string_format.h"
#include "platform/value/value.h"
#include "tests/platform/builtins/shown.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace rt {
namespace {

// The double nearest 1.005 lies slightly below it, so rounding the exact value would give 1.00.
// Its shortest text is 1.005, whose last digit rounds up to 1.01. A negative value that rounds to
// zero, such as -0.004, loses its sign.
TEST(StringFormat, TwoDecimalsRoundHalfAwayFromZeroOnTheShortestText) {
    const struct {
        double value;
        const char* expected;
    } kCases[] = {
        {1.005, "1.01"},
        {2.675, "2.68"},
        {0.005, "0.01"},
        {-0.005, "-0.01"},
        {1.004, "1.00"},
        {0.0, "0.00"},
        {-0.0, "0.00"},
        {-0.004, "0.00"},
        {0.999, "1.00"},
        {9.995, "10.00"},
        {999.995, "1000.00"},
        {12345.67, "12345.67"},
        {100.5, "100.50"},
        {1001000.07, "1001000.07"},
        {-5, "-5.00"},
        {9999999999999.0, "9999999999999.00"},
        {10000000000000.0, "10000000000000.00"},
        {1e22, "10000000000000000000000.00"},
        {0.1 + 0.2, "0.30"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(shown(String(c.value, "#0.00")), c.expected);
    }
    // A real rounds by its own shortest text: 1.005f is not the double 1.005.
    EXPECT_EQ(shown(String(Float32(1.005f), "#0.00")), "1.01");
    EXPECT_EQ(shown(String(Decimal(2.675), "#0.00")), "2.68");
}

// A slow and plain "#0.00": the shortest fixed text, rounded half away from zero as a decimal
// string, digit by digit.
std::string reference_two_decimals(double value) {
    // The smallest doubles need well over 300 digits in fixed notation, so the buffer must hold
    // more than the usual 17 significant digits.
    char text[400];
    // Without a precision to_chars writes the shortest text that reads back as the same double.
    // The absolute value is used so that rounding up means away from zero, and the sign is added
    // at the end.
    const auto end =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::fixed).ptr;
    std::string digits(text, end);
    const size_t point = digits.find('.');
    std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
    std::string decimals = point == std::string::npos ? "" : digits.substr(point + 1);
    // Padding guarantees two digits to keep and a third to round by, even for a whole number: 5
    // has no decimals and gets 000.
    decimals += "000";
    // The third decimal alone decides, as a 5 there is already at least half.
    const bool up = decimals[2] >= '5';
    std::string kept = whole + decimals.substr(0, 2);
    // Carries the rounding leftward through nines. For 9.995 the kept digits 999 become 000, a 1
    // is put in front, and 1000 is later split into 10.00.
    for (size_t i = kept.size(); up && i-- > 0;) {
        if (kept[i] == '9') {
            kept[i] = '0';
            if (i == 0) {
                kept.insert(kept.begin(), '1');
            }
        } else {
            ++kept[i];
            break;
        }
    }
    std::string result = kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
    while (result.size() > 4 && result[0] == '0') {
        result.erase(0, 1);
    }
    // Tests the rounded digits and not the value, so that -0.004 comes out as 0.00 without a minus
    // sign.
    const bool zero = result.find_first_not_of("0.") == std::string::npos;
    return (std::signbit(value) && !zero ? "-" : "") + result;
}

TEST(StringFormat, TwoDecimalsAgreeWithAPlainReferenceOnRandomValues) {
    // The fixed seed lets a failure show up again on the next run.
    std::mt19937_64 rng(20110206);
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        switch (i % 4) {
        case 0: // amounts in fen
            value = static_cast<double>(static_cast<int64_t>(rng() % 10'000'000'000'000)) / 100;
            break;
        // Adding one half before dividing by 100 yields a third decimal of 5: 100.5 / 100 is
        // 1.005, exactly the kind of value that binary rounding gets wrong.
        case 1: // halves of a fen, where the rounding is decided
            value = (static_cast<double>(rng() % 100'000'000) + 0.5) / 100;
            break;
        case 2: // few decimals of any size
            value = static_cast<double>(rng() % 100'000) / std::pow(10.0, rng() % 8) *
                    std::pow(10.0, rng() % 18);
            break;
        default: // any bits
            // Copying random bits into a double reaches tiny and odd values that the arithmetic
            // cases miss. Infinities, NaN and magnitudes above 1e30 are skipped, since continue
            // goes on with the next round of the loop.
            const uint64_t bits = rng();
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value) || std::fabs(value) > 1e30) {
                continue;
            }
        }
        value = rng() % 2 ? -value : value;
        // Hexadecimal notation shows the exact double, which a rounded decimal print could hide.
        SCOPED_TRACE(testing::Message() << std::hexfloat << value);
        ASSERT_EQ(shown(String(value, "#0.00")), reference_two_decimals(value));
    }
}

TEST(StringFormat, NumberPictures) {
    // A 0 in the picture forces a digit and a # shows one only where needed: 5 under 00 gives 05,
    // 0.5 under #.## gives .5, and 2 loses its point altogether. Commas group digits in the form
    // #,##0, where 999.999 first rounds to 1000.00 and then gains its comma.
    const struct {
        double value;
        const char* format;
        const char* expected;
    } kCases[] = {
        {5, "0", "5"},
        {5.5, "0", "6"},
        {-5.5, "0", "-6"},
        {5, "00", "05"},
        {123, "00", "123"},
        {0.4, "#0", "0"},
        {7, "#0", "7"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234, "#,##0", "-1,234"},
        {999.999, "#,##0.00", "1,000.00"},
        {12, "#,##0.00", "12.00"},
        {0.5, "#.##", ".5"},
        {2, "#.##", "2"},
        {1.25, "0.0#", "1.25"},
        {1.2, "0.0#", "1.2"},
        {3.14159, "0.000", "3.142"},
        {42, "共0元", "共42元"},
        {42, "0.00元", "42.00元"},
        {5, "0,000", "0,005"},   // literal text around the picture passes through
        {42, "0;(0)", "42"},     // the first section only
        {42, "[general]", "42"}, // no picture: the plain text
        {-7.5, "[general]", "-7.5"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(shown(String(c.value, *str_from_utf8(c.format))), c.expected);
    }
    // The magnitude of this number is one more than an Int64 can hold, so simply negating it
    // before grouping would overflow.
    EXPECT_EQ(shown(String(Int64(INT64_MIN), "#,##0")), "-9,223,372,036,854,775,808");
    EXPECT_EQ(shown(String(UInt32(4294967295u), "0")), "4294967295");
}

TEST(StringFormat, DefaultTextOfEachValue) {
    // Default texts avoid exponents and keep a real at its own precision: 0.1f widened to a double
    // would read 0.10000000149011612 instead of 0.1. A zero character gives an empty text, while a
    // null reference gives null.
    const struct {
        Str result;
        const char* expected;
    } kCases[] = {
        {String(Int16(-32768)), "-32768"},
        {String(Int16(0)), "0"},
        {String(Int32(2011)), "2011"},
        {String(UInt32(4294967295u)), "4294967295"},
        {String(Int64(INT64_MIN)), "-9223372036854775808"},
        {String(Int16(32767) + 1), "32768"}, // the wide sum, not wrapped
        {String(0.1), "0.1"},
        {String(-2.5), "-2.5"},
        {String(100000000.0), "100000000"}, // never in exponent form
        {String(1e-7), "0.0000001"},
        {String(-0.0), "0"},
        {String(Float32(0.1f)), "0.1"}, // a real by its own precision
        {String(Bool(true)), "true"},
        {String(Bool(false)), "false"},
        {String(true), "true"}, // a C++ bool too
        {String(Char8('x')), "x"},
        {String(Char8(uint8_t{0})), ""},
        {String(Str("as is")), "as is"},
        {String(CivilDate(2011, 2, 6)), "2011-02-06"},
        {String(CivilDate(1, 1, 1)), "0001-01-01"},
        {String(TimeOfDay(8, 5, 9)), "08:05:09"},
        {String(TimeOfDay(23, 59, 0)), "23:59:00"},
        {String(Any(Str("cell7"))), "cell7"},
        {String(Any(Int16(-4))), "-4"},
        {String(Any(TimeOfDay(1, 2, 3))), "01:02:03"},
        {String(Any(Ref<Object>())), "<null>"}, // a null reference is a null Any
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(shown(c.result), c.expected);
    }
    // Infinity and NaN have no decimal text and give null, with a format or without.
    EXPECT_TRUE(String(std::numeric_limits<double>::infinity()).is_null());
    EXPECT_TRUE(String(std::nan(""), "#0.00").is_null());
}

TEST(StringFormat, DateAndTimeCodes) {
    const CivilDate day(2011, 2, 6);
    const TimeOfDay time(8, 5, 9);
    // Codes ignore case, and their length decides the padding: for February m gives 2 and mm gives
    // 02. The same letter m means the month in a date but the minute in a time. Letters that are
    // no code for the value's type are copied as they stand.
    const struct {
        Str result;
        const char* expected;
    } kCases[] = {
        {String(day, "yyyy-mm-dd"), "2011-02-06"},
        {String(day, "YYYY年M月D日"), "2011年2月6日"},
        {String(CivilDate(2011, 12, 26), "YYYY年M月D日"), "2011年12月26日"},
        {String(day, "yy/m/d"), "11/2/6"},
        {String(day, "dd.MM.yyyy"), "06.02.2011"},
        {String(day, "今天：yyyy"), "今天：2011"},
        {String(day, "hh:ss"), "hh:ss"}, // a date has no time codes
        {String(time, "hh:mm:ss"), "08:05:09"},
        {String(time, "h:m:s"), "8:5:9"},
        {String(time, "HH时MM分"), "08时05分"},
        {String(TimeOfDay(23, 0, 0), "hh"), "23"},
        {String(time, "yyyy"), "yyyy"}, // a time has no date codes
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(shown(c.result), c.expected);
    }
    // Format bytes of a Chinese character are never codes, even where a byte equals 'd' or 'm'.
    const Str odd = Str::from_bytes("\x81\x64-d");
    EXPECT_EQ(String(day, odd).bytes(), "\x81\x64-6");
    EXPECT_EQ(shown(String(Any(day), "yyyy")), "2011");
    // A text inside an Any is returned unchanged, because a number picture has nothing to act on.
    EXPECT_EQ(shown(String(Any(Str("text")), "0.00")), "text");
}

TEST(StringFormat, NullValueOrFormatGivesNull) {
    EXPECT_TRUE(String(Float64::null(), "#0.00").is_null());
    EXPECT_TRUE(String(1.5, Str::null()).is_null());
    EXPECT_TRUE(String(Int16::null()).is_null());
    EXPECT_TRUE(String(CivilDate::null()).is_null());
    // A null format makes the result null even when the value is a valid date.
    EXPECT_TRUE(String(CivilDate(), Str::null()).is_null());
    EXPECT_TRUE(String(TimeOfDay::null(), "hh").is_null());
    EXPECT_TRUE(String(Bool::null()).is_null());
    EXPECT_TRUE(String(Char8::null()).is_null());
    EXPECT_TRUE(String(Any()).is_null());
    // The Any is built from a null number and must count as null itself, so the picture is not
    // applied.
    EXPECT_TRUE(String(Any(Int32::null()), "0").is_null());
}

} // namespace
} // namespace rt
