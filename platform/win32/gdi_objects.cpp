#include "platform/win32/gdi_objects.h"

#include "platform/ui/desktop.h"
#include "platform/win32/window_geometry.h"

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
    int rows = std::min(height, surface.height());
    int columns = std::min(width, surface.width());
    for (int y = 0; y < rows; ++y) {
        std::copy_n(surface.row(y), columns, resized.row(y));
    }
    surface = std::move(resized);
}

} // namespace

uint32_t stock_bitmap() {
    Surfaces& state = surfaces();
    if (state.stock_bitmap == 0 || objects().find<BitmapObject>(state.stock_bitmap) == nullptr) {
        Bitmap mono(1, 1, 1, {0x000000, 0xFFFFFF});
        state.stock_bitmap = objects().add_stock(std::make_unique<BitmapObject>(std::move(mono)));
    }
    return state.stock_bitmap;
}

Bitmap* window_surface(uint32_t hwnd) {
    Surfaces& state = surfaces();
    const std::optional<PixelRect> area = client_rect(hwnd);
    if (!area) {
        state.windows.erase(hwnd);
        return nullptr;
    }
    if (!state.windows.contains(hwnd)) {
        // Surfaces of windows gone meanwhile are let go before a new one is made.
        std::erase_if(state.windows,
                      [](const auto& entry) { return desktop().find(entry.first) == nullptr; });
    }
    Bitmap& surface = state.windows[hwnd];
    fit(surface, area->right, area->bottom);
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
