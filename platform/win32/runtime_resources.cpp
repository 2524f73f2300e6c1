/*
 * Looks a stock picture up by name among the resources of the runtime's module file; the two
 * public lookups differ only in the resource type they ask for.
 */
#include "platform/win32/runtime_resources.h"

#include "platform/win32/module_registry.h"

namespace rt::win32 {

namespace {

int32_t stock_number(ResourceType type, std::string_view name) {
    if (!valid_resource_name(name)) {
        return 0;
    }
    // Held until the return, so the module is still alive when `found` is read.
    std::shared_ptr<const ModuleFile> runtime = read_module(runtime_module_name());
    const ModuleResource* found = runtime != nullptr ? runtime->find(type, name) : nullptr;
    return found != nullptr ? found->number : 0;
}

} // namespace

std::string runtime_module_name() {
    return "PBVM" + std::to_string(kRuntimeMajorVersion) + "0.DLL";
}

int32_t stock_bitmap_number(std::string_view name) {
    return stock_number(ResourceType::Bitmap, name);
}

int32_t stock_icon_number(std::string_view name) {
    return stock_number(ResourceType::Icon, name);
}

} // namespace rt::win32
