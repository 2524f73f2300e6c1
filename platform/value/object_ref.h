// Ref<T>: a reference to an object of the runtime, which may be null.
//
// Objects are owned by the runtime (platform/object); a reference never keeps one alive and reads
// as null once its object is destroyed, so a script cannot reach a destroyed object. Access through
// a null reference raises error 2 (null object). When the runtime lets scripts go on there is no
// object to go on with, so access still ends the script; test with is_null() or IsValid first.
#pragma once

#include "platform/value/boolean.h"
#include "platform/value/runtime_error.h"

#include <memory>

namespace rt {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                     // NOLINT
    Ref(const std::shared_ptr<T>& object) : object_(object) {} // NOLINT
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : object_(other.weak()) {} // NOLINT

    static Ref null() { return Ref(); }

    bool is_null() const { return object_.expired(); }
    // The object, or nullptr; never raises.
    T* get() const { return object_.lock().get(); }
    std::shared_ptr<T> lock() const { return object_.lock(); }
    const std::weak_ptr<T>& weak() const { return object_; }

    // Access: raises error 2 through a null reference.
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    // Identity of the referred object; two null references are the same.
    friend bool same_object(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T& deref() const {
        T* object = get();
        if (object == nullptr) {
            throw ScriptFailure(RuntimeErrorCode::NullObject);
        }
        return *object;
    }

    std::weak_ptr<T> object_;
};

// Downcast of a reference; null when the object is not a U.
template <typename U, typename T>
Ref<U> ref_cast(const Ref<T>& ref) {
    return Ref<U>(std::dynamic_pointer_cast<U>(ref.lock()));
}

} // namespace rt
