// The arguments of tool-host numerical FUNCTION ARG...: the function's name and one value for
// each argument, typed so that the runtime's overload choice reaches the intended function.
//
// - A bare number (decimal digits, 0 to 4294967295) is an unsigned long, so it reaches the
//   unsigned functions; where the function takes an integer it is converted as an assignment
//   would. A bare number outside that range, or with a sign or a point, is a usage error. Where
//   no function of the name and argument count takes a number in its place, a bare number is the
//   text as written ("of_decimalb 102" reads the text "102", "of_decimal 10 2" the text "10").
// - "text:X" is the string X (so "text:101" is a text, not a number); any other bare word is a
//   string as well ("ff").
// - "long:N" is a signed long (-2147483648 to 2147483647), reaching the inherited functions.
// - "null" is a null value of whatever type the parameter has.
// - "--" ends the options (there are none): later arguments may begin with "-"; before it, an
//   argument that begins with "-" is a usage error.
// Texts are UTF-8 and become GBK; a text GBK cannot hold is a usage error.
#pragma once

#include "host/commands.h"
#include "platform/object/class_info.h"
#include "platform/value/value.h"

#include <optional>
#include <string>
#include <vector>

namespace host {

struct NumericalCall {
    std::string function;
    std::vector<rt::Any> arguments;
};

// The call of a function of the service, or nullopt with the problem described.
std::optional<NumericalCall>
read_numerical_arguments(const Arguments& args, const rt::ClassInfo& service, std::string& problem);

} // namespace host
