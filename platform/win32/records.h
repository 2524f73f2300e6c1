// Records passed by address: a C++ struct of 32-bit fields whose byte layout is declared once.
//
// A record lists its fields in order in a static fields() function and names itself:
//
//     struct tagrect {
//         Int32 left, top, right, bottom;
//         static constexpr std::string_view record_name = "tagrect";
//         static constexpr auto fields() {
//             return rt::win32::fields(&tagrect::left, &tagrect::top, &tagrect::right,
//                                      &tagrect::bottom);
//         }
//     };
//     static_assert(rt::win32::record_size<tagrect> == 16);
//
// A field is an Int32, a UInt32 or another record. In memory every simple field takes 4 bytes,
// little-endian, a record field holds that record's fields in place, and fields follow one
// another without gaps, as the 32-bit system lays such records out. A null field is stored as 0;
// reading a record back gives every field a value.
#pragma once

#include "platform/value/value.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace rt::win32 {

template <typename T>
concept Record = requires {
    { T::record_name } -> std::convertible_to<std::string_view>;
    T::fields();
};

template <typename T, typename... F>
constexpr std::tuple<F T::*...> fields(F T::*... members) {
    return {members...};
}

namespace detail {

template <typename M>
struct member_of;
template <typename T, typename F>
struct member_of<F T::*> {
    using type = F;
};
template <typename M>
using member_type = typename member_of<std::remove_cv_t<M>>::type;

template <typename F>
constexpr uint32_t field_size();

template <Record T>
constexpr uint32_t size_of_record() {
    return std::apply(
        [](auto... members) { return (0u + ... + field_size<member_type<decltype(members)>>()); },
        T::fields());
}

template <typename F>
constexpr uint32_t field_size() {
    if constexpr (std::is_same_v<F, Int32> || std::is_same_v<F, UInt32>) {
        return 4;
    } else if constexpr (Record<F>) {
        return size_of_record<F>();
    } else {
        static_assert(sizeof(F) == 0, "a record field is an Int32, a UInt32 or a record");
    }
}

} // namespace detail

// The record's size in bytes.
template <Record T>
inline constexpr uint32_t record_size = detail::size_of_record<T>();

// The byte offset of each of the record's own fields, in order.
template <Record T>
constexpr auto record_offsets() {
    return std::apply(
        [](auto... members) {
            std::array<uint32_t, sizeof...(members)> offsets{};
            uint32_t at = 0;
            std::size_t i = 0;
            ((offsets[i++] = at,
              at += detail::field_size<detail::member_type<decltype(members)>>()),
             ...);
            return offsets;
        },
        T::fields());
}

// The record's bytes; `out` holds record_size<T> bytes.
template <Record T>
void encode_record(const T& record, std::span<uint8_t> out) {
    uint32_t at = 0;
    std::apply(
        [&](auto... members) {
            auto put = [&](const auto& field) {
                using F = std::remove_cvref_t<decltype(field)>;
                if constexpr (Record<F>) {
                    encode_record(field, out.subspan(at, record_size<F>));
                    at += record_size<F>;
                } else {
                    const auto word = static_cast<uint32_t>(field.value());
                    for (int b = 0; b < 4; ++b) {
                        out[at++] = static_cast<uint8_t>(word >> (8 * b));
                    }
                }
            };
            (put(record.*members), ...);
        },
        T::fields());
}

// Fills the record from its bytes; `in` holds record_size<T> bytes.
template <Record T>
void decode_record(T& record, std::span<const uint8_t> in) {
    uint32_t at = 0;
    std::apply(
        [&](auto... members) {
            auto get = [&](auto& field) {
                using F = std::remove_cvref_t<decltype(field)>;
                if constexpr (Record<F>) {
                    decode_record(field, in.subspan(at, record_size<F>));
                    at += record_size<F>;
                } else {
                    uint32_t word = 0;
                    for (int b = 0; b < 4; ++b) {
                        word |= static_cast<uint32_t>(in[at++]) << (8 * b);
                    }
                    field = F(static_cast<typename F::rep>(word));
                }
            };
            (get(record.*members), ...);
        },
        T::fields());
}

// A record type as the binding sees it at run time: its name, its size and how to move a record
// of it to and from bytes. One instance per type, so types compare by address.
struct RecordType {
    std::string_view name;
    uint32_t size = 0;
    void (*encode)(const void* record, std::span<uint8_t> out) = nullptr;
    void (*decode)(void* record, std::span<const uint8_t> in) = nullptr;
};

template <Record T>
const RecordType& record_type() {
    static constexpr RecordType type{
        T::record_name,
        record_size<T>,
        [](const void* record, std::span<uint8_t> out) {
            encode_record(*static_cast<const T*>(record), out);
        },
        [](void* record, std::span<const uint8_t> in) {
            decode_record(*static_cast<T*>(record), in);
        },
    };
    return type;
}

} // namespace rt::win32
