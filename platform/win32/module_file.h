// Resource modules: the file format of the libraries that LoadLibraryA opens, which hold bitmap
// and icon resources and no code.
//
// A module is a list of resources. Each has a type (bitmap or icon), a number (1 to 65535, unique
// within its type) and optionally a name (unique within its type, compared without regard to
// case), and its data: the bytes of a BMP file for a bitmap, of an ICO file for an icon.
//
// The file, all numbers little-endian:
//   header, 16 bytes:  "TRES"  u16 version (1)  u16 0  u32 resource count  u32 file size
//   directory:         one 20-byte record per resource:
//                      u16 type (1 bitmap, 2 icon)  u16 number
//                      u32 name offset  u32 name length (0 and 0 for no name)
//                      u32 data offset  u32 data size
//   then the names and the data, anywhere after the directory.
// Names are 1 to 255 visible ASCII characters not starting with "#" (a "#258" text asks for a
// number). The reader checks every field against the file and refuses the whole file for any
// fault: a module is either read completely or not at all. The data itself is not decoded here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt::win32 {

enum class ResourceType : uint16_t { Bitmap = 1, Icon = 2 };

struct ModuleResource {
    ResourceType type = ResourceType::Bitmap;
    uint16_t number = 0;
    std::string name; // empty: none
    std::vector<uint8_t> data;

    friend bool operator==(const ModuleResource&, const ModuleResource&) = default;
};

struct ModuleFile {
    std::vector<ModuleResource> resources;

    // The resource of that type and number or name (name without regard to case); null if none.
    const ModuleResource* find(ResourceType type, uint16_t number) const;
    const ModuleResource* find(ResourceType type, std::string_view name) const;

    friend bool operator==(const ModuleFile&, const ModuleFile&) = default;
};

// The largest module file the reader takes.
inline constexpr std::size_t kMaxModuleFileSize = 64u << 20;

// Whether a text may name a resource (the rule above).
bool valid_resource_name(std::string_view name);

// The module in `bytes`, or nullopt when anything in it is out of place.
std::optional<ModuleFile> read_module_file(std::span<const uint8_t> bytes);
// The file of a module; nullopt when the module breaks a rule of the format (a number of 0, a
// name or number used twice in a type, a bad name, empty data, or too large a file).
std::optional<std::vector<uint8_t>> write_module_file(const ModuleFile& module);

} // namespace rt::win32
