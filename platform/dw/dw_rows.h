// Row storage of a DataStore: one buffer of rows kept column by column. A text column keeps the
// bytes of all its values in one arena with an (offset, length) span per row; a number, long or
// date column keeps doubles (a date as yyyymmdd); every column has a null flag per row. Sorting
// and filtering move spans, not bytes, and a search walks contiguous arrays.
#pragma once

#include "platform/dw/dw_names.h"
#include "platform/value/date_time.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rt::dw {

struct Span {
    uint32_t offset = 0;
    uint32_t length = 0;
};

class ColumnData {
public:
    DwType type = DwType::String;
    std::vector<Span> spans;    // String columns
    std::vector<double> number; // Long, Number and Date columns
    std::vector<uint8_t> null;  // 1 where the row's value is null

    bool is_text() const { return type == DwType::String; }
    std::string_view text(size_t row) const {
        const Span s = spans[row];
        return {bytes_.data() + s.offset, s.length};
    }
    void set_text(size_t row, std::string_view value);
    void set_null(size_t row);
    // Appends the bytes and gives their span; the text may lie in this arena.
    Span store(std::string_view value);
    void clear();
    // Forgets bytes no span refers to, once they are the greater part of the arena.
    void compact_if_wasteful();
    void add_waste(size_t bytes) { waste_ += bytes; }
    // Room for `more` bytes, growing geometrically so that many small copies stay linear.
    void reserve_bytes(size_t more) {
        if (bytes_.capacity() < bytes_.size() + more) {
            bytes_.reserve(std::max(bytes_.size() + more, 2 * bytes_.capacity()));
        }
    }

private:
    friend class RowBuffer;
    // Appends the texts of `from`'s rows [first, last) whose flag in `pick` is 0 (every row
    // when pick is null), with one allocation, and gives their spans.
    void append_texts(const ColumnData& from, size_t first, size_t last, const uint8_t* pick,
                      std::vector<Span>& spans);

    std::vector<char> bytes_;
    size_t waste_ = 0;
};

inline double pack_date(const CivilDate& date) {
    return static_cast<double>(date.year()) * 10000 + date.month() * 100 + date.day();
}
inline CivilDate unpack_date(double packed) {
    const auto v = static_cast<int64_t>(packed);
    return CivilDate(static_cast<int>(v / 10000), static_cast<int>(v / 100 % 100),
                     static_cast<int>(v % 100));
}

class RowBuffer {
public:
    void reset_columns(const std::vector<DwType>& types);
    size_t size() const { return size_; }
    size_t column_count() const { return columns_.size(); }
    const ColumnData& column(size_t index) const { return columns_[index]; }
    ColumnData& column(size_t index) { return columns_[index]; }

    // A row of nulls inserted before position `at` (0-based; size() appends).
    void insert_null_row(size_t at);
    void clear();
    // Rows [first, last) of `from` inserted before `at`; the buffers have the same column types
    // and may be the same buffer.
    void insert_rows(size_t at, const RowBuffer& from, size_t first, size_t last);
    // Keeps the rows whose flag is set, in order, and appends the others to `rest`.
    void partition_into(const std::vector<uint8_t>& keep, RowBuffer& rest);
    // Rearranges the rows so that row i becomes the old row order[i].
    void permute(const std::vector<uint32_t>& order);
    bool same_shape(const RowBuffer& other) const;

private:
    std::vector<ColumnData> columns_;
    size_t size_ = 0;
};

} // namespace rt::dw
