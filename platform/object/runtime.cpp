// Sections: runtime state; the call boundary and the posted queue; lifetime; calls by name;
// Object's script-facing calls.
#include "platform/object/runtime.h"

#include "platform/object/system_objects.h"

#include <deque>
#include <exception>
#include <unordered_map>

namespace rt {

// --- Runtime state ---

namespace {

// A call waiting for its turn. The weak target does not keep the object alive, the arguments are
// copies because the caller's span may be gone by then, and `where` names the script should it
// fail.
struct Posted {
    std::weak_ptr<Object> target;
    const ScriptEntry* entry;
    std::vector<Any> args;
    std::string where;
};

// `live` holds the runtime's owning reference to each object, keyed by its address. `depth` counts
// the calls in progress, 0 meaning that no script runs, and `draining` is set while the loop over
// `queue` is active.
struct RuntimeState {
    std::unordered_map<const Object*, std::shared_ptr<Object>> live;
    std::deque<Posted> queue;
    int depth = 0;
    bool draining = false;
    std::vector<Failure> failures;
    std::function<void(LifecycleStep, const Object&)> observer;
};

RuntimeState& state() {
    static RuntimeState s;
    return s;
}

// Counting in a destructor keeps `depth` right when a script throws. A count left too high would
// make later calls look nested, so their failures would no longer be caught and the queue would no
// longer be drained.
class DepthGuard {
public:
    DepthGuard() { ++state().depth; }
    ~DepthGuard() { --state().depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// Gives "uo_calendar.ue_close" for a script of an object or class, and the bare script name when
// neither is given. record_failure relies on the first dot to separate the two parts.
std::string where_of(const Object* self, const ClassInfo* cls, std::string_view script) {
    std::string where(self != nullptr ? self->class_info().name()
                                      : (cls != nullptr ? cls->name() : std::string_view()));
    if (!script.empty()) {
        where += where.empty() ? "" : ".";
        where += script;
    }
    return where;
}

// Fills the global Error object if there is one, and adds to the failure list either way.
// "uo_calendar.ue_close" is split into Object "uo_calendar" and ObjectEvent "ue_close"; a place
// without a dot, such as "create", goes whole into Object and leaves ObjectEvent empty.
void record_failure(std::string where, RuntimeErrorCode code) {
    if (Error* error = globals().error.get()) {
        error->Number = Int32(error_number(code));
        error->Text = Str::from_bytes(std::string(error_text(code)));
        error->Object = Str::from_bytes(where.substr(0, where.find('.')));
        error->ObjectEvent = Str::from_bytes(where.find('.') == std::string::npos
                                                 ? std::string()
                                                 : where.substr(where.find('.') + 1));
    }
    state().failures.push_back({std::move(where), code});
}

void drain_posted();

// --- The call boundary and the posted queue ---

CallResult run_guarded(const std::function<void()>& body, const std::string& where) {
    RuntimeState& s = state();
    // A nested call catches nothing: a ScriptFailure unwinds through the calling scripts to the
    // outermost call, which alone records it. That is how an error in a triggered event also fails
    // the script that triggered it.
    if (s.depth > 0) {
        DepthGuard inside;
        body();
        return {};
    }
    CallResult result;
    {
        DepthGuard outermost;
        try {
            body();
        } catch (const ScriptFailure& failure) {
            result = {CallStatus::Failed, failure.code()};
            record_failure(where, failure.code());
        }
    }
    // Posted calls run once `depth` is back to its old value, and also after a failed call. During
    // a drain the running loop picks up new entries itself, so starting a second one here would
    // nest drains and upset the order.
    if (!s.draining) {
        drain_posted();
    }
    return result;
}

void drain_posted() {
    RuntimeState& s = state();
    // The flag is reset even if an exception leaves the loop; otherwise run_guarded would not
    // start a drain again.
    struct Draining {
        Draining() { state().draining = true; }
        ~Draining() { state().draining = false; }
    } draining;
    while (!s.queue.empty()) {
        // The item is taken out before it runs because its script may post more calls. Those go to
        // the back and are run by this same loop.
        Posted item = std::move(s.queue.front());
        s.queue.pop_front();
        std::shared_ptr<Object> target = item.target.lock();
        if (target == nullptr || target->destroyed()) {
            continue; // its object went away before its turn
        }
        Any ignored;
        // Started from the outermost level, each posted call is a boundary of its own, so one that
        // fails is recorded and the next still runs.
        run_guarded([&] { item.entry->invoke(target.get(), item.args, ignored); }, item.where);
    }
}

// A null `self` is allowed, for global functions that need no object. A destroyed object raises
// NullObject instead of running the script.
void invoke_now(const ScriptEntry& entry, Object* self, std::span<const Any> args, Any& result) {
    std::shared_ptr<Object> keep_alive; // the script may destroy its own object
    if (self != nullptr) {
        if (self->destroyed()) {
            throw ScriptFailure(RuntimeErrorCode::NullObject);
        }
        keep_alive = self->weak_from_this().lock();
    }
    entry.invoke(self, args, result);
}

CallStatus status_of(LookupStatus status) {
    switch (status) {
    case LookupStatus::Found:
        return CallStatus::Ok;
    case LookupStatus::BadArguments:
        return CallStatus::BadArguments;
    case LookupStatus::NoSuchScript:
        break;
    }
    return CallStatus::NoSuchScript;
}

CallResult call_found(const Lookup& lookup, Object* self, const ClassInfo* cls,
                      std::string_view name, std::span<const Any> args, Any& result) {
    // The caller's result is cleared first and set only on success, so after a failed lookup or
    // script it holds an empty value rather than a stale or partial one.
    result = Any();
    if (lookup.status != LookupStatus::Found) {
        return {status_of(lookup.status), std::nullopt};
    }
    Any value;
    CallResult outcome = run_guarded([&] { invoke_now(*lookup.entry, self, args, value); },
                                     where_of(self, cls, name));
    if (outcome) {
        result = std::move(value);
    }
    return outcome;
}

// The script is chosen and its arguments checked now, so the poster learns of a wrong name at
// once; only the invocation waits.
CallResult queue_call(Object& self, const Lookup& lookup, std::span<const Any> args) {
    if (lookup.status != LookupStatus::Found) {
        return {status_of(lookup.status), std::nullopt};
    }
    std::weak_ptr<Object> target = self.weak_from_this();
    // An object not held by a shared_ptr has an expired weak reference and cannot be queued. One
    // whose destroy script is still running is accepted, but drain_posted drops the call if the
    // object is destroyed by its turn.
    if (target.expired() || self.destroyed()) {
        return {CallStatus::Failed, RuntimeErrorCode::NullObject};
    }
    state().queue.push_back({std::move(target), lookup.entry,
                             std::vector<Any>(args.begin(), args.end()),
                             where_of(&self, nullptr, lookup.entry->name)});
    return {};
}

} // namespace

std::string_view call_status_text(CallStatus status) {
    switch (status) {
    case CallStatus::Ok:
        return "ok";
    case CallStatus::NoSuchClass:
        return "no such class";
    case CallStatus::NoSuchScript:
        return "no such event or function";
    case CallStatus::BadArguments:
        return "the arguments do not fit";
    case CallStatus::Failed:
        return "failed";
    }
    return "?";
}

CallResult run_call(const std::function<void()>& body, std::string_view where) {
    return run_guarded(body, std::string(where));
}

bool in_script() {
    return state().depth > 0;
}

// Hands the list over and leaves an empty one, so each failure is reported to one caller only.
std::vector<Failure> take_failures() {
    return std::exchange(state().failures, {});
}

// --- Lifetime ---

struct ObjectLifecycle {
    static void create_script(Object& object) { object.on_create(); }

    static void trigger_constructors(Object& object) {
        trigger_once(object, &Object::constructed_, "constructor");
    }
    static void trigger_destructors(Object& object) {
        trigger_once(object, &Object::destructed_, "destructor");
    }

    // The event of the object's parts (depth first, in declaration order), then its own, each once.
    static void trigger_once(Object& object, bool Object::*done, std::string_view name) {
        object.for_each_part([&](Object& part) { trigger_once(part, done, name); });
        if (!(object.*done)) {
            // Set before the event runs, so an event that fails or leads back here is not
            // triggered a second time. handles_messages() therefore already sees the change while
            // the event is running.
            object.*done = true;
            trigger_named(object, name);
        }
    }

    // An object without the event is passed over silently. The call bypasses run_guarded, so a
    // failure goes straight to the create or destroy in progress.
    static void trigger_named(Object& object, std::string_view name) {
        const Lookup lookup = object.class_info().find_event(name, {});
        if (lookup.status == LookupStatus::Found) {
            Any ignored;
            invoke_now(*lookup.entry, &object, {}, ignored);
        }
    }

    // Destroys the object even when one of its scripts fails, then passes the failure on.
    static void destroy(Object& object) {
        // Makes a second destroy harmless, including one issued by the object's own destructor
        // event or destroy script while the first is still under way.
        if (object.destroying_ || object.destroyed_) {
            return;
        }
        object.destroying_ = true;
        // Erasing the entry from `live` below may drop the last other owner; this reference keeps
        // the object in existence until the function ends.
        std::shared_ptr<Object> keep_alive = object.weak_from_this().lock();
        std::exception_ptr failure;
        try {
            trigger_destructors(object);
        } catch (const ScriptFailure&) {
            failure = std::current_exception();
        }
        // The destroy script runs even if a destructor event failed, so that what on_create made
        // is still released. If both fail, the first failure is the one passed on.
        try {
            object.on_destroy();
        } catch (const ScriptFailure&) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
        // Set before the observer runs and before the entry is erased, so from here on the object
        // counts as gone although its memory is still valid.
        object.destroyed_ = true;
        RuntimeState& s = state();
        if (s.observer) {
            s.observer(LifecycleStep::Destroyed, object);
        }
        s.live.erase(&object);
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
};

namespace detail {

// The object enters `live` before its create script runs, so the runtime already owns it while
// that script works. If the script throws, the entry stays, and create_whole removes it by
// destroying the object.
void construct(const std::shared_ptr<Object>& object) {
    RuntimeState& s = state();
    s.live.emplace(object.get(), object);
    ObjectLifecycle::create_script(*object);
    if (s.observer) {
        s.observer(LifecycleStep::Created, *object);
    }
}

void trigger_constructors(Object& object) {
    ObjectLifecycle::trigger_constructors(object);
}

// Makes the object, runs its create script and then its constructor events. A failure in the last
// two destroys the half-built object before it is passed on.
std::shared_ptr<Object> create_whole(const std::function<std::shared_ptr<Object>()>& make) {
    std::shared_ptr<Object> object;
    const CallResult outcome = run_guarded(
        [&] {
            object = make();
            try {
                construct(object);
                ObjectLifecycle::trigger_constructors(*object);
            } catch (const ScriptFailure&) {
                try {
                    ObjectLifecycle::destroy(*object);
                } catch (const ScriptFailure&) {
                    // the first failure is the one to report
                }
                throw;
            }
        },
        "create");
    // Null is returned only when this was the outermost call; inside a script the failure leaves
    // as an exception and this line is not reached.
    return outcome ? object : nullptr;
}

} // namespace detail

Ref<Object> create_object(const ClassInfo& cls) {
    if (!cls.creatable()) {
        return nullptr;
    }
    return Ref<Object>(detail::create_whole([&] { return cls.make(); }));
}

// A null reference, or one whose object is already gone, is ignored. The strong reference taken
// here keeps the object valid for the whole call.
void destroy(const Ref<Object>& object) {
    std::shared_ptr<Object> target = object.lock();
    if (target == nullptr) {
        return;
    }
    run_guarded([&] { ObjectLifecycle::destroy(*target); },
                where_of(target.get(), nullptr, "destroy"));
}

std::size_t live_object_count() {
    return state().live.size();
}

void reset_runtime() {
    RuntimeState& s = state();
    // Calls still waiting are dropped first, so that they do not run against objects being torn
    // down.
    s.queue.clear();
    while (!s.live.empty()) {
        // The loop starts again from begin() each time because destroying one object may erase
        // others, such as its parts, and invalidate a kept iterator.
        std::shared_ptr<Object> next = s.live.begin()->second;
        try {
            ObjectLifecycle::destroy(*next);
        } catch (const ScriptFailure&) {
            // shutting down: nobody is left to tell
        }
        // ObjectLifecycle::destroy returns early for an object whose destruction has already
        // begun, without erasing it; without this line the loop would meet the same entry for
        // ever.
        s.live.erase(next.get());
    }
    // The scripts run above may have posted calls or recorded failures again.
    s.queue.clear();
    s.failures.clear();
}

void set_lifecycle_observer(std::function<void(LifecycleStep, const Object&)> observer) {
    state().observer = std::move(observer);
}

// --- Calls by name ---

CallResult call_function(Object& self, std::string_view name, std::span<const Any> args,
                         Any& result) {
    return call_found(self.class_info().find_function(name, args), &self, nullptr, name, args,
                      result);
}

// Calls a global function, which needs no object. A member function reached this way is invoked
// with a null `self` and fails with NullObject.
CallResult call_function(const ClassInfo* cls, std::string_view name, std::span<const Any> args,
                         Any& result) {
    if (cls == nullptr) {
        result = Any();
        return {CallStatus::NoSuchClass, std::nullopt};
    }
    return call_found(cls->find_function(name, args), nullptr, cls, name, args, result);
}

CallResult trigger_event(Object& self, std::string_view name, std::span<const Any> args,
                         Any& result) {
    return call_found(self.class_info().find_event(name, args), &self, nullptr, name, args, result);
}

CallResult post_event(Object& self, std::string_view name, std::span<const Any> args) {
    return queue_call(self, self.class_info().find_event(name, args), args);
}

CallResult post_function(Object& self, std::string_view name, std::span<const Any> args) {
    return queue_call(self, self.class_info().find_function(name, args), args);
}

// Runs an entry the caller has already picked, for example from events_bound_to, so no name is
// searched; the arguments are still checked because the invoker expects matching ones.
CallResult invoke_entry(const ScriptEntry& entry, Object* self, std::span<const Any> args,
                        Any& result) {
    if (!match_arguments(entry, args)) {
        result = Any();
        return {CallStatus::BadArguments, std::nullopt};
    }
    return call_found({LookupStatus::Found, &entry}, self, nullptr, entry.name, args, result);
}

// --- Object's script-facing calls ---

const ClassInfo& Object::static_class_info() {
    static const ClassInfo info("powerobject", nullptr, nullptr, {});
    return info;
}

Str Object::ClassName() const {
    return Str::from_bytes(std::string(class_info().name()));
}

Int32 Object::trigger_event_by_name(const Str& name, std::span<const Any> args) {
    if (name.is_null()) {
        return Int32::null();
    }
    Any result;
    // Inside a running script a runtime error passes through here as an exception; -1 then means
    // that the event is missing or the arguments do not fit.
    if (!trigger_event(*this, name.view(), args, result)) {
        return -1;
    }
    // Numbers are passed on as Int32. Of the other results, a null one gives the default result
    // and a value gives 1, so an event returning the text "abc" yields 1.
    if (is_number_type(type_of(result))) {
        return from_any<Int32>(result);
    }
    return result.is_null() ? default_event_result() : Int32(1);
}

Int32 Object::post_by_name(ScriptKind kind, const Str& name, std::span<const Any> args) {
    if (name.is_null()) {
        return Int32::null();
    }
    const CallResult outcome = kind == ScriptKind::Event ? post_event(*this, name.view(), args)
                                                         : post_function(*this, name.view(), args);
    // 1 says that the call was queued, not that it ran or succeeded.
    return outcome ? 1 : -1;
}

// The entries hold pointers to virtual members, so a descendant's override is reached through them
// without an entry of its own.
TOOL_DEFINE_NAMED_CLASS(NonVisualObject, "nonvisualobject", Object,
                        event("constructor", &NonVisualObject::constructor),
                        event("destructor", &NonVisualObject::destructor))

} // namespace rt
