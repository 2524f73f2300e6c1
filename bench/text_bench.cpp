// A button's caption as every repaint draws it: DrawTextA with format 37 in a 12-pixel font on a
// 75 x 23 surface, in ASCII and in GBK Chinese, and the focus rectangle drawn and taken away.
#include "platform/value/gbk.h"
#include "platform/win32/exports.h"
#include "platform/win32/fonts.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/memory.h"
#include "platform/win32/object_table.h"
#include "platform/win32/text_drawing.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace rt::win32;

Word call(const char* library, const char* entry, std::vector<Word> args) {
    return export_table().find(library, entry)->call(args);
}

// Makes a memory context with a grey 75 x 23 bitmap and the font selected. Nothing is released
// here; the callers end with reset_win32.
Word button_context() {
    const Word dc = call("gdi32", "CreateCompatibleDC", {0});
    call("gdi32", "SelectObject",
         {dc, objects().add(std::make_unique<BitmapObject>(Bitmap(75, 23, 0xC0C0C0)))});
    call("gdi32", "SelectObject", {dc, create_font({"Song", 12, 400, 134})});
    // Mode 1 is TRANSPARENT: text is drawn without filling the background behind it.
    call("gdi32", "SetBkMode", {dc, 1});
    return dc;
}

// Lays out a Win32 RECT, four 32-bit words in the order left, top, right, bottom, and returns its
// address. For (21, 0, 75, 23) the 21 is at offset 0 and the 75 at offset 8.
Word rect_at(int left, int top, int right, int bottom) {
    const Word address = memory().allocate(16);
    for (int i = 0; int value : {left, top, right, bottom}) {
        memory().write_word(address + 4 * i++, static_cast<Word>(value));
    }
    return address;
}

void caption(benchmark::State& state, const std::string& text) {
    reset_win32();
    const Word dc = button_context();
    const Word address = memory().allocate(static_cast<uint32_t>(text.size() + 1));
    memory().write_string(address, text);
    // The count 0xFFFFFFFF is -1, which makes DrawTextA take the length from the terminating zero;
    // hence the extra byte allocated above. Format 37 is DT_CENTER (1) + DT_VCENTER (4) +
    // DT_SINGLELINE (32).
    const std::vector<Word> args{dc, address, 0xFFFFFFFFu, rect_at(21, 0, 75, 23), 37};
    const EntryPoint* draw_text = export_table().find("user32", "DrawTextA");
    for (auto _ : state) {
        benchmark::DoNotOptimize(draw_text->call(args));
        // Runs inside the timed loop, so its cost is part of the figure.
        clear_text_runs();
    }
    reset_win32();
}

void BM_DrawTextCaption(benchmark::State& state) {
    caption(state, "&Save");
}
BENCHMARK(BM_DrawTextCaption);

void BM_DrawTextChineseCaption(benchmark::State& state) {
    // Eight bytes in GBK: two for each Chinese character and four for "(&O)".
    caption(state, *rt::utf8_to_gbk("确定(&O)"));
}
BENCHMARK(BM_DrawTextChineseCaption);

void BM_DrawFocusRectTwice(benchmark::State& state) {
    reset_win32();
    const Word dc = button_context();
    const std::vector<Word> args{dc, rect_at(4, 4, 71, 19)};
    const EntryPoint* focus = export_table().find("user32", "DrawFocusRect");
    // DrawFocusRect draws by XOR, so the second call restores the pixels and each iteration starts
    // from the same surface. The time reported is for the pair.
    for (auto _ : state) {
        benchmark::DoNotOptimize(focus->call(args));
        benchmark::DoNotOptimize(focus->call(args));
    }
    reset_win32();
}
BENCHMARK(BM_DrawFocusRectTwice);

} // namespace
