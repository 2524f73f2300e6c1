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
    PixelTransfer(const Bitmap& source, const Bitmap& dest, const ColorRules& rules)
        : dest_(dest), source_background_(opaque(rules.source_background)) {
        const bool source_mono = is_monochrome(source);
        const bool dest_mono = is_monochrome(dest);
        passthrough_ = source.indexed() == dest.indexed() &&
                       (!source.indexed() || (source.bits_per_pixel() == dest.bits_per_pixel() &&
                                              source.color_table() == dest.color_table()));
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
        const bool mono_rule = source_mono && !dest_mono;
        auto colour_of_index = [&](uint32_t index) {
            if (mono_rule) {
                return index == 1 ? rules.background_color : rules.text_color;
            }
            return table_color(source, index);
        };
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
        cell = dest.nearest_index(combine(op, table_color(dest, cell), table_color(dest, value)) &
                                  0x00FFFFFFu);
    }
}

// The source to read from: the source itself, or a copy of it when it is the destination.
const Bitmap& readable(const Bitmap& source, const Bitmap& dest, std::optional<Bitmap>& snapshot) {
    if (&source != &dest) {
        return source;
    }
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

AxisMap map_axis(int64_t dest_origin, int64_t dest_extent, int64_t source_origin,
                 int64_t source_extent, int dest_size, int source_size, bool merge) {
    AxisMap map;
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
        const int64_t k = mirror ? count - 1 - d : d;
        const int64_t first = k * source_count / count;
        int64_t last = (k + 1) * source_count / count;
        if (!merge || last <= first) {
            last = first + 1;
        }
        int64_t lo = source_low + first;
        int64_t hi = source_low + last;
        if (merge) {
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

// Merges a block of source pixels into one colour by the stretch mode.
ColorRef merge_block(const Bitmap& source, const PixelTransfer& transfer, Span rows, Span columns,
                     StretchMode mode) {
    if (mode == StretchMode::Halftone) {
        uint64_t sums[4] = {0, 0, 0, 0};
        for (int32_t y = rows.lo; y < rows.hi; ++y) {
            const uint32_t* row = source.row(y);
            for (int32_t x = columns.lo; x < columns.hi; ++x) {
                const ColorRef color = transfer.seen(row[x]);
                for (int byte = 0; byte < 4; ++byte) {
                    sums[byte] += (color >> (8 * byte)) & 0xFFu;
                }
            }
        }
        const uint64_t n = static_cast<uint64_t>(rows.hi - rows.lo) *
                           static_cast<uint64_t>(columns.hi - columns.lo);
        ColorRef result = 0;
        for (int byte = 0; byte < 4; ++byte) {
            result |= static_cast<ColorRef>((sums[byte] + n / 2) / n) << (8 * byte);
        }
        return result;
    }
    const bool ands = mode == StretchMode::BlackOnWhite;
    ColorRef result = ands ? 0xFFFFFFFFu : 0u;
    for (int32_t y = rows.lo; y < rows.hi; ++y) {
        const uint32_t* row = source.row(y);
        for (int32_t x = columns.lo; x < columns.hi; ++x) {
            const ColorRef color = transfer.seen(row[x]);
            result = ands ? (result & color) : (result | color);
        }
    }
    return result;
}

} // namespace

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
    const int64_t shift_y = int64_t{to.y} - sy;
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
    for (int64_t y = y0; y < y1; ++y) {
        const uint32_t* in = from.row(static_cast<int>(y - shift_y)) + (x0 - shift_x);
        uint32_t* out = dest.row(static_cast<int>(y)) + x0;
        if (op == RasterOp::Copy && transfer.passthrough()) {
            std::memcpy(out, in, columns * sizeof(uint32_t));
            continue;
        }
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
    const bool columns_single = std::all_of(columns.spans.begin(), columns.spans.end(),
                                            [](Span s) { return s.empty() || s.single(); });
    for (std::size_t r = 0; r < rows.spans.size(); ++r) {
        const Span row_span = rows.spans[r];
        if (row_span.empty()) {
            continue;
        }
        uint32_t* out =
            dest.row(static_cast<int>(rows.begin + static_cast<int64_t>(r))) + columns.begin;
        if (row_span.single() && columns_single) {
            const uint32_t* line = in.row(row_span.lo);
            for (std::size_t c = 0; c < columns.spans.size(); ++c) {
                const Span column = columns.spans[c];
                if (!column.empty()) {
                    put(dest, out[c], transfer.convert(line[column.lo]), op);
                }
            }
            continue;
        }
        for (std::size_t c = 0; c < columns.spans.size(); ++c) {
            const Span column = columns.spans[c];
            if (column.empty()) {
                continue;
            }
            const uint32_t value =
                row_span.single() && column.single()
                    ? transfer.convert(in.row(row_span.lo)[column.lo])
                    : transfer.store(merge_block(in, transfer, row_span, column, mode));
            put(dest, out[c], value, op);
        }
    }
}

} // namespace rt::win32
