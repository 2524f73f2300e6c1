// Walking GBK bytes: where a two-byte character starts, so that functions that look at single
// bytes (letter case, format codes) never take a character's trail byte for an ASCII letter.
#pragma once

#include <cstddef>
#include <string_view>

namespace rt {

// Whether bytes[i] is the lead byte of a two-byte GBK character (lead 0x81-0xFE, trail 0x40-0xFE
// without 0x7F). A lone lead byte at the end, or before a byte that cannot trail, stands alone.
inline bool is_gbk_pair(std::string_view bytes, size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x81 || lead == 0xFF || i + 1 >= bytes.size()) {
        return false;
    }
    const auto trail = static_cast<unsigned char>(bytes[i + 1]);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

} // namespace rt
