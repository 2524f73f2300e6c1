/*
 * Keeps the emulated libraries' entry points in a two-level map, by canonical library name and
 * then by exact entry name. Adding and looking up both pass the library through the same key
 * function, so different spellings of one library meet in one inner map. The shared table is
 * filled once, on first use, and is const afterwards.
 */
#include "platform/win32/exports.h"

#include <cctype>

namespace rt::win32 {

std::string library_key(std::string_view library) {
    std::string key;
    key.reserve(library.size() + 4);
    for (char c : library) {
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::size_t name_start = key.find_last_of("/\\");
    name_start = name_start == std::string::npos ? 0 : name_start + 1;
    if (!key.empty() && key.back() == '.') {
        key.pop_back();
    } else if (key.find('.', name_start) == std::string::npos) {
        key += ".dll";
    }
    return key;
}

void ExportTable::add(std::string_view library, std::span<const EntryPoint> entries) {
    auto& names = libraries_[library_key(library)];
    for (const EntryPoint& entry : entries) {
        // A name added again replaces the earlier entry. The stored entry still views the caller's
        // name text, which must outlive the table.
        names.insert_or_assign(std::string(entry.name), entry);
    }
}

bool ExportTable::has_library(std::string_view library) const {
    return libraries_.contains(library_key(library));
}

const EntryPoint* ExportTable::find(std::string_view library, std::string_view entry) const {
    auto found = libraries_.find(library_key(library));
    if (found == libraries_.end()) {
        return nullptr;
    }
    auto point = found->second.find(entry);
    return point != found->second.end() ? &point->second : nullptr;
}

const ExportTable& export_table() {
    static const ExportTable table = [] {
        ExportTable made;
        add_memory_exports(made);
        add_gdi_exports(made);
        add_text_exports(made);
        add_icon_exports(made);
        add_module_exports(made);
        add_window_exports(made);
        return made;
    }();
    return table;
}

} // namespace rt::win32
