/*
 * Keeps image lists as objects in the shared table and turns bitmaps into icon images. add_masked
 * checks the handles and limits, settles the mask colour and has cut_image copy each tile into a
 * colour and mask pair; image_list_icon later wraps one such pair in a new icon object. Failures
 * come back as 0, -1 or false.
 */
#include "platform/win32/image_list.h"

#include <memory>

namespace rt::win32 {

namespace {

Bitmap mask_of_size(int width, int height) {
    return Bitmap(width, height, 1, {0x000000, 0xFFFFFF});
}

// Image `n` of a bitmap cut at the list's size (see the header for the rules).
IconImage cut_image(const ImageListObject& list, const Bitmap& source, int n, ColorRef mask_color) {
    IconImage image{Bitmap(list.width, list.height), mask_of_size(list.width, list.height)};
    // A mask colour with a non-zero top byte can match no pixel, since pixels are compared with
    // that byte removed.
    const bool any_mask_color = alpha_of(mask_color) == 0;
    const int from_x = n * list.width;
    for (int y = 0; y < list.height; ++y) {
        for (int x = 0; x < list.width; ++x) {
            // Checking the row is enough: add_masked asks just for tiles that fit whole across the
            // source.
            const bool inside = y < source.height();
            ColorRef color = inside ? source.pixel(from_x + x, y) : 0;
            if (source.indexed()) {
                color = opaque(color); // a table entry's spare byte is no alpha
            }
            const bool transparent =
                list.masked && (!inside || (any_mask_color && opaque(color) == mask_color));
            if (transparent) {
                // The colour pixel is left at the black it was created with, which XOR drawing
                // needs here.
                image.mask.set_raw(x, y, 1);
            } else {
                image.color.set_raw(x, y, color);
            }
        }
    }
    return image;
}

} // namespace

uint32_t create_image_list(int32_t width, int32_t height, uint32_t flags) {
    // The side limit alone is not enough: a list 16384 wide can be at most 1024 tall within the
    // pixel limit.
    if (width <= 0 || height <= 0 || width > kMaxImageListSide || height > kMaxImageListSide ||
        uint64_t(width) * uint64_t(height) > kMaxImageListPixels) {
        return 0;
    }
    return objects().add(std::make_unique<ImageListObject>(width, height, (flags & kIlcMask) != 0));
}

int32_t add_masked(uint32_t list, uint32_t bitmap, ColorRef mask_color) {
    ImageListObject* images = objects().find<ImageListObject>(list);
    const BitmapObject* picture = objects().find<BitmapObject>(bitmap);
    if (images == nullptr || picture == nullptr) {
        return -1;
    }
    const Bitmap& source = picture->image;
    // A bitmap 100 wide in a list 32 wide gives 3 images, and 4 columns are dropped.
    const int count = source.empty() ? 0 : source.width() / images->width;
    const uint64_t pixels_each = uint64_t(images->width) * uint64_t(images->height);
    const std::size_t total = images->images.size() + static_cast<std::size_t>(count);
    // Everything is checked before the first image is added, so a refused bitmap leaves the list
    // unchanged.
    if (count == 0 || total > kMaxImageListImages || total * pixels_each > kMaxImageListPixels) {
        return -1;
    }
    if (mask_color == kDefaultMaskColor) {
        // The top byte is cleared so that cut_image accepts the colour as one to match, even if
        // the pixel carried alpha.
        mask_color = opaque(source.pixel(0, 0));
    }
    const auto first = static_cast<int32_t>(images->images.size());
    for (int n = 0; n < count; ++n) {
        images->images.push_back(cut_image(*images, source, n, mask_color));
    }
    return first;
}

uint32_t image_list_icon(uint32_t list, int32_t index) {
    const ImageListObject* images = objects().find<ImageListObject>(list);
    if (images == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= images->images.size()) {
        return 0;
    }
    const IconImage& image = images->images[static_cast<std::size_t>(index)];
    return objects().add(std::make_unique<IconObject>(image));
}

bool destroy_image_list(uint32_t list) {
    // The typed lookup comes first so that a handle of another kind is not removed.
    return objects().find<ImageListObject>(list) != nullptr && objects().remove(list);
}

} // namespace rt::win32
