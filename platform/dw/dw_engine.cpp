// Sections: DataObject and Object properties; rows and items; Describe and Modify; sort; filter
// and find; copying rows; positions and shown values.
#include "platform/dw/dw_engine.h"

#include "platform/dw/dw_functions.h"
#include "platform/dw/dw_modify.h"
#include "platform/dw/dw_registry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace rt {

// ---------------------------------------------------------------------------------------------
// DataObject and Object properties

DataObjectProperty& DataObjectProperty::operator=(const Str& name) {
    // A null name is ignored. Any other name loads again, even the one already set, which clears
    // the rows, sort keys and filter.
    if (!name.is_null()) {
        engine_.load_dataobject(name);
    }
    return *this;
}

// Takes over the name alone and loads it into this engine. The other engine's rows and its Modify
// changes are not carried along.
DataObjectProperty& DataObjectProperty::operator=(const DataObjectProperty& other) {
    return *this = Str(other);
}

DataObjectProperty::operator Str() const {
    return engine_.dataobject_name();
}

Str DwObjectProperty::text() const {
    if (object_.is_null() || property_.is_null()) {
        return Str::null();
    }
    const DwObject* object = engine_.live().object(object_.view());
    const std::optional<std::string> value =
        object != nullptr ? object->describe(dw::lower_name(property_.view())) : std::nullopt;
    // An unknown object and a property that describe cannot answer raise the same error. Null
    // names were answered with null above, without an error.
    if (!value) {
        raise(RuntimeErrorCode::NullObject);
        return Str::null();
    }
    return Str::from_bytes(*value);
}

// A null text becomes an empty Any rather than an Any that holds a null Str.
DwObjectProperty::operator Any() const {
    Str value = text();
    if (value.is_null()) {
        return Any();
    }
    return Any(std::move(value));
}

DwObjectProperty& DwObjectProperty::operator=(const Str& value) {
    // A null object, property or value makes the assignment do nothing, and no error is raised.
    if (object_.is_null() || property_.is_null() || value.is_null()) {
        return *this;
    }
    if (engine_.live_.object(object_.view()) == nullptr) {
        raise(RuntimeErrorCode::NullObject);
        return *this;
    }
    // An empty message means that the value was accepted, and only then is changed() called. Row
    // data is not touched, so rows_changed() is not needed and the search indexes stay usable.
    if (dw::assign_property(engine_.live_, object_.view(), property_.view(), value.bytes())
            .empty()) {
        engine_.changed();
    }
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Rows and items

DwEngine::DwEngine() = default;
DwEngine::~DwEngine() = default;

// live_ is this engine's own copy of the definition, so Modify and property assignments do not
// reach the one that find_dataobject gave. An unknown name leaves an empty definition without
// columns, for which InsertRow returns -1.
void DwEngine::load_dataobject(const Str& name) {
    dataobject_ = name;
    definition_ = find_dataobject(name.view());
    live_ = definition_ ? *definition_ : DwDefinition{};
    // column_types reads live_, so live_ must be set by now. Both buffers get the same columns,
    // since Filter moves rows between them.
    const std::vector<DwType> types = column_types();
    primary_.reset_columns(types);
    filtered_.reset_columns(types);
    // The sort keys and the filter refer to columns of the previous definition by position, so
    // they cannot outlive it.
    sort_keys_.clear();
    filter_ = dw::Expression();
    // One slot for each column, used by find_equal. It stores generation_ + 1, so 0 can stand for
    // a column that was not searched yet.
    searched_at_.assign(types.size(), 0);
    indexes_.clear();
    indexes_.resize(types.size());
    rows_changed();
}

std::vector<DwType> DwEngine::column_types() const {
    std::vector<DwType> types;
    for (const dw::ColumnInfo& c : live_.columns) {
        types.push_back(c.type);
    }
    return types;
}

// Belongs after every change to row values or row order. The new generation outdates the marks in
// searched_at_, and the indexes are dropped because they hold row positions and texts of the old
// state.
void DwEngine::rows_changed() {
    ++generation_;
    for (auto& index : indexes_) {
        index.reset();
    }
    changed();
}

// Inserts before the given row, or at the end for 0, and returns the new row's number. With five
// rows, 3 inserts at index 2 and returns 3, and 0 inserts at index 5 and returns 6. Row 6 gives
// -1, since appending goes through 0.
Int32 DwEngine::InsertRow(Int32 row) {
    if (row.is_null()) {
        return Int32::null();
    }
    const auto size = static_cast<int32_t>(primary_.size());
    if (row.value() < 0 || row.value() > size || live_.columns.empty()) {
        return -1;
    }
    const int32_t at = row.value() == 0 ? size : row.value() - 1;
    primary_.insert_null_row(static_cast<size_t>(at));
    rows_changed();
    return at + 1;
}

// Empties both buffers but keeps the definition, the sort keys and the filter.
Int16 DwEngine::Reset() {
    primary_.clear();
    filtered_.clear();
    rows_changed();
    return 1;
}

Int32 DwEngine::RowCount() const {
    return static_cast<int32_t>(primary_.size());
}
Int32 DwEngine::FilteredCount() const {
    return static_cast<int32_t>(filtered_.size());
}

// Turns the number from 1 into the index from 0 that the row buffers use.
std::optional<size_t> DwEngine::column_index(const Str& column) const {
    const int number = live_.column_number(column.view());
    return number == 0 ? std::nullopt : std::optional<size_t>(number - 1);
}

// Looks at the value alone, so callers deal with a null number first.
std::optional<size_t> DwEngine::column_index(Int32 column) const {
    if (column.value() < 1 || column.value() > static_cast<int32_t>(live_.columns.size())) {
        return std::nullopt;
    }
    return static_cast<size_t>(column.value() - 1);
}

namespace {

// A number held in an Any, if it holds one.
std::optional<double> any_number(const Any& value) {
    return std::visit(
        [](const auto& v) -> std::optional<double> {
            using T = std::decay_t<decltype(v)>;
            // Decided at compile time for each type the variant can hold, so the conversion is
            // compiled only for the number types.
            if constexpr (detail::PlatformNumber<T>) {
                return static_cast<double>(v.value());
            } else {
                return std::nullopt;
            }
        },
        value.variant());
}

} // namespace

// The common path of both SetItem forms: null for a null row, -1 for a row or column out of range
// or a value that does not fit the column, 1 once stored. Each -1 is returned before anything is
// written.
Int16 DwEngine::set_value(Int32 row, std::optional<size_t> column, const Any& value) {
    if (row.is_null()) {
        return Int16::null();
    }
    if (!column || row.value() < 1 || row.value() > RowCount().value()) {
        return -1;
    }
    const auto r = static_cast<size_t>(row.value() - 1);
    dw::ColumnData& data = primary_.column(*column);
    // Null fits a column of any type, so it is handled before the type is looked at.
    if (value.is_null()) {
        data.set_null(r);
        rows_changed();
        return 1;
    }
    if (data.is_text()) {
        // A text column takes a Str and nothing else: a number is refused with -1, not converted.
        const Str* text = value.get<Str>();
        if (text == nullptr) {
            return -1;
        }
        data.set_text(r, text->view());
    } else if (data.type == DwType::Date) {
        const CivilDate* date = value.get<CivilDate>();
        if (date == nullptr) {
            return -1;
        }
        // A date is kept as a number, which lets Sort compare date and number columns with the
        // same code.
        data.number[r] = dw::pack_date(*date);
    } else {
        const std::optional<double> number = any_number(value);
        if (!number || !std::isfinite(*number)) {
            return -1; // sorting and searching need values that order
        }
        // A Long column drops the fraction toward zero: 3.7 is stored as 3 and -3.7 as -3.
        data.number[r] = data.type == DwType::Long ? std::trunc(*number) : *number;
    }
    // get_text, Sort and the searches test this flag before the value, so a cell that was null
    // would still count as null if it were not cleared.
    data.null[r] = 0;
    rows_changed();
    return 1;
}

Int16 DwEngine::SetItem(Int32 row, Int32 column, const Any& value) {
    if (column.is_null()) {
        return Int16::null();
    }
    return set_value(row, column_index(column), value);
}

Int16 DwEngine::SetItem(Int32 row, const Str& column, const Any& value) {
    if (column.is_null()) {
        return Int16::null();
    }
    return set_value(row, column_index(column), value);
}

// A row or column out of range gives null just as a null cell does, so the caller cannot tell them
// apart. Numbers and dates are turned into text instead of being refused.
Str DwEngine::get_text(Int32 row, std::optional<size_t> column) const {
    if (row.is_null() || !column || row.value() < 1 || row.value() > RowCount().value()) {
        return Str::null();
    }
    const auto r = static_cast<size_t>(row.value() - 1);
    const dw::ColumnData& data = primary_.column(*column);
    if (data.null[r] != 0) {
        return Str::null();
    }
    if (data.is_text()) {
        return Str::from_bytes(std::string(data.text(r)));
    }
    std::string text;
    if (data.type == DwType::Date) {
        dw::text_of_date(data.number[r], text);
    } else {
        dw::text_of_number(data.number[r], text);
    }
    return Str::from_bytes(std::move(text));
}

Str DwEngine::GetItemString(Int32 row, Int32 column) const {
    return column.is_null() ? Str::null() : get_text(row, column_index(column));
}

Str DwEngine::GetItemString(Int32 row, const Str& column) const {
    return column.is_null() ? Str::null() : get_text(row, column_index(column));
}

// ---------------------------------------------------------------------------------------------
// Describe and Modify

Str DwEngine::Describe(const Str& request) const {
    if (request.is_null()) {
        return Str::null();
    }
    // Splits at the first dot: "lvid_t.Text" asks object lvid_t for property text. A request
    // without a dot has no object and gets "!", the same answer as an unknown object or property.
    const std::string_view text = dw::trim_blanks(request.view());
    const size_t dot = text.find('.');
    const DwObject* object =
        dot == std::string_view::npos ? nullptr : live_.object(text.substr(0, dot));
    if (object == nullptr) {
        return "!";
    }
    const std::optional<std::string> value = object->describe(dw::lower_name(text.substr(dot + 1)));
    return value ? Str::from_bytes(*value) : Str("!");
}

Str DwEngine::Modify(const Str& statement) {
    if (statement.is_null()) {
        return Str::null();
    }
    std::string result = dw::apply_modify(statement.view(), live_);
    // An empty result stands for success. Anything else is a message, which goes back to the
    // caller without a call to changed().
    if (result.empty()) {
        changed();
    }
    return Str::from_bytes(std::move(result));
}

// ---------------------------------------------------------------------------------------------
// Sort

Int16 DwEngine::SetSort(const Str& keys) {
    // Parses the whole list into a local vector first, so a bad key returns -1 and leaves the
    // earlier sort keys in place. A blank list clears them. No row moves until Sort() is called.
    if (keys.is_null()) {
        return Int16::null();
    }
    std::vector<SortKey> parsed;
    std::string_view rest = keys.view();
    bool more = !dw::trim_blanks(rest).empty();
    while (more) {
        // For "lname D, #2" the first round takes "lname D", with name lname and order D. The
        // second takes "#2", which has no blank and so gets order A. The part without a comma
        // after it is the last.
        const size_t comma = rest.find(',');
        const std::string_view part = dw::trim_blanks(rest.substr(0, comma));
        more = comma != std::string_view::npos;
        rest = more ? rest.substr(comma + 1) : std::string_view();
        const size_t blank = part.find_first_of(" \t");
        const std::string_view name = part.substr(0, blank);
        const std::string_view order =
            blank == std::string_view::npos ? "A" : dw::trim_blanks(part.substr(blank));
        std::optional<size_t> column;
        if (name.size() > 1 && name.front() == '#') {
            int number = 0;
            const auto [end, ec] =
                std::from_chars(name.data() + 1, name.data() + name.size(), number);
            // The whole rest of the name must be digits: "#2x" stops before its end and is refused
            // instead of being read as column 2.
            if (ec == std::errc() && end == name.data() + name.size()) {
                column = column_index(Int32(number));
            }
        } else {
            column = column_index(Str::from_bytes(std::string(name)));
        }
        if (!column || !(dw::same_name(order, "A") || dw::same_name(order, "D"))) {
            return -1;
        }
        parsed.push_back({*column, dw::same_name(order, "A")});
    }
    sort_keys_ = std::move(parsed);
    return 1;
}

namespace {

// Eight bytes of the text from `skip` on, as a number that orders like the bytes.
uint64_t text_prefix(std::string_view text, size_t skip) {
    // The first byte lands in the highest position: "AB" with skip 0 gives 0x4142000000000000.
    // Missing bytes count as 0, so a text that ends early does not sort after a longer one with
    // the same start. The cast to unsigned char keeps bytes above 0x7F from turning negative and
    // gives the order that string_view::compare uses.
    uint64_t prefix = 0;
    for (size_t i = skip; i < skip + 8; ++i) {
        prefix = (prefix << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return prefix;
}

// Sorts by one text column. The bytes every value shares at its start cannot decide, so each
// key holds the next eight bytes as a number; whole texts are compared only on a tie, which
// keeps most comparisons inside one small array.
std::vector<uint32_t> sort_by_text(const dw::ColumnData& data, bool ascending) {
    struct Key {
        uint64_t prefix;
        uint32_t row;
    };
    const size_t rows = data.null.size();
    std::vector<uint32_t> nulls;
    std::optional<std::string_view> common;
    // Narrows common to the start that all texts so far share; nulls take no part. "INV-0012" and
    // "INV-0034" leave "INV-00", so skip is 6 and the keys begin at "12" and "34".
    for (uint32_t i = 0; i < rows; ++i) {
        if (data.null[i] != 0) {
            continue;
        }
        const std::string_view text = data.text(i);
        if (!common) {
            common = text;
        } else {
            size_t n = 0;
            while (n < common->size() && n < text.size() && (*common)[n] == text[n]) {
                ++n;
            }
            common = common->substr(0, n);
        }
    }
    const size_t skip = common ? common->size() : 0;
    std::vector<Key> keys;
    keys.reserve(rows);
    for (uint32_t i = 0; i < rows; ++i) {
        if (data.null[i] != 0) {
            nulls.push_back(i);
        } else {
            keys.push_back({text_prefix(data.text(i), skip), i});
        }
    }
    // Descending order swaps the comparison instead of reversing an ascending result, so rows with
    // equal texts keep their earlier order in both directions.
    auto before = [&](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) {
            return ascending ? a.prefix < b.prefix : a.prefix > b.prefix;
        }
        const int c = data.text(a.row).compare(data.text(b.row));
        return ascending ? c < 0 : c > 0;
    };
    std::stable_sort(keys.begin(), keys.end(), before);
    std::vector<uint32_t> order;
    order.reserve(rows);
    // Nulls count as lowest: first when ascending, last when descending, in their earlier order.
    // The comparison in Sort() follows the same rule, so both paths agree.
    if (ascending) {
        order = nulls;
    }
    for (const Key& k : keys) {
        order.push_back(k.row);
    }
    if (!ascending) {
        order.insert(order.end(), nulls.begin(), nulls.end());
    }
    return order;
}

} // namespace

Int16 DwEngine::Sort() {
    // Nothing can move here, so rows_changed() is not called and the search indexes survive.
    if (sort_keys_.empty() || primary_.size() < 2) {
        return 1;
    }
    std::vector<uint32_t> order;
    if (sort_keys_.size() == 1 && primary_.column(sort_keys_[0].column).is_text()) {
        order = sort_by_text(primary_.column(sort_keys_[0].column), sort_keys_[0].ascending);
    } else {
        order.resize(primary_.size());
        std::iota(order.begin(), order.end(), 0u);
        auto before = [&](uint32_t a, uint32_t b) {
            // The first key that differs decides. When none does, before() is false both ways
            // round, the rows count as equal and stable_sort keeps their order.
            for (const SortKey& key : sort_keys_) {
                const dw::ColumnData& data = primary_.column(key.column);
                const bool null_a = data.null[a] != 0, null_b = data.null[b] != 0;
                int c = 0;
                if (null_a || null_b) {
                    // Two nulls tie and leave the decision to the next key, while a single null is
                    // lower than any value. The flags come before the values because a null cell's
                    // stored content means nothing.
                    c = null_a == null_b ? 0 : (null_a ? -1 : 1);
                } else if (data.is_text()) {
                    c = data.text(a).compare(data.text(b));
                } else {
                    c = data.number[a] < data.number[b] ? -1
                                                        : (data.number[a] > data.number[b] ? 1 : 0);
                }
                if (c != 0) {
                    return key.ascending ? c < 0 : c > 0;
                }
            }
            return false;
        };
        std::stable_sort(order.begin(), order.end(), before);
    }
    // order lists the old row indexes in their new sequence.
    primary_.permute(order);
    rows_changed();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Filter and find

dw::EvalContext DwEngine::context(const dw::RowBuffer* rows) const {
    // Callers fill in has_row and row themselves. The callback lets an expression read properties
    // of live_ through Describe; it captures this, so a context must not outlive the engine.
    dw::EvalContext context;
    context.rows = rows;
    context.describe = [this](std::string_view request, std::string& answer) {
        answer = Describe(Str::from_bytes(std::string(request))).bytes();
    };
    return context;
}

// Stores the compiled condition; rows move when Filter() runs. A blank condition removes the
// filter, and the next Filter() brings the filtered rows back. One that does not compile or gives
// no Bool returns -1 and leaves the earlier filter in place.
Int16 DwEngine::SetFilter(const Str& condition) {
    if (condition.is_null()) {
        return Int16::null();
    }
    if (dw::trim_blanks(condition.view()).empty()) {
        filter_ = dw::Expression();
        return 1;
    }
    dw::Expression parsed;
    // compile returns an error on failure, so a true left side means a bad condition, and type()
    // is asked only after a successful compile.
    if (dw::Expression::compile(condition.view(), live_.columns, parsed) ||
        parsed.type() != dw::VType::Bool) {
        return -1;
    }
    filter_ = std::move(parsed);
    return 1;
}

std::vector<uint8_t> DwEngine::passes_filter(const dw::RowBuffer& rows) const {
    std::vector<uint8_t> pass(rows.size());
    // A condition that just compares a column with a text is answered from the stored texts,
    // without running the evaluator for each row. A null cell does not match.
    if (const auto equals = filter_.column_equals_text()) {
        const dw::ColumnData& data = rows.column(equals->column);
        for (size_t i = 0; i < pass.size(); ++i) {
            pass[i] = data.null[i] == 0 && data.text(i) == equals->text ? 1 : 0;
        }
        return pass;
    }
    dw::EvalContext ctx = context(&rows);
    ctx.has_row = true;
    for (size_t i = 0; i < pass.size(); ++i) {
        ctx.row = i;
        pass[i] = filter_.evaluate(ctx).is_true() ? 1 : 0;
    }
    return pass;
}

// Rows already in the filter buffer that still fail stay where they are, so filtering again
// moves only the rows whose result changed: the primary buffer ends with its passing rows in
// order, followed by the filter buffer's rows that pass now.
Int16 DwEngine::Filter() {
    // Without a filter, the filtered rows go to the end of the primary buffer, not back to the
    // places they once had.
    if (filter_.empty()) {
        primary_.insert_rows(primary_.size(), filtered_, 0, filtered_.size());
        filtered_.clear();
    } else {
        // partition_into keeps the flagged rows and moves the others out, so the pass flags are
        // turned round to keep the failing rows here.
        std::vector<uint8_t> still_failing = passes_filter(filtered_);
        for (uint8_t& flag : still_failing) {
            flag = flag != 0 ? 0 : 1;
        }
        // The returning rows wait in a buffer of their own, so they are not tested again with the
        // primary rows. Say b fails in primary a, b, c, and of filtered d, e only d passes: d
        // waits here, b moves out, and primary ends as a, c, d while e and b are filtered.
        dw::RowBuffer returning;
        returning.reset_columns(column_types());
        filtered_.partition_into(still_failing, returning);
        primary_.partition_into(passes_filter(primary_), filtered_);
        primary_.insert_rows(primary_.size(), returning, 0, returning.size());
    }
    rows_changed();
    return 1;
}

// first and last are indexes from 0 and both are searched; going backward, first is the larger
// one. The result is a row number from 1, or 0 when no row matches.
int32_t DwEngine::find_equal(size_t column, std::string_view text, size_t first, size_t last,
                             bool forward) const {
    const dw::ColumnData& data = primary_.column(column);
    // The index is built at the second search of a column within one generation, so a single
    // search after a change costs no more than a scan. At generation 7 the first search leaves the
    // mark 8 and scans, and the second sees 8 and builds. After rows_changed() the expected mark
    // is 9, and scanning starts over.
    if (!indexes_[column] && searched_at_[column] == generation_ + 1) {
        auto index = std::make_unique<EqualIndex>();
        // Rows are visited in rising order, which leaves each list sorted, as the binary searches
        // below need.
        for (uint32_t i = 0; i < data.spans.size(); ++i) {
            if (data.null[i] == 0) {
                index->rows[data.text(i)].push_back(i);
            }
        }
        indexes_[column] = std::move(index);
    }
    searched_at_[column] = generation_ + 1;
    if (const EqualIndex* index = indexes_[column].get()) {
        const auto it = index->rows.find(text);
        if (it == index->rows.end()) {
            return 0;
        }
        const std::vector<uint32_t>& rows = it->second;
        if (forward) {
            // Takes the nearest match at or after first. With matches at 2, 5 and 9, first 3 and
            // last 8, this finds 5 and returns row 6.
            const auto at = std::lower_bound(rows.begin(), rows.end(), first);
            return at != rows.end() && *at <= last ? static_cast<int32_t>(*at + 1) : 0;
        }
        // Going backward, the element before the upper bound is the nearest match at or before
        // first. With matches at 2, 5 and 9, first 7 and last 3, the bound is at 9, so 5 is taken
        // and row 6 returned.
        const auto at = std::upper_bound(rows.begin(), rows.end(), first);
        return at != rows.begin() && *(at - 1) >= last ? static_cast<int32_t>(*(at - 1) + 1) : 0;
    }
    for (size_t i = first;; forward ? ++i : --i) {
        if (data.null[i] == 0 && data.text(i) == text) {
            return static_cast<int32_t>(i + 1);
        }
        // Testing for the end after the comparison and before the step includes last itself, and
        // it stops a backward scan at index 0 before the unsigned i would wrap.
        if (i == last) {
            return 0;
        }
    }
}

// Searches the primary buffer, backward when start is greater than end. Returns the row number, 0
// for no match, -1 for a condition that does not compile or is not Bool, and null when an argument
// is null.
Int32 DwEngine::Find(const Str& condition, Int32 start, Int32 end) const {
    if (condition.is_null() || start.is_null() || end.is_null()) {
        return Int32::null();
    }
    dw::Expression parsed;
    if (dw::Expression::compile(condition.view(), live_.columns, parsed) ||
        parsed.type() != dw::VType::Bool) {
        return -1;
    }
    const int64_t n = static_cast<int64_t>(primary_.size());
    const int64_t s = start.value(), e = end.value();
    const bool forward = s <= e;
    // Must come before the clamping below: with 10 rows, a search from 12 to 15 would be clamped
    // to 10 and 10 and would wrongly test row 10.
    if (n == 0 || (forward && (s > n || e < 1)) || (!forward && (e > n || s < 1))) {
        return 0;
    }
    // With 10 rows, 1 to 999 becomes indexes 0 to 9, and 999 to 1 becomes 9 down to 0.
    const auto first = static_cast<size_t>(std::clamp<int64_t>(s, 1, n) - 1);
    const auto last = static_cast<size_t>(std::clamp<int64_t>(e, 1, n) - 1);
    if (const auto equals = parsed.column_equals_text()) {
        return find_equal(equals->column, equals->text, first, last, forward);
    }
    dw::EvalContext ctx = context(&primary_);
    ctx.has_row = true;
    for (size_t i = first;; forward ? ++i : --i) {
        ctx.row = i;
        if (parsed.evaluate(ctx).is_true()) {
            return static_cast<int32_t>(i + 1);
        }
        if (i == last) {
            return 0;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Copying rows

Int16 DwEngine::RowsCopy(Int32 start, Int32 end, DwBuffer from, DwEngine& target, Int32 before,
                         DwBuffer to) const {
    if (start.is_null() || end.is_null() || before.is_null()) {
        return Int16::null();
    }
    const dw::RowBuffer& source = from == DwBuffer::Primary ? primary_ : filtered_;
    dw::RowBuffer& destination = to == DwBuffer::Primary ? target.primary_ : target.filtered_;
    const auto size = static_cast<int64_t>(source.size());
    // start must name an existing row, whereas end and before may lie past the last row and are
    // cut back below. Both buffers need the same shape, since whole rows are copied.
    if (start.value() < 1 || start.value() > size || end.value() < start.value() ||
        before.value() < 1 || !destination.same_shape(source)) {
        return -1;
    }
    const auto first = static_cast<size_t>(start.value() - 1);
    // first counts from 0 and last is one past the end: in a buffer of 5 rows, start 2 and end 9
    // give 1 and 5, which copies rows 2 to 5.
    const auto last = static_cast<size_t>(std::min<int64_t>(end.value(), size));
    const auto at = static_cast<size_t>(
        std::min<int64_t>(before.value() - 1, static_cast<int64_t>(destination.size())));
    // Copying within one buffer goes through a copy, because inserting would shift the rows that
    // are still being read.
    if (&source == &destination) {
        dw::RowBuffer copy = source;
        destination.insert_rows(at, copy, first, last);
    } else {
        destination.insert_rows(at, source, first, last);
    }
    // The rows changed in the target, so its indexes are the ones to drop, not this engine's.
    target.rows_changed();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Positions and shown values

int DwEngine::number_property(const DwObject& object, std::string_view property,
                              int32_t row) const {
    // The number before the TAB is the default, and an expression after it replaces it for this
    // row if its result is usable. With 100 as the default, a result of 240.7 gives 240 and a null
    // gives 100. The property name must be in lower case, as describe compares it exactly.
    const std::optional<std::string> value = object.describe(property);
    if (!value) {
        return 0;
    }
    const std::string_view text = *value;
    const size_t tab = text.find('\t');
    const std::string_view initial = dw::trim_blanks(text.substr(0, tab));
    int number = 0;
    // from_chars takes no plus sign, so one is stepped over. Text that holds no number leaves the
    // result at 0.
    std::from_chars(initial.data() + (!initial.empty() && initial.front() == '+' ? 1 : 0),
                    initial.data() + initial.size(), number);
    if (tab == std::string_view::npos) {
        return number;
    }
    dw::Expression expression;
    if (dw::Expression::compile(text.substr(tab + 1), live_.columns, expression)) {
        return number;
    }
    dw::EvalContext ctx = context(&primary_);
    // A row outside the buffer still evaluates the expression, but without a current row. ctx.row
    // is then 0, so that row - 1 is not turned into a huge unsigned index.
    ctx.has_row = row >= 1 && static_cast<size_t>(row) <= primary_.size();
    ctx.row = ctx.has_row ? static_cast<size_t>(row - 1) : 0;
    const dw::Value result = expression.evaluate(ctx);
    // An expression that reads a property of a missing object cannot place anything (describe
    // gives "!", which counts as 0): the default stands, as it does for a null.
    if (result.null || ctx.described_missing || result.type != dw::VType::Number ||
        !std::isfinite(result.number) || std::fabs(result.number) > 2e9) {
        return number;
    }
    // The limit of 2e9 above lies below the largest int, so this cast is in range; it cuts the
    // fraction off.
    return static_cast<int>(result.number);
}

// A Column object shows its cell and a Compute object the result of its expression. Objects of
// other kinds, and rows outside the primary buffer, give null.
Str DwEngine::object_value(const DwObject& object, int32_t row) const {
    if (row < 1 || static_cast<size_t>(row) > primary_.size()) {
        return Str::null();
    }
    if (object.kind == DwKind::Column) {
        // get_text does not check the column's range. It depends on make_object having set column
        // between 1 and the number of data columns.
        return get_text(row, static_cast<size_t>(object.column - 1));
    }
    if (object.kind != DwKind::Compute) {
        return Str::null();
    }
    dw::Expression expression;
    const std::string* text = object.find("expression");
    // The expression is compiled at each call, so a change made through Modify shows the next
    // time. A missing or broken expression gives null, not an error.
    if (text == nullptr || dw::Expression::compile(*text, live_.columns, expression)) {
        return Str::null();
    }
    dw::EvalContext ctx = context(&primary_);
    ctx.has_row = true;
    ctx.row = static_cast<size_t>(row - 1);
    const std::optional<std::string> shown = expression.evaluate_text(ctx);
    return shown ? Str::from_bytes(*shown) : Str::null();
}

} // namespace rt
