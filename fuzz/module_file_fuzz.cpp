// Resource modules are files on the search path that anyone may have put there: any bytes are read
// into a whole module or refused, never a crash, and a module that is read writes back to a file
// that reads as the same module. Besides the raw bytes, the input is also laid over a well-formed
// module as (position, value) pairs, so that random inputs reach past the header checks; the
// images of every module read are loaded as LoadImageA loads them, with the load flags.
#include "platform/win32/bmp_file.h"
#include "platform/win32/ico_file.h"
#include "platform/win32/image_loading.h"
#include "platform/win32/module_file.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace rt::win32;

namespace {

void check(std::span<const uint8_t> bytes) {
    std::optional<ModuleFile> module = read_module_file(bytes);
    if (!module) {
        return;
    }
    std::optional<std::vector<uint8_t>> written = write_module_file(*module);
    if (!written || read_module_file(*written) != module) {
        std::abort();
    }
    for (const ModuleResource& resource : module->resources) {
        if (resource.type == ResourceType::Bitmap) {
            (void)load_bitmap(resource.data, 0, 0, kLoadTransparent | kLoadMap3dColors);
            (void)load_bitmap(resource.data, 3, 2, 0);
        } else {
            (void)load_icon(resource.data, 0, 0, kLoadDefaultSize);
        }
    }
}

const std::vector<uint8_t>& well_formed() {
    static const std::vector<uint8_t> file = [] {
        ModuleFile module;
        Bitmap strip(4, 2, 8, {rgb(255, 0, 255), rgb(128, 128, 128), rgb(192, 192, 192)});
        strip.set_raw(1, 1, 2);
        const IconImage icon{Bitmap(2, 2, rgb(1, 2, 3)), opaque_mask(2, 2)};
        module.resources.push_back(
            {ResourceType::Bitmap, 101, "RESOURCE_XP_blue", encode_bmp(strip)});
        module.resources.push_back({ResourceType::Bitmap, 102, "", {5, 6}});
        module.resources.push_back(
            {ResourceType::Icon, 101, "Custom050!", encode_ico(std::span(&icon, 1))});
        return write_module_file(module).value();
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check(std::span(data, size));
    std::vector<uint8_t> edited = well_formed();
    for (size_t i = 0; i + 1 < size; i += 2) {
        edited[data[i] % edited.size()] = data[i + 1];
    }
    check(edited);
    return 0;
}
