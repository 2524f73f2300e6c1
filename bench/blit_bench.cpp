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

// Calls the entry point with the words `make_args` gives for the source and destination
// contexts; `bytes` per call for the bytes_per_second counter.
template <typename MakeArgs>
void run_entry(benchmark::State& state, const char* entry, int source_width, int source_height,
               int64_t bytes, MakeArgs make_args) {
    reset_win32();
    const auto w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const std::vector<Word> args = make_args(
        context_with_bitmap(source_width, source_height, 0x00112233), context_with_bitmap(w, h, 0));
    const EntryPoint* point = export_table().find("gdi32", entry);
    for (auto _ : state) {
        benchmark::DoNotOptimize(point->call(args));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    reset_win32();
}

Word word(int64_t value) {
    return static_cast<Word>(value);
}

void BM_BitBlt(benchmark::State& state) {
    const int64_t w = state.range(0), h = state.range(1);
    run_entry(state, "BitBlt", static_cast<int>(w), static_cast<int>(h), surface_bytes(state),
              [&](Word source, Word dest) {
                  return std::vector<Word>{dest, 0, 0, word(w), word(h), source, 0, 0, kSrcCopy};
              });
}

// The surface less a border of one pixel: the copy goes row by row.
void BM_BitBltInset(benchmark::State& state) {
    const int64_t w = state.range(0), h = state.range(1);
    run_entry(state, "BitBlt", static_cast<int>(w), static_cast<int>(h), (w - 2) * (h - 2) * 4,
              [&](Word source, Word dest) {
                  return std::vector<Word>{dest,   1, 1, word(w - 2), word(h - 2),
                                           source, 1, 1, kSrcCopy};
              });
}

// The destination surface filled from a source of `numerator / denominator` of its size.
void stretch(benchmark::State& state, int numerator, int denominator) {
    const int64_t w = state.range(0), h = state.range(1);
    const int64_t sw = w * numerator / denominator, sh = h * numerator / denominator;
    run_entry(state, "StretchBlt", static_cast<int>(sw), static_cast<int>(sh), surface_bytes(state),
              [&](Word source, Word dest) {
                  return std::vector<Word>{dest, 0, 0,        word(w),  word(h), source,
                                           0,    0, word(sw), word(sh), kSrcCopy};
              });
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
