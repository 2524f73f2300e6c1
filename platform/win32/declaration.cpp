/*
 * Turns the text form of external function declarations into typed Declaration objects and finds
 * them by name. DeclarationList passes each text to parse_declaration, which splits the parameter
 * list at commas and hands each piece to parse_parameter. A failing step fills in a reason and
 * returns nullopt; the list prints that reason and aborts, so a constructed list holds only
 * declarations that parsed. Records are referred to by pointer and must outlive the declarations
 * that use them.
 */
#include "platform/win32/declaration.h"

#include "platform/object/class_info.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace rt::win32 {

namespace {

struct SimpleType {
    std::string_view name;
    WordType type;
};

// Read in both directions: simple_type finds a type by its name, word_type_name a name by its
// type. Records are left out because their names come from the caller's list.
constexpr std::array<SimpleType, 6> kSimpleTypes{{
    {"ulong", WordType::ULong},
    {"long", WordType::Long},
    {"integer", WordType::Integer},
    {"uint", WordType::UInt},
    {"boolean", WordType::Boolean},
    {"string", WordType::String},
}};

std::optional<WordType> simple_type(std::string_view name) {
    for (const SimpleType& simple : kSimpleTypes) {
        if (names_equal(simple.name, name)) {
            return simple.type;
        }
    }
    return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
    // The cast matters because std::isspace is undefined for a negative char, which a byte above
    // 127 can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Runs of white space count as one separator, so "ref  tagrect lprect" gives three words and a
// blank text gives none. The words are views into the given text and last only as long as it does.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        if (end > at) {
            words.push_back(text.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

bool is_identifier(std::string_view word) {
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word.front()))) {
        return false;
    }
    for (char c : word) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return true;
}

// "[ref] type name"
std::optional<Parameter> parse_parameter(std::span<const RecordType* const> records,
                                         std::string_view text, std::string& reason) {
    std::vector<std::string_view> words = words_of(text);
    Parameter param;
    if (!words.empty() && names_equal(words.front(), "ref")) {
        param.by_ref = true;
        // With "ref" removed, the type is at 0 and the name at 1 in both forms, so one size check
        // covers them. A lone "ref" leaves no words and is refused there.
        words.erase(words.begin());
    }
    if (words.size() != 2 || !is_identifier(words[1])) {
        reason = "expected [ref] type name: '" + std::string(text) + "'";
        return std::nullopt;
    }
    param.name = std::string(words[1]);
    // Simple types are tried first, so a record with the name of a simple type would not be
    // reached.
    if (std::optional<WordType> simple = simple_type(words[0])) {
        param.type = *simple;
        if (param.by_ref && param.type != WordType::String) {
            reason =
                "only a string or a record is passed by reference: '" + std::string(text) + "'";
            return std::nullopt;
        }
        return param;
    }
    for (const RecordType* record : records) {
        if (names_equal(record->name, words[0])) {
            if (!param.by_ref) {
                reason = "a record is passed by reference: '" + std::string(text) + "'";
                return std::nullopt;
            }
            // The record's own type name is not copied; signature() reads it through this pointer.
            param.type = WordType::Record;
            param.record = record;
            return param;
        }
    }
    reason = "unknown type '" + std::string(words[0]) + "'";
    return std::nullopt;
}

} // namespace

std::string_view word_type_name(WordType type) {
    switch (type) {
    case WordType::Record:
        return "record";
    default:
        for (const SimpleType& simple : kSimpleTypes) {
            if (simple.type == type) {
                return simple.name;
            }
        }
    }
    return "?";
}

ValueType value_type_for(WordType type) {
    switch (type) {
    case WordType::ULong:
        return ValueType::UInt32;
    case WordType::Long:
        return ValueType::Int32;
    case WordType::Integer:
        return ValueType::Int16;
    case WordType::UInt:
        return ValueType::UInt16;
    case WordType::Boolean:
        return ValueType::Bool;
    case WordType::String:
        return ValueType::Str;
    case WordType::Record:
        break;
    }
    // A record ends up here, since no script value type corresponds to it.
    return ValueType::Any;
}

std::string Declaration::signature() const {
    std::string text;
    for (const Parameter& param : params) {
        // Text is empty only before the first parameter, because each parameter adds at least a
        // space; that makes it a sufficient test for the separator.
        text += text.empty() ? "" : ", ";
        text += param.by_ref ? "ref " : "";
        text += param.record != nullptr ? param.record->name : word_type_name(param.type);
        text += " " + param.name;
    }
    return text;
}

// The reason is written only on failure. Library and entry are tested for being blank but kept
// exactly as written, while the name is stored in lower case.
std::optional<Declaration> parse_declaration(std::span<const RecordType* const> records,
                                             const DeclarationText& text, std::string& reason) {
    Declaration declaration;
    declaration.name = std::string(text.name);
    declaration.library = std::string(text.library);
    declaration.entry = std::string(text.entry);
    if (!is_identifier(declaration.name) || trimmed(text.library).empty() ||
        trimmed(text.entry).empty()) {
        reason = "a declaration needs a name, a library and an entry point";
        return std::nullopt;
    }
    for (char& c : declaration.name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string_view params = trimmed(text.params);
    while (!params.empty()) {
        const std::size_t comma = params.find(',');
        // Without a comma, find gives npos and substr takes the whole rest, so the last parameter
        // needs no separate case. In "ulong a,,long b" the middle piece is empty, and
        // parse_parameter refuses it.
        std::optional<Parameter> param = parse_parameter(records, params.substr(0, comma), reason);
        if (!param) {
            return std::nullopt;
        }
        declaration.params.push_back(std::move(*param));
        if (comma == std::string_view::npos) {
            break;
        }
        params.remove_prefix(comma + 1);
        // Checked here because the loop would end quietly on an empty rest: "ulong a," would
        // otherwise pass as one parameter.
        if (trimmed(params).empty()) {
            reason = "a parameter list ends with a comma";
            return std::nullopt;
        }
    }
    const std::string_view result = trimmed(text.result);
    if (!result.empty() && !names_equal(result, "none")) {
        // simple_type knows no records, so a record name as result gives nullopt and is refused
        // together with unknown words; string is known and has to be excluded by name.
        declaration.result = simple_type(result);
        if (!declaration.result || *declaration.result == WordType::String) {
            reason = "a result is a number or a boolean: '" + std::string(result) + "'";
            return std::nullopt;
        }
    }
    return declaration;
}

DeclarationList::DeclarationList(std::initializer_list<const RecordType*> records,
                                 std::initializer_list<DeclarationText> declarations) {
    // The parser takes a span, and this vector gives it contiguous storage for the length of the
    // constructor. The parsed declarations keep the record pointers, not this vector.
    const std::vector<const RecordType*> known(records);
    declarations_.reserve(declarations.size());
    for (const DeclarationText& text : declarations) {
        std::string reason;
        std::optional<Declaration> declaration = parse_declaration(known, text, reason);
        if (!declaration) {
            // A list is the program's own text: a mistake in it is a fault of the build.
            std::fprintf(stderr, "declaration %.*s: %s\n", static_cast<int>(text.name.size()),
                         text.name.data(), reason.c_str());
            std::abort();
        }
        declarations_.push_back(std::move(*declaration));
    }
}

// The pointers lead into the list's own storage. They stay valid while the list lives, as it
// cannot be copied and nothing is added after construction. An unknown name gives an empty vector,
// and a name declared twice gives both entries for the caller to choose from.
std::vector<const Declaration*> DeclarationList::named(std::string_view name) const {
    std::vector<const Declaration*> found;
    for (const Declaration& declaration : declarations_) {
        if (names_equal(declaration.name, name)) {
            found.push_back(&declaration);
        }
    }
    return found;
}

} // namespace rt::win32
