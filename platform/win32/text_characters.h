// The characters of a GBK text as drawing sees them, and the "&" prefixes of DrawTextA.
//
// A GBK character is one byte below 0x80, or a lead byte 0x81..0xFE with a trail byte 0x40..0xFE
// (not 0x7F). Any other byte stands alone and maps to kNotACharacter, so a text that is not GBK
// still draws (as boxes) without ever reading past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt::win32 {

struct TextCharacter {
    std::size_t offset = 0; // of its first byte
    std::size_t length = 0; // 1 or 2 bytes
    char32_t code = 0;      // its Unicode character, or kNotACharacter
};

// The character that starts at `offset` (< text.size()).
TextCharacter character_at(std::string_view text, std::size_t offset);

// What the prefixes leave of a text: the bytes to draw and the byte offset of the character to
// underline. An "&" is not drawn and marks the character after it; "&&" draws one "&"; an "&" at
// the end is dropped. Only the first marked character is underlined.
struct PrefixedText {
    std::string text;
    std::optional<std::size_t> underlined;
};

enum class PrefixMode : uint8_t {
    Underline, // the default
    None,      // "&" is an ordinary character
    Hide,      // prefixes are taken out but nothing is underlined
};

PrefixedText apply_prefixes(std::string_view text, PrefixMode mode);

} // namespace rt::win32
