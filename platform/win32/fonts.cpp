/*
 * Makes font objects and decides which one a device context or a desktop control uses. A control's
 * properties are reduced to a set of attributes, which is the key to a map of shared handles, so
 * equal controls get the same font. Handles are looked up in the object table before use, because
 * a remembered one can outlive its object. Wherever no font can be given, 0 stands for the system
 * font.
 */
#include "platform/win32/fonts.h"

#include "platform/ui/control.h"
#include "platform/ui/desktop.h"

#include <algorithm>
#include <map>
#include <memory>

namespace rt::win32 {

namespace {

// Enough for every font a set of windows can ask for; past it a control draws in the system font
// rather than the table growing with every new name a script sets.
constexpr std::size_t kMaxControlFonts = 256;

std::map<FontAttributes, uint32_t>& control_fonts() {
    static AreaState<std::map<FontAttributes, uint32_t>> fonts;
    return fonts.value;
}

// Takes 64 bits so that an oversized height is clamped before it is narrowed; narrowing first
// could turn it negative.
int clamp_height(int64_t height) {
    return static_cast<int>(std::clamp<int64_t>(height, 1, kMaxFontHeight));
}

FontAttributes attributes_of(const Control& control) {
    FontAttributes attributes;
    attributes.face = control.facename.bytes();
    const int64_t size = control.textsize.value();
    // The sign chooses the unit: -9 means 9 points and gives 12 pixels, while 9 means 9 pixels.
    if (size < 0) {
        attributes.height = clamp_height(points_to_pixels(static_cast<int>(-size)));
    } else if (size > 0) {
        attributes.height = clamp_height(size);
    } else {
        attributes.height = system_font().height;
    }
    // Limiting the values here also limits the distinct keys: weights of 1000 and 5000 share one
    // font.
    attributes.weight =
        control.weight.is_null() ? 400 : std::clamp<int>(control.weight.value(), 0, 1000);
    attributes.charset = control.fontcharset.value() & 0xFF;
    return attributes;
}

uint32_t& stock_system_font() {
    static uint32_t handle = 0;
    // The static initializer registers the hook once, on first use. Without the hook the handle
    // would still be remembered after a reset.
    static const bool hooked = [] {
        add_reset_hook([] { handle = 0; });
        return true;
    }();
    (void)hooked;
    return handle;
}

bool is_system_font(uint32_t handle) {
    return handle == 0 || handle == stock_system_font();
}

} // namespace

const FontAttributes& system_font() {
    static const FontAttributes font{"System", 13, 700, 0};
    return font;
}

uint32_t system_font_handle() {
    uint32_t& handle = stock_system_font();
    // A handle whose object is gone is replaced by a new stock object.
    if (handle == 0 || objects().find<FontObject>(handle) == nullptr) {
        handle = objects().add_stock(std::make_unique<FontObject>(system_font()));
    }
    return handle;
}

uint32_t create_font(FontAttributes attributes) {
    attributes.height = clamp_height(attributes.height);
    return objects().add(std::make_unique<FontObject>(std::move(attributes)));
}

const FontAttributes& font_of(const DeviceContext& dc) {
    const FontObject* font = objects().find<FontObject>(dc.state.font);
    return font != nullptr ? font->attributes : system_font();
}

uint32_t font_handle_of(const DeviceContext& dc) {
    // Runs drawn in the system font record 0, whether it came as the stock handle or as none.
    if (is_system_font(dc.state.font)) {
        return 0;
    }
    return objects().find<FontObject>(dc.state.font) != nullptr ? dc.state.font : 0;
}

int points_to_pixels(int points) {
    // Adding half the divisor rounds to nearest: 10 points give (960 + 36) / 72 = 13. The 64-bit
    // product cannot overflow.
    return static_cast<int>((int64_t{points} * 96 + 36) / 72);
}

uint32_t window_font(uint32_t hwnd) {
    const auto* control = dynamic_cast<const Control*>(desktop().find(hwnd));
    if (control == nullptr) {
        return 0;
    }
    FontAttributes attributes = attributes_of(*control);
    auto& fonts = control_fonts();
    if (auto found = fonts.find(attributes); found != fonts.end()) {
        if (objects().find<FontObject>(found->second) != nullptr) {
            return found->second;
        }
        // The stale entry must go first, because emplace below would not overwrite it and the new
        // handle would be lost.
        fonts.erase(found);
    }
    // Checked after the lookup, so fonts already in the map are still found when it is full.
    if (fonts.size() >= kMaxControlFonts) {
        return 0;
    }
    const uint32_t handle = objects().add_stock(std::make_unique<FontObject>(attributes));
    // A failed creation is not remembered, so the next request tries again.
    if (handle != 0) {
        fonts.emplace(std::move(attributes), handle);
    }
    return handle;
}

} // namespace rt::win32
