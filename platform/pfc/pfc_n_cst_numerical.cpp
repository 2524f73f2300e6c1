/*
 * Does bit work on signed 32-bit values by moving them to uint32_t, working there and, for a
 * numeric result, moving back. Unsigned arithmetic matters: right shifts bring in zeros and left
 * shifts drop the top bits without overflow. Each function tests its arguments for null before it
 * reads their values.
 */
#include "platform/pfc/pfc_n_cst_numerical.h"

#include <cstdint>
#include <string>

namespace rt {
namespace {

uint32_t bits_of(const Int32& value) {
    return static_cast<uint32_t>(value.value());
}
// The inverse of bits_of: 0xFFFFFFFF becomes -1.
Int32 long_of(uint32_t bits) {
    return Int32(static_cast<int32_t>(bits));
}

} // namespace

Bool pfc_n_cst_numerical::of_getbit(const Int32& al_decimal, const UInt16& ai_bit) const {
    // The range test also keeps the shift below within 0 to 31; shifting a 32-bit value by 32 is
    // undefined.
    if (al_decimal.is_null() || ai_bit.is_null() || ai_bit.value() < 1 || ai_bit.value() > 32) {
        return Bool::null();
    }
    // For value 4 and bit 3, 4 >> 2 is 1, so the result is true.
    return ((bits_of(al_decimal) >> (ai_bit.value() - 1)) & 1u) != 0;
}

Str pfc_n_cst_numerical::of_binary(const Int32& al_decimal) const {
    if (al_decimal.is_null()) {
        return Str::null();
    }
    uint32_t bits = bits_of(al_decimal);
    std::string digits;
    // The body runs once even for 0, which gives "0". For 6 the low bits come out as 0, 1, 1 and
    // each goes in front, giving "110". A negative value ends after 32 rounds.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + (bits & 1u)));
        bits >>= 1;
    } while (bits != 0);
    return Str::from_bytes(std::move(digits));
}

Int32 pfc_n_cst_numerical::of_decimal(const Str& as_binary) const {
    if (as_binary.is_null() || as_binary.bytes().empty()) {
        return Int32::null();
    }
    uint32_t bits = 0;
    for (const char c : as_binary.bytes()) {
        if (c != '0' && c != '1') {
            // The digits read so far still count, so "12" gives 1.
            break;
        }
        // "101" builds 1, 2, 5; from the 33rd digit on, the oldest bit falls off the top.
        bits = (bits << 1) | static_cast<uint32_t>(c - '0');
    }
    return long_of(bits);
}

Int32 pfc_n_cst_numerical::of_bitwiseand(const Int32& al_value1, const Int32& al_value2) const {
    if (al_value1.is_null() || al_value2.is_null()) {
        return Int32::null();
    }
    return long_of(bits_of(al_value1) & bits_of(al_value2));
}

Int32 pfc_n_cst_numerical::of_bitwiseor(const Int32& al_value1, const Int32& al_value2) const {
    if (al_value1.is_null() || al_value2.is_null()) {
        return Int32::null();
    }
    return long_of(bits_of(al_value1) | bits_of(al_value2));
}

Int32 pfc_n_cst_numerical::of_bitwisexor(const Int32& al_value1, const Int32& al_value2) const {
    if (al_value1.is_null() || al_value2.is_null()) {
        return Int32::null();
    }
    return long_of(bits_of(al_value1) ^ bits_of(al_value2));
}

Int32 pfc_n_cst_numerical::of_bitwisenot(const Int32& al_value) const {
    if (al_value.is_null()) {
        return Int32::null();
    }
    // For 5 the bits become 0xFFFFFFFA, which is -6.
    return long_of(~bits_of(al_value));
}

// Ties each function to the name it is called by; the signature must match the member's, const
// included.
TOOL_DEFINE_CLASS(
    pfc_n_cst_numerical, NonVisualObject,
    function<Bool(const Int32&, const UInt16&) const>("of_getbit", &pfc_n_cst_numerical::of_getbit),
    function<Str(const Int32&) const>("of_binary", &pfc_n_cst_numerical::of_binary),
    function<Int32(const Str&) const>("of_decimal", &pfc_n_cst_numerical::of_decimal),
    function<Int32(const Int32&, const Int32&) const>("of_bitwiseand",
                                                      &pfc_n_cst_numerical::of_bitwiseand),
    function<Int32(const Int32&, const Int32&) const>("of_bitwiseor",
                                                      &pfc_n_cst_numerical::of_bitwiseor),
    function<Int32(const Int32&, const Int32&) const>("of_bitwisexor",
                                                      &pfc_n_cst_numerical::of_bitwisexor),
    function<Int32(const Int32&) const>("of_bitwisenot", &pfc_n_cst_numerical::of_bitwisenot))

} // namespace rt

TOOL_EXPORT_CLASS(pfc_n_cst_numerical, rt::pfc_n_cst_numerical::static_class_info())
