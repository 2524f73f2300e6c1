// Object: the root of every class of the runtime, and NonVisualObject, the root of the services.
//
// Objects are owned by the runtime: rt::create<T>() (platform/object/runtime.h) makes one, keeps it
// alive and hands out a Ref<T>; rt::destroy() runs its destroy script and lets it go, after which
// every Ref to it reads as null. An object is never copied.
//
// A class of the runtime declares TOOL_CLASS(cls) in its body and defines its table of scripts once
// in its .cpp with TOOL_DEFINE_CLASS (platform/object/object_model.h shows the whole pattern).
// Scripts reach other objects' events and functions by name with TriggerEvent, PostEvent and Post.
#pragma once

#include "platform/object/class_info.h"

#include <array>
#include <functional>
#include <memory>

// Declares the class's place in the runtime; the table itself is defined with TOOL_DEFINE_CLASS.
// Leaves the class body in `public:`.
#define TOOL_CLASS(cls)                                                                            \
public:                                                                                            \
    static const ::rt::ClassInfo& static_class_info();                                             \
    const ::rt::ClassInfo& class_info() const override {                                           \
        return static_class_info();                                                                \
    }

// Defines the table of scripts of `cls`, whose runtime name is its C++ name, below `ancestor`.
// The scripts follow as rt::event(...) and rt::function(...) entries, in declaration order.
#define TOOL_DEFINE_CLASS(cls, ancestor, ...)                                                      \
    TOOL_DEFINE_NAMED_CLASS(cls, #cls, ancestor, __VA_ARGS__)

// The same for a class whose runtime name differs from its C++ name (a nested control class,
// or a name that is a C++ keyword or a namespace). Objects of an abstract class cannot be made
// by name; everything else gets a factory.
#define TOOL_DEFINE_NAMED_CLASS(cls, runtime_name, ancestor, ...)                                  \
    const ::rt::ClassInfo& cls::static_class_info() {                                              \
        static const ::rt::ClassInfo info(runtime_name, &ancestor::static_class_info(),            \
                                          ::rt::detail::factory_if_concrete<cls>(),                \
                                          {__VA_ARGS__});                                          \
        return info;                                                                               \
    }

namespace rt {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // "powerobject", the root class; it has no scripts.
    static const ClassInfo& static_class_info();
    virtual const ClassInfo& class_info() const { return static_class_info(); }
    // The class's name; a named control gives its own name, as the platform's ClassName does.
    virtual Str ClassName() const;

    // Destroyed objects are gone for scripts: references to them read as null.
    bool destroyed() const { return destroyed_; }
    // Between its constructor and destructor events: while its scripts expect its messages.
    bool handles_messages() const { return constructed_ && !destructed_; }

    // Runs the event now and gives its result (the default result when the event returns none);
    // -1 when the object has no such event or the arguments do not fit it. A runtime error in the
    // event fails the calling script too.
    template <typename... A>
    Int32 TriggerEvent(const Str& name, const A&... args) {
        const std::array<Any, sizeof...(A)> list{to_any(args)...};
        return trigger_event_by_name(name, list);
    }
    // Queues the event to run after the event being processed, with the arguments as they are now:
    // 1, or -1 when the object has no such event or the arguments do not fit.
    template <typename... A>
    Int32 PostEvent(const Str& name, const A&... args) {
        const std::array<Any, sizeof...(A)> list{to_any(args)...};
        return post_by_name(ScriptKind::Event, name, list);
    }
    // A posted function call: queued like PostEvent; the overload is chosen now.
    template <typename... A>
    Int32 Post(const Str& function, const A&... args) {
        const std::array<Any, sizeof...(A)> list{to_any(args)...};
        return post_by_name(ScriptKind::Function, function, list);
    }

    // The objects this one owns as its parts (a window's or user object's controls), in their
    // declaration order. The runtime triggers their constructor and destructor events with the
    // owner's.
    virtual void for_each_part(const std::function<void(Object&)>& visit) const { (void)visit; }

protected:
    // The class's create script: makes the object's parts and instance objects. A descendant's
    // runs its ancestor's first. The constructor event is not triggered here; the runtime does
    // that once the whole create script has run.
    virtual void on_create() {}
    // The class's destroy script: destroys what on_create made. A descendant's runs its
    // ancestor's last. The destructor event has already run.
    virtual void on_destroy() {}

private:
    friend struct ObjectLifecycle;

    Int32 trigger_event_by_name(const Str& name, std::span<const Any> args);
    Int32 post_by_name(ScriptKind kind, const Str& name, std::span<const Any> args);

    bool destroying_ = false;
    bool destroyed_ = false;
    bool constructed_ = false;
    bool destructed_ = false;
};

// The root of the non-visual services: its create script ends by triggering `constructor`, its
// destroy script begins by triggering `destructor` (each once, however deep the class).
class NonVisualObject : public Object {
    TOOL_CLASS(NonVisualObject)

    virtual EventResult constructor() { return {}; }
    virtual EventResult destructor() { return {}; }
};

namespace detail {

template <typename T>
ClassInfo::Factory factory_if_concrete() {
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
        return nullptr;
    } else {
        return factory_of<T>();
    }
}

} // namespace detail

} // namespace rt
