// Glyphs rasterized with FreeType from the fonts installed on the machine, kept once made.
//
// Every font draws in DejaVu Sans (its bold cut for weights of 600 and more); a character that
// face lacks comes from a CJK face when one is installed (Noto Sans CJK, WenQuanYi, AR PL,
// Droid Sans Fallback, searched for once in the usual font folders). A character no face has, and
// a byte that is no GBK character, draws as an empty box. Without any face at all every
// character is a box, so text always lays out.
//
// Glyphs are cached by face, size and character, within kMaxGlyphCacheBytes of coverage. A
// reference handed out stays valid until the next glyph_for() or trim_glyph_cache() call.
#pragma once

#include "platform/win32/fonts.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt::win32 {

// A character that stands for a byte that is not GBK; it draws as the box.
inline constexpr char32_t kNotACharacter = 0xFFFFFFFF;

struct Glyph {
    int left = 0;                  // from the pen to the coverage's first column
    int top = 0;                   // from the baseline up to the coverage's first row
    int width = 0;                 // coverage columns
    int height = 0;                // coverage rows
    int advance = 0;               // pen movement in pixels
    std::vector<uint8_t> coverage; // 0..255, row by row
};

struct LineMetrics {
    int ascent = 0;              // baseline below the line's top
    int height = 0;              // the line's height (ascent plus descent)
    int underline_offset = 0;    // from the baseline down to the underline's first row
    int underline_thickness = 1; // rows
};

inline constexpr std::size_t kMaxGlyphCacheBytes = 16u << 20;

const Glyph& glyph_for(const FontAttributes& font, char32_t character);
LineMetrics line_metrics(const FontAttributes& font);

// Whether a face for Chinese characters was found.
bool cjk_face_installed();

// Lets go of cached glyphs when the cache has grown large.
void trim_glyph_cache();
// The coverage bytes the cache holds now.
std::size_t cached_glyph_bytes();

} // namespace rt::win32
