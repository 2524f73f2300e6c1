// read_amount_text: an amount as a person writes it on the command line or in a file of amounts,
// for the host's amount command.
//
// An amount is an optional sign, decimal digits with at most one decimal point ("12", "-0.5",
// ".5", "3."), and an optional exponent ("1e6", "2.5E-3"), with blanks or tabs allowed around it.
// The text "null" is the null amount. Anything else is no amount: "", letters, "inf", "nan",
// hexadecimal, group separators ("1,000"), and numbers a double cannot hold ("1e400", "1e-400").
#pragma once

#include "platform/value/value.h"

#include <optional>
#include <string_view>

namespace tool {

// The amount, Float64::null() for "null", or nullopt when the text is no amount.
std::optional<rt::Float64> read_amount_text(std::string_view text);

} // namespace tool
