/*
 * Keeps each definition that was read in one map keyed by its lower-cased name; lookups lower
 * their argument the same way, so ASCII letter case makes no difference.
 */
#include "platform/dw/dw_registry.h"

#include <cassert>
#include <map>
#include <string>

namespace rt {
namespace {

// Function-local so that static registrations in other files find it constructed.
std::map<std::string, std::shared_ptr<const DwDefinition>>& registry() {
    static std::map<std::string, std::shared_ptr<const DwDefinition>> definitions;
    return definitions;
}

} // namespace

std::optional<dw::ParseError> register_dataobject(std::string_view name, std::string_view text) {
    auto definition = std::make_shared<DwDefinition>();
    if (auto error = read_definition(text, *definition)) {
        return error;
    }
    // Registering a name again replaces its entry, while a shared_ptr handed out earlier keeps the
    // old definition alive.
    registry()[dw::lower_name(name)] = std::move(definition);
    return std::nullopt;
}

std::shared_ptr<const DwDefinition> find_dataobject(std::string_view name) {
    const auto it = registry().find(dw::lower_name(name));
    return it == registry().end() ? nullptr : it->second;
}

DwRegistration::DwRegistration(std::string_view name, std::string_view text) {
    // Only the assert reads error, and NDEBUG removes it.
    [[maybe_unused]] const auto error = register_dataobject(name, text);
    assert(!error && "a DataWindow object of the library does not read");
}

} // namespace rt
