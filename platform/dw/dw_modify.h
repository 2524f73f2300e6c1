// Modify statements on the live objects of a DataStore or DataWindow control. Three forms:
//
//     object.property=value        the value bare or in double quotes; blanks may stand around =
//     DESTROY object
//     create kind(property=value ...)   read by the definition's property-list reader
//
// Keywords ignore letter case. A numeric property takes a number, or a default number, a TAB and
// an expression that gives a number. One statement per call; anything after it is an error.
#pragma once

#include "platform/dw/dw_definition.h"

#include <string>
#include <string_view>

namespace rt::dw {

// Applies the statement to `live`: "" on success, otherwise an error text (where and why), in
// which case `live` is unchanged.
std::string apply_modify(std::string_view statement, DwDefinition& live);

// Sets one property as an assignment does, after the same checks; the error text or "".
std::string assign_property(DwDefinition& live, std::string_view object, std::string_view property,
                            std::string value);

} // namespace rt::dw
