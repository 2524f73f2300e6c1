// kernel32's local memory: LocalAlloc, LocalFree and lstrcpy over the emulated memory.
#include "platform/win32/exports.h"
#include "platform/win32/memory.h"
#include "platform/win32/object_table.h"

#include <array>
#include <unordered_set>

namespace rt::win32 {

namespace {

constexpr Word kLmemFixed = 0x0000;
constexpr Word kLmemZeroInit = 0x0040;

// The blocks LocalAlloc handed out: LocalFree frees these and no others, so a text or record the
// binding or another area holds in the memory cannot be freed from under it.
std::unordered_set<Word>& local_blocks() {
    static AreaState<std::unordered_set<Word>> blocks;
    return blocks.value;
}

// LocalAlloc(flags, bytes). Blocks are always fixed (the handle is the address) and always
// zero-filled; a moveable block is refused, since nothing here locks one to reach its bytes.
Word local_alloc(std::span<const Word> args) {
    const Word flags = args[0];
    if ((flags & ~(kLmemFixed | kLmemZeroInit)) != 0) {
        return 0;
    }
    const Word address = memory().allocate(args[1]);
    if (address != 0) {
        local_blocks().insert(address);
    }
    return address;
}

// LocalFree(handle): 0 when freed, the handle itself when it names no live block of LocalAlloc;
// 0 is ignored.
Word local_free(std::span<const Word> args) {
    const Word handle = args[0];
    if (handle == 0) {
        return 0;
    }
    if (local_blocks().erase(handle) == 0 || !memory().release(handle)) {
        return handle;
    }
    return 0;
}

// lstrcpy(destination, source): the source text and its zero byte copied to the destination,
// which is given back; 0, with nothing written, when the source is no zero-terminated text in the
// memory or the destination's block has no room for it. The text is read whole before it is
// written, so overlapping ranges copy as they were.
Word copy_text(std::span<const Word> args) {
    const Word destination = args[0];
    const std::optional<std::string> text = memory().read_string(args[1]);
    if (destination == 0 || !text || !memory().write_string(destination, *text)) {
        return 0;
    }
    return destination;
}

constexpr std::array<EntryPoint, 4> kEntries{{
    {"LocalAlloc", 2, &local_alloc},
    {"LocalFree", 1, &local_free},
    {"lstrcpy", 2, &copy_text},
    {"lstrcpyA", 2, &copy_text},
}};

} // namespace

void add_memory_exports(ExportTable& table) {
    table.add("kernel32", kEntries);
}

} // namespace rt::win32
