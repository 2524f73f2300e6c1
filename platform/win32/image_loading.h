// What LoadImageA and LoadBitmapA make of the bytes of a bitmap or icon file, whether it came from
// the disk or from a module's resources: the load flags' colour changes and the size asked for.
//
// Bitmaps: LR_LOADTRANSPARENT and LR_LOADMAP3DCOLORS change the colour table of a bitmap that has
// one (1, 4 or 8 bits) and nothing else. The loaded bitmap is then a 32-bit one, as a bitmap made
// compatible with the display is, so every later copy sees real colours. A width or height other
// than 0 scales it to that size (nearest pixel), as the system does with a bitmap, though its
// documentation speaks of sizes only for icons; 0 keeps the file's own (LR_DEFAULTSIZE, which
// speaks of icons only, changes nothing for a bitmap).
//
// Icons: the entry of the file that fits the size best, scaled (colour and mask alike) to the
// size when no entry has it. A width or height of 0 means the system's icon size (32) with
// LR_DEFAULTSIZE, else the size of the file's first entry.
//
// A negative size, or one beyond the image limits of dib.h, loads nothing.
#pragma once

#include "platform/win32/bitmap.h"
#include "platform/win32/gdi_objects.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rt::win32 {

inline constexpr uint32_t kLoadFromFile = 0x0010;    // LR_LOADFROMFILE
inline constexpr uint32_t kLoadTransparent = 0x0020; // LR_LOADTRANSPARENT
inline constexpr uint32_t kLoadDefaultSize = 0x0040; // LR_DEFAULTSIZE
inline constexpr uint32_t kLoadMap3dColors = 0x1000; // LR_LOADMAP3DCOLORS
inline constexpr int kSystemIconSize = 32;           // SM_CXICON, SM_CYICON

// The load flags' changes of a colour table. `first` is the entry of the first pixel the file
// stores (the bottom-left one of the usual bottom-up file); `system` gives system colours.
// - LR_LOADMAP3DCOLORS: every entry exactly grey 128 becomes COLOR_3DSHADOW, 192 COLOR_3DFACE,
//   223 COLOR_3DLIGHT.
// - LR_LOADTRANSPARENT: the entry `first` becomes COLOR_WINDOW, or COLOR_3DFACE when both flags
//   are given. Both flags together do both: the greys are mapped and the first pixel's entry
//   takes COLOR_3DFACE whatever colour it had, grey or not.
// Only that one entry changes for the first pixel, not other entries of the same colour.
void map_load_colors(std::vector<ColorRef>& table, uint32_t first, uint32_t flags,
                     ColorRef (*system)(int));

// The bitmap of a BMP file as LoadImageA gives it; nullopt for a malformed file or a bad size.
std::optional<Bitmap> load_bitmap(std::span<const uint8_t> bmp_file, int width, int height,
                                  uint32_t flags);
// The icon of an ICO file as LoadImageA gives it; nullopt for a malformed file or a bad size.
std::optional<IconImage> load_icon(std::span<const uint8_t> ico_file, int width, int height,
                                   uint32_t flags);

} // namespace rt::win32
