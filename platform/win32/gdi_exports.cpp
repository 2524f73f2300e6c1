// gdi32's device contexts, objects and raster operations, and user32's GetDC, ReleaseDC and
// GetSysColor, as entry points over device_contexts.h.
#include "platform/win32/device_contexts.h"
#include "platform/win32/exports.h"
#include "platform/win32/memory.h"
#include "platform/win32/system_colors.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace rt::win32 {

namespace {

using Args = std::span<const Word>;

// Reads four words in a row starting at `first`, as signed numbers so that areas may begin left of
// or above the origin. The list must hold at least first + 4 words; nothing here checks it.
BlitArea area_at(Args args, std::size_t first) {
    return {signed_word(args[first]), signed_word(args[first + 1]), signed_word(args[first + 2]),
            signed_word(args[first + 3])};
}

bool names_the_display(Word address) {
    const std::optional<std::string> driver = memory().read_string(address);
    // An address that yields no string names no display, so CreateDCA answers 0 for it.
    if (!driver.has_value()) {
        return false;
    }
    std::string upper = *driver;
    // The comparison ignores case but needs the whole name: "display" matches, "DISPLAY1" does
    // not. Taking each character as unsigned keeps bytes above 127 within the range toupper
    // accepts.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper == "DISPLAY";
}

// There is one display; the device and port names and the mode record are not consulted.
Word create_dc_a(Args args) {
    return names_the_display(args[0]) ? create_display_dc() : 0;
}

Word bit_blt_entry(Args args) {
    // The words follow BitBlt's parameters: destination context, its area in words 1 to 4, source
    // context, source position in 6 and 7, and the raster operation last.
    return bool_word(blit(args[0], area_at(args, 1), args[5], signed_word(args[6]),
                          signed_word(args[7]), args[8]));
}

Word stretch_blt_entry(Args args) {
    // The source has a size of its own here, so it takes four words, 6 to 9, and the raster
    // operation moves to word 10.
    return bool_word(stretch_blit(args[0], area_at(args, 1), args[5], area_at(args, 6), args[10]));
}

// Each arity must cover the highest index its function reads, because the functions do not check
// the length themselves; resolve compares the arity with the declaration before a call. The
// lambdas capture nothing, which is what lets them convert to plain function pointers. The names
// are literals, so the table's views of them stay valid.
constexpr std::array kGdiEntries{
    EntryPoint{"CreateDCA", 4, create_dc_a},
    EntryPoint{"CreateCompatibleDC", 1, [](Args args) { return create_memory_dc(args[0]); }},
    EntryPoint{"DeleteDC", 1, [](Args args) { return bool_word(delete_dc(args[0])); }},
    EntryPoint{"SaveDC", 1, [](Args args) { return static_cast<Word>(save_dc(args[0])); }},
    EntryPoint{"RestoreDC", 2,
               [](Args args) { return bool_word(restore_dc(args[0], signed_word(args[1]))); }},
    EntryPoint{"SelectObject", 2, [](Args args) { return select_object(args[0], args[1]); }},
    EntryPoint{"DeleteObject", 1, [](Args args) { return bool_word(delete_object(args[0])); }},
    EntryPoint{"SetBkMode", 2,
               [](Args args) {
                   return static_cast<Word>(set_background_mode(args[0], signed_word(args[1])));
               }},
    EntryPoint{"SetTextColor", 2, [](Args args) { return set_text_color(args[0], args[1]); }},
    EntryPoint{"SetStretchBltMode", 2,
               [](Args args) {
                   return static_cast<Word>(set_stretch_mode(args[0], signed_word(args[1])));
               }},
    EntryPoint{"BitBlt", 9, bit_blt_entry},
    EntryPoint{"StretchBlt", 11, stretch_blt_entry},
    EntryPoint{
        "GetPixel", 3,
        [](Args args) { return get_pixel(args[0], signed_word(args[1]), signed_word(args[2])); }},
};

// Kept apart from the list above because a whole list is added under one library name. ReleaseDC
// takes the window first and the context second.
constexpr std::array kUserEntries{
    EntryPoint{"GetDC", 1, [](Args args) { return get_dc(args[0]); }},
    EntryPoint{"ReleaseDC", 2, [](Args args) { return bool_word(release_dc(args[0], args[1])); }},
    EntryPoint{"GetSysColor", 1, [](Args args) { return system_color(signed_word(args[0])); }},
};

} // namespace

// Adding extends a library that is already in the table, so other areas can put their own user32
// functions beside these. Only an equal name would be replaced, by whichever area is added later.
void add_gdi_exports(ExportTable& table) {
    table.add("gdi32", kGdiEntries);
    table.add("user32", kUserEntries);
}

} // namespace rt::win32
