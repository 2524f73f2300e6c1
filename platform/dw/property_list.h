// The property-list reader: the one syntax shared by the definition text of a DataWindow object
// and by Modify's "create" statement.
//
//     kind(name=value name="quoted value" ...)
//
// A name starts with a letter or '_' and may hold letters, digits, '_' and '.' (font.face). An
// unquoted value runs to the next blank or to the closing parenthesis, and may hold balanced
// parentheses (type=char(10)). In a double-quoted value the tilde escapes the next character for
// this level only: ~" is a quote and ~~ a tilde, while any other ~x stays as it is written, so an
// expression inside the value keeps its own escapes (describe('it~'s')). A value may be a
// default, a TAB and an expression; the reader keeps it as one text.
#pragma once

#include "platform/dw/dw_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::dw {

struct Property {
    std::string name; // lower case
    std::string value;
};

struct ObjectStatement {
    std::string kind; // lower case
    std::vector<Property> properties;
    size_t offset = 0; // where the statement starts in its input
};

// Reads one statement at text[pos], after optional blanks, and leaves pos after its ')'.
std::optional<ParseError> read_object_statement(std::string_view text, size_t& pos,
                                                ObjectStatement& out);

// Reads a value as an assignment gives it: in double quotes (with the escapes above) or bare up
// to the next blank. Leaves pos after the value.
std::optional<ParseError> read_property_value(std::string_view text, size_t& pos, std::string& out);

// The value written back in double quotes, escaped so that read_property_value gives it again.
std::string quote_property_value(std::string_view value);

} // namespace rt::dw
