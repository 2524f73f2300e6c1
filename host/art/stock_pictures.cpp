// The runtime's stock pictures. "Custom039!" and "DataWindow5!" exist only as 16 x 16 bitmaps on
// a magenta background (the colour their top-left pixel gives the image list as transparent);
// "Custom050!" and "Exclamation!" only as icons, each with a 32 x 32 and a 16 x 16 image and a
// mask, so that both of the runtime's look-ups are needed.
#include "host/art/art.h"
#include "platform/win32/bmp_file.h"
#include "platform/win32/ico_file.h"

#include <algorithm>
#include <cstdlib>

namespace host::art {

namespace {

using rt::win32::Bitmap;
using rt::win32::ColorRef;
using rt::win32::IconImage;
using rt::win32::rgb;

constexpr int kBitmapSize = 16;

enum Ink : uint32_t { kBackground, kBlack, kWhite, kShadow, kBlue, kYellow, kRed, kGreen };

Bitmap blank_picture() {
    return Bitmap(kBitmapSize, kBitmapSize, 8,
                  {rgb(255, 0, 255), rgb(0, 0, 0), rgb(255, 255, 255), rgb(128, 128, 128),
                   rgb(0, 0, 160), rgb(255, 220, 0), rgb(200, 0, 0), rgb(0, 140, 0)});
}

void fill(Bitmap& picture, int left, int top, int right, int bottom, uint32_t ink) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            picture.set_raw(x, y, ink);
        }
    }
}

// A sheet of paper with lines of text and a green tick.
Bitmap custom039() {
    Bitmap picture = blank_picture();
    fill(picture, 3, 1, 13, 15, kBlack);
    fill(picture, 4, 2, 12, 14, kWhite);
    for (int y = 4; y < 12; y += 2) {
        fill(picture, 5, y, 11, y + 1, kBlue);
    }
    for (int i = 0; i < 3; ++i) {
        picture.set_raw(8 + i, 11 - i, kGreen);
        picture.set_raw(7 - i, 11 - i, kGreen);
    }
    return picture;
}

// A grid with a blue header row.
Bitmap datawindow5() {
    Bitmap picture = blank_picture();
    fill(picture, 1, 2, 15, 14, kShadow);
    fill(picture, 2, 3, 14, 5, kBlue);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            fill(picture, 2 + column * 4, 6 + row * 3, 5 + column * 4, 8 + row * 3, kWhite);
        }
    }
    return picture;
}

// An icon image of `size` pixels: `inside(x, y, size)` tells the pixels it covers and their
// colour; the rest is transparent (mask white, colour black).
template <typename Shape>
IconImage icon_image(int size, Shape shape) {
    IconImage image{Bitmap(size, size), rt::win32::opaque_mask(size, size)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const ColorRef color = shape(x, y, size);
            if (color == rt::win32::kInvalidColor) {
                image.mask.set_pixel(x, y, rgb(255, 255, 255));
            } else {
                image.color.set_pixel(x, y, color);
            }
        }
    }
    return image;
}

// A yellow disc with a dark rim.
ColorRef disc(int x, int y, int size) {
    const int twice_x = 2 * x + 1 - size;
    const int twice_y = 2 * y + 1 - size;
    const int distance = twice_x * twice_x + twice_y * twice_y;
    const int radius = size - 1;
    if (distance > radius * radius) {
        return rt::win32::kInvalidColor;
    }
    const int rim = radius - std::max(2, size / 8);
    return distance > rim * rim ? rgb(120, 90, 0) : rgb(255, 220, 0);
}

// A red diamond with a white bar and dot.
ColorRef warning(int x, int y, int size) {
    const int half = size / 2;
    if (std::abs(2 * x + 1 - size) / 2 + std::abs(2 * y + 1 - size) / 2 >= half) {
        return rt::win32::kInvalidColor;
    }
    const bool bar = std::abs(2 * x + 1 - size) < size / 8 + 1 && y > size / 4 &&
                     (y < size * 9 / 16 || (y > size * 5 / 8 && y < size * 3 / 4));
    return bar ? rgb(255, 255, 255) : rgb(200, 0, 0);
}

template <typename Shape>
std::vector<uint8_t> icon_file(Shape shape) {
    const IconImage images[] = {icon_image(32, shape), icon_image(16, shape)};
    return rt::win32::encode_ico(images);
}

} // namespace

rt::win32::ModuleFile runtime_module() {
    using rt::win32::ResourceType;
    rt::win32::ModuleFile module;
    module.resources.push_back(
        {ResourceType::Bitmap, 1039, "Custom039!", rt::win32::encode_bmp(custom039())});
    module.resources.push_back(
        {ResourceType::Bitmap, 1205, "DataWindow5!", rt::win32::encode_bmp(datawindow5())});
    module.resources.push_back({ResourceType::Icon, 2050, "Custom050!", icon_file(disc)});
    module.resources.push_back({ResourceType::Icon, 2003, "Exclamation!", icon_file(warning)});
    return module;
}

} // namespace host::art
