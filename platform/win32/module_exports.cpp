// kernel32's module functions, user32's image loaders and the runtime's stock-picture look-ups.
#include "platform/win32/exports.h"
#include "platform/win32/memory.h"
#include "platform/win32/module_registry.h"
#include "platform/win32/runtime_resources.h"

#include <optional>
#include <string>

namespace rt::win32 {

namespace {

// A text argument; nullopt for an address that holds none.
std::optional<std::string> text_argument(Word address) {
    return memory().read_string(address);
}

Word LoadLibraryA(std::span<const Word> args) {
    std::optional<std::string> name = text_argument(args[0]);
    return name ? load_module(*name) : 0;
}

Word FreeLibrary(std::span<const Word> args) {
    return free_module(args[0]) ? 1 : 0;
}

Word FN_ResGetBitmapID(std::span<const Word> args) {
    std::optional<std::string> name = text_argument(args[0]);
    return name ? static_cast<Word>(stock_bitmap_number(*name)) : 0;
}

Word FN_ResGetIconID(std::span<const Word> args) {
    std::optional<std::string> name = text_argument(args[0]);
    return name ? static_cast<Word>(stock_icon_number(*name)) : 0;
}

constexpr EntryPoint kKernelEntries[] = {
    {"LoadLibraryA", 1, LoadLibraryA},
    {"FreeLibrary", 1, FreeLibrary},
};

constexpr EntryPoint kRuntimeEntries[] = {
    {"FN_ResGetBitmapID", 1, FN_ResGetBitmapID},
    {"FN_ResGetIconID", 1, FN_ResGetIconID},
};

} // namespace

void add_module_exports(ExportTable& table) {
    table.add("kernel32", kKernelEntries);
    table.add("pbvm90", kRuntimeEntries);
}

} // namespace rt::win32
