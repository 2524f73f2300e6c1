/*
 * Owns objects under 32-bit handles and keeps a tally per kind beside them. Both ways of adding go
 * through insert(), which picks the handle; add() then raises the tally, and remove() and clear()
 * lower it for objects that are not stock, so the table's share of the tally stays right. The
 * table, the tally and the list of hooks are function-local statics, made on first use.
 * reset_win32() runs the hooks, then empties the table and memory, and zeroes the tally at the
 * end.
 */
#include "platform/win32/object_table.h"

#include "platform/win32/exports.h"
#include "platform/win32/memory.h"

#include <vector>

namespace rt::win32 {

namespace {

// Handles step by 4 from here, so they stay positive as signed numbers and apart from the
// desktop's window handles.
constexpr uint32_t kFirstHandle = 0x40000000u;
constexpr uint32_t kLastHandle = 0x7FFFFFFCu;

ObjectCounts& live_counts() {
    static ObjectCounts counts;
    return counts;
}

std::vector<std::function<void()>>& reset_hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

} // namespace

std::string_view kind_name(ObjectKind kind) {
    switch (kind) {
#define TOOL_WIN32_KIND_CASE(name, text)                                                           \
    case ObjectKind::name:                                                                         \
        return text;
        TOOL_WIN32_OBJECT_KINDS(TOOL_WIN32_KIND_CASE)
#undef TOOL_WIN32_KIND_CASE
    }
    return "object";
}

std::string ObjectCounts::to_string() const {
    std::string text;
    for (std::size_t i = 0; i < kObjectKindCount; ++i) {
        // A negative count is not skipped, so more releases than creations show up in the text.
        if (by_kind[i] == 0) {
            continue;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += kind_name(static_cast<ObjectKind>(i));
        text += ' ';
        text += std::to_string(by_kind[i]);
    }
    return text.empty() ? "none" : text;
}

ObjectCounts counts() {
    return live_counts();
}

void note_created(ObjectKind kind) {
    ++live_counts().by_kind[static_cast<std::size_t>(kind)];
}
void note_released(ObjectKind kind) {
    --live_counts().by_kind[static_cast<std::size_t>(kind)];
}

uint32_t ObjectTable::add(std::unique_ptr<HandleObject> object) {
    if (object == nullptr) {
        return 0;
    }
    // Read before the move, after which object is null and has no kind to ask.
    ObjectKind kind = object->kind();
    uint32_t handle = insert(std::move(object));
    if (handle != 0) {
        note_created(kind);
    }
    return handle;
}

uint32_t ObjectTable::add_stock(std::unique_ptr<HandleObject> object) {
    uint32_t handle = object != nullptr ? insert(std::move(object)) : 0;
    if (handle != 0) {
        stock_.insert(handle);
    }
    return handle;
}

uint32_t ObjectTable::insert(std::unique_ptr<HandleObject> object) {
    // That is 0x10000000 handles. Refusing at this size also guarantees the search loop below a
    // free handle to stop at.
    constexpr uint64_t kHandleCount = (kLastHandle - kFirstHandle) / 4 + 1;
    if (objects_.size() >= kHandleCount) {
        return 0;
    }
    // next_ is 0 at the start and after clear(), so the first handle is 0x40000000.
    if (next_ < kFirstHandle || next_ > kLastHandle) {
        next_ = kFirstHandle;
    }
    while (objects_.contains(next_)) {
        next_ = next_ >= kLastHandle ? kFirstHandle : next_ + 4;
    }
    uint32_t handle = next_;
    // Moving past the handle just given puts off the reuse of a freed one until the numbers have
    // gone round.
    next_ = next_ >= kLastHandle ? kFirstHandle : next_ + 4;
    objects_.emplace(handle, std::move(object));
    return handle;
}

HandleObject* ObjectTable::find_any(uint32_t handle) const {
    auto found = objects_.find(handle);
    return found != objects_.end() ? found->second.get() : nullptr;
}

bool ObjectTable::remove(uint32_t handle) {
    auto found = objects_.find(handle);
    if (found == objects_.end() || stock_.contains(handle)) {
        return false;
    }
    // Out of the table before it is destroyed, so a destructor that looks itself up finds nothing.
    std::unique_ptr<HandleObject> object = std::move(found->second);
    objects_.erase(found);
    note_released(object->kind());
    return true;
}

void ObjectTable::clear() {
    // The objects are destroyed when this function returns, so their destructors meet a table that
    // is already empty, with no stock.
    auto all = std::move(objects_);
    objects_.clear();
    for (auto& [handle, object] : all) {
        if (!stock_.contains(handle)) {
            note_released(object->kind());
        }
    }
    stock_.clear();
    next_ = 0;
}

ObjectTable& objects() {
    static ObjectTable table;
    return table;
}

void add_reset_hook(std::function<void()> hook) {
    reset_hooks().push_back(std::move(hook));
}

void reset_win32() {
    // The export table registers the areas' reset hooks when it is first built.
    (void)export_table();
    // A copy: a hook may make an area register its own hook for the first time.
    std::vector<std::function<void()>> hooks = reset_hooks();
    for (const auto& hook : hooks) {
        hook();
    }
    objects().clear();
    memory().clear();
    // Last, so that whatever the hooks and the clears above counted up or down is wiped too.
    live_counts() = ObjectCounts{};
}

} // namespace rt::win32
