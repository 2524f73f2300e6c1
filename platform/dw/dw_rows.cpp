/*
 * Stores rows as parallel arrays per column: a null flag for each row beside either a number or a
 * span into the column's byte arena. A change to the row count runs through all columns before
 * size_ changes, which keeps one index meaning the same row in each of them. New text is appended
 * to the arena; replacing, nulling or moving out a text leaves its bytes behind and adds their
 * length to waste_. set_text and partition_into then call the compaction, which may rewrite the
 * arena and so end views taken from it earlier.
 */
#include "platform/dw/dw_rows.h"

#include <cassert>
#include <cstring>
#include <string>

namespace rt::dw {
namespace {

template <typename T>
void insert_range(std::vector<T>& to, size_t at, const std::vector<T>& from, size_t first,
                  size_t last) {
    to.insert(to.begin() + static_cast<std::ptrdiff_t>(at),
              from.begin() + static_cast<std::ptrdiff_t>(first),
              from.begin() + static_cast<std::ptrdiff_t>(last));
}

template <typename T>
void permute_vector(std::vector<T>& values, const std::vector<uint32_t>& order) {
    std::vector<T> moved;
    moved.reserve(values.size());
    for (const uint32_t from : order) {
        moved.push_back(values[from]);
    }
    values = std::move(moved);
}

} // namespace

Span ColumnData::store(std::string_view value) {
    const char* base = bytes_.data();
    if (!value.empty() && value.data() >= base && value.data() < base + bytes_.size()) {
        const std::string copy(value); // appending may move the arena under the text
        return store(copy);
    }
    const Span span{static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(value.size())};
    reserve_bytes(value.size());
    bytes_.insert(bytes_.end(), value.begin(), value.end());
    return span;
}

void ColumnData::append_texts(const ColumnData& from, size_t first, size_t last,
                              const uint8_t* pick, std::vector<Span>& spans) {
    size_t total = 0;
    for (size_t r = first; r < last; ++r) {
        // pick is indexed by the source row itself, not by its distance from first.
        total += pick == nullptr || pick[r] == 0 ? from.spans[r].length : 0;
    }
    if (&from == this) {
        const ColumnData copy = from; // growing the arena would move the texts being read
        append_texts(copy, first, last, pick, spans);
        return;
    }
    reserve_bytes(total);
    size_t at = bytes_.size();
    bytes_.resize(at + total);
    for (size_t r = first; r < last; ++r) {
        if (pick != nullptr && pick[r] != 0) {
            continue;
        }
        const Span s = from.spans[r];
        // An empty arena may have a null data(), which memcpy must not be given even for zero
        // bytes.
        if (s.length != 0) {
            std::memcpy(bytes_.data() + at, from.bytes_.data() + s.offset, s.length);
        }
        spans.push_back(Span{static_cast<uint32_t>(at), s.length});
        at += s.length;
    }
}

void ColumnData::set_text(size_t row, std::string_view value) {
    waste_ += spans[row].length;
    spans[row] = store(value);
    null[row] = 0;
    // Runs only after store: value may be a view into this very arena, such as another row's text,
    // and compaction would free those bytes.
    compact_if_wasteful();
}

void ColumnData::set_null(size_t row) {
    if (is_text()) {
        waste_ += spans[row].length;
        // The empty span keeps text(row) readable and leaves compaction nothing to copy for this
        // row.
        spans[row] = Span{};
    } else {
        number[row] = 0;
    }
    null[row] = 1;
}

void ColumnData::clear() {
    spans.clear();
    number.clear();
    null.clear();
    bytes_.clear();
    waste_ = 0;
}

void ColumnData::compact_if_wasteful() {
    // Both limits must be reached, so small arenas are left alone and a rewrite recovers at least
    // half the bytes. With 200000 bytes, a waste of 90000 changes nothing (180000 < 200000), while
    // 100000 triggers a rewrite down to the 100000 still in use.
    if (waste_ < 65536 || waste_ * 2 < bytes_.size()) {
        return;
    }
    std::vector<char> kept;
    kept.reserve(bytes_.size() - waste_);
    // Spans are visited in row order, so after a permute the bytes lie in the order of the rows
    // again.
    for (Span& s : spans) {
        const uint32_t offset = static_cast<uint32_t>(kept.size());
        kept.insert(kept.end(), bytes_.begin() + s.offset, bytes_.begin() + s.offset + s.length);
        s.offset = offset;
    }
    bytes_ = std::move(kept);
    waste_ = 0;
}

void RowBuffer::reset_columns(const std::vector<DwType>& types) {
    columns_.assign(types.size(), ColumnData{});
    for (size_t i = 0; i < types.size(); ++i) {
        columns_[i].type = types[i];
    }
    size_ = 0;
}

void RowBuffer::insert_null_row(size_t at) {
    assert(at <= size_);
    const auto offset = static_cast<std::ptrdiff_t>(at);
    for (ColumnData& c : columns_) {
        if (c.is_text()) {
            c.spans.insert(c.spans.begin() + offset, Span{});
        } else {
            c.number.insert(c.number.begin() + offset, 0.0);
        }
        c.null.insert(c.null.begin() + offset, 1);
    }
    ++size_;
}

void RowBuffer::clear() {
    for (ColumnData& c : columns_) {
        c.clear();
    }
    size_ = 0;
}

void RowBuffer::insert_rows(size_t at, const RowBuffer& from, size_t first, size_t last) {
    assert(same_shape(from) && first <= last && last <= from.size_ && at <= size_);
    const size_t count = last - first;
    for (size_t i = 0; i < columns_.size(); ++i) {
        ColumnData& to = columns_[i];
        const ColumnData& source = from.columns_[i];
        // The bytes go to the end of the arena and only the spans go in at `at`. Two texts of 3
        // and 4 bytes added to an arena of 10 get the spans (10, 3) and (13, 4), wherever their
        // rows land.
        if (to.is_text()) {
            std::vector<Span> spans;
            spans.reserve(count);
            to.append_texts(source, first, last, nullptr, spans);
            to.spans.insert(to.spans.begin() + static_cast<std::ptrdiff_t>(at), spans.begin(),
                            spans.end());
        } else {
            insert_range(to.number, at, source.number, first, last);
        }
        // Copied first: `from` may be this buffer.
        const std::vector<uint8_t> nulls(source.null.begin() + static_cast<std::ptrdiff_t>(first),
                                         source.null.begin() + static_cast<std::ptrdiff_t>(last));
        to.null.insert(to.null.begin() + static_cast<std::ptrdiff_t>(at), nulls.begin(),
                       nulls.end());
    }
    size_ += count;
}

void RowBuffer::partition_into(const std::vector<uint8_t>& keep, RowBuffer& rest) {
    assert(keep.size() == size_ && same_shape(rest) && &rest != this);
    size_t kept = 0;
    size_t moving = 0;
    for (const uint8_t k : keep) {
        moving += k != 0 ? 0 : 1;
    }
    for (size_t i = 0; i < columns_.size(); ++i) {
        ColumnData& c = columns_[i];
        ColumnData& r = rest.columns_[i];
        r.null.reserve(r.null.size() + moving);
        if (c.is_text()) {
            r.spans.reserve(r.spans.size() + moving);
            // Has to come before the loop below, which overwrites c.spans while closing the gaps;
            // the texts to move are found through the spans at their old rows.
            r.append_texts(c, 0, size_, keep.data(), r.spans);
        } else {
            r.number.reserve(r.number.size() + moving);
        }
        // Restarts for each column, since all of them close up by the same flags. With keep = {1,
        // 0, 1}, row 2 is written to slot 1 and row 1 goes to rest; kept never passes row, so no
        // unread value is overwritten.
        kept = 0;
        for (size_t row = 0; row < size_; ++row) {
            if (keep[row] != 0) {
                if (c.is_text()) {
                    c.spans[kept] = c.spans[row];
                } else {
                    c.number[kept] = c.number[row];
                }
                c.null[kept] = c.null[row];
                ++kept;
                continue;
            }
            if (c.is_text()) {
                c.add_waste(c.spans[row].length);
            } else {
                r.number.push_back(c.number[row]);
            }
            r.null.push_back(c.null[row]);
        }
        if (c.is_text()) {
            c.spans.resize(kept);
        } else {
            c.number.resize(kept);
        }
        c.null.resize(kept);
        // Follows the resize, because compaction copies whatever the spans name and would
        // otherwise carry along the leftover entries past kept.
        c.compact_if_wasteful();
    }
    rest.size_ += moving;
    size_ -= moving;
}

// With order {2, 0, 1}, rows a, b, c become c, a, b. The order must name each row exactly once: a
// repeated index would leave two spans on the same bytes, and waste_ would count those twice when
// both rows change.
void RowBuffer::permute(const std::vector<uint32_t>& order) {
    assert(order.size() == size_);
    for (ColumnData& c : columns_) {
        if (c.is_text()) {
            permute_vector(c.spans, order);
        } else {
            permute_vector(c.number, order);
        }
        permute_vector(c.null, order);
    }
}

// Columns are paired by index when rows pass between buffers, so the types must agree in the same
// sequence, not just in number.
bool RowBuffer::same_shape(const RowBuffer& other) const {
    if (columns_.size() != other.columns_.size()) {
        return false;
    }
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].type != other.columns_[i].type) {
            return false;
        }
    }
    return true;
}

} // namespace rt::dw
