/*
 * Copies texts to char arrays and back one byte at a time, so a two-byte GBK character fills two
 * elements.
 */
#include "platform/builtins/char_array.h"

namespace rt {

UnboundedArray<Char8> char_array(const Str& text) {
    UnboundedArray<Char8> chars;
    const std::string& bytes = text.bytes();
    for (size_t i = bytes.size(); i > 0; --i) { // the last first, so the array grows once
        chars[Int64(static_cast<int64_t>(i))] = Char8(bytes[i - 1]);
    }
    return chars;
}

Str String(const UnboundedArray<Char8>& chars) {
    std::string bytes;
    for (const Char8& c : chars.elements()) {
        if (c.is_null()) {
            return Str::null();
        }
        // A null element after the first zero is not reached, so it does not make the result null.
        if (c.code() == 0) {
            break;
        }
        bytes += static_cast<char>(c.code());
    }
    return Str::from_bytes(std::move(bytes));
}

} // namespace rt
