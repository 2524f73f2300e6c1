// Window messages, numbered as in the original windowing system, with the hit-test codes, the
// mouse-key flags and the virtual-key codes that travel in them.
//
// Mouse messages carry the point in the receiving window's client area, in pixels, x in the low
// and y in the high 16 bits (signed). The cursor-setting message comes before each mouse message
// to the window under the pointer: its long parameter is the hit-test code plus the mouse message
// number times 65536, so a move over a client area gives 1 + 0x200 * 65536 = 33554433.
#pragma once

#include <cstdint>

namespace rt {

enum : uint32_t {
    WM_SIZE = 0x0005,
    WM_ENABLE = 0x000A,
    WM_PAINT = 0x000F,
    WM_GETFONT = 0x0031,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_SETCURSOR = 0x0020,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_CAPTURECHANGED = 0x0215,
    WM_USER = 0x0400,
};

enum : int32_t { HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1 };

enum : uint32_t {
    MK_LBUTTON = 0x01,
    MK_RBUTTON = 0x02,
    MK_SHIFT = 0x04,
    MK_CONTROL = 0x08,
};

enum : int {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12, // Alt
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_ADD = 0x6B,      // '+' of the numeric keypad
    VK_SUBTRACT = 0x6D, // '-' of the numeric keypad
};

struct WindowMessage {
    uint32_t number = 0;
    uint32_t wparam = 0;
    int32_t lparam = 0;
};

constexpr int32_t make_point_lparam(int x, int y) {
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                                static_cast<uint16_t>(x));
}
constexpr int point_x(int32_t lparam) {
    return static_cast<int16_t>(static_cast<uint32_t>(lparam) & 0xFFFF);
}
constexpr int point_y(int32_t lparam) {
    return static_cast<int16_t>(static_cast<uint32_t>(lparam) >> 16);
}
constexpr int32_t set_cursor_lparam(int32_t hit_test, uint32_t mouse_message) {
    return static_cast<int32_t>((mouse_message << 16) | static_cast<uint16_t>(hit_test));
}

static_assert(set_cursor_lparam(HTCLIENT, WM_MOUSEMOVE) == 33554433);

bool is_mouse_message(uint32_t number);
bool is_key_message(uint32_t number);

} // namespace rt
