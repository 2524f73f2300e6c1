// The functions an expression may call, one table: name, argument check, result type and the
// evaluation, which is the platform's built-in function of that name (Integer, Mid, String...).
#pragma once

#include "platform/dw/dw_expression.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt::dw {

inline constexpr size_t kMaxFunctionArgs = 3;

struct FunctionInfo {
    std::string_view name;
    VType result;
    // nullopt when the argument types fit, otherwise what is wrong.
    std::optional<std::string> (*check)(const VType* types, size_t count);
    // Arguments are never null here: a null argument gives a null result before the call.
    Value (*call)(const Value* args, size_t count, EvalContext& context);
};

const FunctionInfo* find_function(std::string_view lower_name);

// A date as yyyy-mm-dd, and a number as its shortest decimal text ("" when it is not finite),
// as String gives them.
void text_of_date(double packed, std::string& out);
void text_of_number(double value, std::string& out);

} // namespace rt::dw
