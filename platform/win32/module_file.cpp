/*
 * Turns the bytes of a resource module into a ModuleFile and back, and looks resources up in the
 * result. Reading goes from cheap to costly: the header, then the record count against the room in
 * the file, then each record's ranges, and only once everything is copied the rules that span
 * resources. Writing applies those same rules before it lays anything out, so that a file it
 * returns passes the reader. Look-ups scan the list in order and return pointers into it, which
 * last only as long as the list is unchanged.
 */
#include "platform/win32/module_file.h"

#include "platform/object/class_info.h"
#include "platform/win32/le_bytes.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

namespace rt::win32 {

namespace {

constexpr std::string_view kMagic = "TRES";
constexpr uint16_t kVersion = 1;
constexpr std::size_t kHeaderSize = 16;
// Two 16-bit fields and four 32-bit ones: 2 * 2 + 4 * 4 = 20.
constexpr std::size_t kRecordSize = 20;
constexpr std::size_t kMaxNameLength = 255;
// Numbers are unique within each of the two types.
constexpr uint32_t kMaxResources = 2 * 65535;

std::string lower_ascii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // The cast to unsigned char matters: tolower is undefined for a negative char, which a
        // byte above 0x7F may be.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

bool known_type(uint16_t type) {
    return type == static_cast<uint16_t>(ResourceType::Bitmap) ||
           type == static_cast<uint16_t>(ResourceType::Icon);
}

// The rules a module's content keeps whether it is read or written: numbers from 1, names valid,
// neither used twice within a type, some data for each resource.
bool consistent(const std::vector<ModuleResource>& resources) {
    std::set<std::pair<ResourceType, uint16_t>> numbers;
    std::set<std::pair<ResourceType, std::string>> names;
    for (const ModuleResource& resource : resources) {
        // The type is part of the key, so bitmap 7 and icon 7 may both exist, while a second
        // bitmap 7 makes emplace report false.
        if (!known_type(static_cast<uint16_t>(resource.type)) || resource.number == 0 ||
            resource.data.empty() || !numbers.emplace(resource.type, resource.number).second) {
            return false;
        }
        // Names are folded before they are compared, so "Open" and "OPEN" in one type clash; find
        // would otherwise never reach the second. Any number of resources may go unnamed.
        if (!resource.name.empty() &&
            (!valid_resource_name(resource.name) ||
             !names.emplace(resource.type, lower_ascii(resource.name)).second)) {
            return false;
        }
    }
    return true;
}

// The range [offset, offset + size) when it lies within the file after the directory.
bool within(uint32_t offset, uint32_t size, std::size_t start, std::size_t file_size) {
    // The sum is taken in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits
    // and seem to fit.
    uint64_t end = uint64_t{offset} + size;
    return offset >= start && end <= file_size;
}

} // namespace

bool valid_resource_name(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength && name.front() != '#' &&
           std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

const ModuleResource* ModuleFile::find(ResourceType type, uint16_t number) const {
    for (const ModuleResource& resource : resources) {
        if (resource.type == type && resource.number == number) {
            return &resource;
        }
    }
    return nullptr;
}

const ModuleResource* ModuleFile::find(ResourceType type, std::string_view name) const {
    for (const ModuleResource& resource : resources) {
        // An unnamed resource is passed over, so an empty search text matches nothing.
        if (resource.type == type && !resource.name.empty() && names_equal(resource.name, name)) {
            return &resource;
        }
    }
    return nullptr;
}

std::optional<ModuleFile> read_module_file(std::span<const uint8_t> bytes) {
    // The length test stands first because the magic and the field reads after it need the 16
    // header bytes to be there.
    if (bytes.size() < kHeaderSize || bytes.size() > kMaxModuleFileSize ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) || le16(bytes, 4) != kVersion ||
        le16(bytes, 6) != 0 || le32(bytes, 12) != bytes.size()) {
        return std::nullopt;
    }
    const uint32_t count = le32(bytes, 8);
    // Dividing keeps the test free of overflow: a 56-byte file has 40 bytes after its header, so
    // it may claim 2 records at most. This also bounds the reserve below.
    if (count > kMaxResources || count > (bytes.size() - kHeaderSize) / kRecordSize) {
        return std::nullopt;
    }
    const std::size_t directory_end = kHeaderSize + std::size_t{count} * kRecordSize;
    ModuleFile module;
    module.resources.reserve(count);
    // Ranges may share bytes, but what is copied out stays within the file's own size.
    uint64_t copied = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + std::size_t{i} * kRecordSize;
        const uint16_t type = le16(bytes, at);
        const uint32_t name_offset = le32(bytes, at + 4);
        const uint32_t name_length = le32(bytes, at + 8);
        const uint32_t data_offset = le32(bytes, at + 12);
        const uint32_t data_size = le32(bytes, at + 16);
        // A record without a name must give offset 0 as well, as the writer does. A data size of 0
        // can pass here; consistent refuses it later.
        if (!known_type(type) || (name_length == 0 && name_offset != 0) ||
            (name_length != 0 && !within(name_offset, name_length, directory_end, bytes.size())) ||
            !within(data_offset, data_size, directory_end, bytes.size())) {
            return std::nullopt;
        }
        // Without this sum, many small records naming one large range would each copy it. In a
        // 156-byte file, two records sharing the same 100 data bytes reach 200 and are refused.
        copied += uint64_t{name_length} + data_size;
        if (copied > bytes.size()) {
            return std::nullopt;
        }
        ModuleResource resource;
        resource.type = static_cast<ResourceType>(type);
        resource.number = le16(bytes, at + 2);
        resource.name.assign(reinterpret_cast<const char*>(bytes.data()) + name_offset,
                             name_length);
        resource.data.assign(bytes.begin() + data_offset,
                             bytes.begin() + data_offset + std::ptrdiff_t{data_size});
        module.resources.push_back(std::move(resource));
    }
    // Zero numbers, bad names, duplicates and empty data are caught only here, since duplicates
    // need the whole list.
    if (!consistent(module.resources)) {
        return std::nullopt;
    }
    return module;
}

std::optional<std::vector<uint8_t>> write_module_file(const ModuleFile& module) {
    if (!consistent(module.resources)) {
        return std::nullopt;
    }
    uint64_t size = kHeaderSize + module.resources.size() * kRecordSize;
    for (const ModuleResource& resource : module.resources) {
        size += resource.name.size() + resource.data.size();
    }
    // Past this test the size is at most 64 MiB, so the 32-bit casts and offsets below lose
    // nothing.
    if (size > kMaxModuleFileSize) {
        return std::nullopt;
    }
    std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
    put_le16(out, kVersion);
    put_le16(out, 0);
    put_le32(out, static_cast<uint32_t>(module.resources.size()));
    put_le32(out, static_cast<uint32_t>(size));
    // The directory first, its offsets filled in as the names and the data follow it.
    uint32_t next = static_cast<uint32_t>(kHeaderSize + module.resources.size() * kRecordSize);
    // With two resources the directory ends at 16 + 40 = 56. If the first has a 4-byte name and
    // 100 data bytes, its name is at 56, its data at 60, and the second resource starts at 160.
    for (const ModuleResource& resource : module.resources) {
        const auto name_length = static_cast<uint32_t>(resource.name.size());
        put_le16(out, static_cast<uint16_t>(resource.type));
        put_le16(out, resource.number);
        put_le32(out, name_length != 0 ? next : 0);
        put_le32(out, name_length);
        put_le32(out, next + name_length);
        put_le32(out, static_cast<uint32_t>(resource.data.size()));
        next += name_length + static_cast<uint32_t>(resource.data.size());
    }
    // The order must match the loop above, name then data for each resource, or the offsets
    // already written would point at the wrong bytes.
    for (const ModuleResource& resource : module.resources) {
        out.insert(out.end(), resource.name.begin(), resource.name.end());
        out.insert(out.end(), resource.data.begin(), resource.data.end());
    }
    return out;
}

} // namespace rt::win32
