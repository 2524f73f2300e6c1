// Any: a value whose type is known only at run time. It holds one platform value, or null.
#pragma once

#include "platform/value/boolean.h"
#include "platform/value/char8.h"
#include "platform/value/date_time.h"
#include "platform/value/number.h"
#include "platform/value/object_ref.h"
#include "platform/value/str.h"

#include <variant>

namespace rt {

class Object; // platform/object

class Any {
public:
    using Variant =
        std::variant<std::monostate, Int16, Int32, UInt16, UInt32, Int64, Float32, Float64, Decimal,
                     Bool, Char8, Str, CivilDate, TimeOfDay, Ref<Object>>;

    Any() = default;
    template <typename T>
    requires(std::is_constructible_v<Variant, T> && !std::is_pointer_v<T>) Any(T value)
        : value_(std::move(value)) {} // NOLINT: any value can be stored in an Any

    // A null Any has no value, or holds a null value.
    bool is_null() const {
        return std::visit(
            [](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                    return true;
                } else {
                    return v.is_null();
                }
            },
            value_);
    }

    template <typename T>
    bool holds() const {
        return std::holds_alternative<T>(value_);
    }
    // The held value of type T, or nullptr.
    template <typename T>
    const T* get() const {
        return std::get_if<T>(&value_);
    }
    const Variant& variant() const { return value_; }

private:
    Variant value_;
};

} // namespace rt
