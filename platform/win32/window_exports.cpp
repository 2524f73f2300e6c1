// user32's window functions over the desktop's windows and the emulation's own tooltip windows,
// and comctl32's InitCommonControls.
#include "platform/ui/desktop.h"
#include "platform/win32/exports.h"
#include "platform/win32/memory.h"
#include "platform/win32/tooltip_window.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/window_longs.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace rt::win32 {

namespace {

constexpr uint32_t kRectSize = 16;
constexpr Word kUseDefault = 0x80000000u;

GraphicObject* desktop_window(Word hwnd) {
    return hwnd != 0 ? desktop().find(hwnd) : nullptr;
}

bool is_window(Word hwnd) {
    return desktop_window(hwnd) != nullptr || find_tooltip(hwnd) != nullptr;
}

bool same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

Word get_window_long(std::span<const Word> args) {
    return window_long(args[0], signed_word(args[1])).value_or(0);
}

Word set_window_long_entry(std::span<const Word> args) {
    return set_window_long(args[0], signed_word(args[1]), args[2]).value_or(0);
}

// Only the desktop's windows take the capture; any other handle changes nothing and gives 0.
Word set_capture(std::span<const Word> args) {
    return desktop_window(args[0]) != nullptr ? desktop().set_capture(args[0]) : 0;
}

Word release_capture(std::span<const Word>) {
    return desktop().release_capture() ? 1 : 0;
}

Word get_capture(std::span<const Word>) {
    const uint32_t capture = desktop().capture();
    return desktop_window(capture) != nullptr ? capture : 0;
}

// A tooltip window lays no box out here: its client rectangle is empty.
Word get_client_rect(std::span<const Word> args) {
    std::optional<PixelRect> area = client_rect(args[0]);
    if (!area && find_tooltip(args[0]) != nullptr) {
        area = PixelRect{};
    }
    if (!area || !memory().bytes(args[1], kRectSize)) {
        return 0;
    }
    const std::array<int, 4> sides = {area->left, area->top, area->right, area->bottom};
    for (uint32_t i = 0; i < sides.size(); ++i) {
        memory().write_word(args[1] + 4 * i, static_cast<uint32_t>(sides[i]));
    }
    return 1;
}

// The desktop keeps one pending paint per window, not a region: a rectangle that covers the
// whole client area (or none given) takes it away; a smaller one leaves it, since the rest of the
// area still wants painting. A window with nothing to paint (a tooltip) succeeds as it is. No
// window (0) is refused like any handle that names none, rather than repainting every window.
Word validate_rect(std::span<const Word> args) {
    GraphicObject* object = desktop_window(args[0]);
    if (object == nullptr) {
        return find_tooltip(args[0]) != nullptr ? 1 : 0;
    }
    if (args[1] != 0) {
        if (!memory().bytes(args[1], kRectSize)) {
            return 0;
        }
        auto side = [&](uint32_t i) {
            return static_cast<int32_t>(*memory().read_word(args[1] + 4 * i));
        };
        const PixelRect area = client_rect(args[0]).value_or(PixelRect{});
        if (side(0) > area.left || side(1) > area.top || side(2) < area.right ||
            side(3) < area.bottom) {
            return 1;
        }
    }
    object->validate();
    return 1;
}

// Only the emulation's own windows are destroyed here; the desktop's windows close through the
// platform's Close, so they are refused.
Word destroy_window(std::span<const Word> args) {
    return destroy_tooltip(args[0]) ? 1 : 0;
}

// A tooltip handles its own messages; a desktop window gets the message delivered now, as input
// would, and its event's result comes back; any other handle gives 0.
Word send_message(std::span<const Word> args) {
    if (TooltipWindow* tooltip = find_tooltip(args[0])) {
        return tooltip->send(args[1], args[2], args[3]);
    }
    GraphicObject* object = desktop_window(args[0]);
    if (object == nullptr) {
        return 0;
    }
    const Int32 result = desktop().send(*object, {args[1], args[2], signed_word(args[3])});
    return static_cast<Word>(result.value());
}

// Arguments: extended style, class name, window name, style, x, y, width, height, parent, menu,
// instance, creation parameter. Only the tooltip class is made here. A class given as an atom
// (high word 0) or a parent that is no window gives 0.
Word create_window_ex(std::span<const Word> args) {
    if ((args[1] >> 16) == 0) {
        return 0;
    }
    const std::optional<std::string> class_name = memory().read_string(args[1]);
    if (!class_name || !same_name(*class_name, kTooltipClass)) {
        return 0;
    }
    if (args[8] != 0 && !is_window(args[8])) {
        return 0;
    }
    auto given = [](Word word) { return word == kUseDefault ? 0 : static_cast<int32_t>(word); };
    return create_tooltip_window(args[0], args[3], args[8],
                                 {given(args[4]), given(args[5]), given(args[6]), given(args[7])});
}

Word init_common_controls(std::span<const Word>) {
    register_common_controls();
    return 0;
}

constexpr EntryPoint kUser32[] = {
    {"GetWindowLongA", 2, get_window_long}, {"SetWindowLongA", 3, set_window_long_entry},
    {"SetCapture", 1, set_capture},         {"ReleaseCapture", 0, release_capture},
    {"GetCapture", 0, get_capture},         {"GetClientRect", 2, get_client_rect},
    {"ValidateRect", 2, validate_rect},     {"DestroyWindow", 1, destroy_window},
    {"SendMessageA", 4, send_message},      {"CreateWindowExA", 12, create_window_ex},
};

constexpr EntryPoint kComctl32[] = {
    {"InitCommonControls", 0, init_common_controls},
};

} // namespace

void add_window_exports(ExportTable& table) {
    table.add("user32", kUser32);
    table.add("comctl32", kComctl32);
}

} // namespace rt::win32
