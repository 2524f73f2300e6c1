// The emulated system's objects and their handles, counted by kind.
//
// Every GDI object, device context, icon, image list and emulated window lives in the one table
// under a 32-bit handle. Handles are positive as signed 32-bit numbers (callers test `handle > 0`),
// never 0, and are not handed out again while the object lives. Each area of the emulation derives
// its objects from HandleObject and names their kind in kind_value, so find<T>() both looks the
// handle up and checks its kind: a handle of another kind, a freed one or a made-up number gives
// null, never a crash.
//
// Counts cover the table's objects and what lives elsewhere (module references, memory blocks),
// so a test can take counts() before a sequence of calls and compare after it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace rt::win32 {

// The kinds of counted objects, declared once.
#define TOOL_WIN32_OBJECT_KINDS(X)                                                                 \
    X(Bitmap, "bitmap")                                                                            \
    X(Font, "font")                                                                                \
    X(DeviceContext, "device context")                                                             \
    X(Icon, "icon")                                                                                \
    X(ImageList, "image list")                                                                     \
    X(ModuleReference, "module reference")                                                         \
    X(MemoryBlock, "memory block")                                                                 \
    X(Window, "window")

enum class ObjectKind : uint8_t {
#define TOOL_WIN32_KIND_ENUM(name, text) name,
    TOOL_WIN32_OBJECT_KINDS(TOOL_WIN32_KIND_ENUM)
#undef TOOL_WIN32_KIND_ENUM
};

inline constexpr std::size_t kObjectKindCount = 0
#define TOOL_WIN32_KIND_COUNT(name, text) +1
    TOOL_WIN32_OBJECT_KINDS(TOOL_WIN32_KIND_COUNT)
#undef TOOL_WIN32_KIND_COUNT
    ;

std::string_view kind_name(ObjectKind kind);

// Live objects by kind.
struct ObjectCounts {
    std::array<int64_t, kObjectKindCount> by_kind{};

    int64_t operator[](ObjectKind kind) const { return by_kind[static_cast<std::size_t>(kind)]; }
    friend bool operator==(const ObjectCounts&, const ObjectCounts&) = default;
    // "bitmap 2, device context 1" (kinds with none left out), for test messages.
    std::string to_string() const;
};

ObjectCounts counts();
// For objects kept outside the table (module references, memory blocks).
void note_created(ObjectKind kind);
void note_released(ObjectKind kind);

class HandleObject {
public:
    explicit HandleObject(ObjectKind kind) : kind_(kind) {}
    virtual ~HandleObject() = default;
    HandleObject(const HandleObject&) = delete;
    HandleObject& operator=(const HandleObject&) = delete;

    ObjectKind kind() const { return kind_; }

private:
    ObjectKind kind_;
};

class ObjectTable {
public:
    // Takes the object and gives its new handle; 0 when no handle is free.
    uint32_t add(std::unique_ptr<HandleObject> object);
    // A stock object: shared, not counted, and never removed (remove() refuses it).
    uint32_t add_stock(std::unique_ptr<HandleObject> object);
    bool is_stock(uint32_t handle) const { return stock_.contains(handle); }
    // The object under the handle if it is of T's kind (T::kind_value), else null.
    template <typename T>
    T* find(uint32_t handle) const {
        HandleObject* object = find_any(handle);
        return object != nullptr && object->kind() == T::kind_value ? static_cast<T*>(object)
                                                                    : nullptr;
    }
    HandleObject* find_any(uint32_t handle) const;
    // Destroys the object; false for a handle that names none.
    bool remove(uint32_t handle);
    std::size_t size() const { return objects_.size(); }
    void clear();

private:
    uint32_t insert(std::unique_ptr<HandleObject> object);

    std::unordered_map<uint32_t, std::unique_ptr<HandleObject>> objects_;
    std::unordered_set<uint32_t> stock_;
    uint32_t next_ = 0;
};

ObjectTable& objects();

// Puts the whole emulated system back to its first state (objects, memory, modules, windows of
// the emulation, settings): for the host's start and for tests, with rt::reset_runtime() and
// desktop().reset(). Each area that keeps state of its own registers how to forget it.
void reset_win32();
void add_reset_hook(std::function<void()> hook);

// The state of an area of the emulation, which reset_win32() puts back to T{}: the reset is
// registered when the state is first made. An area keeps it as a static of its accessor:
//
//     Surfaces& surfaces() {
//         static AreaState<Surfaces> state;
//         return state.value;
//     }
template <typename T>
struct AreaState {
    AreaState() {
        add_reset_hook([this] { value = T{}; });
    }
    AreaState(const AreaState&) = delete;
    AreaState& operator=(const AreaState&) = delete;

    T value{};
};

} // namespace rt::win32
