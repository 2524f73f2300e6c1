// A window holding one uo_xpbutton on the emulated system, the skin library on the search path,
// and a record of the drawing, loading and capture calls the button makes (each call's words,
// and for the calls that take a rectangle or a text, those too, read when the call is made).
#pragma once

#include "controls/uo_xpbutton.h"
#include "platform/ui/ui.h"
#include "platform/win32/bmp_file.h"
#include "platform/win32/exports.h"
#include "platform/win32/external_call.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/ico_file.h"
#include "platform/win32/memory.h"
#include "platform/win32/module_registry.h"
#include "tests/platform/win32/win32_fixture.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tool::testing {

using namespace rt;

struct SpiedCall {
    std::string name;
    std::vector<uint32_t> args;
    std::array<int32_t, 4> rect{}; // DrawTextA, DrawFocusRect: the rectangle passed
    std::string text;              // DrawTextA: the text passed (the whole text up to its zero)
};

inline std::vector<SpiedCall>& spied_calls() {
    static std::vector<SpiedCall> calls;
    return calls;
}

struct Spied {
    std::string_view library;
    std::string_view name;
    std::size_t arity;
    int rect_arg; // the argument holding a rectangle's address, -1 for none
    int text_arg; // the argument holding a text's address, -1 for none
};

inline constexpr Spied kSpied[] = {
    {"gdi32", "BitBlt", 9, -1, -1},          {"gdi32", "StretchBlt", 11, -1, -1},
    {"gdi32", "SetTextColor", 2, -1, -1},    {"gdi32", "CreateCompatibleDC", 1, -1, -1},
    {"gdi32", "CreateDCA", 4, -1, -1},       {"user32", "DrawIconEx", 9, -1, -1},
    {"user32", "DrawStateA", 10, -1, -1},    {"user32", "DrawTextA", 5, 3, 1},
    {"user32", "DrawFocusRect", 2, 1, -1},   {"user32", "DestroyIcon", 1, -1, -1},
    {"user32", "LoadImageA", 6, -1, -1},     {"user32", "LoadBitmapA", 2, -1, -1},
    {"user32", "GetDC", 1, -1, -1},          {"user32", "SetCapture", 1, -1, -1},
    {"user32", "ReleaseCapture", 0, -1, -1}, {"kernel32", "LoadLibraryA", 1, -1, 0},
    {"kernel32", "FreeLibrary", 1, -1, -1},  {"pbvm90", "PBImageList_Create", 5, -1, -1},
};

template <std::size_t I>
win32::Word spy(std::span<const win32::Word> args) {
    constexpr Spied s = kSpied[I];
    SpiedCall call{std::string(s.name), {args.begin(), args.end()}, {}, {}};
    if constexpr (s.rect_arg >= 0) {
        for (uint32_t i = 0; i < 4; ++i) {
            call.rect[i] = static_cast<int32_t>(
                win32::memory().read_word(args[s.rect_arg] + 4 * i).value_or(0xdead));
        }
    }
    if constexpr (s.text_arg >= 0) {
        call.text = win32::memory().read_string(args[s.text_arg]).value_or("");
    }
    spied_calls().push_back(std::move(call));
    return win32::export_table().find(s.library, s.name)->call(args);
}

inline const win32::ExportTable& spied_table() {
    static const win32::ExportTable table = [] {
        win32::ExportTable made = win32::export_table();
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (made.add(kSpied[I].library,
                      std::array{win32::EntryPoint{kSpied[I].name, kSpied[I].arity, &spy<I>}}),
             ...);
        }
        (std::make_index_sequence<std::size(kSpied)>());
        return made;
    }();
    return table;
}

// Image files written for the tests: a 16 x 16 icon and a 16 x 16 bitmap whose top-left pixel
// and left column are magenta.
inline std::string test_image(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "xpbutton_images";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / name;
    std::vector<uint8_t> bytes;
    if (name.ends_with(".bmp")) {
        win32::Bitmap image(16, 16, win32::rgb(0, 0, 255));
        for (int y = 0; y < 16; ++y) {
            image.set_pixel(0, y, win32::rgb(255, 0, 255));
        }
        bytes = win32::encode_bmp(image);
    } else {
        const win32::IconImage icon{win32::Bitmap(16, 16, win32::rgb(255, 0, 0)),
                                    win32::opaque_mask(16, 16)};
        bytes = win32::encode_ico(std::span(&icon, 1));
    }
    // Test processes run side by side and share the folder: the file is written under a name of
    // its own and then renamed into place, so no reader ever finds it half written.
    std::filesystem::path part = path;
    part += "." + std::to_string(std::random_device{}()) + ".part";
    std::ofstream(part, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::filesystem::rename(part, path);
    return path.string();
}

// How the next window's button is set up before its constructor runs.
inline std::function<void(uo_xpbutton&)>& button_setup() {
    static std::function<void(uo_xpbutton&)> setup;
    return setup;
}

// The button with its clicks counted.
struct xp_counted : uo_xpbutton {
    TOOL_CLASS(xp_counted)
    int clicks = 0;
    EventResult clicked() override {
        ++clicks;
        return {};
    }
};

// A window of 800 x 400 pixels with the button at (100, 100) pixels, 75 x 23 by default.
struct w_xp : Window {
    TOOL_CLASS(w_xp)
    Ref<xp_counted> cb_1;
    w_xp() {
        width = 3657;
        height = 1600;
    }

protected:
    void on_create() override {
        create_control(cb_1, "cb_1");
        cb_1->x = 457;
        cb_1->y = 400;
        cb_1->width = 343;
        cb_1->height = 92;
        cb_1->text = "OK";
        cb_1->taborder = 10;
        if (button_setup()) {
            button_setup()(*cb_1.get());
        }
    }
};

class XpButtonTest : public rt::testing_win32::Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        win32::set_module_search_path({TOOL_MODULES_DIR});
        spied_calls().clear();
        button_setup() = nullptr;
    }
    void TearDown() override {
        button_setup() = nullptr;
        Win32Test::TearDown();
    }

    // Opens the window; the button is set up by `setup` before its constructor.
    xp_counted& open(std::function<void(uo_xpbutton&)> setup = nullptr) {
        button_setup() = std::move(setup);
        EXPECT_EQ(Open(w).value(), 1);
        button_setup() = nullptr;
        return *w->cb_1.get();
    }
    xp_counted& button() const { return *w->cb_1.get(); }

    // The paintings since the last clear (each draws its caption once while enabled).
    static int paints() { return static_cast<int>(calls("DrawTextA").size()); }
    // The button's pointer position in pixels from its top-left corner.
    void move_to(int dx, int dy) { desktop().move_pointer(100 + dx, 100 + dy); }

    // The calls of that name since the last clear.
    static std::vector<SpiedCall> calls(std::string_view name) {
        std::vector<SpiedCall> found;
        for (const SpiedCall& call : spied_calls()) {
            if (call.name == name) {
                found.push_back(call);
            }
        }
        return found;
    }
    // The calls of one fresh painting of the button.
    void repaint() {
        spied_calls().clear();
        ASSERT_TRUE(run_call([&] { button().of_paint(); }).ok());
    }
    // The skin copies of the last painting, as "B x,y,w,h<-sx,sy" or "S x,y,w,h<-sx,sy,sw,sh".
    static std::vector<std::string> copies() {
        std::vector<std::string> out;
        for (const SpiedCall& call : spied_calls()) {
            const auto s = [&](std::size_t i) {
                return std::to_string(static_cast<int32_t>(call.args[i]));
            };
            if (call.name == "BitBlt") {
                out.push_back("B " + s(1) + "," + s(2) + "," + s(3) + "," + s(4) + "<-" + s(6) +
                              "," + s(7));
            } else if (call.name == "StretchBlt") {
                out.push_back("S " + s(1) + "," + s(2) + "," + s(3) + "," + s(4) + "<-" + s(6) +
                              "," + s(7) + "," + s(8) + "," + s(9));
            }
        }
        return out;
    }
    // The bitmap selected into a memory device context.
    static const win32::Bitmap* selected_bitmap(uint32_t hdc) {
        const auto* dc = win32::objects().find<win32::DeviceContext>(hdc);
        const auto* bitmap =
            dc != nullptr ? win32::objects().find<win32::BitmapObject>(dc->state.bitmap) : nullptr;
        return bitmap != nullptr ? &bitmap->image : nullptr;
    }

    win32::ScopedExportTable spy_scope{spied_table()};
    Ref<w_xp> w;
};

} // namespace tool::testing
