// The library's DataWindow objects, by name. A definition is registered in its text form and read
// at registration; assigning DataObject looks the name up here.
//
// Register with a static object in a source file that the using class's code is linked with
// (the class's own .cpp, or a header it includes: the library is a static archive, and a file
// nothing refers to is left out of the link):
//
//     static const rt::DwRegistration d_calendar_registration{"d_calendar", R"(
//         detail(height=652)
//         data(name=cell1 type=string) ...
//     )"};
//
// A text that does not read is a programming error of the library: registration asserts.
#pragma once

#include "platform/dw/dw_definition.h"

#include <memory>
#include <optional>
#include <string_view>

namespace rt {

// Registers `text` under `name`; the error when the text does not read (nothing is registered).
std::optional<dw::ParseError> register_dataobject(std::string_view name, std::string_view text);

// The definition of that name, or null.
std::shared_ptr<const DwDefinition> find_dataobject(std::string_view name);

struct DwRegistration {
    DwRegistration(std::string_view name, std::string_view text);
};

} // namespace rt
