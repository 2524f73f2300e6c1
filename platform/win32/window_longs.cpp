/*
 * Answers style word reads and writes for two kinds of window: tooltips, which are looked up first
 * and hold their own style, and desktop objects, whose set words live in one map keyed by handle.
 * A desktop read starts from the stored word, or from one derived from the object's type when
 * nothing was stored, and then replaces the visible and disabled bits with the object's present
 * state. Writes return the word as a read would have given it just before.
 */
#include "platform/win32/window_longs.h"

#include "platform/ui/command_button.h"
#include "platform/ui/desktop.h"
#include "platform/win32/object_table.h"
#include "platform/win32/tooltip_window.h"

#include <unordered_map>

namespace rt::win32 {

namespace {

// These bits are masked out of a kept word on every read, so a stored copy of them has no effect.
constexpr uint32_t kLiveBits = WS_VISIBLE | WS_DISABLED;

// The words callers have set, by desktop window.
std::unordered_map<uint32_t, uint32_t>& set_words() {
    static AreaState<std::unordered_map<uint32_t, uint32_t>> words;
    return words.value;
}

uint32_t derived_style(const GraphicObject& object) {
    if (const auto* window = dynamic_cast<const Window*>(&object)) {
        switch (window->windowtype.value()) {
        case kChildWindow:
            return WS_CHILD | WS_OVERLAPPEDWINDOW;
        case kPopupWindow:
        case kResponseWindow:
            return WS_POPUP | WS_CAPTION | WS_SYSMENU;
        default:
            return WS_OVERLAPPEDWINDOW;
        }
    }
    uint32_t style = WS_CHILD;
    if (const auto* control = dynamic_cast<const Control*>(&object)) {
        if (control->taborder.value() > 0) {
            style |= WS_TABSTOP;
        }
    }
    // The button type is added to the bits gathered above: a default button with a tab order reads
    // 0x40010001, that is WS_CHILD, WS_TABSTOP and BS_DEFPUSHBUTTON.
    if (const auto* button = dynamic_cast<const CommandButton*>(&object)) {
        style |= button->default_.value() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    }
    return style;
}

uint32_t live_bits(const GraphicObject& object) {
    return (object.visible.value() ? WS_VISIBLE : 0u) | (object.enabled.value() ? 0u : WS_DISABLED);
}

uint32_t desktop_style(uint32_t hwnd, const GraphicObject& object) {
    const auto& words = set_words();
    auto found = words.find(hwnd);
    const uint32_t kept = found != words.end() ? found->second : derived_style(object);
    // A kept word of 0x4000000B on a visible, enabled object reads 0x5000000B.
    return (kept & ~kLiveBits) | live_bits(object);
}

uint32_t tooltip_style(const TooltipWindow& tooltip) {
    return tooltip.style() | WS_POPUP | (tooltip.shown_tip() ? WS_VISIBLE : 0u);
}

} // namespace

std::optional<uint32_t> window_long(uint32_t hwnd, int32_t index) {
    if (const TooltipWindow* tooltip = find_tooltip(hwnd)) {
        switch (index) {
        case GWL_STYLE:
            return tooltip_style(*tooltip);
        case GWL_EXSTYLE:
            return tooltip->ex_style();
        default:
            return 0;
        }
    }
    const GraphicObject* object = hwnd != 0 ? desktop().find(hwnd) : nullptr;
    if (object == nullptr) {
        return std::nullopt;
    }
    return index == GWL_STYLE ? desktop_style(hwnd, *object) : 0u;
}

std::optional<uint32_t> set_window_long(uint32_t hwnd, int32_t index, uint32_t value) {
    if (index != GWL_STYLE) {
        return std::nullopt;
    }
    if (TooltipWindow* tooltip = find_tooltip(hwnd)) {
        const uint32_t previous = tooltip_style(*tooltip);
        // WS_VISIBLE is dropped because tooltip_style adds it from shown_tip(); a stored bit would
        // report a tooltip as visible with no tip showing.
        tooltip->set_style((value | WS_POPUP) & ~WS_VISIBLE);
        return previous;
    }
    const GraphicObject* object = hwnd != 0 ? desktop().find(hwnd) : nullptr;
    if (object == nullptr) {
        return std::nullopt;
    }
    // Taken before the map is written, since desktop_style reads the same entry.
    const uint32_t previous = desktop_style(hwnd, *object);
    auto& words = set_words();
    if (!words.contains(hwnd)) {
        // Words of windows gone meanwhile are let go before a new one is kept.
        std::erase_if(words,
                      [](const auto& entry) { return desktop().find(entry.first) == nullptr; });
    }
    words[hwnd] = value;
    return previous;
}

bool is_owner_drawn(uint32_t hwnd) {
    const auto& words = set_words();
    auto found = words.find(hwnd);
    // An entry can outlive its window until the next sweep, hence the desktop lookup. The type is
    // compared as a whole field because BS_OWNERDRAW (0xB) shares its lowest bit with
    // BS_DEFPUSHBUTTON.
    return found != words.end() && desktop().find(hwnd) != nullptr &&
           (found->second & BS_TYPEMASK) == BS_OWNERDRAW;
}

} // namespace rt::win32
