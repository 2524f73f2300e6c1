/*
 * Finds the pixels behind a device context handle. drawing_surface() and source_surface() look the
 * handle up in the object table and both pass it to surface_of(), which picks the selected bitmap,
 * a window's surface or the screen's. Window and screen surfaces live in one shared Surfaces state
 * and are brought to the current size on each request, so a resize takes effect when the surface
 * is next asked for.
 */
#include "platform/win32/gdi_objects.h"

#include "platform/ui/desktop.h"
#include "platform/ui/units.h"
#include "platform/win32/dib.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace rt::win32 {

namespace {

constexpr ColorRef kBlankSurface = 0xFFFFFF;

struct Surfaces {
    std::unordered_map<uint32_t, Bitmap> windows;
    Bitmap screen;
    uint32_t stock_bitmap = 0;
};

Surfaces& surfaces() {
    static AreaState<Surfaces> state;
    return state.value;
}

// `surface` at the new size, keeping what overlaps.
void fit(Bitmap& surface, int width, int height) {
    if (surface.width() == width && surface.height() == height) {
        return;
    }
    Bitmap resized(width, height, kBlankSurface);
    // Only the overlap is copied: going from 100 x 50 to 80 x 60 keeps 80 columns of 50 rows, and
    // the 10 new rows stay white.
    int rows = std::min(height, surface.height());
    int columns = std::min(width, surface.width());
    for (int y = 0; y < rows; ++y) {
        std::copy_n(surface.row(y), columns, resized.row(y));
    }
    surface = std::move(resized);
}

// A control may be given any size in units; its surface is kept within what an image may hold
// (the rows past it are left out), and drawing there is clipped as past the client area.
void bound_surface(int64_t width, int64_t height, int& columns, int& rows) {
    // Clamping is done in 64 bits, before the narrowing to int, so a huge size cannot wrap round
    // to a small or negative one.
    columns = static_cast<int>(std::clamp<int64_t>(width, 0, kMaxImageSide));
    rows = static_cast<int>(std::clamp<int64_t>(height, 0, kMaxImageSide));
    // A width of 0 has to skip this step, since columns is the divisor.
    if (columns > 0 &&
        static_cast<uint64_t>(columns) * static_cast<uint64_t>(rows) > kMaxImagePixels) {
        rows = static_cast<int>(kMaxImagePixels / static_cast<uint64_t>(columns));
    }
}

} // namespace

uint32_t stock_bitmap() {
    Surfaces& state = surfaces();
    // The handle is checked against the object table on each call, so one that no longer names a
    // bitmap there is replaced rather than handed out.
    if (state.stock_bitmap == 0 || objects().find<BitmapObject>(state.stock_bitmap) == nullptr) {
        Bitmap mono(1, 1, 1, {0x000000, 0xFFFFFF});
        state.stock_bitmap = objects().add_stock(std::make_unique<BitmapObject>(std::move(mono)));
    }
    return state.stock_bitmap;
}

Bitmap* window_surface(uint32_t hwnd) {
    Surfaces& state = surfaces();
    GraphicObject* object = desktop().find(hwnd);
    if (object == nullptr) {
        state.windows.erase(hwnd);
        return nullptr;
    }
    int width = 0;
    int height = 0;
    bound_surface(x_units_to_pixels(object->width.value()),
                  y_units_to_pixels(object->height.value()), width, height);
    if (!state.windows.contains(hwnd)) {
        // Surfaces of windows gone meanwhile are let go before a new one is made.
        std::erase_if(state.windows,
                      [](const auto& entry) { return desktop().find(entry.first) == nullptr; });
    }
    // Adding other windows to the map does not move this entry, so the returned pointer holds
    // until the entry itself is erased.
    Bitmap& surface = state.windows[hwnd];
    fit(surface, width, height);
    return &surface;
}

Bitmap& screen_surface() {
    Surfaces& state = surfaces();
    fit(state.screen, desktop().screen_width(), desktop().screen_height());
    return state.screen;
}

namespace {

Bitmap* surface_of(const DeviceContext& dc) {
    switch (dc.dc_kind) {
    case DcKind::Memory: {
        BitmapObject* bitmap = objects().find<BitmapObject>(dc.state.bitmap);
        return bitmap != nullptr ? &bitmap->image : nullptr;
    }
    case DcKind::Window:
        return dc.window != 0 ? window_surface(dc.window) : &screen_surface();
    case DcKind::Display:
        return &screen_surface();
    }
    return nullptr;
}

} // namespace

Bitmap* drawing_surface(uint32_t hdc) {
    const DeviceContext* dc = objects().find<DeviceContext>(hdc);
    // The stock bitmap is refused here and not in surface_of(), because source_surface() goes
    // through there too and may read it.
    if (dc == nullptr || (dc->dc_kind == DcKind::Memory && objects().is_stock(dc->state.bitmap))) {
        return nullptr;
    }
    return surface_of(*dc);
}

const Bitmap* source_surface(uint32_t hdc) {
    const DeviceContext* dc = objects().find<DeviceContext>(hdc);
    return dc != nullptr ? surface_of(*dc) : nullptr;
}

} // namespace rt::win32
