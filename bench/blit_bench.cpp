// BitBlt and StretchBlt through the gdi32 entry points with SRCCOPY, on a button-sized and a
// screen-sized 32-bit surface, each beside a memcpy of the surface's bytes in the same run: the
// bytes_per_second of each give the ratio to plain memory copying.
#include "platform/win32/exports.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/object_table.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace rt::win32;

constexpr Word kSrcCopy = 0x00CC0020u;

Word call(const char* entry, std::vector<Word> args) {
    return export_table().find("gdi32", entry)->call(args);
}

// A memory context with a 32-bit bitmap of its own selected.
Word context_with_bitmap(int width, int height, ColorRef fill) {
    const Word dc = call("CreateCompatibleDC", {0});
    Bitmap bitmap(width, height, fill);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.set_raw(x, y, static_cast<uint32_t>(x * 7 + y * 13));
        }
    }
    call("SelectObject", {dc, objects().add(std::make_unique<BitmapObject>(std::move(bitmap)))});
    return dc;
}

int64_t surface_bytes(const benchmark::State& state) {
    return state.range(0) * state.range(1) * 4;
}

// The bitmap a memory context has selected.
Bitmap& surface_of(Word dc) {
    return *drawing_surface(dc);
}

// The same bytes as BM_BitBlt moves, between the same two bitmaps, in one memcpy: the pixels'
// places in memory (which can make row copies stall on addresses 4 KiB apart) are the same.
void BM_Memcpy(benchmark::State& state) {
    reset_win32();
    const auto w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const Word source = context_with_bitmap(w, h, 0x00112233);
    const Word dest = context_with_bitmap(w, h, 0);
    const uint32_t* from = surface_of(source).row(0);
    uint32_t* to = surface_of(dest).row(0);
    const auto bytes = static_cast<std::size_t>(surface_bytes(state));
    for (auto _ : state) {
        std::memcpy(to, from, bytes);
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * surface_bytes(state));
    reset_win32();
}

void BM_BitBlt(benchmark::State& state) {
    reset_win32();
    const auto w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const Word source = context_with_bitmap(w, h, 0x00112233);
    const Word dest = context_with_bitmap(w, h, 0);
    const std::vector<Word> args{
        dest, 0, 0, static_cast<Word>(w), static_cast<Word>(h), source, 0, 0, kSrcCopy};
    const EntryPoint* bit_blt = export_table().find("gdi32", "BitBlt");
    for (auto _ : state) {
        benchmark::DoNotOptimize(bit_blt->call(args));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * surface_bytes(state));
    reset_win32();
}

// The surface less a border of one pixel: the copy goes row by row.
void BM_BitBltInset(benchmark::State& state) {
    reset_win32();
    const auto w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const Word source = context_with_bitmap(w, h, 0x00112233);
    const Word dest = context_with_bitmap(w, h, 0);
    const std::vector<Word> args{
        dest, 1, 1, static_cast<Word>(w - 2), static_cast<Word>(h - 2), source, 1, 1, kSrcCopy};
    const EntryPoint* bit_blt = export_table().find("gdi32", "BitBlt");
    for (auto _ : state) {
        benchmark::DoNotOptimize(bit_blt->call(args));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (w - 2) * (h - 2) * 4);
    reset_win32();
}

// The destination surface filled from a source of `numerator / denominator` of its size.
void stretch(benchmark::State& state, int numerator, int denominator) {
    reset_win32();
    const auto w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int sw = w * numerator / denominator, sh = h * numerator / denominator;
    const Word source = context_with_bitmap(sw, sh, 0x00112233);
    const Word dest = context_with_bitmap(w, h, 0);
    const std::vector<Word> args{dest,    0, 0, static_cast<Word>(w),  static_cast<Word>(h),
                                 source,  0, 0, static_cast<Word>(sw), static_cast<Word>(sh),
                                 kSrcCopy};
    const EntryPoint* stretch_blt = export_table().find("gdi32", "StretchBlt");
    for (auto _ : state) {
        benchmark::DoNotOptimize(stretch_blt->call(args));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * surface_bytes(state));
    reset_win32();
}

// Enlarging, as a skin's edges are stretched to a button's height.
void BM_StretchBltEnlarge(benchmark::State& state) {
    stretch(state, 1, 2);
}

// Shrinking to half in the default mode, which ANDs the four source pixels of each one drawn.
void BM_StretchBltShrink(benchmark::State& state) {
    stretch(state, 2, 1);
}

#define TOOL_BLIT_SIZES Args({75, 23})->Args({1920, 1080})
BENCHMARK(BM_Memcpy)->TOOL_BLIT_SIZES;
BENCHMARK(BM_BitBlt)->TOOL_BLIT_SIZES;
BENCHMARK(BM_BitBltInset)->TOOL_BLIT_SIZES;
BENCHMARK(BM_StretchBltEnlarge)->TOOL_BLIT_SIZES;
BENCHMARK(BM_StretchBltShrink)->TOOL_BLIT_SIZES;

} // namespace
