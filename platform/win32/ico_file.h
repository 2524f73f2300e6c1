// Icon files (.ico): the directory of images, each image read from untrusted bytes, the choice of
// the image for a requested size, and writing icon files for the project's own art and tests.
//
// A file is a 6-byte header (reserved 0, type 1, the number of images) and a 16-byte directory
// entry per image giving where its bytes lie in the file. An image is either a DIB without a file
// header, twice as tall as the icon (the colour rows, then a 1-bit AND mask of the icon's size,
// both bottom-up), or a whole PNG file. The directory's own width, height, colour count and depth
// are not trusted: the image's header says what the image is. A malformed, truncated or oversized
// file gives nullopt, never a crash and never a read outside the given bytes.
//
// Images come back as IconImage: a 32-bit colour image and a monochrome mask (1 = transparent).
// - Colour images of 1 to 24 bits, and 32-bit ones whose alpha bytes are all 0, keep the file's
//   AND mask and carry no alpha: drawing gives (screen AND mask) XOR colour.
// - A 32-bit DIB with any non-zero alpha byte, and every PNG image, is alpha-blended: the colour
//   keeps its alpha and the mask is made from it (1 where alpha is 0), with those pixels' colour
//   made 0 so that the AND/XOR rule leaves the screen as it is there too.
// The height of a DIB image is always half its header's height (an odd height is refused); a
// DIB too short to hold its mask is refused.
#pragma once

#include "platform/win32/gdi_objects.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rt::win32 {

// One image of a file, as its own header describes it (read without decoding the pixels).
struct IcoEntry {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0; // the image's real depth; 32 for a PNG image
    bool png = false;
    std::span<const uint8_t> data; // the image's bytes, inside the file passed in
};

// The directory with every entry checked: its bytes inside the file, its header sound and its
// sizes within the limits (for a DIB, the colour table, colour rows and mask all inside the
// entry's bytes). One bad entry makes the whole file bad.
std::optional<std::vector<IcoEntry>> read_ico_directory(std::span<const uint8_t> file);

// The pixels of one entry; nullopt when they cannot be read (a damaged PNG stream, say).
std::optional<IconImage> decode_ico_entry(const IcoEntry& entry);

// The entry that best fits a requested size; `entries` must not be empty. A requested width or
// height of 0 takes the first entry's (a caller that wants the system's default size passes it).
// Preference: an exact size, with the deepest colours, the first of equals; otherwise the
// smallest sum of width and height differences, an entry at least as large as requested before a
// smaller one (shrinking loses less than enlarging), then the deepest, then the first. The
// caller scales the chosen image when its size is not the requested one (stretch_blt).
std::size_t choose_ico_entry(std::span<const IcoEntry> entries, int width, int height);

struct DecodedIcon {
    IconImage image;
    int bits_per_pixel = 0;
};

// Every image of a file, in directory order; nullopt if any cannot be read or all of them
// together hold more than kMaxImagePixels pixels (entries may share their bytes, so a small file
// could otherwise ask for any number of large images).
std::optional<std::vector<DecodedIcon>> decode_ico(std::span<const uint8_t> file);

// An icon file of the images in order, each as a 32-bit DIB (its colour with the top byte as it
// stands, so alpha survives) and its AND mask from `mask` (a pixel whose colour is not black is
// transparent; a mask of another size gives an opaque one).
std::vector<uint8_t> encode_ico(std::span<const IconImage> images);

// The monochrome bitmap icons use for their masks: 1 bit, table black and white, all opaque.
Bitmap opaque_mask(int width, int height);

} // namespace rt::win32
