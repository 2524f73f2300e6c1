// Raster operations between bitmaps: the straight copy (bit_blt) and the scaled one (stretch_blt).
//
// Both write only inside the destination bitmap and read only inside the source bitmap: a
// destination pixel whose source lies outside the source bitmap keeps what it had. Coordinates
// and extents may be anything a 32-bit caller passes; nothing overflows.
//
// Colours between formats. A pixel copied alone between bitmaps of one format (both 32-bit, or
// both indexed with the same colour table) is copied as stored. Otherwise the source pixel is read
// as a colour and stored in the destination's format:
// - from a monochrome bitmap (1 bit, table black and white) into any other format: 0 bits become
//   the destination's text colour, 1 bits its background colour;
// - into a monochrome bitmap from any other format: the source's background colour becomes 1
//   (white), every other colour 0 (black);
// - into any other indexed bitmap: the nearest colour of its table.
//
// Scaling (stretch_blt). Destination pixel k of an extent of D pixels takes the source pixels
// [floor(k * S / D), floor((k + 1) * S / D)) of the source extent of S pixels, or the single pixel
// floor(k * S / D) when that range is empty (enlarging). When a range holds more than one pixel
// (shrinking), the stretch mode merges them: BlackOnWhite ANDs the colours, WhiteOnBlack ORs them,
// Halftone averages each byte (rounded), ColorOnColor keeps the first and drops the rest. Only the
// pixels of a range that lie inside the source bitmap take part; ColorOnColor's pixel must.
//
// A negative extent runs from its origin leftwards (upwards): x with width -w covers the columns
// x - w to x - 1, the same pixels as x - w with width w. Opposite signs of the destination's and
// the source's extents mirror the picture along that axis. A zero extent draws nothing.
#pragma once

#include "platform/win32/bitmap.h"

#include <cstdint>

namespace rt::win32 {

// A rectangle by origin and extent, as blits take it; extents may be negative or zero.
struct BlitArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// How source and destination pixels combine.
enum class RasterOp : uint8_t { Copy, And, Or, Xor };

// The stretch modes by their system numbers.
enum class StretchMode : int { BlackOnWhite = 1, WhiteOnBlack = 2, ColorOnColor = 3, Halftone = 4 };

// The colours of a copy between a monochrome and another format (see above).
struct ColorRules {
    ColorRef text_color = 0x000000;        // the destination's
    ColorRef background_color = 0xFFFFFF;  // the destination's
    ColorRef source_background = 0xFFFFFF; // the source's
};

// 1 bit deep with the table black, white: the bitmaps the mono rules apply to.
bool is_monochrome(const Bitmap& bitmap);

// Copies source (sx, sy) onward into `to`, unscaled. A width or height of 0 or less draws nothing.
// `source` may be `dest` itself; overlapping areas copy as if through a snapshot.
void bit_blt(Bitmap& dest, const BlitArea& to, const Bitmap& source, int32_t sx, int32_t sy,
             RasterOp op = RasterOp::Copy, const ColorRules& rules = {});

// Scales the source area `from` onto `to` (see above).
void stretch_blt(Bitmap& dest, const BlitArea& to, const Bitmap& source, const BlitArea& from,
                 StretchMode mode = StretchMode::BlackOnWhite, RasterOp op = RasterOp::Copy,
                 const ColorRules& rules = {});

} // namespace rt::win32
