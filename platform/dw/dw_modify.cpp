/*
 * Runs one Modify statement against a live definition and answers with "" or an error text that
 * names the column. The first word decides the form: a dot right after it means an assignment,
 * otherwise it has to be destroy or create. One position runs through the text as each piece is
 * read, and the form's own change to the definition comes last, after the whole statement has been
 * parsed and checked.
 */
#include "platform/dw/dw_modify.h"

#include "platform/dw/property_list.h"

#include <optional>

namespace rt::dw {
namespace {

// Offsets count from 0 and columns from 1, so offset 0 is reported as Column 1.
std::string error_text(size_t offset, std::string_view message) {
    return "Line 1 Column " + std::to_string(offset + 1) + ": " + std::string(message);
}

void skip_blanks(std::string_view text, size_t& pos) {
    while (pos < text.size() && is_blank(text[pos])) {
        ++pos;
    }
}

// Gives an empty view and leaves `pos` alone when no name starts here, which callers use to report
// a missing word. With `dots` set, a dotted property name is read as one word.
std::string_view read_word(std::string_view text, size_t& pos, bool dots) {
    const size_t start = pos;
    if (pos < text.size() && is_name_start(text[pos])) {
        while (pos < text.size() && (is_name_char(text[pos]) || (dots && text[pos] == '.'))) {
            ++pos;
        }
    }
    return text.substr(start, pos - start);
}

// Moves `pos` past the blanks, so an error reported afterwards points at the first unexpected
// character.
bool at_end(std::string_view text, size_t& pos) {
    skip_blanks(text, pos);
    return pos >= text.size();
}

std::string create_object(std::string_view text, size_t pos, DwDefinition& live) {
    ObjectStatement statement;
    if (auto e = read_object_statement(text, pos, statement)) {
        return error_text(e->offset, e->message);
    }
    if (!at_end(text, pos)) {
        return error_text(pos, "end of statement expected");
    }
    DwObject object;
    if (auto e = make_object(statement, live, object)) {
        return error_text(e->offset, e->message);
    }
    // Appending puts the new object last in definition order, so it lies on top within its band or
    // layer.
    live.objects.push_back(std::move(object));
    return "";
}

std::string destroy_object(std::string_view text, size_t pos, DwDefinition& live) {
    skip_blanks(text, pos);
    const size_t at = pos;
    const std::string_view name = read_word(text, pos, false);
    if (name.empty()) {
        return error_text(at, "object name expected after DESTROY");
    }
    if (!at_end(text, pos)) {
        return error_text(pos, "end of statement expected");
    }
    for (auto it = live.objects.begin(); it != live.objects.end(); ++it) {
        if (same_name(it->name, name)) {
            // Only the first match is removed, and the loop must end here because erase
            // invalidates the iterator.
            live.objects.erase(it);
            return "";
        }
    }
    return error_text(at, "no object named " + std::string(name));
}

} // namespace

// The object is looked up first because the later checks depend on its kind. apply_modify
// recognises the "no object" beginning of the message, so keep the two in step.
std::string assign_property(DwDefinition& live, std::string_view object, std::string_view property,
                            std::string value) {
    DwObject* target = live.object(object);
    if (target == nullptr) {
        return "no object named " + std::string(object);
    }
    const std::string name = lower_name(property);
    if (is_read_only_property(name)) {
        return name + " cannot be set";
    }
    const DwPropertyInfo* info = property_info(name);
    // A name missing from the property table passes this test and is left for check_property_value
    // to judge.
    if (info != nullptr && !kind_knows(*info, target->kind)) {
        return std::string(kind_name(target->kind)) + " has no property " + name;
    }
    if (auto problem = check_property_value(target->kind, name, value, live.columns)) {
        return *problem;
    }
    target->set(name, stored_property_value(name, std::move(value)));
    return "";
}

std::string apply_modify(std::string_view text, DwDefinition& live) {
    size_t pos = 0;
    skip_blanks(text, pos);
    const size_t start = pos;
    const std::string_view first = read_word(text, pos, false);
    if (first.empty()) {
        return error_text(start, "statement expected");
    }
    // The dot is tested before the keywords and without skipping blanks, so an object named
    // destroy can still be assigned to.
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        const size_t property_at = pos;
        const std::string_view property = read_word(text, pos, true);
        if (property.empty()) {
            return error_text(property_at, "property name expected");
        }
        skip_blanks(text, pos);
        if (pos >= text.size() || text[pos] != '=') {
            return error_text(pos, "'=' expected");
        }
        ++pos;
        skip_blanks(text, pos);
        const size_t value_at = pos;
        std::string value;
        if (auto e = read_property_value(text, pos, value)) {
            return error_text(e->offset, e->message);
        }
        if (!at_end(text, pos)) {
            return error_text(pos, "end of statement expected");
        }
        const std::string problem = assign_property(live, first, property, std::move(value));
        // rfind with position 0 is a prefix test. In a.x=5 a missing object is reported at Column
        // 1, any other problem at the value, Column 5.
        return problem.empty()
                   ? ""
                   : error_text(problem.rfind("no object", 0) == 0 ? start : value_at, problem);
    }
    if (same_name(first, "destroy")) {
        return destroy_object(text, pos, live);
    }
    if (same_name(first, "create")) {
        return create_object(text, pos, live);
    }
    return error_text(start, "unknown statement " + std::string(first));
}

} // namespace rt::dw
