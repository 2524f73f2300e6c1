/*
 * Works out which ValueType an Any holds and scores how well it fits a declared parameter.
 * match_score reduces the argument to its type through type_of and compares only that, so no
 * number is converted here: a score of 1 can still end in an error when from_any converts the
 * value.
 */
#include "platform/object/script_types.h"

namespace rt {

std::string_view value_type_name(ValueType type) {
    switch (type) {
#define TOOL_VALUE_TYPE_NAME(name, cxx, text)                                                      \
    case ValueType::name:                                                                          \
        return text;
        TOOL_VALUE_TYPES(TOOL_VALUE_TYPE_NAME)
#undef TOOL_VALUE_TYPE_NAME
    }
    return "?";
}

ValueType type_of(const Any& value) {
    return std::visit(
        [](const auto& held) {
            using H = std::decay_t<decltype(held)>;
            // value_type_of has no case for monostate and would stop the build at its
            // static_assert.
            if constexpr (std::is_same_v<H, std::monostate>) {
                return ValueType::None;
            } else {
                return detail::value_type_of<H>();
            }
        },
        value.variant());
}

bool is_number_type(ValueType type) {
    switch (type) {
    case ValueType::Int16:
    case ValueType::Int32:
    case ValueType::UInt16:
    case ValueType::UInt32:
    case ValueType::Int64:
    case ValueType::Float32:
    case ValueType::Float64:
    case ValueType::Decimal:
        return true;
    default:
        return false;
    }
}

std::optional<int> match_score(const ParamSpec& param, const Any& argument) {
    const ValueType held = type_of(argument);
    // Must come before the next test, which would accept an empty argument even for a None
    // parameter.
    if (param.type == ValueType::None) {
        return std::nullopt;
    }
    if (param.type == ValueType::Any || held == ValueType::None) {
        return 1;
    }
    if (held == param.type) {
        // Every object reference has the same ValueType, so the class needs its own test; a null
        // reference passes it.
        if (held == ValueType::Object && param.accepts_object != nullptr &&
            !param.accepts_object(argument.get<Ref<Object>>()->get())) {
            return std::nullopt;
        }
        return 2;
    }
    if (is_number_type(held) && is_number_type(param.type)) {
        return 1;
    }
    return std::nullopt;
}

} // namespace rt
