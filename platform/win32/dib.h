// Device-independent bitmaps: the info header, colour masks, colour table and rows that bitmap
// files and icon files share, read from untrusted bytes and written for the project's own files.
//
// Reading checks everything against the buffer it is given (64-bit arithmetic, so no sum from a
// file wraps) and against sane limits, and gives nullopt for anything it cannot vouch for; it
// never reads outside the buffer. Accepted: info headers of 12 (core), 40, 52, 56, 108 and 124
// bytes; 1, 4 and 8 bits with a colour table (kept as an indexed Bitmap with that table), 16, 24
// and 32 bits (as 32-bit pixels), BI_RGB, BI_BITFIELDS for 16 and 32 bits, BI_RLE8 for 8 bits and
// BI_RLE4 for 4 bits; rows bottom-up (positive height) or top-down (negative, uncompressed only).
#pragma once

#include "platform/win32/bitmap.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rt::win32 {

// The largest width or height accepted, and the most pixels in one image: a file may claim any
// size, and the pixels are allocated before they are read.
inline constexpr int kMaxImageSide = 16384;
inline constexpr uint64_t kMaxImagePixels = uint64_t{1} << 24;

enum DibCompression : uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3 };

struct DibHeader {
    uint32_t header_size = 0;
    int width = 0;
    int height = 0; // rows as stored, always positive
    bool bottom_up = true;
    int bits_per_pixel = 0;
    uint32_t compression = kBiRgb;
    uint32_t image_size = 0; // as given; 0 is allowed for BI_RGB
    // Red, green, blue and alpha masks of 16- and 32-bit pixels; alpha 0 when the file gives none.
    std::array<uint32_t, 4> masks{};
    // The colour table of 1, 4 and 8 bits (a table given with deeper pixels is only skipped).
    std::vector<ColorRef> color_table;
    // Where the rows start when they follow the header, masks and table directly.
    uint64_t rows_offset = 0;
};

// The header at the start of `dib`, checked: a known size that fits, one plane, a depth with a
// compression that suits it, width and height within the limits, masks that are non-empty,
// contiguous and apart, a table no longer than the depth allows and inside the buffer.
std::optional<DibHeader> read_dib_header(std::span<const uint8_t> dib);

// Bytes in one stored row: rows are padded to four bytes.
uint64_t dib_stride(int width, int bits_per_pixel);

// What the top byte of a 32-bit BI_RGB pixel means. Plain bitmaps leave it unused; icons keep
// their alpha there.
enum class HighByte { Unused, Alpha };

// `rows` rows of the image from `pixels` (the bytes from the first stored row on): an indexed
// Bitmap with the header's table for 1, 4 and 8 bits, 32-bit pixels otherwise; rows top-down
// whatever the file's order. nullopt when uncompressed rows do not fit in `pixels` or compressed
// data draws outside the image.
//
// Compressed data: pixels it never sets keep index 0; a run that passes the end of its row is
// cut at the row's end; a run or delta below the last row is refused; data that ends without
// its end-of-bitmap mark ends the image there.
std::optional<Bitmap> read_dib_rows(const DibHeader& header, std::span<const uint8_t> pixels,
                                    int rows, HighByte high_byte);

// Appends a 40-byte info header whose height field is `height_field` (the rows, or twice them
// for an icon), with `image`'s colour table for an indexed depth, and no rows.
void append_dib_header(std::vector<uint8_t>& out, const Bitmap& image, int bits_per_pixel,
                       int height_field);
// Appends the rows of `image` bottom-up, each padded to four bytes: the stored values of an
// indexed bitmap at `bits_per_pixel` (1, 4 or 8), or colours as 24 or 32 bits (blue, green, red
// and, for 32, the top byte as it is). Any other depth writes nothing.
void append_dib_rows(std::vector<uint8_t>& out, const Bitmap& image, int bits_per_pixel);

} // namespace rt::win32
