// user32's DrawTextA and DrawFocusRect as entry points over text_drawing.h and focus_rect.h: the
// text and the RECT (left, top, right, bottom: four signed 32-bit words) are read from the
// emulated memory, and DT_CALCRECT writes the measured RECT back.
#include "platform/win32/exports.h"
#include "platform/win32/focus_rect.h"
#include "platform/win32/memory.h"
#include "platform/win32/text_drawing.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

namespace rt::win32 {

namespace {

using Args = std::span<const Word>;

constexpr Word kWholeText = 0xFFFFFFFFu;

std::optional<PixelRect> read_rect(Word address) {
    if (!memory().bytes(address, 16)) {
        return std::nullopt;
    }
    auto field = [&](uint32_t offset) {
        return static_cast<int32_t>(*memory().read_word(address + offset));
    };
    return PixelRect{field(0), field(4), field(8), field(12)};
}

void write_rect(Word address, const PixelRect& rect) {
    memory().write_word(address, static_cast<Word>(rect.left));
    memory().write_word(address + 4, static_cast<Word>(rect.top));
    memory().write_word(address + 8, static_cast<Word>(rect.right));
    memory().write_word(address + 12, static_cast<Word>(rect.bottom));
}

// The text a count names: up to its zero byte for -1, else that many bytes, which must lie in the
// text's block; a zero byte inside them ends the text. Any other negative count names none.
std::optional<std::string> text_of(Word address, Word count) {
    if (count == kWholeText) {
        return memory().read_string(address);
    }
    if (static_cast<int32_t>(count) < 0) {
        return std::nullopt;
    }
    const auto bytes = memory().bytes(address, count);
    if (!bytes) {
        return std::nullopt;
    }
    const auto end = std::find(bytes->begin(), bytes->end(), uint8_t{0});
    return std::string(bytes->begin(), end);
}

Word draw_text_a(Args args) {
    const std::optional<std::string> text = text_of(args[1], args[2]);
    std::optional<PixelRect> rect = read_rect(args[3]);
    if (!text || !rect) {
        return 0;
    }
    const std::optional<int64_t> height = draw_text(args[0], *text, *rect, args[4]);
    if (!height) {
        return 0;
    }
    if ((args[4] & kDtCalcRect) != 0) {
        write_rect(args[3], *rect);
    }
    return static_cast<Word>(static_cast<int32_t>(std::clamp<int64_t>(
        *height, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
}

Word draw_focus_rect_entry(Args args) {
    const std::optional<PixelRect> rect = read_rect(args[1]);
    return rect && draw_focus_rect(args[0], *rect) ? 1u : 0u;
}

constexpr std::array kUserEntries{
    EntryPoint{"DrawTextA", 5, draw_text_a},
    EntryPoint{"DrawFocusRect", 2, draw_focus_rect_entry},
};

} // namespace

void add_text_exports(ExportTable& table) {
    table.add("user32", kUserEntries);
}

} // namespace rt::win32
