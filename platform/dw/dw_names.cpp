/*
 * Translates bands, kinds and column types to their names and back, and finds the table entry of a
 * property. The tables are expanded from macro lists, and a name's place in its array serves as
 * the enum value in both directions. Lookups compare with same_name and scan from the start, so
 * the first match wins.
 */
#include "platform/dw/dw_names.h"

#include "platform/dw/dw_text.h"

#include <iterator>

namespace rt {
namespace {

// The enumerators must count up from 0 in the order of the list, or names and values drift apart.
constexpr std::string_view kBandNames[] = {
#define TOOL_DW_NAME(name, text) text,
    TOOL_DW_BANDS(TOOL_DW_NAME)};
constexpr std::string_view kKindNames[] = {TOOL_DW_KINDS(TOOL_DW_NAME)};
constexpr std::string_view kTypeNames[] = {TOOL_DW_TYPES(TOOL_DW_NAME)};
#undef TOOL_DW_NAME

constexpr DwPropertyInfo kProperties[] = {
#define TOOL_DW_PROPERTY(name, kinds, initial, numeric) {name, kinds, initial, numeric},
    TOOL_DW_PROPERTIES(TOOL_DW_PROPERTY)
#undef TOOL_DW_PROPERTY
};

template <typename Enum, size_t N>
std::optional<Enum> find_name(const std::string_view (&names)[N], std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (dw::same_name(names[i], name)) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

} // namespace

// Indexes without a range check, so the value must be a declared enumerator.
std::string_view band_name(DwBand band) {
    return kBandNames[static_cast<size_t>(band)];
}
std::optional<DwBand> band_from_name(std::string_view name) {
    return find_name<DwBand>(kBandNames, name);
}
std::string_view kind_name(DwKind kind) {
    return kKindNames[static_cast<size_t>(kind)];
}
std::optional<DwKind> kind_from_name(std::string_view name) {
    return find_name<DwKind>(kKindNames, name);
}
std::string_view type_name(DwType type) {
    return kTypeNames[static_cast<size_t>(type)];
}
std::optional<DwType> type_from_name(std::string_view name) {
    return find_name<DwType>(kTypeNames, name);
}

// Null means the name is not listed, which assign_property does not itself treat as an error.
const DwPropertyInfo* property_info(std::string_view name) {
    for (const DwPropertyInfo& info : kProperties) {
        if (dw::same_name(info.name, name)) {
            return &info;
        }
    }
    return nullptr;
}

} // namespace rt
