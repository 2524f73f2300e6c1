// DrawTextA's drawing: lays a GBK text out in a rectangle in the context's font, rasterizes it
// anti-aliased in the text colour onto the context's surface, and records each line it drew.
//
// Lines break at CR, LF and CR LF unless DT_SINGLELINE; DT_WORDBREAK also breaks a line at a
// space before it would run past the rectangle's right edge (a word longer than the rectangle
// stands alone and runs over). DT_VCENTER and DT_BOTTOM apply to a single line only. A centred
// line starts at left + (width - text width) / 2, rounded toward zero, and so does a line centred
// vertically. Drawing is clipped to the rectangle (DT_NOCLIP: only to the surface). In opaque
// background mode each line's box is filled with the background colour first.
//
// The records (text_runs) let tests and the desktop check what was drawn where without depending
// on the installed fonts: one per line that holds a character, the oldest let go past
// kMaxTextRuns or when their texts grow too large together.
#pragma once

#include "platform/ui/desktop.h"
#include "platform/win32/color.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace rt::win32 {

inline constexpr uint32_t kDtCenter = 0x1;
inline constexpr uint32_t kDtRight = 0x2;
inline constexpr uint32_t kDtVCenter = 0x4;
inline constexpr uint32_t kDtBottom = 0x8;
inline constexpr uint32_t kDtWordBreak = 0x10;
inline constexpr uint32_t kDtSingleLine = 0x20;
inline constexpr uint32_t kDtNoClip = 0x100;
inline constexpr uint32_t kDtCalcRect = 0x400;
inline constexpr uint32_t kDtNoPrefix = 0x800;
inline constexpr uint32_t kDtHidePrefix = 0x100000;
inline constexpr uint32_t kDtPrefixOnly = 0x200000;

struct TextRun {
    std::string text;                      // the line's GBK bytes as drawn, prefixes taken out
    PixelRect box;                         // where the line's text stands, one line high
    PixelRect clip;                        // what it was clipped to, inside the surface
    std::optional<std::size_t> underlined; // byte offset in `text` of the underlined character
    bool underline_only = false;           // DT_PREFIXONLY: only the underline was drawn
    ColorRef color = 0;
    ColorRef background_color = 0;
    int background_mode = 0;
    uint32_t font = 0; // the selected font's handle, 0 for the system font
    uint32_t dc = 0;
    uint32_t window = 0; // a window context's window, else 0
    uint32_t bitmap = 0; // a memory context's bitmap, else 0
};

inline constexpr std::size_t kMaxTextRuns = 1024;

const std::deque<TextRun>& text_runs();
void clear_text_runs();

// Draws (or with DT_CALCRECT measures, setting rect's right and bottom) the text. Gives the text's
// height, or with DT_VCENTER or DT_BOTTOM on a single line the distance from rect.top to the
// text's bottom; nullopt for a handle that is no device context, or (unless measuring) one with
// nothing of its own to draw on (gdi_objects.h). An empty text is one empty line high.
std::optional<int64_t> draw_text(uint32_t hdc, std::string_view text, PixelRect& rect,
                                 uint32_t format);

} // namespace rt::win32
