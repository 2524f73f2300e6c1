// ClassInfo: a class of the runtime, its ancestor and its table of scripts (events and functions),
// each with a name, typed parameters, a result type and an invoker.
//
// The table is declared once per class, next to the class (see platform/object/object_model.h for
// the worked example). Lookups walk from the class to its ancestors, so a descendant keeps its
// ancestor's scripts, and an event or function of the same name and parameters in a descendant
// hides the ancestor's. Names compare without regard to case, as the platform's names do.
//
// Invokers convert the Any arguments (already matched, see script_types.h) to the C++ parameter
// types, call the C++ function and store its result. A runtime error inside raises ScriptFailure;
// catching it is the call boundary's business (platform/object/runtime.h), never the invoker's.
#pragma once

#include "platform/object/script_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace rt {

class Object;

enum class ScriptKind : uint8_t { Event, Function };

// An event's result: a value, or the default result (Message.ReturnValue, 0 without the message
// object) for an event that ends without a return value: `return {};`.
using EventResult = std::optional<Int32>;

// The default result of an event that returns no value (defined with the Message object).
Int32 default_event_result();

using Invoker = std::function<void(Object* self, std::span<const Any> args, Any& result)>;

struct ScriptEntry {
    std::string_view name;
    ScriptKind kind = ScriptKind::Function;
    std::vector<ParamSpec> params;
    ValueType result = ValueType::None;
    Invoker invoke;
    // A user event bound to a window message number (0: none); the window manager raises it
    // for each such message the object receives.
    uint32_t message = 0;

    ScriptEntry bound_to(uint32_t message_number) && {
        message = message_number;
        return std::move(*this);
    }
};

bool names_equal(std::string_view a, std::string_view b);

// The outcome of looking up a script for a call.
enum class LookupStatus : uint8_t { Found, NoSuchScript, BadArguments };

struct Lookup {
    LookupStatus status = LookupStatus::NoSuchScript;
    const ScriptEntry* entry = nullptr;
};

class ClassInfo {
public:
    using Factory = std::shared_ptr<Object> (*)();

    ClassInfo(std::string_view name, const ClassInfo* ancestor, Factory factory,
              std::vector<ScriptEntry> scripts)
        : name_(name), ancestor_(ancestor), factory_(factory), scripts_(std::move(scripts)) {}
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    std::string_view name() const { return name_; }
    const ClassInfo* ancestor() const { return ancestor_; }
    // The scripts this class declares itself, in declaration order.
    std::span<const ScriptEntry> own_scripts() const { return scripts_; }
    // Whether objects of the class can be created by name (global functions and abstract
    // platform classes cannot).
    bool creatable() const { return factory_ != nullptr; }
    std::shared_ptr<Object> make() const { return factory_ != nullptr ? factory_() : nullptr; }

    // This class or one of its ancestors is `other`.
    bool is_a(const ClassInfo& other) const;

    // The event of that name (the most derived), checked against the arguments.
    Lookup find_event(std::string_view name, std::span<const Any> args) const;
    // The function overload that fits the arguments best: every argument must match (see
    // match_score); the highest total score wins, and among equals the most derived, then the first
    // declared. Several functions of the name but none fitting is BadArguments.
    Lookup find_function(std::string_view name, std::span<const Any> args) const;
    bool has_event(std::string_view name) const;
    // The user events bound to a window message, most derived first.
    std::vector<const ScriptEntry*> events_bound_to(uint32_t message) const;

private:
    std::string_view name_;
    const ClassInfo* ancestor_;
    Factory factory_;
    std::vector<ScriptEntry> scripts_;
};

// The score of an argument list against an entry's parameters; nullopt when they do not fit.
std::optional<int> match_arguments(const ScriptEntry& entry, std::span<const Any> args);

template <typename T>
ClassInfo::Factory factory_of() {
    return []() -> std::shared_ptr<Object> { return std::make_shared<T>(); };
}

namespace detail {

template <typename Sig>
struct signature;
template <typename R, typename... P>
struct signature<R(P...)> {
    using result = R;
    using params = std::tuple<std::remove_cvref_t<P>...>;
    static constexpr std::size_t arity = sizeof...(P);
};
template <typename R, typename... P>
struct signature<R(P...) const> : signature<R(P...)> {};

template <typename T>
struct is_optional : std::false_type {};
template <typename T>
struct is_optional<std::optional<T>> : std::true_type {
    using value_type = T;
};

template <typename Params>
std::vector<ParamSpec> param_specs() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::vector<ParamSpec>{param_spec<std::tuple_element_t<I, Params>>()...};
    }
    (std::make_index_sequence<std::tuple_size_v<Params>>());
}

// Converts the arguments in order, then calls.
template <typename Params, typename Call>
decltype(auto) apply_arguments(std::span<const Any> args, Call&& call) {
    return [&]<std::size_t... I>(std::index_sequence<I...>)->decltype(auto) {
        Params converted{from_any<std::tuple_element_t<I, Params>>(args[I])...};
        return std::apply(call, std::move(converted));
    }
    (std::make_index_sequence<std::tuple_size_v<Params>>());
}

template <typename R>
constexpr ValueType result_type(ScriptKind kind) {
    if constexpr (is_optional<R>::value) {
        return value_type_of<typename is_optional<R>::value_type>();
    } else if constexpr (std::is_void_v<R>) {
        return kind == ScriptKind::Event ? ValueType::Int32 : ValueType::None;
    } else {
        return value_type_of<R>();
    }
}

template <typename R, typename Call>
void store_result(ScriptKind kind, Any& result, Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        result = kind == ScriptKind::Event ? Any(default_event_result()) : Any();
    } else if constexpr (is_optional<R>::value) {
        R value = call();
        result = value.has_value() ? to_any(*value) : Any(default_event_result());
    } else {
        result = to_any(call());
    }
}

// A script called on an object that is not of its class, or with too few arguments: the
// runtime's lookups rule this out, and a direct caller gets error 2 rather than a crash.
[[noreturn]] void raise_wrong_object();

// The entry of a C++ callable of signature Sig; bind(self) gives the callable for that object.
template <typename Sig, typename Bind>
ScriptEntry make_entry(std::string_view name, ScriptKind kind, Bind bind) {
    using S = signature<Sig>;
    using R = typename S::result;
    using Params = typename S::params;
    return ScriptEntry{
        name,
        kind,
        param_specs<Params>(),
        result_type<R>(kind),
        [bind, kind](Object* self, std::span<const Any> args, Any& result) {
            if (args.size() != S::arity) {
                raise_wrong_object();
            }
            auto callee = bind(self);
            store_result<R>(kind, result, [&]() -> decltype(auto) {
                return apply_arguments<Params>(args, callee);
            });
        },
    };
}

template <typename Sig, typename C>
ScriptEntry member_entry(std::string_view name, ScriptKind kind, Sig C::*fn) {
    return make_entry<Sig>(name, kind, [fn](Object* self) {
        C* target = dynamic_cast<C*>(self);
        if (target == nullptr) {
            raise_wrong_object();
        }
        return [target, fn](auto&&... a) -> decltype(auto) { return (target->*fn)(a...); };
    });
}

template <typename Sig>
ScriptEntry free_entry(std::string_view name, ScriptKind kind, Sig* fn) {
    return make_entry<Sig>(name, kind, [fn](Object*) { return fn; });
}

} // namespace detail

// A function of the class, from a member function; name the signature to pick one overload:
//     rt::function("draw_month", &uo_calendar::draw_month)
//     rt::function<Str(UInt32)>("of_hex", &n_cst_numerical::of_hex)
template <typename Sig, typename C>
ScriptEntry function(std::string_view name, Sig C::*fn) {
    return detail::member_entry(name, ScriptKind::Function, fn);
}
// A global function (a class of its own whose one function needs no object).
template <typename Sig>
ScriptEntry function(std::string_view name, Sig* fn) {
    return detail::free_entry(name, ScriptKind::Function, fn);
}
// An event of the class. Its C++ function returns EventResult (or void, or a value).
template <typename Sig, typename C>
ScriptEntry event(std::string_view name, Sig C::*fn) {
    return detail::member_entry(name, ScriptKind::Event, fn);
}

} // namespace rt
