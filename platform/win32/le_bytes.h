// Little-endian integers in byte buffers, as the file formats lay them out.
//
// Reading is total: a field that does not lie wholly inside the buffer reads as 0, so a parser
// never reads past the end; it still checks sizes itself to tell a short file from a zero field.
// Offsets are 64-bit so that an offset plus a length taken from a file never wraps.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace rt::win32 {

// True when [at, at + length) lies inside a buffer of `size` bytes.
constexpr bool fits(uint64_t size, uint64_t at, uint64_t length) {
    return at <= size && length <= size - at;
}

inline uint8_t le8(std::span<const uint8_t> bytes, uint64_t at) {
    return fits(bytes.size(), at, 1) ? bytes[at] : 0;
}
inline uint16_t le16(std::span<const uint8_t> bytes, uint64_t at) {
    if (!fits(bytes.size(), at, 2)) {
        return 0;
    }
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
inline uint32_t le32(std::span<const uint8_t> bytes, uint64_t at) {
    if (!fits(bytes.size(), at, 4)) {
        return 0;
    }
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<uint32_t>(bytes[at + 3]) << 24);
}
inline int32_t le32_signed(std::span<const uint8_t> bytes, uint64_t at) {
    return static_cast<int32_t>(le32(bytes, at));
}

inline void put_le16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void put_le32(std::vector<uint8_t>& out, uint32_t value) {
    put_le16(out, static_cast<uint16_t>(value));
    put_le16(out, static_cast<uint16_t>(value >> 16));
}
// Overwrites four bytes already in `out` (sizes and offsets known only at the end).
inline void patch_le32(std::vector<uint8_t>& out, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
}

} // namespace rt::win32
