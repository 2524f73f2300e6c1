// Image lists: pictures of one size, kept in order, each with its mask, from which icons are made.
//
// A list is its own object in the table (ObjectKind::ImageList). Adding a bitmap copies its
// pixels into the list; the bitmap stays the caller's and is not changed. Taking an icon out
// makes a new icon object that owns its own copy of the picture, so it outlives the list.
//
// Choices where the system leaves room:
// - Every list keeps 32-bit colours, whatever colour depth its flags ask for.
// - A bitmap gives as many images as whole list widths fit across it; columns left over are
//   dropped. Of a bitmap taller than the list only the top rows are taken; rows a shorter bitmap
//   lacks are transparent (black and opaque in a list without a mask). Nothing is scaled.
// - In a list with a mask, a pixel of the mask colour becomes transparent with a black colour
//   pixel, so that drawing leaves the screen as it is there. The colour compares without the
//   pixel's alpha byte. CLR_DEFAULT takes the colour of the bitmap's top-left pixel; any other
//   value with a non-zero top byte (CLR_NONE, or -1 from a failed GetPixel) matches no pixel.
// - A list without a mask ignores the mask colour and its icons are opaque.
#pragma once

#include "platform/win32/color.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/object_table.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt::win32 {

inline constexpr uint32_t kIlcMask = 0x0001;              // ILC_MASK
inline constexpr ColorRef kDefaultMaskColor = 0xFF000000; // CLR_DEFAULT
// A list holds at most this many pixels over all its images, and this many images.
inline constexpr uint64_t kMaxImageListPixels = uint64_t{1} << 24;
inline constexpr std::size_t kMaxImageListImages = std::size_t{1} << 16;
inline constexpr int32_t kMaxImageListSide = 16384;

class ImageListObject : public HandleObject {
public:
    static constexpr ObjectKind kind_value = ObjectKind::ImageList;
    ImageListObject(int image_width, int image_height, bool with_mask)
        : HandleObject(kind_value), width(image_width), height(image_height), masked(with_mask) {}

    int width;
    int height;
    bool masked;
    std::vector<IconImage> images;
};

// A new, empty list of width x height images; 0 for a size of 0 or less or beyond
// kMaxImageListSide. Only ILC_MASK of the flags counts.
uint32_t create_image_list(int32_t width, int32_t height, uint32_t flags);

// Adds the images of a bitmap (see above); the index of the first, -1 for a bad list or bitmap,
// a bitmap narrower than one image, or a list that would grow past its limits.
int32_t add_masked(uint32_t list, uint32_t bitmap, ColorRef mask_color);

// A new icon of image `index`, transparent where its mask is set. The draw flags change nothing:
// a list here has no background colour (CLR_NONE), so ILD_NORMAL is as transparent as
// ILD_TRANSPARENT. 0 for a bad list or index.
uint32_t image_list_icon(uint32_t list, int32_t index);

// Frees the list; false for a handle that is no list.
bool destroy_image_list(uint32_t list);

} // namespace rt::win32
