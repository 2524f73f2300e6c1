/*
 * Reads statements by moving one shared position through the text: kind, opening parenthesis, then
 * name, '=' and value until the closing parenthesis. The first error ends the read and carries its
 * offset in the whole input, so pos and the partly filled output are of use only after success.
 * quote_property_value goes the other way and writes a value in the quoted form.
 */
#include "platform/dw/property_list.h"

namespace rt::dw {
namespace {

void skip_blanks(std::string_view text, size_t& pos) {
    while (pos < text.size() && is_blank(text[pos])) {
        ++pos;
    }
}

ParseError error_at(size_t offset, std::string message) {
    return {offset, std::move(message)};
}

// A name of letters, digits, '_' and, where allowed, '.'; lower-cased.
bool read_name(std::string_view text, size_t& pos, bool dots, std::string& out) {
    if (pos >= text.size() || !is_name_start(text[pos])) {
        return false;
    }
    const size_t start = pos;
    // is_name_char also accepts '$' and '#' after the first character.
    while (pos < text.size() && (is_name_char(text[pos]) || (dots && text[pos] == '.'))) {
        ++pos;
    }
    out = lower_name(text.substr(start, pos - start));
    return true;
}

} // namespace

std::optional<ParseError> read_property_value(std::string_view text, size_t& pos,
                                              std::string& out) {
    out.clear();
    if (pos < text.size() && text[pos] == '"') {
        const size_t open = pos++;
        while (pos < text.size()) {
            const char c = text[pos];
            if (c == '"') {
                ++pos;
                return std::nullopt;
            }
            // Takes both bytes at once, so an escaped quote never reaches the closing test above.
            // For any other ~x the tilde is copied alone and x is read in the next round.
            if (c == '~' && pos + 1 < text.size() &&
                (text[pos + 1] == '"' || text[pos + 1] == '~')) {
                out.push_back(text[pos + 1]);
                pos += 2;
                continue;
            }
            const size_t width = char_width(text, pos);
            out.append(text.substr(pos, width));
            pos += width;
        }
        return error_at(open, "unterminated quoted value");
    }
    const size_t start = pos;
    int depth = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        // Depth tells a parenthesis of the value from the one ending the statement: in
        // type=char(10)) the first ')' brings depth back to 0 and the second stops the scan. A
        // blank or quote stops it at any depth, so char( 10) is reported as unbalanced.
        if (is_blank(c) || c == '"' || (c == ')' && depth == 0)) {
            break;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        }
        pos += char_width(text, pos);
    }
    if (depth != 0) {
        return error_at(start, "unbalanced parenthesis in value");
    }
    // An empty value has to be written as "".
    if (pos == start) {
        return error_at(start, "value expected");
    }
    out.assign(text.substr(start, pos - start));
    return std::nullopt;
}

std::optional<ParseError> read_object_statement(std::string_view text, size_t& pos,
                                                ObjectStatement& out) {
    out = {};
    skip_blanks(text, pos);
    out.offset = pos;
    if (!read_name(text, pos, false, out.kind)) {
        return error_at(pos, "object kind expected");
    }
    skip_blanks(text, pos);
    if (pos >= text.size() || text[pos] != '(') {
        return error_at(pos, "'(' expected after " + out.kind);
    }
    ++pos;
    for (;;) {
        skip_blanks(text, pos);
        if (pos >= text.size()) {
            return error_at(pos, "')' expected");
        }
        // Tested before a name is read, so an empty list such as detail() is accepted.
        if (text[pos] == ')') {
            ++pos;
            return std::nullopt;
        }
        Property property;
        const size_t name_at = pos;
        if (!read_name(text, pos, true, property.name)) {
            return error_at(pos, "property name expected");
        }
        skip_blanks(text, pos);
        if (pos >= text.size() || text[pos] != '=') {
            return error_at(pos, "'=' expected after " + property.name);
        }
        ++pos;
        skip_blanks(text, pos);
        if (auto error = read_property_value(text, pos, property.value)) {
            return error;
        }
        // Both names are already lower-cased, so X and x count as the same property; the error
        // points at the second name.
        for (const Property& seen : out.properties) {
            if (seen.name == property.name) {
                return error_at(name_at, "property " + property.name + " given twice");
            }
        }
        out.properties.push_back(std::move(property));
    }
}

// Escapes just the two characters the quoted reader unescapes: a"b~ is written as "a~"b~~". The
// width test leaves a 0x7E trail byte inside a GBK pair as it is.
std::string quote_property_value(std::string_view value) {
    std::string out = "\"";
    for (size_t i = 0; i < value.size();) {
        const size_t width = char_width(value, i);
        if (width == 1 && (value[i] == '"' || value[i] == '~')) {
            out.push_back('~');
        }
        out.append(value.substr(i, width));
        i += width;
    }
    out.push_back('"');
    return out;
}

} // namespace rt::dw
