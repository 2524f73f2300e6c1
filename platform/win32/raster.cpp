/*
 * Copies pixels between bitmaps, one to one in bit_blt() and scaled in stretch_blt(), which hands
 * an unscaled, unmirrored copy to the former. A call clips to both bitmaps, takes a snapshot if
 * source and destination are the same object, and builds a PixelTransfer for the change of format.
 * Pixels are then moved as they stand where nothing has to change, or else pass one by one through
 * convert() or store() and on to put(). Scaling adds an AxisMap per axis and, where several source
 * pixels meet in one, a RowFold, whose fold() has to run for a row before merged().
 */
#include "platform/win32/raster.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rt::win32 {

namespace {

ColorRef table_color(const Bitmap& bitmap, uint32_t index) {
    const std::vector<ColorRef>& table = bitmap.color_table();
    return index < table.size() ? table[index] : 0;
}

// Moves pixels with memcpy in pieces of at most 2 KiB. The C library copies larger blocks with a
// string instruction that, on some processors, crawls when source and destination are not
// aligned alike (rows of 7.5 KiB measured at a fifth of the speed); below that size it uses
// vector moves at full speed whatever the alignment.
void copy_pixels(uint32_t* out, const uint32_t* in, std::size_t count) {
    // 512 pixels, so a row of 1920 goes as 512, 512, 512 and 384.
    constexpr std::size_t kPiece = 2048 / sizeof(uint32_t);
    while (count > 0) {
        const std::size_t n = std::min(count, kPiece);
        std::memcpy(out, in, n * sizeof(uint32_t));
        out += n;
        in += n;
        count -= n;
    }
}

std::size_t to_size(int value) {
    return static_cast<std::size_t>(value);
}

uint32_t combine(RasterOp op, uint32_t dest, uint32_t source) {
    switch (op) {
    case RasterOp::Copy:
        return source;
    case RasterOp::And:
        return dest & source;
    case RasterOp::Or:
        return dest | source;
    case RasterOp::Xor:
        return dest ^ source;
    }
    return source;
}

// Turns source pixels into destination pixels, by the format rules of raster.h.
class PixelTransfer {
public:
    // Keeps a reference to dest, which must outlive this object and keep its colour table
    // unchanged: the indices worked out here and cached later depend on it.
    PixelTransfer(const Bitmap& source, const Bitmap& dest, const ColorRules& rules)
        : dest_(dest), source_background_(opaque(rules.source_background)) {
        const bool source_mono = is_monochrome(source);
        const bool dest_mono = is_monochrome(dest);
        // Raw values can be moved unchanged if both sides hold colours, or both hold indices of
        // the same depth into equal tables. With different tables the same index could mean
        // another colour.
        passthrough_ = source.indexed() == dest.indexed() &&
                       (!source.indexed() || (source.bits_per_pixel() == dest.bits_per_pixel() &&
                                              source.color_table() == dest.color_table()));
        // Chosen before the tables are filled below, since store() already goes by it there. Two
        // monochrome bitmaps get Nearest, so the background colour plays no part between them.
        if (!dest.indexed()) {
            store_ = Store::AsIs;
        } else if (dest_mono && !source_mono) {
            store_ = Store::Mono;
        } else {
            store_ = Store::Nearest;
        }
        if (!source.indexed()) {
            return;
        }
        // With red text on a blue background, source index 0 becomes red and index 1 blue. For an
        // indexed source passthrough_ cannot hold at the same time, as equal depth and tables
        // would make the destination monochrome too.
        const bool mono_rule = source_mono && !dest_mono;
        auto colour_of_index = [&](uint32_t index) {
            if (mono_rule) {
                return index == 1 ? rules.background_color : rules.text_color;
            }
            return table_color(source, index);
        };
        // The conversion is worked out once per table entry, so an indexed pixel later costs one
        // lookup instead of a nearest-colour search.
        const std::size_t entries = source.color_table().size();
        source_colors_.reserve(entries);
        source_to_dest_.reserve(entries);
        for (uint32_t i = 0; i < entries; ++i) {
            source_colors_.push_back(colour_of_index(i));
            source_to_dest_.push_back(passthrough_ ? i : store(source_colors_.back()));
        }
        // An index outside the table reads as black (bitmap.h), i.e. as index 0 would in mono.
        outside_color_ = mono_rule ? rules.text_color : 0;
        outside_dest_ = store(outside_color_);
        source_indexed_ = true;
    }

    bool passthrough() const { return passthrough_; }

    // The source pixel as a colour, as the destination sees it (mono rule applied).
    ColorRef seen(uint32_t raw) const {
        if (!source_indexed_) {
            return raw;
        }
        return raw < source_colors_.size() ? source_colors_[raw] : outside_color_;
    }

    // A colour in the destination's format.
    uint32_t store(ColorRef color) {
        switch (store_) {
        case Store::AsIs:
            return color;
        case Store::Mono:
            return opaque(color) == source_background_ ? 1u : 0u;
        case Store::Nearest:
            break;
        }
        // Results are remembered by colour, which is why store() is not const: a picture with few
        // colours searches the destination's table only a few times.
        auto found = nearest_.find(color);
        if (found != nearest_.end()) {
            return found->second;
        }
        uint32_t index = dest_.nearest_index(color);
        nearest_.emplace(color, index);
        return index;
    }

    // A pixel copied alone.
    uint32_t convert(uint32_t raw) {
        if (passthrough_ && !source_indexed_) {
            return raw;
        }
        if (source_indexed_) {
            if (raw < source_to_dest_.size()) {
                return source_to_dest_[raw];
            }
            // In a passthrough even an index outside the table is kept, so a pixel converted here
            // matches one moved in bulk.
            return passthrough_ ? raw : outside_dest_;
        }
        return store(raw);
    }

private:
    enum class Store : uint8_t { AsIs, Mono, Nearest };

    const Bitmap& dest_;
    ColorRef source_background_;
    bool passthrough_ = false;
    bool source_indexed_ = false;
    Store store_ = Store::AsIs;
    std::vector<ColorRef> source_colors_;
    std::vector<uint32_t> source_to_dest_;
    ColorRef outside_color_ = 0;
    uint32_t outside_dest_ = 0;
    std::unordered_map<ColorRef, uint32_t> nearest_;
};

// Writes a destination-format value into a destination cell by the raster operation.
void put(const Bitmap& dest, uint32_t& cell, uint32_t value, RasterOp op) {
    if (op == RasterOp::Copy) {
        cell = value;
    } else if (!dest.indexed()) {
        cell = combine(op, cell, value);
    } else {
        // Or-ing the indices 1 and 2 would name entry 3, whose colour need have nothing to do with
        // theirs. So both are turned into colours, combined, stripped of the top byte and matched
        // to the nearest entry.
        cell = dest.nearest_index(combine(op, table_color(dest, cell), table_color(dest, value)) &
                                  0x00FFFFFFu);
    }
}

// The source to read from: the source itself, or a copy of it when it is the destination.
const Bitmap& readable(const Bitmap& source, const Bitmap& dest, std::optional<Bitmap>& snapshot) {
    if (&source != &dest) {
        return source;
    }
    // Without the copy, overlapping areas would read pixels already overwritten. It lives in the
    // caller's optional, so the returned reference holds only as long as that does.
    snapshot.emplace(source);
    return *snapshot;
}

// One axis of a scaled copy: for each destination pixel from `begin` on, the source range it
// takes (lo >= hi: none inside the source bitmap, the pixel is left alone).
struct Span {
    int32_t lo = 0;
    int32_t hi = 0;
    bool single() const { return hi - lo == 1; }
    bool empty() const { return hi <= lo; }
};

struct AxisMap {
    int64_t begin = 0; // first destination pixel drawn
    std::vector<Span> spans;
};

// Works in 64 bits throughout: with extents of up to 2^31 in size, the products of step and
// source_count below reach 2^62 at most.
AxisMap map_axis(int64_t dest_origin, int64_t dest_extent, int64_t source_origin,
                 int64_t source_extent, int dest_size, int source_size, bool merge) {
    AxisMap map;
    // A negative extent runs down from the origin: origin 10 with extent -4 covers pixels 6 to 9,
    // so dest_low is 6 and count is 4.
    const int64_t dest_low = dest_origin + std::min<int64_t>(dest_extent, 0);
    const int64_t count = dest_extent < 0 ? -dest_extent : dest_extent;
    const int64_t source_low = source_origin + std::min<int64_t>(source_extent, 0);
    const int64_t source_count = source_extent < 0 ? -source_extent : source_extent;
    const bool mirror = (dest_extent < 0) != (source_extent < 0);
    map.begin = std::max<int64_t>(dest_low, 0);
    const int64_t end = std::min<int64_t>(dest_low + count, dest_size);
    if (end <= map.begin) {
        return map;
    }
    map.spans.reserve(static_cast<std::size_t>(end - map.begin));
    for (int64_t at = map.begin; at < end; ++at) {
        const int64_t d = at - dest_low;
        // A mirrored axis counts from the far end: with count 4, d = 0 takes step k = 3. Two
        // negative extents cancel out and do not mirror.
        const int64_t k = mirror ? count - 1 - d : d;
        // Shrinking 5 pixels to 2 gives k = 0 the range from 0 up to 2 and k = 1 the range from 2
        // up to 5, so neighbouring ranges meet without gap or overlap. Unmerged, the two steps
        // take just pixels 0 and 2.
        const int64_t first = k * source_count / count;
        int64_t last = (k + 1) * source_count / count;
        // Enlarging 2 pixels to 4 gives k = 0 an empty range (first 0, last 0), which is widened
        // to one pixel.
        if (!merge || last <= first) {
            last = first + 1;
        }
        int64_t lo = source_low + first;
        int64_t hi = source_low + last;
        if (merge) {
            // A merged range that hangs over the edge is cut to the part inside, so only existing
            // pixels enter the result.
            lo = std::max<int64_t>(lo, 0);
            hi = std::min<int64_t>(hi, source_size);
        } else if (lo < 0 || lo >= source_size) {
            hi = lo;
        }
        map.spans.push_back(hi > lo ? Span{static_cast<int32_t>(lo), static_cast<int32_t>(hi)}
                                    : Span{});
    }
    return map;
}

// Merging for a shrinking copy: the source rows of one destination row folded column by column
// first, then each destination column's run of folded columns.
class RowFold {
public:
    // The buffers hold one slot per source column from first up to, but not including, last; slot
    // 0 stands for column first. Halftone needs four sums per column, one for each byte of the
    // colour.
    RowFold(StretchMode mode, int32_t first, int32_t last) : mode_(mode), first_(first) {
        const auto width = static_cast<std::size_t>(std::max(last - first, 0));
        if (mode == StretchMode::Halftone) {
            sums_.resize(width * 4);
        } else {
            bits_.resize(width);
        }
    }

    void fold(const Bitmap& source, const PixelTransfer& transfer, Span rows) {
        rows_ = rows.hi - rows.lo;
        if (mode_ == StretchMode::Halftone) {
            std::fill(sums_.begin(), sums_.end(), 0);
            for (int32_t y = rows.lo; y < rows.hi; ++y) {
                const uint32_t* line = source.row(y) + first_;
                for (std::size_t i = 0; i < sums_.size() / 4; ++i) {
                    const ColorRef color = transfer.seen(line[i]);
                    uint64_t* sum = &sums_[i * 4];
                    sum[0] += color & 0xFFu;
                    sum[1] += (color >> 8) & 0xFFu;
                    sum[2] += (color >> 16) & 0xFFu;
                    sum[3] += color >> 24;
                }
            }
            return;
        }
        const bool ands = mode_ == StretchMode::BlackOnWhite;
        // The start value must not affect the first row: all ones leaves an And unchanged, zero an
        // Or. And then keeps the dark bits of the rows, Or the light ones.
        std::fill(bits_.begin(), bits_.end(), ands ? 0xFFFFFFFFu : 0u);
        for (int32_t y = rows.lo; y < rows.hi; ++y) {
            const uint32_t* line = source.row(y) + first_;
            if (ands) {
                for (std::size_t i = 0; i < bits_.size(); ++i) {
                    bits_[i] &= transfer.seen(line[i]);
                }
            } else {
                for (std::size_t i = 0; i < bits_.size(); ++i) {
                    bits_[i] |= transfer.seen(line[i]);
                }
            }
        }
    }

    // Needs a span that is not empty and lies within the folded columns; n would otherwise be 0,
    // or the index outside the buffers.
    ColorRef merged(Span columns) const {
        const auto lo = static_cast<std::size_t>(columns.lo - first_);
        const auto hi = static_cast<std::size_t>(columns.hi - first_);
        if (mode_ == StretchMode::Halftone) {
            uint64_t total[4] = {0, 0, 0, 0};
            for (std::size_t i = lo; i < hi; ++i) {
                for (std::size_t byte = 0; byte < 4; ++byte) {
                    total[byte] += sums_[i * 4 + byte];
                }
            }
            const uint64_t n = static_cast<uint64_t>(rows_) * (hi - lo);
            ColorRef result = 0;
            for (std::size_t byte = 0; byte < 4; ++byte) {
                // Adding n / 2 rounds to the nearest: four pixels of 10, 11, 11 and 11 sum to 43,
                // and (43 + 2) / 4 is 11. The result cannot pass 255, so no byte spills into the
                // next.
                result |= static_cast<ColorRef>((total[byte] + n / 2) / n) << (8 * byte);
            }
            return result;
        }
        ColorRef result = bits_[lo];
        for (std::size_t i = lo + 1; i < hi; ++i) {
            result = mode_ == StretchMode::BlackOnWhite ? (result & bits_[i]) : (result | bits_[i]);
        }
        return result;
    }

private:
    StretchMode mode_;
    int32_t first_;
    int32_t rows_ = 0;
    std::vector<ColorRef> bits_;
    std::vector<uint64_t> sums_;
};

} // namespace

// The order counts: a table with white first is not monochrome here and is treated as ordinary
// colours.
bool is_monochrome(const Bitmap& bitmap) {
    const std::vector<ColorRef>& table = bitmap.color_table();
    return bitmap.bits_per_pixel() == 1 && table.size() == 2 && opaque(table[0]) == 0x000000 &&
           opaque(table[1]) == 0xFFFFFF;
}

void bit_blt(Bitmap& dest, const BlitArea& to, const Bitmap& source, int32_t sx, int32_t sy,
             RasterOp op, const ColorRules& rules) {
    if (to.width <= 0 || to.height <= 0 || dest.empty() || source.empty()) {
        return;
    }
    // Destination pixels inside the destination whose source pixel lies inside the source.
    const int64_t shift_x = int64_t{to.x} - sx;
    // Subtracting the shift from a destination coordinate gives the source one. It is 64-bit
    // because the difference of two 32-bit coordinates may not fit in 32.
    const int64_t shift_y = int64_t{to.y} - sy;
    // With to.x = 5 and sx = -2, shift_x is 7, so x0 becomes 7: the first destination column whose
    // source column, 0, exists.
    const int64_t x0 = std::max<int64_t>({to.x, 0, shift_x});
    const int64_t x1 =
        std::min<int64_t>({int64_t{to.x} + to.width, dest.width(), shift_x + source.width()});
    const int64_t y0 = std::max<int64_t>({to.y, 0, shift_y});
    const int64_t y1 =
        std::min<int64_t>({int64_t{to.y} + to.height, dest.height(), shift_y + source.height()});
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    std::optional<Bitmap> snapshot;
    const Bitmap& from = readable(source, dest, snapshot);
    PixelTransfer transfer(from, dest, rules);
    const auto columns = static_cast<std::size_t>(x1 - x0);
    // A clipped width equal to both bitmap widths leaves x0 and shift_x at 0, so the block starts
    // at column 0 on both sides.
    if (op == RasterOp::Copy && transfer.passthrough() && columns == to_size(dest.width()) &&
        columns == to_size(from.width())) {
        // Whole rows of equal width lie end to end: one copy moves them all.
        // (A single large block goes the fast way, unlike rows of a few KiB; see copy_pixels.)
        std::memcpy(dest.row(static_cast<int>(y0)), from.row(static_cast<int>(y0 - shift_y)),
                    columns * static_cast<std::size_t>(y1 - y0) * sizeof(uint32_t));
        return;
    }
    for (int64_t y = y0; y < y1; ++y) {
        const uint32_t* in = from.row(static_cast<int>(y - shift_y)) + (x0 - shift_x);
        uint32_t* out = dest.row(static_cast<int>(y)) + x0;
        if (op == RasterOp::Copy && transfer.passthrough()) {
            copy_pixels(out, in, columns);
            continue;
        }
        // Other operations mix in what the destination already holds, so they go pixel by pixel
        // even when no conversion is needed.
        for (std::size_t i = 0; i < columns; ++i) {
            put(dest, out[i], transfer.convert(in[i]), op);
        }
    }
}

void stretch_blt(Bitmap& dest, const BlitArea& to, const Bitmap& source, const BlitArea& from,
                 StretchMode mode, RasterOp op, const ColorRules& rules) {
    if (to.width == 0 || to.height == 0 || from.width == 0 || from.height == 0 || dest.empty() ||
        source.empty()) {
        return;
    }
    const bool mirrored =
        (to.width < 0) != (from.width < 0) || (to.height < 0) != (from.height < 0);
    if (!mirrored && to.width == from.width && to.height == from.height) {
        // Unscaled: the straight copy of the same pixels, normalised to positive extents.
        const bool left = to.width < 0;
        // The source extents equal the destination's here, so one sign serves both: x 10 with
        // width -4, taken from x 20, becomes a copy of 4 columns from 16 to 6.
        const bool up = to.height < 0;
        const auto low = [](int32_t origin, int32_t extent) {
            return static_cast<int64_t>(origin) + extent;
        };
        const int64_t dx = left ? low(to.x, to.width) : to.x;
        const int64_t dy = up ? low(to.y, to.height) : to.y;
        const int64_t sx = left ? low(from.x, from.width) : from.x;
        const int64_t sy = up ? low(from.y, from.height) : from.y;
        const int64_t w = left ? -int64_t{to.width} : to.width;
        const int64_t h = up ? -int64_t{to.height} : to.height;
        // Beyond 32 bits the area lies wholly outside every bitmap.
        const auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
        if (fits(dx) && fits(dy) && fits(sx) && fits(sy) && fits(w) && fits(h)) {
            bit_blt(dest,
                    {static_cast<int32_t>(dx), static_cast<int32_t>(dy), static_cast<int32_t>(w),
                     static_cast<int32_t>(h)},
                    source, static_cast<int32_t>(sx), static_cast<int32_t>(sy), op, rules);
        }
        return;
    }
    // ColorOnColor maps each destination pixel to one source pixel or none, so its rows take the
    // single-pixel path below and are not folded.
    const bool merge = mode != StretchMode::ColorOnColor;
    const AxisMap columns =
        map_axis(to.x, to.width, from.x, from.width, dest.width(), source.width(), merge);
    const AxisMap rows =
        map_axis(to.y, to.height, from.y, from.height, dest.height(), source.height(), merge);
    if (columns.spans.empty() || rows.spans.empty()) {
        return;
    }
    std::optional<Bitmap> snapshot;
    const Bitmap& in = readable(source, dest, snapshot);
    PixelTransfer transfer(in, dest, rules);
    // Unmerged columns: each takes one source column. Those that take one lie side by side (the
    // map is monotonic), so a row is one run of them.
    bool columns_single = std::all_of(columns.spans.begin(), columns.spans.end(),
                                      [](Span s) { return s.empty() || s.single(); });
    std::vector<int32_t> source_x;
    std::size_t run_begin = 0;
    std::size_t run_end = 0;
    if (columns_single) {
        source_x.reserve(columns.spans.size());
        for (Span column : columns.spans) {
            source_x.push_back(column.empty() ? -1 : column.lo);
        }
        const auto first =
            std::find_if(source_x.begin(), source_x.end(), [](int32_t x) { return x >= 0; });
        const auto last =
            std::find_if(source_x.rbegin(), source_x.rend(), [](int32_t x) { return x >= 0; });
        if (first != source_x.end()) {
            run_begin = static_cast<std::size_t>(first - source_x.begin());
            // The reverse search counts the trailing -1 entries: for -1, -1, 0, 0, 1, -1 the run
            // begins at 2 and ends at 6 - 1 = 5.
            run_end = source_x.size() - static_cast<std::size_t>(last - source_x.rbegin());
        }
        // A run must have no hole, since its cells are written without a test for -1. Otherwise
        // the general loop below, which skips empty columns, does the work.
        columns_single = std::none_of(source_x.begin() + static_cast<std::ptrdiff_t>(run_begin),
                                      source_x.begin() + static_cast<std::ptrdiff_t>(run_end),
                                      [](int32_t x) { return x < 0; });
    }
    // The source columns in use, taken over all spans because a mirrored map runs downwards. Only
    // these are folded.
    int32_t fold_first = INT32_MAX;
    int32_t fold_last = 0;
    for (Span column : columns.spans) {
        if (!column.empty()) {
            fold_first = std::min(fold_first, column.lo);
            fold_last = std::max(fold_last, column.hi);
        }
    }
    if (fold_last <= fold_first) {
        return; // no column takes a source pixel
    }
    RowFold fold(mode, fold_first, fold_last);
    // Enlarging repeats source rows: a repeat is a copy of the destination row made before it.
    int32_t made_from = -1;
    // Points into dest at the cells last written by the single-pixel path, which hold the pixels
    // of source row made_from in destination format after a Copy.
    const uint32_t* made = nullptr;
    for (std::size_t r = 0; r < rows.spans.size(); ++r) {
        const Span row_span = rows.spans[r];
        if (row_span.empty()) {
            continue;
        }
        uint32_t* out =
            dest.row(static_cast<int>(rows.begin + static_cast<int64_t>(r))) + columns.begin;
        if (row_span.single() && columns_single) {
            uint32_t* cells = out + run_begin;
            const std::size_t count = run_end - run_begin;
            // Enlarging 2 rows to 4 takes source rows 0, 0, 1, 1, so the second and fourth are
            // copied from the row above. Only Copy allows this, as other operations depend on the
            // old contents of each row.
            if (op == RasterOp::Copy && made != nullptr && made_from == row_span.lo) {
                copy_pixels(cells, made, count);
                continue;
            }
            const uint32_t* line = in.row(row_span.lo);
            const int32_t* xs = source_x.data() + run_begin;
            if (op == RasterOp::Copy && transfer.passthrough()) {
                for (std::size_t i = 0; i < count; ++i) {
                    cells[i] = line[xs[i]];
                }
            } else {
                for (std::size_t i = 0; i < count; ++i) {
                    put(dest, cells[i], transfer.convert(line[xs[i]]), op);
                }
            }
            made_from = row_span.lo;
            made = cells;
            continue;
        }
        // Refills the buffers for this destination row, and is needed even for a single source row
        // when columns are merged. Each source row is thus read once here, however many columns
        // draw on it.
        fold.fold(in, transfer, row_span);
        for (std::size_t c = 0; c < columns.spans.size(); ++c) {
            const Span column = columns.spans[c];
            if (column.empty()) {
                continue;
            }
            // A pixel that takes a single source pixel is copied as a pixel, not merged.
            const uint32_t value = row_span.single() && column.single()
                                       ? transfer.convert(in.row(row_span.lo)[column.lo])
                                       : transfer.store(fold.merged(column));
            // Both branches above yield a value in the destination's format, an index or a colour,
            // which is what put() expects.
            put(dest, out[c], value, op);
        }
    }
}

} // namespace rt::win32
