/*
 * Finds the object again by its stored name on each read, so a handle keeps no pointer to the
 * object itself and gives null once the name no longer resolves in the engine's live definition.
 */
#include "platform/dw/dw_object_handle.h"

namespace rt {

TOOL_DEFINE_NAMED_CLASS(DwObjectHandle, "dwobject", Object)

Str DwObjectHandle::name() const {
    if (engine_ == nullptr || engine_->live().object(name_) == nullptr) {
        return Str::null();
    }
    return Str::from_bytes(name_);
}

Str DwObjectHandle::property(const char* which) const {
    if (name().is_null()) {
        return Str::null();
    }
    // A non-null name() has already shown that engine_ is set.
    const Str text = engine_->Describe(Str::from_bytes(name_ + "." + which));
    return text.bytes() == "!" ? Str::null() : text;
}

Str DwObjectHandle::primary(Int32 row) const {
    const DwObject* object = engine_ != nullptr ? engine_->live().object(name_) : nullptr;
    if (object == nullptr || row.is_null()) {
        return Str::null();
    }
    return engine_->object_value(*object, row.value());
}

} // namespace rt
