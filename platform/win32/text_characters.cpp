#include "platform/win32/text_characters.h"

#include "platform/value/gbk.h"
#include "platform/win32/glyph_cache.h"

#include <unordered_map>

namespace rt::win32 {

namespace {

bool is_lead(uint8_t byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

bool is_trail(uint8_t byte) {
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// The one character a UTF-8 text holds, or kNotACharacter when it holds anything else (the
// converter writes bytes it cannot read as an escape of several ASCII characters).
char32_t single_character(std::string_view utf8) {
    if (utf8.empty()) {
        return kNotACharacter;
    }
    const auto first = static_cast<uint8_t>(utf8[0]);
    std::size_t length = 0;
    char32_t code = 0;
    if (first < 0x80) {
        length = 1;
        code = first;
    } else if ((first & 0xE0) == 0xC0) {
        length = 2;
        code = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        code = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        code = first & 0x07;
    }
    if (length == 0 || utf8.size() != length) {
        return kNotACharacter;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(utf8[i]);
        if ((next & 0xC0) != 0x80) {
            return kNotACharacter;
        }
        code = (code << 6) | (next & 0x3F);
    }
    return code;
}

// GBK characters above ASCII, converted once each.
char32_t decoded(std::string_view gbk) {
    static std::unordered_map<uint16_t, char32_t> known;
    uint16_t key = static_cast<uint8_t>(gbk[0]);
    if (gbk.size() == 2) {
        key = static_cast<uint16_t>(key << 8 | static_cast<uint8_t>(gbk[1]));
    }
    if (auto found = known.find(key); found != known.end()) {
        return found->second;
    }
    char32_t code = single_character(gbk_to_utf8(gbk));
    // An ASCII result means the converter escaped the bytes: they are no character.
    if (code < 0x80) {
        code = kNotACharacter;
    }
    known.emplace(key, code);
    return code;
}

} // namespace

TextCharacter character_at(std::string_view text, std::size_t offset) {
    const auto byte = static_cast<uint8_t>(text[offset]);
    if (byte < 0x80) {
        return {offset, 1, byte};
    }
    if (is_lead(byte) && offset + 1 < text.size() &&
        is_trail(static_cast<uint8_t>(text[offset + 1]))) {
        return {offset, 2, decoded(text.substr(offset, 2))};
    }
    return {offset, 1, decoded(text.substr(offset, 1))};
}

PrefixedText apply_prefixes(std::string_view text, PrefixMode mode) {
    if (mode == PrefixMode::None) {
        return {std::string(text), std::nullopt};
    }
    PrefixedText result;
    result.text.reserve(text.size());
    bool marked = false;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '&') {
            if (at + 1 < text.size() && text[at + 1] == '&') {
                result.text += '&';
                at += 2;
                continue;
            }
            if (at + 1 < text.size() && !marked) {
                result.underlined = result.text.size();
                marked = true;
            }
            ++at;
            continue;
        }
        // Whole characters, so a trail byte is never taken for a prefix's target.
        const TextCharacter character = character_at(text, at);
        result.text.append(text.substr(at, character.length));
        at += character.length;
    }
    if (mode == PrefixMode::Hide) {
        result.underlined.reset();
    }
    return result;
}

} // namespace rt::win32
