// A DataWindow object: the definition a DataStore or DataWindow control shows. It has the heights
// of its three bands, its data columns in definition order, and its named objects (texts,
// columns, computed fields, bitmaps, rectangles, lines) with their properties, in the order they
// were defined, which is also the order they are drawn in.
//
// The text form is a list of statements, all read by the property-list reader (property_list.h):
//
//     header(height=180)                        band heights: header, detail, footer
//     data(name=lvid type=string)               a data column: string, long, number or date
//     text(name=lvid_t band=header x=5 y=4 width=300 height=60 text="Lvid")
//     column(name=lvid band=detail x=5 y=4 width=300 height=60)    shows the data column lvid
//     compute(name=c_1 expression="lvid + '-'" ...)  bitmap(... filename="a.bmp")
//     rectangle(...)  line(name=l_1 x1=37 y1=184 x2=1335 y2=184)
//
// An object's band is one of header, detail, footer, background, foreground (detail when not
// given). A column object shows the data column of its name unless it names another with id=
// (a name or a number); its data column must be defined before it.
#pragma once

#include "platform/dw/dw_expression.h"
#include "platform/dw/dw_names.h"
#include "platform/dw/property_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct DwObject {
    std::string name; // lower case; names compare without regard to letter case
    DwKind kind = DwKind::Text;
    int column = 0; // a column object's data column, from 1
    std::vector<dw::Property> properties;

    // The stored value of a property (lower case), or nullptr when it was never set.
    const std::string* find(std::string_view property) const;
    void set(std::string_view property, std::string value);
    // The property as Describe gives it: the stored value, the kind's initial value, or nothing
    // when the kind does not know the property and no one set it.
    std::optional<std::string> describe(std::string_view property) const;
    DwBand band() const;
};

struct DwDefinition {
    int header_height = 0;
    int detail_height = 0;
    int footer_height = 0;
    std::vector<dw::ColumnInfo> columns;
    std::vector<DwObject> objects;

    // The column's number from 1, or 0.
    int column_number(std::string_view name) const;
    const DwObject* object(std::string_view name) const;
    DwObject* object(std::string_view name);
};

// Reads the text form; on failure `out` is unchanged and the error says where and why.
std::optional<dw::ParseError> read_definition(std::string_view text, DwDefinition& out);

namespace dw {

// Checks an object statement (from a definition or from Modify "create") against the columns
// and the objects already there, and makes the object.
std::optional<ParseError> make_object(const ObjectStatement& statement,
                                      const DwDefinition& definition, DwObject& out);

// Checks a value for a property: a band name for band, a number (or a number, a TAB and an
// expression that parses) for the numeric properties. nullopt when it is acceptable.
std::optional<std::string> check_property_value(DwKind kind, std::string_view property,
                                                std::string_view value,
                                                const std::vector<ColumnInfo>& columns);

// The value as it is stored once check_property_value accepted it: a band by its own name, so
// that Describe answers "header" however the statement spelled it; other values as given.
std::string stored_property_value(std::string_view property, std::string value);

// Properties that only the engine sets.
bool is_read_only_property(std::string_view property);

} // namespace dw
} // namespace rt
