// The emulated libraries: entry points by library and name, called with 32-bit words.
//
// This is the emulated machine's calling convention. Every argument reaches an entry point as one
// 32-bit word, as on the original 32-bit system: numbers as their bits (a 16-bit integer sign-
// extended), booleans as 0 or 1, texts and records as addresses in the emulated memory
// (memory.h). The entry point gives one word back, which the caller reads as the declared result
// type. An entry point checks what it is given (handles through the object table, addresses
// through the memory) and answers a bad argument with its function's own failure value.
//
// Libraries are named as the system names them: without regard to case, ".dll" added to a name
// without an extension ("USER32.DLL", "user32", "User32.dll" are one library). Entry points are
// looked up by their exact name.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace rt::win32 {

using Word = uint32_t;
using EntryFunction = Word (*)(std::span<const Word> args);

// A word as the signed 32-bit number a caller passed (coordinates, sizes, indices).
constexpr int32_t signed_word(Word word) {
    return static_cast<int32_t>(word);
}
// A boolean result as the word the system gives: 1 or 0.
constexpr Word bool_word(bool value) {
    return value ? 1u : 0u;
}

struct EntryPoint {
    std::string_view name;
    std::size_t arity = 0;
    EntryFunction call = nullptr;
};

// The canonical name of a library: lower case, ".dll" added to a name without an extension, a
// trailing "." (no extension) dropped; the folder part of a path is kept.
std::string library_key(std::string_view library);

class ExportTable {
public:
    void add(std::string_view library, std::span<const EntryPoint> entries);
    bool has_library(std::string_view library) const;
    // The entry point, or null when the library or the name is unknown.
    const EntryPoint* find(std::string_view library, std::string_view entry) const;

private:
    std::map<std::string, std::map<std::string, EntryPoint, std::less<>>, std::less<>> libraries_;
};

// The table of every emulated library, built on first use.
const ExportTable& export_table();

// Each area of the emulation adds its entry points (and its reset hook, object_table.h) here.
void add_memory_exports(ExportTable& table); // kernel32: LocalAlloc, LocalFree, lstrcpy
void add_gdi_exports(ExportTable& table);    // device contexts, bitmaps, raster operations
void add_text_exports(ExportTable& table);   // fonts, DrawTextA, DrawFocusRect
void add_icon_exports(ExportTable& table);   // icons and image lists
void add_module_exports(ExportTable& table); // modules, image loading, stock pictures
void add_window_exports(ExportTable& table); // windows, capture, the tooltip window class

} // namespace rt::win32
