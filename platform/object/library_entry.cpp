/*
 * Turns a class name into the symbol of its exported entry, finds that symbol with dlsym and calls
 * it to get the class table. Names with other characters are refused before any symbol is looked
 * up.
 */
#include "platform/object/library_entry.h"

#include <cstdint>
#include <dlfcn.h>
#include <string>

// Load and unload notifications need nothing of the library.
extern "C" TOOL_EXPORTED int DllMain(void* /*instance*/, uint32_t /*reason*/, void* /*reserved*/) {
    return 1;
}

namespace rt {

const ClassInfo* find_class_entry(void* library_handle, std::string_view class_name) {
    constexpr std::size_t kLongestName = 128;
    if (class_name.empty() || class_name.size() > kLongestName) {
        return nullptr;
    }
    std::string symbol = "getVtableInfo_";
    for (const char c : class_name) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        if (!lower && !upper && !(c >= '0' && c <= '9') && c != '_') {
            return nullptr;
        }
        // dlsym is case-sensitive, so the name is lowered here without regard to the locale:
        // "UO_Cal" asks for getVtableInfo_uo_cal.
        symbol += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    void* found = dlsym(library_handle != nullptr ? library_handle : RTLD_DEFAULT, symbol.c_str());
    if (found == nullptr) {
        return nullptr;
    }
    const auto entry = reinterpret_cast<ClassEntry>(found);
    return entry();
}

} // namespace rt
