// The button skins. Every cell is a framed face: a dark outline, two bevel rings in white and the
// three system greys (128, 192, 223, which the skin's loader maps to the system's 3D colours) and
// two rings that tell the states apart, around a face of two shades. The cells' corner pixels are
// magenta, the colour of the strip's first pixel, which the loader makes the button face's colour.
#include "host/art/art.h"
#include "platform/win32/bmp_file.h"

#include <algorithm>
#include <array>

namespace host::art {

namespace {

using rt::win32::Bitmap;
using rt::win32::ColorRef;
using rt::win32::rgb;

// Colour table entries.
enum Ink : uint32_t {
    kCorner,
    kShadowGrey,
    kFaceGrey,
    kLightGrey,
    kWhite,
    kOutline,
    kFace,
    kHoverFace,
    kPressedFace,
    kAccent,
    kFaceLower,
    kHoverLower,
    kPressedLower,
};

struct Colors {
    ColorRef outline, face, hover, pressed, accent;
};

struct Skin {
    const char* name;
    uint16_t number;
    int cell_width;
    int cell_height;
    Colors colors;
};

constexpr int kBorder = 5;
constexpr int kCells = 5;

constexpr std::array<Skin, 5> kSkins = {{
    {"RESOURCE_XP_Corona",
     101,
     90,
     25,
     {rgb(60, 80, 130), rgb(235, 238, 245), rgb(250, 250, 255), rgb(200, 208, 225),
      rgb(255, 180, 60)}},
    {"RESOURCE_XP_Platinum",
     102,
     18,
     21,
     {rgb(90, 90, 100), rgb(228, 228, 232), rgb(245, 245, 248), rgb(200, 200, 206),
      rgb(80, 140, 220)}},
    {"RESOURCE_XP_homested",
     103,
     18,
     21,
     {rgb(80, 100, 40), rgb(210, 220, 170), rgb(225, 235, 190), rgb(180, 195, 140),
      rgb(230, 160, 40)}},
    {"RESOURCE_XP_darkred",
     104,
     18,
     21,
     {rgb(70, 10, 10), rgb(170, 40, 40), rgb(200, 60, 60), rgb(130, 25, 25), rgb(255, 210, 80)}},
    {"RESOURCE_XP_blue",
     105,
     18,
     21,
     {rgb(30, 60, 140), rgb(190, 210, 245), rgb(215, 230, 255), rgb(150, 180, 230),
      rgb(255, 190, 70)}},
}};

ColorRef darker(ColorRef color) {
    auto down = [](uint8_t channel) { return static_cast<uint8_t>(channel * 7 / 8); };
    return rgb(down(rt::win32::red_of(color)), down(rt::win32::green_of(color)),
               down(rt::win32::blue_of(color)));
}

std::vector<ColorRef> color_table(const Colors& colors) {
    return {rgb(255, 0, 255),      rgb(128, 128, 128), rgb(192, 192, 192),  rgb(223, 223, 223),
            rgb(255, 255, 255),    colors.outline,     colors.face,         colors.hover,
            colors.pressed,        colors.accent,      darker(colors.face), darker(colors.hover),
            darker(colors.pressed)};
}

enum Cell { kNormal, kPressed, kUnused, kHover, kDefault };

// The ink of a pixel `ring` pixels in from the cell's edge; `top_left` for the top and left
// sides of the ring.
uint32_t ink(Cell cell, int ring, bool top_left, bool upper_half) {
    if (cell == kUnused) {
        return ring == 0 ? kShadowGrey : kFaceGrey;
    }
    switch (ring) {
    case 0:
        return kOutline;
    case 1:
        return cell == kPressed ? (top_left ? kShadowGrey : kLightGrey)
                                : (top_left ? kWhite : kShadowGrey);
    case 2:
        return cell == kPressed ? (top_left ? kFaceGrey : kPressedFace)
                                : (top_left ? kLightGrey : kFaceGrey);
    case 3:
    case 4:
        return cell == kDefault   ? kAccent
               : cell == kHover   ? kHoverFace
               : cell == kPressed ? kPressedFace
                                  : kFace;
    default:
        break;
    }
    switch (cell) {
    case kPressed:
        return upper_half ? kPressedFace : kPressedLower;
    case kHover:
        return upper_half ? kHoverFace : kHoverLower;
    default:
        return upper_half ? kFace : kFaceLower;
    }
}

Bitmap skin_strip(const Skin& skin) {
    const int w = skin.cell_width;
    const int h = skin.cell_height;
    Bitmap strip(w * kCells, h, 8, color_table(skin.colors));
    for (int cell = 0; cell < kCells; ++cell) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
                const int ring = std::min({x, y, w - 1 - x, h - 1 - y});
                const bool top_left = x == ring || y == ring;
                strip.set_raw(cell * w + x, y,
                              corner ? kCorner
                                     : ink(static_cast<Cell>(cell), std::min(ring, kBorder),
                                           top_left, y < h / 2));
            }
        }
    }
    return strip;
}

} // namespace

rt::win32::ModuleFile button_skin_module() {
    rt::win32::ModuleFile module;
    for (const Skin& skin : kSkins) {
        module.resources.push_back({rt::win32::ResourceType::Bitmap, skin.number, skin.name,
                                    rt::win32::encode_bmp(skin_strip(skin))});
    }
    return module;
}

} // namespace host::art
