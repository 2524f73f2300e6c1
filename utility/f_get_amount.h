// f_get_amount: a money amount in Chinese capital numerals, as the bookkeeping application prints
// it on vouchers and cheques.
//
//     f_get_amount(12345.67)  ->  " 壹万贰仟叁佰肆拾伍元陆角柒分"
//     f_get_amount(20000)     ->  " 贰万整"          f_get_amount(0)    ->  "零元整"
//     f_get_amount(-5)        ->  "负 伍元整"        f_get_amount(0.5)  ->  "零元伍角"
//
// The amount is rounded to two decimals as String(x, "#0.00") rounds (half away from zero). The
// text of an amount of one yuan or more keeps the blank it is built on; an amount below one
// starts with "零" instead. A run of zeros is one "零" before the next nonzero digit and nothing
// where it ends a group of four; "整" ends an amount without decimals.
//
// Failure is a runtime error: 3 (array bound) when the rounded amount has 14 or more integer
// digits (10^13 and above), raised before anything is written; 8 (null index) for a null amount,
// and likewise for one that is not finite, which has no text.
// Where the runtime lets the script go on after either, the result is null.
#pragma once

#include "platform/object/class_info.h"
#include "platform/value/value.h"

namespace tool {

// The class of the function as the runtime registers it.
const rt::ClassInfo& f_get_amount_class_info();

rt::Str f_get_amount(const rt::Float64& ad_amout);

} // namespace tool
