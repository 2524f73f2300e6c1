// DwEngine: the rows, the live objects and the operations that a DataStore and a DataWindow
// control share.
//
// Assigning DataObject gives the engine that definition's columns, a live copy of its objects
// (which Modify changes; the registered definition stays as it is) and no rows. Rows and columns
// count from 1. Results follow the platform: 1 or a count on success, -1 on failure, and a null
// argument gives a null result and changes nothing.
//
//   InsertRow(0)            appends an empty row (every value null); InsertRow(n) inserts before n
//   Reset()                 removes every row, filtered ones too
//   SetItem / GetItemString by column number or name; GetItemString of a null value is null.
//                           SetItem takes a text for a string column, any finite number for a
//                           long or number column, a date for a date column, null for any; -1
//                           for another value, row or column
//   Describe("obj.prop")    the property as text, "!" for a missing object or property
//   Modify(statement)       "" or an error text; a failed statement changes nothing (dw_modify.h)
//   SetSort("a A, b D") Sort()   stable; texts by byte code; nulls sort first ascending
//   SetFilter(expr) Filter()     every row is tested, filtered ones too; rows for which expr is
//                                not true go to the filter buffer, rows that pass again come
//                                back after the others; SetFilter("") then Filter() brings
//                                every row back
//   Find(expr, start, end)  the first matching row from start to end (backwards when start > end),
//                           0 when none matches, -1 when the expression does not parse or is no
//                           condition
//   RowsCopy(start, end, buffer, target, before, buffer)   copies rows start..end (end clamped)
//                           into an engine with the same column types, before row `before` (past
//                           the last: appended); the source stays as it was
//   Object("p_sel", "x")    reads an Any holding the property's text; assigning a text sets it
#pragma once

#include "platform/dw/dw_definition.h"
#include "platform/dw/dw_expression.h"
#include "platform/dw/dw_rows.h"
#include "platform/value/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

enum class DwBuffer { Primary, Filter };

class DwEngine;

// The DataObject property: assigning a name loads that definition, reading gives the name.
class DataObjectProperty {
public:
    explicit DataObjectProperty(DwEngine& engine) : engine_(engine) {}
    DataObjectProperty(const DataObjectProperty&) = delete;
    DataObjectProperty& operator=(const Str& name);
    DataObjectProperty& operator=(const DataObjectProperty& other);
    operator Str() const; // NOLINT: reads like the property it stands for

private:
    DwEngine& engine_;
};

// One property of a named object, reached through Object(name, property).
class DwObjectProperty {
public:
    DwObjectProperty(DwEngine& engine, Str object, Str property)
        : engine_(engine), object_(std::move(object)), property_(std::move(property)) {}
    // The property's text in an Any; a missing object or property raises error 2 (null object)
    // and gives a null Any when the script goes on.
    operator Any() const; // NOLINT: reads like the property it stands for
    Str text() const;
    // Stores a new value after Modify's checks; a missing object raises error 2, a value the
    // property cannot take leaves it as it was.
    DwObjectProperty& operator=(const Str& value);

private:
    DwEngine& engine_;
    Str object_;
    Str property_;
};

class DwEngine {
public:
    DwEngine();
    virtual ~DwEngine();
    DwEngine(const DwEngine&) = delete;
    DwEngine& operator=(const DwEngine&) = delete;

    DataObjectProperty DataObject{*this};

    Int32 InsertRow(Int32 row);
    Int16 Reset();
    Int32 RowCount() const;
    Int32 FilteredCount() const;

    Int16 SetItem(Int32 row, Int32 column, const Any& value);
    Int16 SetItem(Int32 row, const Str& column, const Any& value);
    // A text value, so that a literal reads as one: SetItem(1, n, "").
    Int16 SetItem(Int32 row, Int32 column, const Str& value) {
        return SetItem(row, column, Any(value));
    }
    Int16 SetItem(Int32 row, const Str& column, const Str& value) {
        return SetItem(row, column, Any(value));
    }
    Str GetItemString(Int32 row, Int32 column) const;
    Str GetItemString(Int32 row, const Str& column) const;

    Str Describe(const Str& request) const;
    Str Modify(const Str& statement);

    Int16 SetSort(const Str& keys);
    Int16 Sort();
    Int16 SetFilter(const Str& condition);
    Int16 Filter();
    Int32 Find(const Str& condition, Int32 start, Int32 end) const;
    Int16 RowsCopy(Int32 start, Int32 end, DwBuffer from, DwEngine& target, Int32 before,
                   DwBuffer to) const;

    DwObjectProperty Object(const Str& object, const Str& property) {
        return DwObjectProperty(*this, object, property);
    }

    // For the control, hit testing and tests.
    const Str& dataobject_name() const { return dataobject_; }
    void load_dataobject(const Str& name);
    const DwDefinition& live() const { return live_; }
    const dw::RowBuffer& primary() const { return primary_; }
    // A numeric property, evaluated when it is a default, a TAB and an expression: the
    // expression's value for `row` (0 for none), or the default when it gives null or reads a
    // property of a missing object through describe.
    int number_property(const DwObject& object, std::string_view property, int32_t row) const;
    // What an object shows in a row as text: a column's value, a computed field's result; null
    // for other objects, for a null value and for a row that does not exist.
    Str object_value(const DwObject& object, int32_t row) const;

protected:
    // Called after anything that changes what the engine shows.
    virtual void changed() {}

private:
    friend class DwObjectProperty;

    struct SortKey {
        size_t column;
        bool ascending;
    };

    std::optional<size_t> column_index(const Str& column) const;
    std::optional<size_t> column_index(Int32 column) const;
    Int16 set_value(Int32 row, std::optional<size_t> column, const Any& value);
    Str get_text(Int32 row, std::optional<size_t> column) const;
    void rows_changed();
    std::vector<DwType> column_types() const;
    std::vector<uint8_t> passes_filter(const dw::RowBuffer& rows) const;
    dw::EvalContext context(const dw::RowBuffer* rows) const;
    int32_t find_equal(size_t column, std::string_view text, size_t first, size_t last,
                       bool forward) const;

    Str dataobject_;
    std::shared_ptr<const DwDefinition> definition_;
    DwDefinition live_;
    dw::RowBuffer primary_;
    dw::RowBuffer filtered_;
    std::vector<SortKey> sort_keys_;
    dw::Expression filter_;

    // An index of a text column's values for equality searches; any change of the rows drops
    // it. It is built on the second search of a column between two changes, so a store that
    // changes between single searches never pays for it.
    struct EqualIndex {
        std::unordered_map<std::string_view, std::vector<uint32_t>> rows;
    };
    uint64_t generation_ = 0;
    mutable std::vector<uint64_t> searched_at_; // per column: generation + 1 of a search
    mutable std::vector<std::unique_ptr<EqualIndex>> indexes_; // per column
};

} // namespace rt
