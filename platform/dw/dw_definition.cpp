/*
 * Turns the text form of a DataWindow into a DwDefinition and answers lookups on it.
 * read_definition walks the statements in order and hands each to a band, data column or object
 * reader, all working on a local definition that reaches the caller once the last statement has
 * succeeded. Each statement is checked against what was read before it, so data columns must
 * precede the objects and expressions that use them. Property names are matched exactly, in lower
 * case, while column and object names go through same_name. The checks in rt::dw take a definition
 * or its columns as arguments and so also work outside a full read.
 */
#include "platform/dw/dw_definition.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace rt {

// The match is exact, so the caller passes the name in lower case. The pointer reaches into the
// properties vector and may dangle once set() appends a property.
const std::string* DwObject::find(std::string_view property) const {
    for (const dw::Property& p : properties) {
        if (p.name == property) {
            return &p.value;
        }
    }
    return nullptr;
}

// Replaces the value in place if the name is there, so repeated calls do not pile up duplicates.
// The value is not checked here: check_property_value and stored_property_value are separate steps
// that belong before this call.
void DwObject::set(std::string_view property, std::string value) {
    for (dw::Property& p : properties) {
        if (p.name == property) {
            p.value = std::move(value);
            return;
        }
    }
    properties.push_back({std::string(property), std::move(value)});
}

// Looks at the object's own fields first, then at the stored properties, then at the property
// table, so a stored value hides the kind's initial one.
std::optional<std::string> DwObject::describe(std::string_view property) const {
    if (property == "name") {
        return name;
    }
    if (property == "type") {
        return std::string(kind_name(kind));
    }
    if (property == "id") {
        // An object of another kind has no id and answers nothing, without going on to the stored
        // properties.
        return kind == DwKind::Column ? std::optional(std::to_string(column)) : std::nullopt;
    }
    if (const std::string* value = find(property)) {
        return *value;
    }
    const DwPropertyInfo* info = property_info(property);
    if (info != nullptr && kind_knows(*info, kind)) {
        return std::string(info->initial);
    }
    return std::nullopt;
}

// A missing band and a name that band_from_name does not know both end as Detail.
DwBand DwObject::band() const {
    const std::string* value = find("band");
    const std::optional<DwBand> band = value != nullptr ? band_from_name(*value) : std::nullopt;
    return band.value_or(DwBand::Detail);
}

// The number is the position in columns plus one, which leaves 0 free for "not found": with
// columns lvid and lname, "lname" gives 2.
int DwDefinition::column_number(std::string_view name) const {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (dw::same_name(columns[i].name, name)) {
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}

// The pointer reaches into the objects vector, so adding or removing objects may invalidate it.
const DwObject* DwDefinition::object(std::string_view name) const {
    for (const DwObject& o : objects) {
        if (dw::same_name(o.name, name)) {
            return &o;
        }
    }
    return nullptr;
}

// Reuses the const lookup. Without as_const the call would choose this overload again and recurse
// without end; casting const away is valid because *this is not const here.
DwObject* DwDefinition::object(std::string_view name) {
    return const_cast<DwObject*>(std::as_const(*this).object(name));
}

namespace dw {
namespace {

// A whole number that a position, size or height can hold (32 bits): a larger one would be
// accepted here and then read as 0 where the object is placed.
bool is_integer_text(std::string_view text) {
    text = trim_blanks(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    // With at most ten digits left after the sign, the value fits int64_t and from_chars below
    // cannot overflow.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    for (const char c : text) {
        if (!is_digit(c)) {
            return false;
        }
    }
    int64_t magnitude = 0;
    std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The negative side reaches one further: -2147483648 passes, while 2147483648 does not.
    return magnitude <= int64_t{INT32_MAX} + (negative ? 1 : 0);
}

bool is_name(std::string_view text) {
    if (text.empty() || !is_name_start(text.front())) {
        return false;
    }
    for (const char c : text) {
        if (!is_name_char(c)) {
            return false;
        }
    }
    return true;
}

const Property* find_property(const ObjectStatement& s, std::string_view name) {
    for (const Property& p : s.properties) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

std::optional<ParseError> read_data_column(const ObjectStatement& s, DwDefinition& def) {
    ColumnInfo column;
    for (const Property& p : s.properties) {
        if (p.name == "name") {
            if (!is_name(p.value)) {
                return ParseError{s.offset, "bad column name " + p.value};
            }
            column.name = lower_name(p.value);
        } else if (p.name == "type") {
            const std::optional<DwType> type = type_from_name(p.value);
            if (!type) {
                return ParseError{s.offset, "unknown column type " + p.value};
            }
            column.type = *type;
        } else {
            return ParseError{s.offset, "a data column has no property " + p.name};
        }
    }
    // column.type alone cannot show whether a type was given, so the statement itself is searched
    // for one.
    if (column.name.empty() || find_property(s, "type") == nullptr) {
        return ParseError{s.offset, "a data column needs a name and a type"};
    }
    if (def.column_number(column.name) != 0) {
        return ParseError{s.offset, "column " + column.name + " defined twice"};
    }
    def.columns.push_back(std::move(column));
    return std::nullopt;
}

// A band without properties leaves height as it was. If height is repeated, the last one stands.
std::optional<ParseError> read_band(const ObjectStatement& s, int& height) {
    for (const Property& p : s.properties) {
        if (p.name != "height" || !is_integer_text(p.value)) {
            return ParseError{s.offset, "a band takes one property, a height in units"};
        }
        int value = 0;
        const std::string_view text = trim_blanks(p.value);
        // from_chars accepts a minus sign but no plus, so a leading '+' is stepped over: "+180" is
        // read from its "1" on. front() is valid because is_integer_text has refused blank text.
        std::from_chars(text.data() + (text.front() == '+' ? 1 : 0), text.data() + text.size(),
                        value);
        if (value < 0) {
            return ParseError{s.offset, "a band's height cannot be negative"};
        }
        height = value;
    }
    return std::nullopt;
}

} // namespace

bool is_read_only_property(std::string_view property) {
    return property == "name" || property == "type" || property == "id";
}

// Checks a band, the expression of a Compute and the properties that the table marks as numeric.
// Other values are accepted as they are, including those of properties the table does not have.
std::optional<std::string> check_property_value(DwKind kind, std::string_view property,
                                                std::string_view value,
                                                const std::vector<ColumnInfo>& columns) {
    const DwPropertyInfo* info = property_info(property);
    if (property == "band") {
        return band_from_name(value)
                   ? std::nullopt
                   : std::optional<std::string>("unknown band " + std::string(value));
    }
    if (property == "expression" && kind == DwKind::Compute) {
        Expression parsed;
        if (auto e = Expression::compile(value, columns, parsed)) {
            return "bad expression: " + e->message;
        }
        return std::nullopt;
    }
    if (info == nullptr || !info->numeric) {
        return std::nullopt;
    }
    // A numeric value may carry an expression after a TAB. The number before it is still required,
    // as DwEngine::number_property falls back on it. Without a TAB, substr(0, npos) takes the
    // whole value.
    const size_t tab = value.find('\t');
    if (!is_integer_text(value.substr(0, tab))) {
        return std::string(property) + " needs a number";
    }
    if (tab != std::string_view::npos) {
        Expression parsed;
        if (auto e = Expression::compile(value.substr(tab + 1), columns, parsed)) {
            return "bad expression for " + std::string(property) + ": " + e->message;
        }
        if (parsed.type() != dw::VType::Number) {
            return "the expression for " + std::string(property) + " gives no number";
        }
    }
    return std::nullopt;
}

std::string stored_property_value(std::string_view property, std::string value) {
    if (property == "band") {
        if (const std::optional<DwBand> band = band_from_name(value)) {
            return std::string(band_name(*band));
        }
    }
    return value;
}

// Collects into a local object and moves it to out at the end, so an error leaves out untouched.
// The definition is only read: adding the object to it is left to the caller, as in
// read_definition.
std::optional<ParseError> make_object(const ObjectStatement& statement,
                                      const DwDefinition& definition, DwObject& out) {
    const std::optional<DwKind> kind = kind_from_name(statement.kind);
    if (!kind) {
        return ParseError{statement.offset, "unknown object kind " + statement.kind};
    }
    DwObject object;
    object.kind = *kind;
    for (const Property& p : statement.properties) {
        if (p.name == "name") {
            if (!is_name(p.value)) {
                return ParseError{statement.offset, "bad object name " + p.value};
            }
            object.name = lower_name(p.value);
            continue;
        }
        // The value is tried as a column name first, then as a number. With columns lvid and
        // lname, id=lname and id=2 both give 2, while id=3 fails the range check below.
        // DwEngine::object_value relies on that range when it indexes with column - 1.
        if (p.name == "id" && *kind == DwKind::Column) {
            const int number = definition.column_number(p.value);
            object.column = number != 0 ? number : 0;
            if (number == 0 && is_integer_text(p.value)) {
                const std::string_view text = trim_blanks(p.value);
                std::from_chars(text.data(), text.data() + text.size(), object.column);
            }
            if (object.column < 1 || object.column > static_cast<int>(definition.columns.size())) {
                return ParseError{statement.offset, "no data column " + p.value};
            }
            continue;
        }
        // The name, and the id of a column object, were handled above, so this refuses type, and
        // id on the other kinds.
        if (is_read_only_property(p.name)) {
            return ParseError{statement.offset, p.name + " cannot be set"};
        }
        if (auto problem = check_property_value(*kind, p.name, p.value, definition.columns)) {
            return ParseError{statement.offset, *problem};
        }
        object.properties.push_back({p.name, stored_property_value(p.name, p.value)});
    }
    // The remaining checks wait until the loop is done because properties may come in any order.
    if (object.name.empty()) {
        return ParseError{statement.offset, "an object needs a name"};
    }
    if (definition.object(object.name) != nullptr) {
        return ParseError{statement.offset, "object " + object.name + " exists already"};
    }
    // A given id has passed the range check, so 0 means that none was given and the object's own
    // name picks the data column.
    if (*kind == DwKind::Column && object.column == 0) {
        object.column = definition.column_number(object.name);
        if (object.column == 0) {
            return ParseError{statement.offset,
                              "column object " + object.name + " names no data column"};
        }
    }
    if (*kind == DwKind::Compute && object.find("expression") == nullptr) {
        return ParseError{statement.offset, "a computed field needs an expression"};
    }
    out = std::move(object);
    return std::nullopt;
}

} // namespace dw

std::optional<dw::ParseError> read_definition(std::string_view text, DwDefinition& out) {
    DwDefinition def;
    size_t pos = 0;
    for (;;) {
        // Blanks are skipped before the end test, so trailing ones end the loop instead of
        // starting another statement.
        while (pos < text.size() && dw::is_blank(text[pos])) {
            ++pos;
        }
        if (pos >= text.size()) {
            break;
        }
        dw::ObjectStatement statement;
        // The loop relies on this call to move pos past the statement.
        if (auto e = dw::read_object_statement(text, pos, statement)) {
            return e;
        }
        std::optional<dw::ParseError> error;
        if (statement.kind == "header") {
            error = dw::read_band(statement, def.header_height);
        } else if (statement.kind == "detail") {
            error = dw::read_band(statement, def.detail_height);
        } else if (statement.kind == "footer") {
            error = dw::read_band(statement, def.footer_height);
        } else if (statement.kind == "data") {
            error = dw::read_data_column(statement, def);
        } else {
            DwObject object;
            // def holds the objects read so far, which is how make_object finds a name used twice.
            // The new object is appended after that check.
            error = dw::make_object(statement, def, object);
            if (!error) {
                def.objects.push_back(std::move(object));
            }
        }
        if (error) {
            return error;
        }
    }
    out = std::move(def);
    return std::nullopt;
}

} // namespace rt
