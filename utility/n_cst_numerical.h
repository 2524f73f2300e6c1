// n_cst_numerical: the numerical service on unsigned long values (32 bits, wrapping modulo 2^32):
// bitwise AND, OR, exclusive OR and NOT, and conversions between values and binary and
// hexadecimal texts. It keeps no state; every function is a pure function of its arguments.
//
// Overloads are chosen by the declared types of the arguments, as on the platform: UInt32
// arguments reach the functions below, Int32 arguments the signed ones inherited from
// pfc_n_cst_numerical; of_hex and of_binary with a Str reach the text overloads; of_decimal with
// one Str is the inherited function, with a Str and an Int16 the one below.
//
// - of_hex(UInt32), of_binary(UInt32): digits without leading zeros, lower-case letters; 0 gives
//   "0", null gives null.
// - of_decimalb(binary text): "0" and "1" from the first byte, stopping at any other byte; more
//   than 32 digits give the value of the last 32. Null and "" give null; a text that starts with
//   another byte gives 0.
// - of_decimal(text, 0) is of_decimalb; of_decimal(text, 1) reads hexadecimal digits of either
//   case the same way (more than 8 give the value of the last 8). Null or "" text, or a data type
//   that is null or other than 0 and 1, give null.
// - of_hex(binary text) = of_hex(of_decimalb(text)), of_binary(hex text) =
//   of_binary(of_decimal(text, 1)); a null inner value gives null.
// - of_bitwiseand/or/xor/not: bit by bit; a null argument gives null. of_bitwisenot(x) is
//   4294967295 - x.
// Nothing here raises a runtime error.
#pragma once

#include "platform/pfc/pfc_n_cst_numerical.h"
#include "platform/value/value.h"

namespace tool {

class n_cst_numerical : public rt::pfc_n_cst_numerical {
    TOOL_CLASS(n_cst_numerical)

    using pfc_n_cst_numerical::of_binary;
    using pfc_n_cst_numerical::of_bitwiseand;
    using pfc_n_cst_numerical::of_bitwisenot;
    using pfc_n_cst_numerical::of_bitwiseor;
    using pfc_n_cst_numerical::of_bitwisexor;
    using pfc_n_cst_numerical::of_decimal;

    rt::Str of_hex(const rt::UInt32& aul_decimal) const;
    rt::Str of_hex(const rt::Str& as_binary) const;
    rt::Str of_binary(const rt::UInt32& aul_decimal) const;
    rt::Str of_binary(const rt::Str& as_hex) const;
    rt::UInt32 of_bitwiseand(const rt::UInt32& aul_value1, const rt::UInt32& aul_value2) const;
    rt::UInt32 of_bitwiseor(const rt::UInt32& aul_value1, const rt::UInt32& aul_value2) const;
    rt::UInt32 of_bitwisexor(const rt::UInt32& aul_value1, const rt::UInt32& aul_value2) const;
    rt::UInt32 of_bitwisenot(const rt::UInt32& aul_value) const;
    rt::UInt32 of_decimal(const rt::Str& as_data, const rt::Int16& ai_datatype) const;
    rt::UInt32 of_decimalb(const rt::Str& as_binary) const;
};

} // namespace tool
