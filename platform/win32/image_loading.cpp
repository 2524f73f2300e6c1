/*
 * Turns the bytes of BMP and ICO files into bitmaps and icons of a requested size. load_bitmap
 * decodes, remaps the colour table while the image still has one, converts to 32 bits and scales
 * last. load_icon reads the directory, settles the size, decodes the one entry that fits best and
 * scales it if needed. Sizes are checked before the scaled image is allocated, and failures come
 * back as nullopt.
 */
#include "platform/win32/image_loading.h"

#include "platform/win32/bmp_file.h"
#include "platform/win32/dib.h"
#include "platform/win32/ico_file.h"
#include "platform/win32/raster.h"
#include "platform/win32/system_colors.h"

namespace rt::win32 {

namespace {

// A requested extent: 0 keeps `own`; negative or too large is refused (0).
int extent(int requested, int own) {
    if (requested == 0) {
        return own;
    }
    // The 0 for a refused extent is caught by within_limits, so callers need no separate test.
    return requested > 0 && requested <= kMaxImageSide ? requested : 0;
}

bool within_limits(int width, int height) {
    // Multiplied in 64 bits, so two large sides cannot wrap round to a small product.
    return width > 0 && height > 0 && uint64_t(width) * uint64_t(height) <= kMaxImagePixels;
}

// `image` at width x height, each pixel the nearest of the source, as stored (an indexed bitmap
// stays indexed with its table).
Bitmap resized(const Bitmap& image, int width, int height) {
    Bitmap out = image.indexed()
                     ? Bitmap(width, height, image.bits_per_pixel(), image.color_table())
                     : Bitmap(width, height);
    stretch_blt(out, {0, 0, width, height}, image, {0, 0, image.width(), image.height()},
                StretchMode::ColorOnColor);
    return out;
}

} // namespace

void map_load_colors(std::vector<ColorRef>& table, uint32_t first, uint32_t flags,
                     ColorRef (*system)(int)) {
    if ((flags & kLoadMap3dColors) != 0) {
        for (ColorRef& entry : table) {
            // Each entry goes through the switch once, so one that turns into grey 192 as the
            // shadow colour is not mapped again to the face colour.
            switch (opaque(entry)) {
            case rgb(128, 128, 128):
                entry = system(kColor3dShadow);
                break;
            case rgb(192, 192, 192):
                entry = system(kColor3dFace);
                break;
            case rgb(223, 223, 223):
                entry = system(kColor3dLight);
                break;
            default:
                break;
            }
        }
    }
    // This runs after the grey mapping so that it has the last word on its entry. The bound
    // matters because a pixel may hold an index beyond a short table.
    if ((flags & kLoadTransparent) != 0 && first < table.size()) {
        table[first] = system((flags & kLoadMap3dColors) != 0 ? kColor3dFace : kColorWindow);
    }
}

std::optional<Bitmap> load_bitmap(std::span<const uint8_t> bmp_file, int width, int height,
                                  uint32_t flags) {
    std::optional<DecodedBitmap> decoded = decode_bmp(bmp_file);
    if (!decoded || decoded->image.empty()) {
        return std::nullopt;
    }
    Bitmap& image = decoded->image;
    width = extent(width, image.width());
    height = extent(height, image.height());
    if (!within_limits(width, height)) {
        return std::nullopt;
    }
    if (image.indexed()) {
        // The index must be read before the conversion below, while pixels are still table
        // indices. If the first stored pixel holds 7, entry 7 is the one changed.
        map_load_colors(image.color_table(), image.raw(0, decoded->first_stored_row()), flags,
                        system_color);
    }
    // Conversion looks colours up in the table, so the changes above reach the pixels here.
    Bitmap result = image.to_32bit();
    if (width != result.width() || height != result.height()) {
        result = resized(result, width, height);
    }
    return result;
}

std::optional<IconImage> load_icon(std::span<const uint8_t> ico_file, int width, int height,
                                   uint32_t flags) {
    std::optional<std::vector<IcoEntry>> entries = read_ico_directory(ico_file);
    // An empty directory is refused because both front() and choose_ico_entry need at least one
    // entry.
    if (!entries || entries->empty() || width < 0 || height < 0) {
        return std::nullopt;
    }
    const bool default_size = (flags & kLoadDefaultSize) != 0;
    // Width and height are settled separately: width 0 and height 48 with the default-size flag
    // ask for 32 x 48.
    width = width != 0 ? width : default_size ? kSystemIconSize : entries->front().width;
    height = height != 0 ? height : default_size ? kSystemIconSize : entries->front().height;
    if (width > kMaxImageSide || height > kMaxImageSide || !within_limits(width, height)) {
        return std::nullopt;
    }
    std::optional<IconImage> icon =
        decode_ico_entry((*entries)[choose_ico_entry(*entries, width, height)]);
    if (icon && (icon->color.width() != width || icon->color.height() != height)) {
        // Colour and mask are scaled alike, otherwise transparency would no longer line up with
        // the picture.
        icon->color = resized(icon->color, width, height);
        icon->mask = resized(icon->mask, width, height);
    }
    return icon;
}

} // namespace rt::win32
