/*
 * Reads a whole file in one go, checking its kind and size before opening it and the byte count
 * afterwards, so the caller gets exactly the measured bytes or nothing.
 */
#include "platform/win32/file_bytes.h"

#include <fstream>

namespace rt::win32 {

std::optional<std::vector<uint8_t>> read_file_bytes(const std::filesystem::path& path,
                                                    std::size_t max_size) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > max_size) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Allocated only after the size passed the caller's limit; an empty file gives an empty
    // vector, not nullopt.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank meanwhile is taken as unreadable rather than padded.
    if (static_cast<std::uintmax_t>(in.gcount()) != size || in.peek() != EOF) {
        // A byte beyond the measured size means the file grew, which is refused too.
        return std::nullopt;
    }
    return bytes;
}

} // namespace rt::win32
