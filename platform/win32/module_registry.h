// The loaded resource modules (module_file.h) and where they are found.
//
// The host names the folders that modules are looked for in (none at the start and after
// reset_win32). A name is looked for as follows:
// - ".dll" is added to a name without an extension; a trailing "." means no extension;
// - a bare file name is searched in the folders in order, comparing file names without regard to
//   case (an exact match within a folder wins over one that differs only in case);
// - an absolute path names that one file (the caller's explicit choice), its file name again
//   compared without regard to case within its folder;
// - any other name with a folder part ("..\x.dll", "sub/x.dll") is refused, so no name reaches
//   outside the search folders unless the caller gives the whole path.
// Only regular files are opened. A file that is not found or not a well-formed module loads
// nothing.
//
// A module is loaded once per file: loading it again counts another reference on the same handle
// and freeing it drops one, and at none it is unloaded and its handle names nothing. Each
// reference counts as one ObjectKind::ModuleReference object.
#pragma once

#include "platform/win32/module_file.h"
#include "platform/win32/object_table.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::win32 {

void set_module_search_path(std::vector<std::string> folders);
const std::vector<std::string>& module_search_path();

// The file a module name stands for, or nullopt (rules above).
std::optional<std::filesystem::path> find_module_file(std::string_view name);

// A loaded module under its handle; its object is counted as the first of its references.
class ModuleObject : public HandleObject {
public:
    static constexpr ObjectKind kind_value = ObjectKind::ModuleReference;
    ModuleObject(std::filesystem::path file_path, std::shared_ptr<const ModuleFile> content)
        : HandleObject(kind_value), path(std::move(file_path)), module(std::move(content)) {}

    std::filesystem::path path;
    std::shared_ptr<const ModuleFile> module;
    int64_t references = 1;
};

// The module's handle with one more reference; 0 when it cannot be found or read.
uint32_t load_module(std::string_view name);
// Drops one reference; false for a handle that is no loaded module.
bool free_module(uint32_t handle);
// The content of a loaded module, or null.
const ModuleFile* loaded_module(uint32_t handle);

// The module behind a name for a look-up that takes no reference: the loaded one when the file
// is loaded, else read afresh; null when not found or malformed.
std::shared_ptr<const ModuleFile> read_module(std::string_view name);

} // namespace rt::win32
