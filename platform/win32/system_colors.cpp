#include "platform/win32/system_colors.h"

#include <array>

namespace rt::win32 {

namespace {

// Indices 0 to 30, the classic defaults (3D light as the light grey the image loader maps).
constexpr std::array<ColorRef, 31> kSystemColors = {
    rgb(192, 192, 192), // 0 scroll bar
    rgb(0, 128, 128),   // 1 desktop
    rgb(0, 0, 128),     // 2 active caption
    rgb(128, 128, 128), // 3 inactive caption
    rgb(192, 192, 192), // 4 menu
    rgb(255, 255, 255), // 5 window
    rgb(0, 0, 0),       // 6 window frame
    rgb(0, 0, 0),       // 7 menu text
    rgb(0, 0, 0),       // 8 window text
    rgb(255, 255, 255), // 9 caption text
    rgb(192, 192, 192), // 10 active border
    rgb(192, 192, 192), // 11 inactive border
    rgb(128, 128, 128), // 12 application workspace
    rgb(0, 0, 128),     // 13 highlight
    rgb(255, 255, 255), // 14 highlight text
    rgb(192, 192, 192), // 15 button face
    rgb(128, 128, 128), // 16 button shadow
    rgb(128, 128, 128), // 17 grey text
    rgb(0, 0, 0),       // 18 button text
    rgb(192, 192, 192), // 19 inactive caption text
    rgb(255, 255, 255), // 20 button highlight
    rgb(0, 0, 0),       // 21 3D dark shadow
    rgb(223, 223, 223), // 22 3D light
    rgb(0, 0, 0),       // 23 tooltip text
    rgb(255, 255, 225), // 24 tooltip background
    rgb(0, 0, 0),       // 25 (unused)
    rgb(0, 0, 255),     // 26 hot light
    rgb(16, 132, 208),  // 27 gradient active caption
    rgb(181, 181, 181), // 28 gradient inactive caption
    rgb(0, 0, 128),     // 29 menu highlight
    rgb(192, 192, 192), // 30 menu bar
};

} // namespace

ColorRef system_color(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < kSystemColors.size()
               ? kSystemColors[static_cast<std::size_t>(index)]
               : 0;
}

} // namespace rt::win32
