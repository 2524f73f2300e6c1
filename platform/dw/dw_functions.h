// The functions an expression may call, one table: name, argument check, result type and the
// evaluation. Text functions count bytes from 1 and step over GBK characters whole where a
// character matters (upper, lower).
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

// string(date, format): yyyy, yy, mm, m, dd and d (any letter case) are replaced by the date's
// fields; everything else is copied.
void format_date(double packed, std::string_view format, std::string& out);
// A number in its shortest decimal form, without a fraction when it is whole.
void format_number(double value, std::string& out);

} // namespace rt::dw
