// The types of script parameters and results, and how an argument value (an Any) becomes the
// typed C++ argument of a script.
//
// A caller outside the library passes every argument as an Any. An argument matches a parameter
// when it holds the parameter's type exactly, or another number for a number parameter (it is
// converted the way a script's assignment converts it), or nothing at all (an untyped null, which
// becomes a null of the parameter's type). A parameter of type Any takes every argument. An object
// parameter takes a reference to an object of its class or a descendant, or a null reference.
#pragma once

#include "platform/value/value.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace rt {

class Object;

#define TOOL_VALUE_TYPES(X)                                                                        \
    X(None, void, "none")                                                                          \
    X(Any, Any, "any")                                                                             \
    X(Int16, Int16, "integer")                                                                     \
    X(Int32, Int32, "long")                                                                        \
    X(UInt16, UInt16, "unsignedinteger")                                                           \
    X(UInt32, UInt32, "unsignedlong")                                                              \
    X(Int64, Int64, "longlong")                                                                    \
    X(Float32, Float32, "real")                                                                    \
    X(Float64, Float64, "double")                                                                  \
    X(Decimal, Decimal, "decimal")                                                                 \
    X(Bool, Bool, "boolean")                                                                       \
    X(Char8, Char8, "char")                                                                        \
    X(Str, Str, "string")                                                                          \
    X(Date, CivilDate, "date")                                                                     \
    X(Time, TimeOfDay, "time")                                                                     \
    X(Object, Ref<Object>, "object")

enum class ValueType : uint8_t {
#define TOOL_VALUE_TYPE_ENUM(name, cxx, text) name,
    TOOL_VALUE_TYPES(TOOL_VALUE_TYPE_ENUM)
#undef TOOL_VALUE_TYPE_ENUM
};

std::string_view value_type_name(ValueType type);

// The type an Any holds; None for an Any that holds nothing.
ValueType type_of(const Any& value);

bool is_number_type(ValueType type);

// One declared parameter: its type and, for an object parameter, the class it requires.
struct ParamSpec {
    ValueType type = ValueType::Any;
    bool (*accepts_object)(const Object*) = nullptr; // object parameters: is it of the class?
};

// How well an argument fits a parameter: 2 exactly, 1 by conversion, nullopt not at all.
std::optional<int> match_score(const ParamSpec& param, const Any& argument);

namespace detail {

template <typename T>
struct is_ref : std::false_type {};
template <typename T>
struct is_ref<Ref<T>> : std::true_type {
    using object_type = T;
};

template <typename T>
constexpr ValueType value_type_of() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<U>) {
        return ValueType::None;
    } else if constexpr (is_ref<U>::value) {
        return ValueType::Object;
    }
#define TOOL_VALUE_TYPE_OF(name, cxx, text)                                                        \
    else if constexpr (std::is_same_v<U, cxx>) {                                                   \
        return ValueType::name;                                                                    \
    }
    TOOL_VALUE_TYPES(TOOL_VALUE_TYPE_OF)
#undef TOOL_VALUE_TYPE_OF
    else {
        static_assert(sizeof(U) == 0, "not a platform value type");
    }
}

template <typename T>
ParamSpec param_spec() {
    using U = std::remove_cvref_t<T>;
    ParamSpec spec{value_type_of<U>(), nullptr};
    if constexpr (is_ref<U>::value) {
        using O = typename is_ref<U>::object_type;
        spec.accepts_object = [](const Object* object) {
            return object == nullptr || dynamic_cast<const O*>(object) != nullptr;
        };
    }
    return spec;
}

} // namespace detail

// The argument as the parameter's C++ type. The argument must match (match_score); a number may
// raise error 25 on conversion, as an assignment would.
template <typename T>
T from_any(const Any& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Any>) {
        return value;
    } else {
        if (value.holds<std::monostate>()) {
            return U::null();
        }
        if constexpr (detail::is_ref<U>::value) {
            return ref_cast<typename detail::is_ref<U>::object_type>(*value.get<Ref<Object>>());
        } else if constexpr (detail::PlatformNumber<U>) {
            return std::visit(
                [](const auto& held) -> U {
                    using H = std::decay_t<decltype(held)>;
                    if constexpr (detail::PlatformNumber<H>) {
                        return U(held);
                    } else {
                        return U::null(); // unreachable for a matched argument
                    }
                },
                value.variant());
        } else {
            const U* held = value.get<U>();
            return held != nullptr ? *held : U::null();
        }
    }
}

// A C++ value as an Any (an object reference as a reference to Object).
template <typename T>
Any to_any(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Any>) {
        return value;
    } else if constexpr (detail::is_ref<U>::value) {
        return Any(Ref<Object>(value));
    } else {
        return Any(value);
    }
}

} // namespace rt
