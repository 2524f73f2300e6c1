// Tiny pictures written as rows of letters, for tests that check every pixel.
//
// Letters: K black, W white, R red, G green, B blue, M magenta, g grey 128, l grey 192, y yellow;
// in icons also '.' (transparent: mask set, colour black) and h (white at alpha 128), q and Q
// (red at alpha 50 and 200). A colour that no letter names reads back as '?'.
#pragma once

#include "platform/win32/bitmap.h"
#include "platform/win32/gdi_objects.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt::testing_win32 {

using Art = std::vector<std::string>;

inline constexpr std::array<std::pair<char, win32::ColorRef>, 13> kArtColors{{
    {'K', win32::rgb(0, 0, 0)},
    {'W', win32::rgb(255, 255, 255)},
    {'R', win32::rgb(255, 0, 0)},
    {'G', win32::rgb(0, 255, 0)},
    {'B', win32::rgb(0, 0, 255)},
    {'M', win32::rgb(255, 0, 255)},
    {'g', win32::rgb(128, 128, 128)},
    {'l', win32::rgb(192, 192, 192)},
    {'y', win32::rgb(255, 255, 0)},
    {'h', 0x80000000u | win32::rgb(255, 255, 255)},
    {'q', 0x32000000u | win32::rgb(255, 0, 0)},
    {'Q', 0xC8000000u | win32::rgb(255, 0, 0)},
    {'.', 0},
}};

inline win32::ColorRef art_color(char letter) {
    for (const auto& [name, color] : kArtColors) {
        if (name == letter) {
            return color;
        }
    }
    ADD_FAILURE() << "no colour for '" << letter << "'";
    return 0;
}

inline win32::Bitmap bitmap_of(const Art& rows) {
    win32::Bitmap image(rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                        static_cast<int>(rows.size()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.set_raw(x, y, art_color(rows[y][x]));
        }
    }
    return image;
}

inline win32::IconImage icon_of(const Art& rows) {
    win32::IconImage icon{bitmap_of(rows), {}};
    icon.mask = win32::Bitmap(icon.color.width(), icon.color.height(), 1, {0x000000, 0xFFFFFF});
    for (int y = 0; y < icon.color.height(); ++y) {
        for (int x = 0; x < icon.color.width(); ++x) {
            icon.mask.set_raw(x, y, rows[y][x] == '.' ? 1 : 0);
        }
    }
    return icon;
}

// The picture as letters, the mask's transparent pixels as '.' when a mask is given.
inline Art art_of(const win32::Bitmap& image, const win32::Bitmap* mask = nullptr) {
    Art rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            if (mask != nullptr && win32::opaque(mask->pixel(x, y)) != 0) {
                row += image.pixel(x, y) == 0 ? '.' : '!';
                continue;
            }
            char letter = '?';
            for (const auto& [name, color] : kArtColors) {
                if (name != '.' && color == image.pixel(x, y)) {
                    letter = name;
                }
            }
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace rt::testing_win32
