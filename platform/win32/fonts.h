// Fonts: the logical fonts device contexts draw text in, and the fonts desktop controls carry.
//
// A font is a face name (GBK bytes, as callers pass it), a character height in pixels (the em
// size; a cell is taller by the face's line gap), a weight (400 normal, 700 bold) and a charset.
// The face name is kept as given; the rasterizer (glyph_cache.h) picks the installed face that
// serves, so every name draws.
//
// Every new device context holds the stock system font (system_font_handle): SelectObject gives
// it back as the font it replaces and takes it again, DeleteObject refuses it. A context whose
// font is 0 or gone draws in the system font too.
//
// A control's font (window_font) belongs to the system like a stock object: one font per distinct
// face, size, weight and charset, shared by every control with those properties, not counted,
// refused by DeleteObject, and let go at reset. Asking for it on every repaint makes nothing new.
#pragma once

#include "platform/win32/gdi_objects.h"
#include "platform/win32/object_table.h"

#include <compare>
#include <cstdint>
#include <string>

namespace rt::win32 {

struct FontAttributes {
    std::string face; // GBK bytes
    int height = 13;  // character height in pixels, 1 to kMaxFontHeight
    int weight = 400;
    int charset = 0;

    friend auto operator<=>(const FontAttributes&, const FontAttributes&) = default;
};

inline constexpr int kMaxFontHeight = 256;

class FontObject : public HandleObject {
public:
    static constexpr ObjectKind kind_value = ObjectKind::Font;
    explicit FontObject(FontAttributes font)
        : HandleObject(kind_value), attributes(std::move(font)) {}

    FontAttributes attributes;
};

// The font of a context that has none selected: bold, 13 pixels, close to the classic system
// font's 16-pixel line.
const FontAttributes& system_font();
// The stock object of the system font (made on first use): shared, not counted, never deleted.
uint32_t system_font_handle();

// A new counted font; a height outside 1..kMaxFontHeight is brought inside it. 0 when the table
// is full.
uint32_t create_font(FontAttributes attributes);

// The font a context draws in now.
const FontAttributes& font_of(const DeviceContext& dc);
// The selected font's handle; 0 for the system font and for a handle that is no font.
uint32_t font_handle_of(const DeviceContext& dc);

// Points to pixels at the screen's 96 dots per inch, rounded half up: 9 points are 12 pixels.
int points_to_pixels(int points);

// The font of a desktop control, from its facename, textsize (negative: points; positive: pixels;
// 0 or null: the system font's height), weight and fontcharset. 0 (the system font) for a window
// that is no control or that the desktop does not know.
uint32_t window_font(uint32_t hwnd);

} // namespace rt::win32
