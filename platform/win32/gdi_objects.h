// The objects that drawing works on: bitmaps, device contexts and icons, as they stand in the
// object table, and where a device context's pixels are.
//
// A memory device context draws on the bitmap selected into it; it starts with the one stock
// 1 x 1 monochrome bitmap (shared, not counted, never deleted, never drawn on). A window's device
// context draws on the window's surface, a bitmap the size of its client area in pixels that the
// emulation keeps for each window of the desktop; the screen's device context draws on the screen's
// surface. Drawing is clipped to the surface.
#pragma once

#include "platform/win32/bitmap.h"
#include "platform/win32/object_table.h"

#include <cstdint>
#include <vector>

namespace rt::win32 {

class BitmapObject : public HandleObject {
public:
    static constexpr ObjectKind kind_value = ObjectKind::Bitmap;
    explicit BitmapObject(Bitmap picture) : HandleObject(kind_value), image(std::move(picture)) {}

    Bitmap image;
    // The memory device context that has it selected, 0 for none.
    uint32_t selected_into = 0;
};

// An icon: its colour image and its mask of the same size (1 bit: 1 where the icon is
// transparent). Drawing it gives (screen AND mask) XOR colour; a colour pixel with a non-zero
// alpha byte is blended instead.
struct IconImage {
    Bitmap color;
    Bitmap mask;
};

class IconObject : public HandleObject {
public:
    static constexpr ObjectKind kind_value = ObjectKind::Icon;
    explicit IconObject(IconImage picture) : HandleObject(kind_value), image(std::move(picture)) {}

    IconImage image;
};

enum class DcKind : uint8_t { Memory, Window, Display };

inline constexpr int kTransparentMode = 1;
inline constexpr int kOpaqueMode = 2;
inline constexpr int kBlackOnWhite = 1;

// What SaveDC keeps and RestoreDC puts back.
struct DcState {
    uint32_t bitmap = 0; // memory contexts: the selected bitmap
    uint32_t font = 0;   // a new context holds the stock system font; 0 reads as it too
    ColorRef text_color = 0x000000;
    ColorRef background_color = 0xFFFFFF;
    int background_mode = kOpaqueMode;
    int stretch_mode = kBlackOnWhite;
};

class DeviceContext : public HandleObject {
public:
    static constexpr ObjectKind kind_value = ObjectKind::DeviceContext;
    DeviceContext(DcKind context_kind, uint32_t window_handle = 0)
        : HandleObject(kind_value), dc_kind(context_kind), window(window_handle) {}

    DcKind dc_kind;
    uint32_t window; // window contexts: the window (0 for the screen)
    DcState state;
    std::vector<DcState> saved; // SaveDC's stack, oldest first
};

// The handle of the stock 1 x 1 monochrome bitmap (made on first use).
uint32_t stock_bitmap();

// The bitmap that drawing through a device context changes; null for a handle that is no device
// context, a window that is gone, a memory context whose bitmap is gone, and a memory context that
// holds only the shared stock bitmap (which no drawing may change). Every writer takes this one.
Bitmap* drawing_surface(uint32_t hdc);
// The pixels a device context shows, for reading only (a copy's source): the same as
// drawing_surface, except that a memory context with only the stock bitmap shows that bitmap.
const Bitmap* source_surface(uint32_t hdc);
// The surface of a desktop window or control, sized to its client area now (what it held is kept
// where the sizes overlap); null when no such object lives. It holds at most kMaxImagePixels
// (dib.h): the rows of a larger area past that are not kept, and drawing there is clipped.
Bitmap* window_surface(uint32_t hwnd);
// The screen's surface, the desktop's size.
Bitmap& screen_surface();

} // namespace rt::win32
