// Reading a whole file that outside input names: only a regular file (never a folder, a device or
// a pipe, which could block or never end) and only up to a size the caller allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace rt::win32 {

// The file's bytes; nullopt when it is missing, not a regular file, larger than `max_size` or
// unreadable.
std::optional<std::vector<uint8_t>> read_file_bytes(const std::filesystem::path& path,
                                                    std::size_t max_size);

} // namespace rt::win32
