/*
 * Lays a GBK text out into lines, then either measures them or paints them glyph by glyph into the
 * device context's bitmap. draw_text takes the prefixes out first, so line and underline offsets
 * count bytes of the stripped text. lines_of and wrap choose the lines and their widths, and
 * draw_line later walks the same characters with the same advances, so what is painted agrees with
 * what was measured. Each non-empty line drawn is also kept as a TextRun in a bounded list, which
 * text_runs exposes.
 */
#include "platform/win32/text_drawing.h"

#include "platform/win32/fonts.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/glyph_cache.h"
#include "platform/win32/text_characters.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace rt::win32 {

namespace {

// The records keep at most this many bytes of text together (the newest is always kept).
constexpr std::size_t kMaxRunBytes = 4u << 20;

// Oldest run first. `bytes` is the sum of the text sizes in `list`, so the two must change
// together.
struct Runs {
    std::deque<TextRun> list;
    std::size_t bytes = 0;
};

Runs& runs() {
    static AreaState<Runs> state;
    return state.value;
}

void record(TextRun run) {
    Runs& state = runs();
    state.bytes += run.text.size();
    state.list.push_back(std::move(run));
    while (state.list.size() > kMaxTextRuns ||
           (state.bytes > kMaxRunBytes && state.list.size() > 1)) {
        state.bytes -= state.list.front().text.size();
        state.list.pop_front();
    }
}

// Positions are computed in 64 bits and clamped on their way into a rectangle: 2147483600 + 100
// becomes 2147483647 instead of wrapping to a negative coordinate.
int saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// A half-open byte range of the stripped text and the sum of its advances. The space or line break
// that ended the line lies outside it.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    int64_t width = 0;
};

int advance_of(const FontAttributes& font, const TextCharacter& character) {
    return glyph_for(font, character.code).advance;
}

int64_t width_of(const FontAttributes& font, std::string_view text, std::size_t begin,
                 std::size_t end) {
    int64_t width = 0;
    for (std::size_t at = begin; at < end;) {
        const TextCharacter character = character_at(text, at);
        width += advance_of(font, character);
        at += character.length;
    }
    return width;
}

// Appends the lines of text[begin, end), a stretch without hard breaks, broken at spaces so that
// each fits `room` where it can.
void wrap(const FontAttributes& font, std::string_view text, std::size_t begin, std::size_t end,
          int64_t room, std::vector<Line>& lines) {
    // Always one line, even for an empty stretch.
    for (std::size_t start = begin;;) {
        // `space` is the last place this line may break and `width_at_space` the width before it,
        // so breaking there needs no second measuring.
        int64_t width = 0;
        std::size_t space = std::string_view::npos;
        int64_t width_at_space = 0;
        std::size_t at = start;
        while (at < end) {
            const TextCharacter character = character_at(text, at);
            const int advance = advance_of(font, character);
            // A space at the start of a line is no break point, as breaking there would give an
            // empty line. A space never triggers the overflow test itself, so it may hang past the
            // room.
            if (character.code == ' ' && at > start) {
                space = at;
                width_at_space = width;
            } else if (width + advance > room && space != std::string_view::npos) {
                break;
            }
            width += advance;
            at += character.length;
        }
        // Spaces at the end of this last line stay in it and count in its width.
        if (at >= end) {
            lines.push_back({start, end, width});
            return;
        }
        // With 10-pixel characters and 50 of room, "abc def" overflows at "e" (50 + 10 > 50) and
        // gives [0, 3) with width 30, then [4, 7). A word without a space before it is never
        // split.
        lines.push_back({start, space, width_at_space});
        start = space + 1;
    }
}

std::vector<Line> lines_of(const FontAttributes& font, std::string_view text, uint32_t format,
                           int64_t room) {
    std::vector<Line> lines;
    if ((format & kDtSingleLine) != 0) {
        lines.push_back({0, text.size(), width_of(font, text, 0, text.size())});
        return lines;
    }
    const bool word_break = (format & kDtWordBreak) != 0;
    std::size_t begin = 0;
    for (std::size_t at = 0; at <= text.size();) {
        const bool ends = at == text.size();
        if (!ends && text[at] != '\r' && text[at] != '\n') {
            at += character_at(text, at).length;
            continue;
        }
        // A break at the very end starts no further line.
        if (!ends || begin < at || lines.empty()) {
            if (word_break) {
                wrap(font, text, begin, at, room, lines);
            } else {
                lines.push_back({begin, at, width_of(font, text, begin, at)});
            }
        }
        if (ends) {
            break;
        }
        // CR LF is one break, a lone CR or LF one each: "a\r\n\nb" gives "a", an empty line and
        // "b".
        at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        begin = at;
        // Leaves before the closing round, so "a\n" stays one line; an empty text still gets its
        // one line there.
        if (begin == text.size()) {
            break;
        }
    }
    return lines;
}

// The part of the surface a drawing may touch.
PixelRect clip_of(const Bitmap& surface, const PixelRect& rect, bool clipped) {
    PixelRect clip{0, 0, surface.width(), surface.height()};
    if (clipped) {
        clip.left = std::max(clip.left, rect.left);
        clip.top = std::max(clip.top, rect.top);
        clip.right = std::min(clip.right, rect.right);
        clip.bottom = std::min(clip.bottom, rect.bottom);
    }
    // An empty clip still lies on the surface.
    clip.left = std::min(clip.left, surface.width());
    clip.top = std::min(clip.top, surface.height());
    // On a surface 100 wide, a rect from 150 to 200 ends as the empty span 100 to 100, and one
    // from -50 to -10 as 0 to 0.
    clip.right = std::max(clip.right, clip.left);
    clip.bottom = std::max(clip.bottom, clip.top);
    return clip;
}

// Blends the three low bytes; the 127 makes the division round to nearest. 200 under 0 at coverage
// 128 gives (200 * 127 + 127) / 255 = 100. Coverage 255 gives the colour exactly. The top byte
// comes out 0.
uint32_t mixed(uint32_t under, ColorRef color, uint8_t coverage) {
    auto channel = [&](int shift) {
        const uint32_t a = (under >> shift) & 0xFF;
        const uint32_t b = (color >> shift) & 0xFF;
        return ((a * (255u - coverage) + b * coverage + 127u) / 255u) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

void paint(Bitmap& surface, int x, int y, ColorRef color, uint8_t coverage) {
    if (coverage == 0) {
        return;
    }
    if (surface.indexed()) {
        surface.set_pixel(x, y, mixed(surface.pixel(x, y), color, coverage));
        return;
    }
    const uint32_t under = surface.raw(x, y);
    // Puts back the top byte that mixed leaves at 0.
    surface.set_raw(x, y, (under & 0xFF000000u) | mixed(under, color, coverage));
}

// Fills [left, right) x [top, bottom) inside the clip.
void fill(Bitmap& surface, const PixelRect& clip, int64_t left, int64_t top, int64_t right,
          int64_t bottom, ColorRef color) {
    const auto x0 = static_cast<int>(std::max<int64_t>(left, clip.left));
    const auto x1 = static_cast<int>(std::min<int64_t>(right, clip.right));
    const auto y0 = static_cast<int>(std::max<int64_t>(top, clip.top));
    const auto y1 = static_cast<int>(std::min<int64_t>(bottom, clip.bottom));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            paint(surface, x, y, color, 255);
        }
    }
}

void draw_glyph(Bitmap& surface, const PixelRect& clip, const Glyph& glyph, int64_t left,
                int64_t top, ColorRef color) {
    const auto x0 = std::max<int64_t>(left, clip.left);
    const auto x1 = std::min<int64_t>(left + glyph.width, clip.right);
    const auto y0 = std::max<int64_t>(top, clip.top);
    const auto y1 = std::min<int64_t>(top + glyph.height, clip.bottom);
    for (int64_t y = y0; y < y1; ++y) {
        // One coverage byte per pixel, rows without padding. Both indices count from the glyph's
        // own corner, so a glyph cut at the left or top starts further in.
        const uint8_t* row = glyph.coverage.data() + (y - top) * glyph.width;
        for (int64_t x = x0; x < x1; ++x) {
            paint(surface, static_cast<int>(x), static_cast<int>(y), color, row[x - left]);
        }
    }
}

struct Pen {
    Bitmap& surface;
    PixelRect clip;
    const FontAttributes& font;
    LineMetrics metrics;
    ColorRef color;
    bool glyphs; // false for DT_PREFIXONLY
};

// Draws text[line] with its box's top-left corner at (x, top); `underlined` is an offset in text.
void draw_line(const Pen& pen, std::string_view text, const Line& line, int64_t x, int64_t top,
               std::optional<std::size_t> underlined) {
    const int64_t baseline = top + pen.metrics.ascent;
    for (std::size_t at = line.begin; at < line.end;) {
        // Past the clip only an underline still to come could show.
        if (x >= int64_t{pen.clip.right} + pen.font.height && (!underlined || *underlined < at)) {
            break;
        }
        const TextCharacter character = character_at(text, at);
        const Glyph& glyph = glyph_for(pen.font, character.code);
        if (pen.glyphs) {
            draw_glyph(pen.surface, pen.clip, glyph, x + glyph.left, baseline - glyph.top,
                       pen.color);
        }
        // Drawn with or without glyphs, over the character's whole advance; an empty `underlined`
        // equals no offset.
        if (underlined == at) {
            const int64_t row = baseline + pen.metrics.underline_offset;
            fill(pen.surface, pen.clip, x, row, x + glyph.advance,
                 row + pen.metrics.underline_thickness, pen.color);
        }
        x += glyph.advance;
        at += character.length;
    }
}

// Centring wins over right alignment when both are set. A line wider than the rect starts left of
// it: width 120 in 0 to 100 starts at -10 centred and at -20 right-aligned.
int64_t line_left(const PixelRect& rect, uint32_t format, int64_t width) {
    if ((format & kDtCenter) != 0) {
        return rect.left + (int64_t{rect.right} - rect.left - width) / 2;
    }
    if ((format & kDtRight) != 0) {
        return rect.right - width;
    }
    return rect.left;
}

PrefixMode prefix_mode(uint32_t format) {
    if ((format & kDtNoPrefix) != 0) {
        return PrefixMode::None;
    }
    return (format & kDtHidePrefix) != 0 ? PrefixMode::Hide : PrefixMode::Underline;
}

} // namespace

const std::deque<TextRun>& text_runs() {
    return runs().list;
}

void clear_text_runs() {
    runs() = Runs{};
}

// Gives nothing when `hdc` is no device context or, unless measuring, has no surface. Measuring
// changes only `rect` and neither paints nor records; drawing leaves `rect` as it was.
std::optional<int64_t> draw_text(uint32_t hdc, std::string_view text, PixelRect& rect,
                                 uint32_t format) {
    const DeviceContext* dc = objects().find<DeviceContext>(hdc);
    if (dc == nullptr) {
        return std::nullopt;
    }
    const bool measuring = (format & kDtCalcRect) != 0;
    Bitmap* surface = measuring ? nullptr : drawing_surface(hdc);
    if (!measuring && surface == nullptr) {
        return std::nullopt;
    }
    trim_glyph_cache();
    const FontAttributes& font = font_of(*dc);
    const LineMetrics metrics = line_metrics(font);
    const PrefixedText prefixed = apply_prefixes(text, prefix_mode(format));
    // The wrapping width comes from the rect as passed in, also when measuring, so its left and
    // right must be set beforehand.
    const std::vector<Line> lines =
        lines_of(font, prefixed.text, format, int64_t{rect.right} - rect.left);
    const bool single = (format & kDtSingleLine) != 0;
    const int64_t height = static_cast<int64_t>(lines.size()) * metrics.height;

    if (measuring) {
        int64_t widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, line.width);
        }
        const int64_t right = int64_t{rect.left} + widest;
        // Word breaking only ever widens the rect, for a line that could not be broken to fit.
        // With left 10 and a widest line of 60, a right of 50 becomes 70; a right of 100 stays
        // under word breaking but shrinks to 70 without it.
        rect.right = saturated(
            (format & kDtWordBreak) != 0 && !single ? std::max<int64_t>(rect.right, right) : right);
        rect.bottom = saturated(int64_t{rect.top} + height);
        return height;
    }

    int64_t top = rect.top;
    if (single && (format & kDtVCenter) != 0) {
        top += (int64_t{rect.bottom} - rect.top - height) / 2;
    } else if (single && (format & kDtBottom) != 0) {
        top = int64_t{rect.bottom} - height;
    }
    const bool underline_only = (format & kDtPrefixOnly) != 0;
    const Pen pen{*surface,
                  clip_of(*surface, rect, (format & kDtNoClip) == 0),
                  font,
                  metrics,
                  opaque(dc->state.text_color),
                  !underline_only};
    const bool opaque_box = dc->state.background_mode == kOpaqueMode && !underline_only;
    int64_t line_top = top;
    for (const Line& line : lines) {
        const int64_t x = line_left(rect, format, line.width);
        // An empty line paints and records nothing but still takes up its height.
        if (line.end > line.begin) {
            std::optional<std::size_t> underlined;
            // Only the line holding the marked character gets the underline; a mark on a space
            // dropped at a wrap is in no line and shows nowhere.
            if (prefixed.underlined && *prefixed.underlined >= line.begin &&
                *prefixed.underlined < line.end) {
                underlined = *prefixed.underlined;
            }
            if (opaque_box) {
                fill(*surface, pen.clip, x, line_top, x + line.width, line_top + metrics.height,
                     opaque(dc->state.background_color));
            }
            draw_line(pen, prefixed.text, line, x, line_top, underlined);
            TextRun run;
            run.text = prefixed.text.substr(line.begin, line.end - line.begin);
            run.box = {saturated(x), saturated(line_top), saturated(x + line.width),
                       saturated(line_top + metrics.height)};
            run.clip = pen.clip;
            if (underlined) {
                // Counted from the line's start, as run.text is: offset 7 in a line beginning at 4
                // becomes 3.
                run.underlined = *underlined - line.begin;
            }
            run.underline_only = underline_only;
            run.color = pen.color;
            run.background_color = opaque(dc->state.background_color);
            run.background_mode = dc->state.background_mode;
            run.font = font_handle_of(*dc);
            run.dc = hdc;
            run.window = dc->dc_kind == DcKind::Window ? dc->window : 0;
            run.bitmap = dc->dc_kind == DcKind::Memory ? dc->state.bitmap : 0;
            record(std::move(run));
        }
        line_top += metrics.height;
    }
    if (single && (format & (kDtVCenter | kDtBottom)) != 0) {
        return top + height - rect.top;
    }
    return height;
}

} // namespace rt::win32
