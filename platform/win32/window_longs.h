// The words GetWindowLongA and SetWindowLongA read and write, and the style bits in them.
//
// The ui layer's windows and controls have no style word, so the emulation derives one from the
// object and keeps what a caller sets:
// - a control: WS_CHILD, WS_TABSTOP when it has a tab order, and for a command button the button
//   type: BS_DEFPUSHBUTTON while it is its window's default button, else BS_PUSHBUTTON;
// - a window: WS_OVERLAPPEDWINDOW (a main window or frame), WS_CHILD with it (a child window),
//   WS_POPUP with a caption and system menu (a popup or response window);
// - WS_VISIBLE and WS_DISABLED always tell the object's visible and enabled state as it is now;
//   setting them in the word changes neither (Show, Hide and `enabled` do that).
// Once a caller has set the word, the rest of it is what was set. A button whose type was set to
// BS_OWNERDRAW draws nothing of its own: its owner draws it (is_owner_drawn).
// A tooltip window's word is its style, always with WS_POPUP, and WS_VISIBLE while a tip shows.
//
// Indices: GWL_STYLE reads and writes; GWL_EXSTYLE reads (0 for the desktop's windows, the
// tooltip's extended style); every other index reads 0 and writes nothing.
#pragma once

#include <cstdint>
#include <optional>

namespace rt::win32 {

enum : uint32_t {
    WS_POPUP = 0x80000000u,
    WS_CHILD = 0x40000000u,
    WS_VISIBLE = 0x10000000u,
    WS_DISABLED = 0x08000000u,
    WS_CAPTION = 0x00C00000u,
    WS_SYSMENU = 0x00080000u,
    WS_TABSTOP = 0x00010000u,
    WS_OVERLAPPEDWINDOW = 0x00CF0000u,
    WS_EX_TOPMOST = 0x00000008u,
    WS_EX_TOOLWINDOW = 0x00000080u,
    BS_PUSHBUTTON = 0x0,
    BS_DEFPUSHBUTTON = 0x1,
    BS_OWNERDRAW = 0xB,
    BS_TYPEMASK = 0xF,
};

enum : int32_t {
    GWL_EXSTYLE = -20,
    GWL_STYLE = -16,
    GWL_ID = -12,
};

// The word at the index; nullopt for a window that does not exist.
std::optional<uint32_t> window_long(uint32_t hwnd, int32_t index);
// Sets the word and gives the one it had; nullopt for a window that does not exist or an index
// that is not written.
std::optional<uint32_t> set_window_long(uint32_t hwnd, int32_t index, uint32_t value);
// Whether the window's button type was set to BS_OWNERDRAW.
bool is_owner_drawn(uint32_t hwnd);

} // namespace rt::win32
