// kernel32's module functions, user32's image loaders and the runtime's stock-picture look-ups.
#include "platform/value/gbk.h"
#include "platform/win32/exports.h"
#include "platform/win32/file_bytes.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/image_loading.h"
#include "platform/win32/memory.h"
#include "platform/win32/module_registry.h"
#include "platform/win32/runtime_resources.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace rt::win32 {

namespace {

// A text argument; nullopt for an address that holds none.
std::optional<std::string> text_argument(Word address) {
    return memory().read_string(address);
}

// A file or module name, given as the platform's GBK text, as the file system takes it: UTF-8,
// with "\" as a folder separator like "/". A text that is not valid GBK names no file (its bytes
// would come out as "\xHH" escapes, whose backslash would then separate folders).
std::optional<std::string> path_argument(Word address) {
    std::optional<std::string> text = address >= 0x10000 ? text_argument(address) : std::nullopt;
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::string path = gbk_to_utf8(*text);
    if (utf8_to_gbk(path) != *text) {
        return std::nullopt;
    }
    for (char& c : path) {
        c = c == '\\' ? '/' : c;
    }
    return path;
}

constexpr Word kImageBitmap = 0; // IMAGE_BITMAP
constexpr Word kImageIcon = 1;   // IMAGE_ICON
// Image files are read whole; none of the sizes they may claim needs more.
constexpr std::size_t kMaxImageFileSize = 64u << 20;

// A resource asked for by number (a word below 65536, or a text "#258") or by name.
using ResourceKey = std::variant<uint16_t, std::string>;

std::optional<ResourceKey> resource_key(Word name) {
    if (name < 0x10000) {
        return name != 0 ? std::optional<ResourceKey>(static_cast<uint16_t>(name)) : std::nullopt;
    }
    std::optional<std::string> text = text_argument(name);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    if (text->front() != '#') {
        return ResourceKey(std::move(*text));
    }
    unsigned number = 0;
    const char* end = text->data() + text->size();
    auto [stop, error] = std::from_chars(text->data() + 1, end, number);
    if (error != std::errc() || stop != end || number == 0 || number > 0xFFFF) {
        return std::nullopt;
    }
    return ResourceKey(static_cast<uint16_t>(number));
}

// The bytes of a module's resource; null when the module or the resource is not there.
const std::vector<uint8_t>* resource_data(Word module_handle, ResourceType type, Word name) {
    const ModuleFile* module = loaded_module(module_handle);
    std::optional<ResourceKey> key = resource_key(name);
    if (module == nullptr || !key) {
        return nullptr;
    }
    const ModuleResource* resource = std::holds_alternative<uint16_t>(*key)
                                         ? module->find(type, std::get<uint16_t>(*key))
                                         : module->find(type, std::get<std::string>(*key));
    return resource != nullptr ? &resource->data : nullptr;
}

// The bytes of an image file that a script names: a path as the script gives it, relative to the
// working directory unless absolute.
std::optional<std::vector<uint8_t>> image_file(Word name) {
    std::optional<std::string> path = path_argument(name);
    return path ? read_file_bytes(*path, kMaxImageFileSize) : std::nullopt;
}

Word add_bitmap(std::optional<Bitmap> bitmap) {
    return bitmap ? objects().add(std::make_unique<BitmapObject>(std::move(*bitmap))) : 0;
}

Word add_icon(std::optional<IconImage> icon) {
    return icon ? objects().add(std::make_unique<IconObject>(std::move(*icon))) : 0;
}

// LoadImageA(instance, name, type, cx, cy, flags). Without LR_LOADFROMFILE the instance must be a
// loaded module: the system's own images (instance 0) are not emulated.
Word LoadImageA(std::span<const Word> args) {
    const Word type = args[2];
    const auto width = signed_word(args[3]);
    const auto height = signed_word(args[4]);
    const Word flags = args[5];
    if (type != kImageBitmap && type != kImageIcon) {
        return 0;
    }
    std::optional<std::vector<uint8_t>> file;
    const std::vector<uint8_t>* bytes = nullptr;
    if ((flags & kLoadFromFile) != 0) {
        file = image_file(args[1]);
        bytes = file ? &*file : nullptr;
    } else {
        bytes = resource_data(
            args[0], type == kImageIcon ? ResourceType::Icon : ResourceType::Bitmap, args[1]);
    }
    if (bytes == nullptr) {
        return 0;
    }
    if (type == kImageIcon) {
        return add_icon(load_icon(*bytes, width, height, flags));
    }
    return add_bitmap(load_bitmap(*bytes, width, height, flags));
}

// LoadBitmapA(instance, name): the bitmap resource at its own size, no flags.
Word LoadBitmapA(std::span<const Word> args) {
    const std::vector<uint8_t>* bytes = resource_data(args[0], ResourceType::Bitmap, args[1]);
    return bytes != nullptr ? add_bitmap(load_bitmap(*bytes, 0, 0, 0)) : 0;
}

Word LoadLibraryA(std::span<const Word> args) {
    std::optional<std::string> name = path_argument(args[0]);
    return name ? load_module(*name) : 0;
}

Word FreeLibrary(std::span<const Word> args) {
    return free_module(args[0]) ? 1 : 0;
}

Word FN_ResGetBitmapID(std::span<const Word> args) {
    std::optional<std::string> name = text_argument(args[0]);
    return name ? static_cast<Word>(stock_bitmap_number(*name)) : 0;
}

Word FN_ResGetIconID(std::span<const Word> args) {
    std::optional<std::string> name = text_argument(args[0]);
    return name ? static_cast<Word>(stock_icon_number(*name)) : 0;
}

constexpr EntryPoint kKernelEntries[] = {
    {"LoadLibraryA", 1, LoadLibraryA},
    {"FreeLibrary", 1, FreeLibrary},
};

constexpr EntryPoint kUserEntries[] = {
    {"LoadImageA", 6, LoadImageA},
    {"LoadBitmapA", 2, LoadBitmapA},
};

constexpr EntryPoint kRuntimeEntries[] = {
    {"FN_ResGetBitmapID", 1, FN_ResGetBitmapID},
    {"FN_ResGetIconID", 1, FN_ResGetIconID},
};

} // namespace

void add_module_exports(ExportTable& table) {
    table.add("kernel32", kKernelEntries);
    table.add("user32", kUserEntries);
    table.add("pbvm90", kRuntimeEntries);
}

} // namespace rt::win32
