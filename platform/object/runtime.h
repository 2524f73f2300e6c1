// The runtime: object lifetime, calls by name, the call boundary and the posted queue.
//
// Lifetime. create<T>() makes an object, runs its create script (on_create, which makes its parts)
// and then triggers the `constructor` events: each part's, in declaration order and depth first,
// then the object's own. destroy() triggers the `destructor` events in the same order, then runs
// the destroy script (on_destroy), after which every reference to the object reads as null.
//
// Calls. All code runs on one thread. A call that starts while no script runs is a call from
// outside (the host, the window manager delivering input, a timer tick, a posted item): it is made
// inside the call boundary, which turns a runtime error (ScriptFailure) into a failed CallResult,
// and when it ends, whatever was posted meanwhile runs, in the order posted, each item a call from
// outside of its own. A call made by a running script is not guarded: a runtime error in it fails
// the calling script as well, up to the boundary.
//
// Every entry point that takes names and values from outside reports a bad class name, an unknown
// script or arguments that do not fit as a CallResult; none of them throws.
#pragma once

#include "platform/object/object.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class CallStatus : uint8_t {
    Ok,
    NoSuchClass,  // no class of that name, or the class cannot be created
    NoSuchScript, // the class has no event or function of that name
    BadArguments, // the script exists but the arguments do not fit (count or type)
    Failed,       // the script ran and a runtime error ended it
};

std::string_view call_status_text(CallStatus status);

struct CallResult {
    CallStatus status = CallStatus::Ok;
    std::optional<RuntimeErrorCode> error; // for Failed
    bool ok() const { return status == CallStatus::Ok; }
    explicit operator bool() const { return ok(); }
};

// --- Lifetime ---

// Makes an object of class T (see above). When its scripts fail, the half-made object is destroyed
// again: a null reference from outside, the failure passed on inside a script.
template <typename T>
Ref<T> create();

// The same by class; a null reference for a class that cannot be created.
Ref<Object> create_object(const ClassInfo& cls);

// Makes an object as a part of another, inside the owner's create script: its own create script
// runs now, its constructor event when the owner's whole create has run.
template <typename T>
Ref<T> create_part();

// Destroys the object (nothing for a null reference or a destroyed object).
void destroy(const Ref<Object>& object);

template <typename T>
Bool IsValid(const Ref<T>& ref) {
    return !ref.is_null() && !ref->destroyed();
}

// Objects alive in the runtime.
std::size_t live_object_count();

// Destroys every object left and empties the posted queue: for the host's shutdown and tests.
void reset_runtime();

enum class LifecycleStep : uint8_t { Created, Destroyed };
// Told of each object after its create script has run and after it is destroyed (one observer; an
// empty function removes it).
void set_lifecycle_observer(std::function<void(LifecycleStep, const Object&)> observer);

// --- Calls by name ---

// A function of the object, the overload chosen by the arguments; its result into `result`.
CallResult call_function(Object& self, std::string_view name, std::span<const Any> args,
                         Any& result);
// A global function (a class whose functions need no object).
CallResult call_function(const ClassInfo* cls, std::string_view name, std::span<const Any> args,
                         Any& result);
// An event of the object; its result (the default result when it returns none) into `result`.
CallResult trigger_event(Object& self, std::string_view name, std::span<const Any> args,
                         Any& result);
// Queues an event or a function call, checked now, with the arguments as they are now.
CallResult post_event(Object& self, std::string_view name, std::span<const Any> args);
CallResult post_function(Object& self, std::string_view name, std::span<const Any> args);
// Runs a script entry found by the caller (the window manager's bound events, for example).
CallResult invoke_entry(const ScriptEntry& entry, Object* self, std::span<const Any> args,
                        Any& result);

// Runs a piece of C++ as one call from outside (or inside the running script, when one runs): the
// window manager delivers each message this way.
CallResult run_call(const std::function<void()>& body, std::string_view where = {});

// Whether a script is running (a call from outside is in progress).
bool in_script();

// A failure at the call boundary: the class and script that failed and the error.
struct Failure {
    std::string where;
    RuntimeErrorCode error;
};
// The failures since the last call, oldest first (posted items fail with nobody to tell but this).
std::vector<Failure> take_failures();

// --- Implementation of the templates ---

namespace detail {

// Registers a made object and runs its create script; the constructors are not triggered.
void construct(const std::shared_ptr<Object>& object);
// Triggers the constructor events of the object's parts and then its own.
void trigger_constructors(Object& object);
// Makes a whole object from a factory, as create<T>() describes.
std::shared_ptr<Object> create_whole(const std::function<std::shared_ptr<Object>()>& make);

} // namespace detail

template <typename T>
Ref<T> create() {
    std::shared_ptr<Object> made = detail::create_whole(
        [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); });
    return Ref<T>(std::static_pointer_cast<T>(made));
}

template <typename T>
Ref<T> create_part() {
    std::shared_ptr<T> part = std::make_shared<T>();
    detail::construct(part);
    return Ref<T>(part);
}

} // namespace rt
