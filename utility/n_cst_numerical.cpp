/*
 * Works on bits and digits with plain arithmetic: Mod by the base takes the lowest digit, division
 * by the base drops it, and multiplication by the base makes room for the next one. The two-value
 * operations hand bit_by_bit a rule for one pair of bits and a test for when to stop. Conversions
 * from text to text go through a UInt32: the text is decoded first, then the number is formatted
 * by the UInt32 overload. A null travels along that chain instead of turning into a digit.
 */
#include "utility/n_cst_numerical.h"

#include "platform/builtins/builtins.h"

namespace tool {
using namespace rt;

namespace {

// The three two-value operations share their walk: from the lowest bit, each step adds the
// result bit at its weight, halves both values and doubles the weight; it runs at least once.
template <typename BitOf, typename Done>
UInt32 bit_by_bit(UInt32 aul_value1, UInt32 aul_value2, BitOf bit_of, Done done) {
    // Null is settled before the loop, so bit_of and done work on real values only.
    if (aul_value1.is_null() || aul_value2.is_null()) {
        return UInt32::null();
    }
    UInt32 lul_result = 0;
    UInt32 lul_multiple = 1;
    UInt32 lul_bit;
    do {
        lul_bit = bit_of(aul_value1, aul_value2);
        lul_result = lul_result + lul_bit * lul_multiple;
        aul_value1 = aul_value1 / 2;
        aul_value2 = aul_value2 / 2;
        // After 32 steps the weight would wrap to 0, but by then both values have been halved down
        // to 0 and the loop ends.
        lul_multiple = lul_multiple * 2;
    } while (!done(aul_value1, aul_value2));
    return lul_result;
}

} // namespace

Str n_cst_numerical::of_hex(const UInt32& aul_decimal) const {
    // Built on the first call and indexed from 0, so a remainder of 0 to 15 is its own index.
    static const BoundedArray<Char8> lch_hex = [] {
        BoundedArray<Char8> digits(0, 15);
        const char* const kDigits = "0123456789abcdef";
        for (int k = 0; k <= 15; ++k) {
            digits[k] = Char8(kDigits[k]);
        }
        return digits;
    }();
    if (aul_decimal.is_null()) {
        return Str::null();
    }
    UInt32 lul_decimal = aul_decimal;
    Str ls_hex = "";
    do {
        // The lowest digit comes out first, so each new one goes in front: 26 gives "a", then
        // "1a". The test at the end of the loop lets 0 still produce one digit.
        ls_hex = lch_hex[Mod(lul_decimal, 16)] + ls_hex;
        lul_decimal = lul_decimal / 16;
    } while (lul_decimal != 0);
    return ls_hex;
}

Str n_cst_numerical::of_binary(const UInt32& aul_decimal) const {
    if (aul_decimal.is_null()) {
        return Str::null();
    }
    UInt32 lul_decimal = aul_decimal;
    Str ls_binary = "";
    do {
        // Same walk as of_hex with base 2: 6 builds "0", "10", "110".
        ls_binary = String(Mod(lul_decimal, 2)) + ls_binary;
        lul_decimal = lul_decimal / 2;
    } while (lul_decimal != 0);
    return ls_binary;
}

Str n_cst_numerical::of_hex(const Str& as_binary) const {
    // The UInt32 result selects the numeric overload, so this does not call itself. "1010" becomes
    // 10 and then "a".
    return of_hex(of_decimalb(as_binary));
}

Str n_cst_numerical::of_binary(const Str& as_hex) const {
    // Data type 1 makes of_decimal read hexadecimal: "1F" becomes 31 and then "11111".
    return of_binary(of_decimal(as_hex, 1));
}

// The product of two bits is 1 only when both are. The walk may stop as soon as either value is 0,
// since the remaining products would all be 0: 6 and 3 give 2 after two steps.
UInt32 n_cst_numerical::of_bitwiseand(const UInt32& aul_value1, const UInt32& aul_value2) const {
    return bit_by_bit(
        aul_value1, aul_value2, [](UInt32 v1, UInt32 v2) { return Mod(v1, 2) * Mod(v2, 2); },
        [](UInt32 v1, UInt32 v2) { return static_cast<bool>(v1 == 0 || v2 == 0); });
}

// Bit sums 0, 1 and 2 become 0, 1 and 1 through (sum + 1) / 2 cut to a whole number. Both values
// must reach 0 before stopping, or the high bits of the longer one would be lost.
UInt32 n_cst_numerical::of_bitwiseor(const UInt32& aul_value1, const UInt32& aul_value2) const {
    return bit_by_bit(
        aul_value1, aul_value2,
        [](UInt32 v1, UInt32 v2) { return UInt32(Int((Mod(v1, 2) + Mod(v2, 2) + 1) / 2)); },
        [](UInt32 v1, UInt32 v2) { return static_cast<bool>(v1 == 0 && v2 == 0); });
}

// The sum is odd exactly when the lowest bits differ. A sum that wraps modulo 2^32 keeps its
// parity, so large values need no special care.
UInt32 n_cst_numerical::of_bitwisexor(const UInt32& aul_value1, const UInt32& aul_value2) const {
    return bit_by_bit(
        aul_value1, aul_value2, [](UInt32 v1, UInt32 v2) { return Mod(v1 + v2, 2); },
        [](UInt32 v1, UInt32 v2) { return static_cast<bool>(v1 == 0 && v2 == 0); });
}

UInt32 n_cst_numerical::of_bitwisenot(const UInt32& aul_value) const {
    if (aul_value.is_null()) {
        return UInt32::null();
    }
    UInt32 lul_value = aul_value;
    UInt32 lul_result = 0;
    UInt32 lul_multiple = 1;
    UInt32 lul_bit;
    // Runs all 32 steps even once the value is 0, because each leading zero has to become a one: 5
    // gives 4294967290.
    for (int step = 1; step <= 32; ++step) {
        lul_bit = 1 - Mod(lul_value, 2);
        lul_result = lul_result + lul_bit * lul_multiple;
        lul_value = lul_value / 2;
        lul_multiple = lul_multiple * 2;
    }
    return lul_result;
}

UInt32 n_cst_numerical::of_decimalb(const Str& as_binary) const {
    UInt32 lul_decimal;
    // Empty text gives null, which keeps it apart from text that decodes to 0.
    if (as_binary.is_null() || Len(as_binary) == 0) {
        SetNull(lul_decimal);
        return lul_decimal;
    }
    const UnboundedArray<Char8> lch_char = char_array(as_binary);
    const Int32 li_len = Len(as_binary);
    for (Int32 li_i = 1; li_i <= li_len; li_i = li_i + 1) {
        const Char8 ch = lch_char[li_i];
        if (!(ch == '0' || ch == '1')) {
            break;
        }
        // Holds the value of the digits read so far: "101x" goes 1, 2, 5 and stops at x with 5.
        // Past 32 digits the oldest bits wrap away.
        lul_decimal = lul_decimal * 2 + Long(ch);
    }
    return lul_decimal;
}

UInt32 n_cst_numerical::of_decimal(const Str& as_data, const Int16& ai_datatype) const {
    // Indexed directly by character code, from '0' (48) to 'F' (70). The codes between '9' and 'A'
    // have slots too, but the digit test in the loop keeps them from being read.
    static const BoundedArray<Int16> li_dec = [] {
        BoundedArray<Int16> values(48, 70);
        for (int code = '0'; code <= '9'; ++code) {
            values[code] = code - '0';
        }
        for (int code = 'A'; code <= 'F'; ++code) {
            values[code] = code - 'A' + 10;
        }
        return values;
    }();
    UInt32 lul_decimal;
    if (as_data.is_null() || Len(as_data) == 0 || ai_datatype.is_null() ||
        (ai_datatype != 0 && ai_datatype != 1)) {
        SetNull(lul_decimal);
        return lul_decimal;
    }
    if (ai_datatype == 0) {
        return of_decimalb(as_data);
    }
    // Upper-casing first lets the table and the range test below cover capital letters only.
    const UnboundedArray<Char8> lch_char = char_array(Upper(as_data));
    const Int32 li_len = Len(as_data);
    for (Int32 li_i = 1; li_i <= li_len; li_i = li_i + 1) {
        // Text comparison in code order: exactly the ten digits and the six letters pass.
        const Str ls_char = String(lch_char[li_i]);
        if (!((ls_char >= "0" && ls_char <= "9") || (ls_char >= "A" && ls_char <= "F"))) {
            break;
        }
        // Reached only after the range test, which keeps the index within the table's bounds.
        // "1fg" goes 1, 31 and stops at the G with 31.
        lul_decimal = lul_decimal * 16 + li_dec[Asc(ls_char)];
    }
    return lul_decimal;
}

// Each entry spells out its signature because a bare &n_cst_numerical::of_hex would name two
// overloads; a new overload needs its own entry with its exact parameter types.
TOOL_DEFINE_CLASS(
    n_cst_numerical, rt::pfc_n_cst_numerical,
    function<Str(const UInt32&) const>("of_hex", &n_cst_numerical::of_hex),
    function<Str(const Str&) const>("of_hex", &n_cst_numerical::of_hex),
    function<Str(const UInt32&) const>("of_binary", &n_cst_numerical::of_binary),
    function<Str(const Str&) const>("of_binary", &n_cst_numerical::of_binary),
    function<UInt32(const UInt32&, const UInt32&) const>("of_bitwiseand",
                                                         &n_cst_numerical::of_bitwiseand),
    function<UInt32(const UInt32&, const UInt32&) const>("of_bitwiseor",
                                                         &n_cst_numerical::of_bitwiseor),
    function<UInt32(const UInt32&, const UInt32&) const>("of_bitwisexor",
                                                         &n_cst_numerical::of_bitwisexor),
    function<UInt32(const UInt32&) const>("of_bitwisenot", &n_cst_numerical::of_bitwisenot),
    function<UInt32(const Str&, const Int16&) const>("of_decimal", &n_cst_numerical::of_decimal),
    function<UInt32(const Str&) const>("of_decimalb", &n_cst_numerical::of_decimalb))

} // namespace tool

TOOL_EXPORT_CLASS(n_cst_numerical, tool::n_cst_numerical::static_class_info())
