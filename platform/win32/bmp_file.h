// Bitmap files (.bmp): reading them from untrusted bytes, and writing them for the project's own
// art and for tests.
//
// A file is a 14-byte file header ("BM", the file size, which is only advisory, and the offset of
// the pixels) followed by a device-independent bitmap (dib.h says which ones are read and how
// they are checked). A malformed, truncated or oversized file gives nullopt, never a crash and
// never a read outside the given bytes.
//
// 1-, 4- and 8-bit files come back as indexed bitmaps with their colour tables, so that a loader
// can still change table entries; deeper ones as 32-bit bitmaps, opaque (a bitmap's top byte is
// left 0 even where a file stored something there).
#pragma once

#include "platform/win32/bitmap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rt::win32 {

struct DecodedBitmap {
    Bitmap image;
    // The file stored its rows from the bottom up (the usual order), so the pixel it stores first
    // is the bottom-left one.
    bool bottom_up = true;

    // The row of `image` (rows top-down) that holds the first pixel the file stores; its column is
    // 0. "The first pixel" of a bitmap means this one: the bottom-left pixel of a bottom-up file,
    // the top-left of a top-down one.
    int first_stored_row() const { return bottom_up ? image.height() - 1 : 0; }
};

// A whole bitmap file.
std::optional<DecodedBitmap> decode_bmp(std::span<const uint8_t> file);
// A bitmap without the file header (info header, masks, colour table, then the rows right
// after), as resources and clipboard data hold them.
std::optional<DecodedBitmap> decode_dib(std::span<const uint8_t> dib);

// The file of a bitmap, bottom-up, BI_RGB, with a 40-byte info header: an indexed bitmap at its
// own depth (1, 4 or 8 bits) with its colour table (at most the depth's number of entries), a
// 32-bit one as 24 bits, or as 32 bits with its top bytes when `direct_bits` is 32. An indexed
// bitmap of any other depth is written by its colours, as a 32-bit one.
std::vector<uint8_t> encode_bmp(const Bitmap& image, int direct_bits = 24);

} // namespace rt::win32
