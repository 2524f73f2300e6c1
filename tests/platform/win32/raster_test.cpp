// Raster operations on tiny bitmaps, pixel by pixel, and against a slow reference over seeded
// random rectangles.
#include "platform/win32/raster.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace rt::win32 {
namespace {

// Pictures written as rows of letters: each letter is its own colour (its code in the red byte).
Bitmap picture(std::initializer_list<std::string_view> rows) {
    const int height = static_cast<int>(rows.size());
    // The first row sets the width, and the loop indexes every row up to it without a check, so no
    // row may be shorter. An empty list gives a 0 x 0 bitmap.
    const int width = height > 0 ? static_cast<int>(rows.begin()->size()) : 0;
    Bitmap bitmap(width, height);
    int y = 0;
    for (std::string_view row : rows) {
        for (int x = 0; x < width; ++x) {
            // Going through unsigned char keeps a letter above 127 from being sign-extended into
            // the other colour bytes.
            bitmap.set_pixel(x, y, static_cast<ColorRef>(static_cast<unsigned char>(row[x])));
        }
        ++y;
    }
    return bitmap;
}

// The inverse of picture(): it reads the red byte alone, so differences in the other bytes do not
// show up here.
std::vector<std::string> letters(const Bitmap& bitmap) {
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.width(); ++x) {
            row += static_cast<char>(red_of(bitmap.pixel(x, y)));
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Raster, BitBltCopiesTheOverlapAndClipsToTheDestination) {
    const Bitmap source = picture({"abc", "def", "ghi"});
    // A target is x, y, width, height, and sx, sy is the source pixel that lands on its origin.
    // With origin (-1, -1), destination (0, 0) takes source (1, 1), the "e". With source origin
    // (1, -1), row 0 has no source and stays dots, while row 1 gets "bc" and its third column,
    // source column 3, stays a dot too. The huge and far cases would overflow if an edge were
    // computed as a 32-bit sum.
    const struct {
        const char* what;
        BlitArea to;
        int32_t sx, sy;
        std::vector<std::string> expected;
    } kCases[] = {
        {"inside", {1, 1, 3, 3}, 0, 0, {".....", ".abc.", ".def.", ".ghi."}},
        {"past right and bottom", {3, 2, 3, 3}, 0, 0, {".....", ".....", "...ab", "...de"}},
        {"above and left", {-1, -1, 3, 3}, 0, 0, {"ef...", "hi...", ".....", "....."}},
        {"source partly outside", {0, 0, 3, 3}, 1, -1, {".....", "bc...", "ef...", "....."}},
        {"source wholly outside", {0, 0, 3, 3}, 3, 0, {".....", ".....", ".....", "....."}},
        {"zero width", {0, 0, 0, 3}, 0, 0, {".....", ".....", ".....", "....."}},
        {"negative height", {0, 3, 3, -3}, 0, 0, {".....", ".....", ".....", "....."}},
        {"huge extent", {4, 3, INT32_MAX, INT32_MAX}, 0, 0, {".....", ".....", ".....", "....a"}},
        {"far origin",
         {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
         0,
         0,
         {".....", ".....", ".....", "....."}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh destination for each case, so the remaining dots show exactly which pixels were
        // left alone.
        Bitmap dest = picture({".....", ".....", ".....", "....."});
        bit_blt(dest, c.to, source, c.sx, c.sy);
        EXPECT_EQ(letters(dest), c.expected);
    }
}

TEST(Raster, StretchBltScalesMirrorsAndClips) {
    const Bitmap source = picture({"ab", "cd"});
    // A negative extent runs back from the origin: x 2 with width -2 covers columns 0 and 1. The
    // picture is mirrored when just one of the two sides is negative. Clipping must not change the
    // scale: a target from -2 with width 4 gives "a" columns -2 and -1 and "b" columns 0 and 1, so
    // "bb" is visible. A source column outside the bitmap leaves its share of the destination
    // untouched.
    const struct {
        const char* what;
        BlitArea to;
        BlitArea from;
        std::vector<std::string> expected;
    } kCases[] = {
        {"twice the size", {0, 0, 4, 4}, {0, 0, 2, 2}, {"aabb..", "aabb..", "ccdd..", "ccdd.."}},
        {"mirrored by the source",
         {0, 0, 2, 2},
         {2, 0, -2, 2},
         {"ba....", "dc....", "......", "......"}},
        {"mirrored by the destination",
         {2, 0, -2, 2},
         {0, 0, 2, 2},
         {"ba....", "dc....", "......", "......"}},
        {"upside down", {0, 2, 2, -2}, {0, 0, 2, 2}, {"cd....", "ab....", "......", "......"}},
        {"both negative: not mirrored",
         {2, 2, -2, -2},
         {2, 2, -2, -2},
         {"ab....", "cd....", "......", "......"}},
        {"mirrored and enlarged",
         {6, 0, -6, 1},
         {0, 0, 2, 1},
         {"bbbaaa", "......", "......", "......"}},
        {"clipped at the left",
         {-2, 0, 4, 2},
         {0, 0, 2, 2},
         {"bb....", "dd....", "......", "......"}},
        {"source partly outside",
         {0, 0, 4, 2},
         {1, 0, 2, 2},
         {"bb....", "dd....", "......", "......"}},
        {"zero source width", {0, 0, 2, 2}, {0, 0, 0, 2}, {"......", "......", "......", "......"}},
        {"zero destination height",
         {0, 0, 2, 0},
         {0, 0, 2, 2},
         {"......", "......", "......", "......"}},
        {"shrunk, first kept",
         {0, 0, 1, 1},
         {0, 0, 2, 2},
         {"a.....", "......", "......", "......"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Bitmap dest = picture({"......", "......", "......", "......"});
        // ColorOnColor drops surplus pixels instead of mixing them, so the result still consists
        // of source letters.
        stretch_blt(dest, c.to, source, c.from, StretchMode::ColorOnColor);
        EXPECT_EQ(letters(dest), c.expected);
    }
}

TEST(Raster, ShrinkingMergesByTheStretchMode) {
    const ColorRef red = rgb(255, 0, 0);
    const ColorRef green = rgb(0, 255, 0);
    Bitmap source(2, 2, red);
    source.set_pixel(1, 0, green);
    source.set_pixel(1, 1, green);
    // Each merge sees equal parts of red and green. AND gives black and OR gives yellow, while the
    // average rounds up: (255 + 0 + 1) / 2 = 128 for a pair and (510 + 2) / 4 = 128 for the block.
    const struct {
        StretchMode mode;
        ColorRef across; // two columns into one
        ColorRef block;  // 2 x 2 into one
    } kCases[] = {
        {StretchMode::BlackOnWhite, 0x000000, 0x000000},
        {StretchMode::WhiteOnBlack, rgb(255, 255, 0), rgb(255, 255, 0)},
        {StretchMode::ColorOnColor, red, red},
        {StretchMode::Halftone, rgb(128, 128, 0), rgb(128, 128, 0)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Bitmap dest(2, 2, 0x123456);
        // Only the columns shrink here; the rows stay one to one, so both destination rows give
        // the same merge and column 1 keeps its fill.
        stretch_blt(dest, {0, 0, 1, 2}, source, {0, 0, 2, 2}, c.mode);
        EXPECT_EQ(dest.pixel(0, 0), c.across);
        EXPECT_EQ(dest.pixel(0, 1), c.across);
        EXPECT_EQ(dest.pixel(1, 0), 0x123456u);
        stretch_blt(dest, {1, 0, 1, 1}, source, {0, 0, 2, 2}, c.mode);
        EXPECT_EQ(dest.pixel(1, 0), c.block);
        // Enlarging never merges.
        stretch_blt(dest, {0, 0, 2, 2}, source, {1, 0, 1, 1}, c.mode);
        // Neither earlier stretch reached this pixel, so green shows that the enlargement wrote
        // it.
        EXPECT_EQ(dest.pixel(1, 1), green);
    }
    // On monochrome pictures black wins by AND, white by OR.
    Bitmap mono(2, 1, 1, {0x000000, 0xFFFFFF});
    mono.set_raw(1, 0, 1);
    Bitmap dest(1, 1, 1, {0x000000, 0xFFFFFF});
    stretch_blt(dest, {0, 0, 1, 1}, mono, {0, 0, 2, 1}, StretchMode::BlackOnWhite);
    EXPECT_EQ(dest.raw(0, 0), 0u);
    stretch_blt(dest, {0, 0, 1, 1}, mono, {0, 0, 2, 1}, StretchMode::WhiteOnBlack);
    EXPECT_EQ(dest.raw(0, 0), 1u);
}

TEST(Raster, CopiesBetweenFormatsConvert) {
    const std::vector<ColorRef> black_white{0x000000, 0xFFFFFF};
    // In order: text colour, background colour, and the source's background colour. The first two
    // apply when monochrome becomes colour, the third when colour becomes monochrome.
    const ColorRules rules{rgb(255, 0, 0), rgb(0, 0, 255), rgb(10, 20, 30)};

    // Monochrome into colour: 0 bits take the text colour, 1 bits the background colour.
    Bitmap mono(2, 1, 1, black_white);
    mono.set_raw(1, 0, 1);
    Bitmap colour(2, 1, 0x777777);
    bit_blt(colour, {0, 0, 2, 1}, mono, 0, 0, RasterOp::Copy, rules);
    EXPECT_EQ(colour.pixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(colour.pixel(1, 0), rgb(0, 0, 255));

    // Colour into monochrome: the source's background colour becomes white, all else black.
    Bitmap from(3, 1, rgb(10, 20, 30));
    from.set_pixel(1, 0, 0xFFFFFF);
    from.set_pixel(2, 0, 0x01000000u | rgb(10, 20, 30)); // an alpha byte does not count
    Bitmap to_mono(3, 1, 1, black_white);
    bit_blt(to_mono, {0, 0, 3, 1}, from, 0, 0, RasterOp::Copy, rules);
    EXPECT_EQ(to_mono.raw(0, 0), 1u);
    EXPECT_EQ(to_mono.raw(1, 0), 0u);
    EXPECT_EQ(to_mono.raw(2, 0), 1u);

    // Into another indexed bitmap: the nearest entry; between one table: the index as stored,
    // even where the table repeats a colour.
    const std::vector<ColorRef> table{0x000000, rgb(255, 0, 0), rgb(0, 0, 255), rgb(255, 0, 0)};
    Bitmap indexed(2, 1, 8, table);
    // The colour is closest to pure red, which the table holds at entries 1 and 3; the lower index
    // is expected.
    bit_blt(indexed, {0, 0, 2, 1}, Bitmap(2, 1, rgb(240, 10, 5)), 0, 0);
    EXPECT_EQ(indexed.raw(0, 0), 1u);
    Bitmap same_table(1, 1, 8, table);
    // Entry 3 has the same colour as entry 1, so a copy that went through colour matching would
    // give 1 instead of 3.
    same_table.set_raw(0, 0, 3);
    bit_blt(indexed, {1, 0, 1, 1}, same_table, 0, 0);
    EXPECT_EQ(indexed.raw(1, 0), 3u);
    // Indexed into 32 bits: the table's colour.
    Bitmap wide(1, 1);
    bit_blt(wide, {0, 0, 1, 1}, same_table, 0, 0);
    EXPECT_EQ(wide.pixel(0, 0), rgb(255, 0, 0));
}

TEST(Raster, CombiningOperationsAndOverlappingCopies) {
    Bitmap dest(1, 1, 0x00F0F0F0u);
    const Bitmap source(1, 1, 0x000F0FFFu);
    // The low byte tells the operations apart: F0 with FF gives F0 by AND, FF by OR and 0F by XOR.
    const struct {
        RasterOp op;
        ColorRef expected;
    } kCases[] = {{RasterOp::Copy, 0x000F0FFFu},
                  {RasterOp::And, 0x000000F0u},
                  {RasterOp::Or, 0x00FFFFFFu},
                  {RasterOp::Xor, 0x00FFFF0Fu}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        // And, Or and Xor read the destination, so each case has to start from the same value.
        dest.set_pixel(0, 0, 0x00F0F0F0u);
        bit_blt(dest, {0, 0, 1, 1}, source, 0, 0, c.op);
        EXPECT_EQ(dest.pixel(0, 0), c.expected);
    }
    // A bitmap copied onto itself reads the pixels as they were before the copy.
    Bitmap strip = picture({"abcde", "fghij"});
    bit_blt(strip, {1, 1, 4, 1}, strip, 0, 0);
    EXPECT_EQ(letters(strip), (std::vector<std::string>{"abcde", "fabcd"}));
    // Mirroring the row onto itself needs the old pixels: reading while writing from the left
    // would put "e" in column 0, read it back for column 4, and end as "edcde".
    stretch_blt(strip, {0, 0, 5, 1}, strip, {5, 0, -5, 1});
    EXPECT_EQ(letters(strip), (std::vector<std::string>{"edcba", "fabcd"}));
}

// ---- The reference: every destination pixel on its own, the ranges by their inequalities ----

struct Axis {
    int64_t low;   // first pixel
    // Not negative once built by axis(); the sign of the extent is kept apart in the flag below.
    int64_t count; // pixels
    bool negative;
};

// Normalises an origin and a signed extent: origin 2 with extent -2 becomes low 0, count 2,
// negative. The 64-bit arithmetic keeps the sum and the negation from overflowing at the ends of
// the int32_t range.
Axis axis(int32_t origin, int32_t extent) {
    return {int64_t{origin} + (extent < 0 ? extent : 0), extent < 0 ? -int64_t{extent} : extent,
            extent < 0};
}

// The source pixels (offsets from the source area's low end) that destination offset d takes.
std::vector<int64_t> taken(int64_t d, const Axis& to, const Axis& from, bool merge) {
    // Only differing signs mirror, by counting destination pixels from the far end; two negative
    // sides cancel out.
    const int64_t k = to.negative != from.negative ? to.count - 1 - d : d;
    const int64_t big_d = to.count;
    const int64_t big_s = from.count;
    std::vector<int64_t> range;
    for (int64_t s = 0; s < big_s; ++s) {
        // Scaled to common units, a source pixel belongs to the destination pixel in which its end
        // falls, so each belongs to exactly one. For 3 pixels into 2, destination 0 takes pixel 0
        // (end 2, within 0 to 3), and destination 1 takes pixels 1 and 2 (ends 4 and 6, within 3
        // to 6).
        if (k * big_s < (s + 1) * big_d && (s + 1) * big_d <= (k + 1) * big_s) {
            range.push_back(s);
        }
    }
    // When enlarging, a destination pixel may contain no source end; it then takes the one pixel
    // that covers its start. Without merging that pixel is always the answer, so 2 into 1 keeps
    // the first.
    if (range.empty() || !merge) {
        for (int64_t s = 0; s < big_s; ++s) {
            if (s * big_d <= k * big_s && k * big_s < (s + 1) * big_d) {
                return {s};
            }
        }
    }
    return range;
}

// Holds the colour conversion for one pair of bitmaps. It keeps references, so both must outlive
// it, and it consults the destination for its format and colour table, not for its pixels.
struct Reference {
    const Bitmap& source;
    const Bitmap& dest;
    ColorRules rules;

    // Indexed bitmaps match only if depth and table are both equal, because an index has no
    // meaning under another table.
    bool same_format() const {
        return source.indexed() == dest.indexed() &&
               (!source.indexed() || (source.bits_per_pixel() == dest.bits_per_pixel() &&
                                      source.color_table() == dest.color_table()));
    }
    // Yields the colour a source pixel stands for before it is fitted to the destination.
    // Monochrome bits going to a non-monochrome bitmap take the rule colours instead of their own
    // table's.
    ColorRef seen(int x, int y) const {
        if (is_monochrome(source) && !is_monochrome(dest)) {
            return source.raw(x, y) == 1 ? rules.background_color : rules.text_color;
        }
        return source.indexed() ? source.pixel(x, y) : source.raw(x, y);
    }
    uint32_t store(ColorRef color) const {
        if (!dest.indexed()) {
            return color;
        }
        if (is_monochrome(dest) && !is_monochrome(source)) {
            return opaque(color) == opaque(rules.source_background) ? 1 : 0;
        }
        // Merged monochrome pixels going to a monochrome bitmap end here too: they were combined
        // as table colours and have to become an index again.
        return dest.nearest_index(color);
    }
    // For a pixel that is not merged. Equal formats copy the stored value, which preserves an
    // index whose colour occurs twice in the table.
    uint32_t single(int x, int y) const {
        return same_format() ? source.raw(x, y) : store(seen(x, y));
    }
};

// Combines the colours seen at the given points. The list must not be empty, since Halftone
// divides by its size.
ColorRef reference_merge(const Reference& ref, const std::vector<std::pair<int, int>>& points,
                         StretchMode mode) {
    // AND has to start from all ones and OR from zero, so that the first colour passes through
    // unchanged.
    ColorRef result = mode == StretchMode::BlackOnWhite ? 0xFFFFFFFFu : 0;
    uint64_t sums[4] = {};
    for (auto [x, y] : points) {
        const ColorRef c = ref.seen(x, y);
        if (mode == StretchMode::BlackOnWhite) {
            result &= c;
        } else if (mode == StretchMode::WhiteOnBlack) {
            result |= c;
        }
        for (int b = 0; b < 4; ++b) {
            sums[b] += (c >> (8 * b)) & 0xFF;
        }
    }
    if (mode == StretchMode::Halftone) {
        result = 0;
        for (int b = 0; b < 4; ++b) {
            // Adding half the count rounds to nearest: bytes 255 and 0 give (255 + 1) / 2 = 128.
            // An average cannot exceed 255, so it does not spill into the next byte.
            result |= static_cast<ColorRef>((sums[b] + points.size() / 2) / points.size())
                      << (8 * b);
        }
    }
    return result;
}

void reference_stretch(Bitmap& dest, const BlitArea& to, const Bitmap& source, const BlitArea& from,
                       StretchMode mode, const ColorRules& rules) {
    // A zero extent on any side draws nothing, and the scaling below can therefore rely on counts
    // of at least 1.
    if (to.width == 0 || to.height == 0 || from.width == 0 || from.height == 0) {
        return;
    }
    // This is the source itself and not a copy, so source and destination must be different
    // bitmaps: pixels are written while others are still to be read.
    const Bitmap& in = source;
    const Reference ref{in, dest, rules};
    const Axis tx = axis(to.x, to.width), ty = axis(to.y, to.height);
    const Axis fx = axis(from.x, from.width), fy = axis(from.y, from.height);
    const bool merge = mode != StretchMode::ColorOnColor;
    for (int y = 0; y < dest.height(); ++y) {
        for (int x = 0; x < dest.width(); ++x) {
            if (x < tx.low || x >= tx.low + tx.count || y < ty.low || y >= ty.low + ty.count) {
                continue;
            }
            std::vector<std::pair<int, int>> points;
            for (int64_t sy : taken(y - ty.low, ty, fy, merge)) {
                for (int64_t sx : taken(x - tx.low, tx, fx, merge)) {
                    // Source pixels outside the bitmap drop out of the merge. If none remains, the
                    // destination pixel keeps its value.
                    if (in.contains(static_cast<int>(fx.low + sx), static_cast<int>(fy.low + sy))) {
                        points.emplace_back(static_cast<int>(fx.low + sx),
                                            static_cast<int>(fy.low + sy));
                    }
                }
            }
            // One point is not enough to copy the stored value: it may be all that clipping left
            // of a wider range, and such a pixel goes through merge and store instead.
            // ColorOnColor takes one pixel per axis, so it never reaches the merge.
            if (points.size() == 1 && taken(y - ty.low, ty, fy, merge).size() == 1 &&
                taken(x - tx.low, tx, fx, merge).size() == 1) {
                dest.set_raw(x, y, ref.single(points[0].first, points[0].second));
            } else if (!points.empty()) {
                dest.set_raw(x, y, ref.store(reference_merge(ref, points, mode)));
            }
        }
    }
}

void reference_blit(Bitmap& dest, const BlitArea& to, const Bitmap& source, int32_t sx, int32_t sy,
                    const ColorRules& rules) {
    const Reference ref{source, dest, rules};
    // Writing to a copy keeps every read on the old pixels, even if both arguments are the same
    // bitmap.
    Bitmap out = dest;
    for (int y = 0; y < dest.height(); ++y) {
        for (int x = 0; x < dest.width(); ++x) {
            // Works backwards from each destination pixel to its source pixel. Unlike the stretch,
            // a zero or negative extent makes the range test below fail everywhere, so nothing is
            // drawn.
            const int64_t u = int64_t{sx} + x - to.x;
            const int64_t v = int64_t{sy} + y - to.y;
            if (x >= to.x && x < int64_t{to.x} + to.width && y >= to.y &&
                y < int64_t{to.y} + to.height && u >= 0 && v >= 0 && u < source.width() &&
                v < source.height()) {
                out.set_raw(x, y, ref.single(static_cast<int>(u), static_cast<int>(v)));
            }
        }
    }
    dest = out;
}

Bitmap random_bitmap(std::mt19937& rng, int format) {
    std::uniform_int_distribution<int> size(1, 12);
    const int w = size(rng), h = size(rng);
    Bitmap bitmap = format == 0   ? Bitmap(w, h)
                    : format == 1 ? Bitmap(w, h, 1, {0x000000, 0xFFFFFF})
                                  : Bitmap(w, h, 8, {0x000000, 0x0000FF, 0x00FF00, 0xFF0000});
    // Stored values must stay within the colour table: 0 to 1 for two entries and 0 to 3 for four.
    const uint32_t limit = format == 0 ? 0xFFFFFFFFu : format == 1 ? 1u : 3u;
    std::uniform_int_distribution<uint32_t> value(0, limit);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // About a third of the 32-bit pixels are white, the source background in the random
            // test's rules, so a copy into monochrome yields both bit values.
            bitmap.set_raw(x, y, format == 0 && value(rng) % 3 == 0 ? 0xFFFFFF : value(rng));
        }
    }
    return bitmap;
}

TEST(Raster, MatchesTheReferenceOnRandomRectangles) {
    const ColorRules rules{0x00102030, 0x00405060, 0x00FFFFFF};
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        // A new generator for each seed lets a failing case be repeated by its seed alone.
        std::mt19937 rng(seed);
        // After subtracting 3 and cutting off at 0, draws 0 to 3 give 32-bit, 4 monochrome and 5
        // indexed.
        std::uniform_int_distribution<int> format(0, 5);
        std::uniform_int_distribution<int32_t> place(-6, 16);
        // Bitmaps are 1 to 12 pixels a side, so these ranges also produce empty, mirrored,
        // overhanging and wholly outside rectangles.
        std::uniform_int_distribution<int32_t> extent(-14, 14);
        std::uniform_int_distribution<int> mode(1, 4);
        // Mostly 32-bit; sometimes monochrome or indexed at either end.
        const int source_format = std::max(0, format(rng) - 3);
        const int dest_format = std::max(0, format(rng) - 3);
        const Bitmap source = random_bitmap(rng, source_format);
        const Bitmap start = random_bitmap(rng, dest_format);
        // Braced initialisers are evaluated left to right, so the draws go to the fields in a
        // fixed order; the arguments of an ordinary call would give no such guarantee.
        BlitArea to{place(rng), place(rng), extent(rng), extent(rng)};
        if (format(rng) == 0) {
            // Now and then the whole destination, as whole-surface copies are.
            to = {0, 0, start.width(), start.height()};
        }
        const BlitArea from{place(rng), place(rng), extent(rng), extent(rng)};
        const auto stretch_mode = static_cast<StretchMode>(mode(rng));

        // Both start from the same pixels and are compared whole, so a stray write outside the
        // target fails as well.
        Bitmap fast = start, slow = start;
        stretch_blt(fast, to, source, from, stretch_mode, RasterOp::Copy, rules);
        reference_stretch(slow, to, source, from, stretch_mode, rules);
        ASSERT_EQ(fast, slow) << "stretch, seed " << seed;

        Bitmap fast_blit = start, slow_blit = start;
        // Only the origin of the source rectangle is used, because a blit does not scale.
        bit_blt(fast_blit, to, source, from.x, from.y, RasterOp::Copy, rules);
        reference_blit(slow_blit, to, source, from.x, from.y, rules);
        ASSERT_EQ(fast_blit, slow_blit) << "blit, seed " << seed;
    }
}

} // namespace
} // namespace rt::win32
