// The `dwobject` a DataWindow's clicked and doubleclicked events receive: the object under the
// pointer. Its name, id, x and y read as text as Describe gives them, and primary(row) is what
// the object shows in that row (a column's value, a computed field's result) as text, null for
// other objects. A handle outlives neither its DataWindow nor its object: once the object is
// destroyed by Modify, every read gives null.
#pragma once

#include "platform/dw/dw_engine.h"
#include "platform/object/object.h"

#include <string>

namespace rt {

class DwObjectHandle : public Object {
    TOOL_CLASS(DwObjectHandle)

    DwObjectHandle() = default;
    DwObjectHandle(const DwEngine& engine, std::string name)
        : engine_(&engine), name_(std::move(name)) {}

    Str name() const;
    Str id() const { return property("id"); }
    Str x() const { return property("x"); }
    Str y() const { return property("y"); }
    Str primary(Int32 row) const;

private:
    Str property(const char* which) const;

    const DwEngine* engine_ = nullptr;
    std::string name_;
};

// What the events receive: a reference to the handle, null off every object.
using DwObjectRef = Ref<DwObjectHandle>;

} // namespace rt
