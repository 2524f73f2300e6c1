/*
 * Builds the literal in one pass over the bytes, quoting it with single quotes; an empty text
 * becomes '' and only a null stays null.
 */
#include "platform/dw/expression_literal.h"

#include "platform/builtins/gbk_bytes.h"

#include <string>
#include <string_view>

namespace rt {

Str quoted_literal(const Str& text) {
    if (text.is_null()) {
        return Str::null();
    }
    const std::string_view bytes = text.view();
    std::string literal = "'";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (is_gbk_pair(bytes, i)) {
            literal.append(bytes.substr(i, 2));
            ++i;
            continue;
        }
        const char c = bytes[i];
        // A byte from 0x81 up gets here only when it forms no pair.
        if (c == '\'' || c == '"' || c == '~' || static_cast<unsigned char>(c) >= 0x81) {
            literal += '~';
        }
        literal += c;
    }
    literal += '\'';
    return Str::from_bytes(std::move(literal));
}

} // namespace rt
