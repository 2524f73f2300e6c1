/*
 * Resolves module names to files and keeps one counted handle per loaded file. A load finds the
 * file, reduces its path to a key, and either adds a reference to the object already under that
 * key or reads the file and registers a new object. The key map and the object table describe the
 * same modules, so loading and the last free update both. Reading without a handle follows the
 * same path but leaves the counts alone.
 */
#include "platform/win32/module_registry.h"

#include "platform/object/class_info.h"
#include "platform/win32/file_bytes.h"

#include <map>

namespace rt::win32 {

namespace {

struct Modules {
    std::vector<std::string> search_path;
    // Loaded modules by the file they came from.
    std::map<std::filesystem::path, uint32_t> by_file;
};

Modules& modules() {
    static AreaState<Modules> state;
    return state.value;
}

// The file name a module name asks for: ".dll" added when it has no extension, a trailing "."
// dropped; empty when nothing usable is left.
std::string module_file_name(std::string_view file) {
    if (file.empty()) {
        return std::string();
    }
    std::string name(file);
    // "pics" becomes "pics.dll", "pics." becomes "pics", and "pics.res" stays as it is.
    if (!name.empty() && name.back() == '.') {
        name.pop_back();
    } else if (name.find('.') == std::string::npos) {
        name += ".dll";
    }
    // Dropping the dot can leave a folder name: ".." becomes "." and "..." becomes "..", neither
    // of which names a file.
    return name == "." || name == ".." ? std::string() : name;
}

// The file in `folder` whose name equals `name` without regard to case; an exact match first,
// else the first in name order, so the choice does not depend on the folder's listing order.
std::optional<std::filesystem::path> find_in_folder(const std::filesystem::path& folder,
                                                    const std::string& name) {
    std::error_code error;
    std::optional<std::filesystem::path> found;
    // The error code form does not throw: a folder that cannot be opened yields nothing, and a
    // listing that fails midway ends with the best match so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // An entry that cannot be examined (a broken link) is passed over; the listing goes on.
        std::error_code entry_error;
        if (!names_equal(entry, name) || !it->is_regular_file(entry_error)) {
            continue;
        }
        if (entry == name) {
            return it->path();
        }
        // For "a.dll" in a folder with "A.dll" and "A.DLL", the latter wins, as "D" sorts before
        // "d".
        if (!found || entry < found->filename().string()) {
            found = it->path();
        }
    }
    return found;
}

ModuleObject* module_object(uint32_t handle) {
    return objects().find<ModuleObject>(handle);
}

// One key per file, however the folder was spelled.
std::filesystem::path file_key(const std::filesystem::path& file) {
    std::error_code error;
    // Links and ".." parts are resolved, so two routes to a file share one handle. If that fails,
    // the path as found serves as the key.
    std::filesystem::path key = std::filesystem::weakly_canonical(file, error);
    return error ? file : key;
}

ModuleObject* loaded_from(const std::filesystem::path& key) {
    auto found = modules().by_file.find(key);
    // An entry whose handle no longer finds an object counts as not loaded; load_module then
    // replaces it.
    return found != modules().by_file.end() ? module_object(found->second) : nullptr;
}

std::shared_ptr<const ModuleFile> read_module_at(const std::filesystem::path& file) {
    std::optional<std::vector<uint8_t>> bytes = read_file_bytes(file, kMaxModuleFileSize);
    std::optional<ModuleFile> module = bytes ? read_module_file(*bytes) : std::nullopt;
    return module ? std::make_shared<const ModuleFile>(std::move(*module)) : nullptr;
}

} // namespace

void set_module_search_path(std::vector<std::string> folders) {
    modules().search_path = std::move(folders);
}

const std::vector<std::string>& module_search_path() {
    return modules().search_path;
}

std::optional<std::filesystem::path> find_module_file(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::string file =
        module_file_name(slash == std::string_view::npos ? name : name.substr(slash + 1));
    if (file.empty()) {
        return std::nullopt;
    }
    if (slash == std::string_view::npos) {
        // Folder order outranks spelling: a match differing only in case in an earlier folder
        // beats an exact one in a later folder.
        for (const std::string& folder : modules().search_path) {
            if (auto found = find_in_folder(folder, file)) {
                return found;
            }
        }
        return std::nullopt;
    }
    // The separator is kept, so "/a.dll" gives the folder "/" and front() below always has a
    // character to look at. A drive path such as "C:\x.dll" starts with a letter and is refused.
    std::string folder(name.substr(0, slash + 1));
    for (char& c : folder) {
        c = c == '\\' ? '/' : c;
    }
    if (folder.front() != '/') {
        return std::nullopt; // relative folders: refused (header)
    }
    return find_in_folder(folder, file);
}

uint32_t load_module(std::string_view name) {
    std::optional<std::filesystem::path> file = find_module_file(name);
    if (!file) {
        return 0;
    }
    const std::filesystem::path key = file_key(*file);
    if (ModuleObject* object = loaded_from(key)) {
        // Only references after the first are noted here, because the object itself counts as the
        // first.
        ++object->references;
        note_created(ObjectKind::ModuleReference);
        return modules().by_file[key];
    }
    std::shared_ptr<const ModuleFile> module = read_module_at(*file);
    if (module == nullptr) {
        return 0;
    }
    uint32_t handle = objects().add(std::make_unique<ModuleObject>(key, std::move(module)));
    // When no handle was given out, nothing is entered, so a later load starts afresh.
    if (handle != 0) {
        modules().by_file[key] = handle;
    }
    return handle;
}

bool free_module(uint32_t handle) {
    ModuleObject* object = module_object(handle);
    if (object == nullptr) {
        return false;
    }
    // After two loads the count is 2: the first free lowers it to 1 and keeps the handle, the
    // second falls through to the removal.
    if (object->references > 1) {
        --object->references;
        note_released(ObjectKind::ModuleReference);
        return true;
    }
    // The map entry goes first, because its key is read from the object that the next line
    // removes.
    modules().by_file.erase(object->path);
    return objects().remove(handle);
}

const ModuleFile* loaded_module(uint32_t handle) {
    ModuleObject* object = module_object(handle);
    // The pointer is borrowed from the object, so a caller must not keep it past the module's last
    // free.
    return object != nullptr ? object->module.get() : nullptr;
}

std::shared_ptr<const ModuleFile> read_module(std::string_view name) {
    std::optional<std::filesystem::path> file = find_module_file(name);
    if (!file) {
        return nullptr;
    }
    if (ModuleObject* object = loaded_from(file_key(*file))) {
        // The content is shared, not copied, so it outlives a later free_module for as long as the
        // caller holds it.
        return object->module;
    }
    return read_module_at(*file);
}

} // namespace rt::win32
