// pfc_n_cst_numerical: the foundation library's numerical service, on signed long values. The
// library's n_cst_numerical descends from it and keeps these functions callable beside its own
// unsigned ones.
//
// A long is taken as its 32 bits in two's complement, and a null argument gives a null result.
// - of_getbit(al_decimal, ai_bit): whether bit ai_bit is set, bits numbered from 1 (the lowest)
//   to 32 (the sign bit); a bit number outside 1 to 32 gives null.
// - of_binary(al_decimal): the binary text without leading zeros, "0" for 0; a negative value is
//   written as its 32-bit two's-complement pattern, so -1 gives 32 ones and -2147483648 a one and
//   31 zeros.
// - of_decimal(as_binary): reads "0" and "1" from the first byte and stops at any other byte; the
//   last 32 digits read are the bits of the result, so of_decimal(of_binary(x)) is x for every x.
//   A text whose first byte is no binary digit gives 0; null and "" give null.
// - of_bitwiseand, of_bitwiseor, of_bitwisexor (al_value1, al_value2) and of_bitwisenot
//   (al_value): on all 32 bits, the sign bit included, so of_bitwisenot(x) is -x - 1 and
//   of_bitwiseand(-1, x) is x.
#pragma once

#include "platform/object/object_model.h"
#include "platform/value/value.h"

namespace rt {

class pfc_n_cst_numerical : public NonVisualObject {
    TOOL_CLASS(pfc_n_cst_numerical)

    Bool of_getbit(const Int32& al_decimal, const UInt16& ai_bit) const;
    Str of_binary(const Int32& al_decimal) const;
    Int32 of_decimal(const Str& as_binary) const;
    Int32 of_bitwiseand(const Int32& al_value1, const Int32& al_value2) const;
    Int32 of_bitwiseor(const Int32& al_value1, const Int32& al_value2) const;
    Int32 of_bitwisexor(const Int32& al_value1, const Int32& al_value2) const;
    Int32 of_bitwisenot(const Int32& al_value) const;
};

} // namespace rt
