// Memory device contexts over plain 32-bit bitmaps and RECTs in the emulated memory, for the tests
// of text and focus drawing.
#pragma once

#include "platform/win32/fonts.h"
#include "platform/win32/gdi_objects.h"
#include "tests/platform/win32/win32_fixture.h"

#include <memory>
#include <tuple>

namespace rt::testing_win32 {

class TextTest : public Win32Test {
protected:
    // A memory context with a new bitmap of that size selected.
    static win32::Word canvas(int width, int height, win32::ColorRef fill = 0xFFFFFF) {
        const uint32_t bitmap = win32::objects().add(
            std::make_unique<win32::BitmapObject>(win32::Bitmap(width, height, fill)));
        auto dc = std::make_unique<win32::DeviceContext>(win32::DcKind::Memory);
        dc->state.bitmap = bitmap;
        const uint32_t hdc = win32::objects().add(std::move(dc));
        win32::objects().find<win32::BitmapObject>(bitmap)->selected_into = hdc;
        return hdc;
    }
    static win32::DeviceContext& dc(win32::Word hdc) {
        return *win32::objects().find<win32::DeviceContext>(hdc);
    }
    static win32::Bitmap& pixels(win32::Word hdc) { return *win32::drawing_surface(hdc); }
    // Selects a new font of that height into the context.
    static uint32_t use_font(win32::Word hdc, int height, int weight = 400) {
        const uint32_t font = win32::create_font({"Arial", height, weight, 0});
        dc(hdc).state.font = font;
        return font;
    }
    static win32::Word rect_at(const PixelRect& rect) {
        const win32::Word address = win32::memory().allocate(16);
        win32::memory().write_word(address, static_cast<win32::Word>(rect.left));
        win32::memory().write_word(address + 4, static_cast<win32::Word>(rect.top));
        win32::memory().write_word(address + 8, static_cast<win32::Word>(rect.right));
        win32::memory().write_word(address + 12, static_cast<win32::Word>(rect.bottom));
        return address;
    }
    static PixelRect rect_from(win32::Word address) {
        auto field = [&](uint32_t offset) {
            return static_cast<int>(
                static_cast<int32_t>(*win32::memory().read_word(address + offset)));
        };
        return {field(0), field(4), field(8), field(12)};
    }
};

// A rectangle's edges, for comparing rectangles in expectations.
inline std::tuple<int, int, int, int> edges(const PixelRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace rt::testing_win32
