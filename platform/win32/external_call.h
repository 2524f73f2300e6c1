// Calls of declared external functions (declaration.h), from component code and by name.
//
// A call finds the declaration's library and entry point in the export table (case ignored,
// ".dll" added to a name without an extension; the lookup is kept in the declaration's
// resolution slot), passes each argument as one 32-bit word as its declared type says, and gives
// the result word back as the declared result type:
// - ulong and long as their bits, integer sign-extended, uint zero-extended, boolean 0 or 1, and
//   a null value as 0;
// - a string as the address of a zero-terminated copy in the emulated memory; for `ref string`
//   what the callee left in the copy, up to its zero byte, becomes the caller's Str;
// - a record (always by reference) as the address of its bytes (records.h), read back into the
//   caller's record after the call;
// - the result: integer its low 16 bits signed, uint its low 16 bits, boolean non-zero, long
//   signed, ulong unsigned; a function without a result gives null.
// The copies are freed when the call ends. A library that is not there raises error 15, an entry
// point that is not there, an entry point that takes another number of arguments or arguments
// that fit no declaration of the name raise error 16: the calling script fails, or, when scripts
// go on after errors, the call yields null and no argument is written back. A function that runs
// and fails is no failure of the call: its own failure value comes back.
//
// From component code, `ref` arguments are the caller's variables:
//
//     UInt32 done = call<UInt32>(declarations, "getclientrect", Handle(this), winrect);
//     call(declarations, "releasecapture");
//
// For calls by name, a class lists its declarations among its scripts with
// declared_functions(list): scripts (and rt::call_function, rt::post_function) then call them
// like the class's own functions, by value only: a `ref string` gets a copy whose change is
// dropped, and a record parameter takes only a null argument, passed as address 0.
#pragma once

#include "platform/object/class_info.h"
#include "platform/win32/declaration.h"
#include "platform/win32/exports.h"
#include "platform/win32/records.h"

#include <array>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rt::win32 {

// One argument as a call hands it to the binding.
struct Argument {
    Any value;                          // a simple value, or a string's text
    Str* ref_text = nullptr;            // the caller's variable, for a string that may be `ref`
    const RecordType* record = nullptr; // a record's type
    void* record_target = nullptr;      // the caller's record
};

enum class ResolveStatus : uint8_t { Found, NoLibrary, NoEntryPoint, WrongArity };

struct Resolution {
    ResolveStatus status = ResolveStatus::NoLibrary;
    const EntryPoint* entry = nullptr;
};

// Looks the declaration up in the table calls use now (see ScopedExportTable).
Resolution resolve(const Declaration& declaration);

// Calls the declaration with arguments that fit it (one per parameter).
Any invoke(const Declaration& declaration, std::span<Argument> args);

// Calls the declaration of that name that the arguments fit best (exact types before converted
// numbers, then the first declared).
Any call_declared(const DeclarationList& list, std::string_view name, std::span<Argument> args);

// The declarations as functions of a class, in list order; own_scripts are put first.
std::vector<ScriptEntry> declared_functions(const DeclarationList& list,
                                            std::vector<ScriptEntry> own_scripts = {});

// For tests: binds every declared function to another table for a scope. Nothing is kept in the
// resolution slots while it is in force.
class ScopedExportTable {
public:
    explicit ScopedExportTable(const ExportTable& table);
    ~ScopedExportTable();
    ScopedExportTable(const ScopedExportTable&) = delete;
    ScopedExportTable& operator=(const ScopedExportTable&) = delete;

private:
    const ExportTable* saved_;
};

namespace detail {

template <typename A>
Argument argument_of(A&& arg) {
    using T = std::remove_cvref_t<A>;
    constexpr bool is_variable =
        std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
    if constexpr (Record<T>) {
        static_assert(is_variable, "a record is passed by reference: pass a variable");
        return Argument{Any(), nullptr, &record_type<T>(), &arg};
    } else if constexpr (std::is_same_v<T, Str>) {
        if constexpr (is_variable) {
            return Argument{Any(arg), &arg, nullptr, nullptr};
        } else {
            return Argument{Any(arg), nullptr, nullptr, nullptr};
        }
    } else if constexpr (std::is_array_v<std::remove_reference_t<A>>) {
        return Argument{Any(Str(arg)), nullptr, nullptr, nullptr};
    } else if constexpr (std::is_same_v<T, bool>) {
        return Argument{Any(Bool(arg)), nullptr, nullptr, nullptr};
    } else if constexpr (std::is_integral_v<T>) {
        return Argument{Any(Int64(static_cast<int64_t>(arg))), nullptr, nullptr, nullptr};
    } else {
        return Argument{to_any(arg), nullptr, nullptr, nullptr};
    }
}

} // namespace detail

// Calls the declared function `name` of the list with the arguments; the result as R (the
// declared result's type, another number, or Any). See above.
template <typename R = Any, typename... A>
R call(const DeclarationList& list, std::string_view name, A&&... args) {
    std::array<Argument, sizeof...(A)> arguments{detail::argument_of(std::forward<A>(args))...};
    Any result = call_declared(list, name, arguments);
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_same_v<R, Any>) {
        return result;
    } else {
        return from_any<R>(result);
    }
}

} // namespace rt::win32
