// DrawTextA on any text, format, rectangle and font height: never a crash, and with clipping on
// no pixel outside the rectangle changes.
#include "platform/win32/exports.h"
#include "platform/win32/fonts.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/memory.h"
#include "platform/win32/text_drawing.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace rt::win32;

namespace {

// The surface is small so that each pixel can be checked, and so that edges between -32 and 31
// fall on both sides of it.
constexpr int kWidth = 24;
constexpr int kHeight = 16;

// Copies the bytes because data need not be aligned for a 32-bit read; the caller guarantees four
// readable bytes.
uint32_t word_at(const uint8_t* data) {
    uint32_t word = 0;
    std::memcpy(&word, data, 4);
    return word;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The format's word, four edges (small signed bytes, so rectangles fall on and around the
    // surface) and the font's height.
    constexpr size_t kHeader = 9;
    if (size < kHeader) {
        return 0;
    }
    reset_win32();
    const uint32_t bitmap =
        objects().add(std::make_unique<BitmapObject>(Bitmap(kWidth, kHeight, 0x123456)));
    auto context = std::make_unique<DeviceContext>(DcKind::Memory);
    context->state.bitmap = bitmap;
    // The height runs from 1 to 40, so a font can be taller than the surface. A byte of 200 gives
    // height 1 and weight 700.
    context->state.font = create_font({"Fuzz", data[8] % 40 + 1, data[8] >= 128 ? 700 : 400, 0});
    context->state.background_mode = (data[0] & 0x80) != 0 ? kOpaqueMode : kTransparentMode;
    const uint32_t hdc = objects().add(std::move(context));

    const uint32_t format = word_at(data);
    // Division rounds towards zero: byte 0xC0 is -64 and gives -16, while 0xFE is -2 and gives 0.
    // Nothing orders the edges, so right may lie left of left; then no pixel counts as inside and
    // none may change.
    auto edge = [&](int at) { return static_cast<int32_t>(static_cast<int8_t>(data[at])) / 4; };
    const int32_t left = edge(4), top = edge(5), right = edge(6), bottom = edge(7);
    const Word rect = memory().allocate(16);
    for (int i = 0; int32_t value : {left, top, right, bottom}) {
        memory().write_word(rect + 4 * i++, static_cast<Word>(value));
    }
    // The text gets no terminating zero; its length goes to the call explicitly and is 0 when the
    // input is just the header.
    const Word text = memory().allocate(static_cast<uint32_t>(size - kHeader));
    memory().write(text, std::span<const uint8_t>(data + kHeader, size - kHeader));

    const EntryPoint* draw_text = export_table().find("user32", "DrawTextA");
    const std::vector<Word> args{hdc, text, static_cast<Word>(size - kHeader), rect, format};
    draw_text->call(args);

    const Bitmap& image = objects().find<BitmapObject>(bitmap)->image;
    // Without clipping, drawing may leave the rectangle, and kDtCalcRect asks for a measurement,
    // so the check covers neither. It uses the local edges, not the rectangle in memory, which the
    // call may rewrite.
    if ((format & (kDtNoClip | kDtCalcRect)) == 0) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                if (!inside && image.pixel(x, y) != 0x123456) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
