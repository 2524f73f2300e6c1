/*
 * Exercises a DataStore through the calls scripts make: inserting rows, setting and reading items,
 * sorting, filtering, searching, copying rows and reading computed values. The fixture registers
 * the categories data object and gives its name to a fresh store, so a test starts with columns
 * but no rows, and testing::fill appends what it needs. SetSort and SetFilter take the keys or the
 * condition, then Sort and Filter apply them to the rows. Calls that change the store answer with
 * a positive number on success and -1 on refusal; Find answers 0 for no match. A null row, column
 * or condition gives a null result.
 */
#include "dw_fixture.h"
#include "platform/object/runtime.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

namespace rt {
namespace {

using testing::CategoryRow;
using testing::column_texts;

class Store : public ::testing::Test {
protected:
    // Registration comes first because DataObject names a registered definition; with an unknown
    // name the store refuses rows. GoogleTest builds a new fixture object for each test, so rows,
    // sort keys and filters do not carry over.
    void SetUp() override {
        testing::register_categories();
        store.DataObject = Str::from_bytes(std::string(testing::kCategoriesName));
    }
    DataStore store;
};

// The tree view's categories: the top level has the parent "A".
const CategoryRow kTree[] = {
    {"01", "Cash", "A"},    {"0101", "Till", "01"},         {"02", "Bank", "A"},
    {"it's", "Quote", "A"}, {"x1", "Quoted child", "it's"}, {"0102", "Safe", "01"},
};

TEST_F(Store, DataObjectGivesColumnsAndNoRows) {
    EXPECT_EQ(Str(store.DataObject).bytes(), testing::kCategoriesName);
    EXPECT_EQ(store.RowCount().value(), 0);
    testing::fill(store, kTree);
    EXPECT_EQ(store.RowCount().value(), 6);
    // Assigning the name the store already holds still starts it afresh: the six rows are gone.
    store.DataObject = Str::from_bytes(std::string(testing::kCategoriesName));
    EXPECT_EQ(store.RowCount().value(), 0);

    // An unregistered name raises no error when it is assigned. It shows later, as -1 from
    // InsertRow and "!" from Describe.
    DataStore unknown;
    unknown.DataObject = "t_dw_nosuch";
    EXPECT_EQ(unknown.InsertRow(0).value(), -1);
    EXPECT_EQ(unknown.Describe("lvid.x").bytes(), "!");
}

TEST(DataStoreObject, IsARuntimeObjectScriptsCreateAndDestroy) {
    testing::register_categories();
    Ref<DataStore> ids = create<DataStore>();
    ASSERT_FALSE(ids.is_null());
    EXPECT_EQ(ids->ClassName().bytes(), "datastore");
    ids->DataObject = "t_dw_categories";
    // The forms the components write: literals for texts, integers for rows and columns.
    const Int16 column = 1;
    // InsertRow runs as an argument, so its result, row 1, is the row SetItem writes. The column
    // is an Int16 here, which must be accepted beside an Int32 row.
    EXPECT_EQ(ids->SetItem(ids->InsertRow(0), column, "").value(), 1);
    EXPECT_EQ(ids->SetItem(1, "lvprt", "A").value(), 1);
    EXPECT_EQ(ids->GetItemString(1, "lvprt").bytes(), "A");
    EXPECT_EQ(ids->Find("lvprt = 'A'", 1, ids->RowCount()).value(), 1);
    // destroy works on the caller's Ref and leaves it null, which the next line relies on.
    destroy(ids);
    EXPECT_TRUE(ids.is_null());
}

TEST_F(Store, InsertRowSetItemGetItemString) {
    EXPECT_EQ(store.InsertRow(0).value(), 1);
    EXPECT_EQ(store.InsertRow(0).value(), 2);
    EXPECT_EQ(store.InsertRow(1).value(), 1); // before row 1
    EXPECT_EQ(store.InsertRow(9).value(), -1);
    EXPECT_TRUE(store.GetItemString(1, 1).is_null()); // a new row holds nulls

    // The cases run in order on the same three rows and build on each other, so moving one can
    // break a later one. The refused NaN, for example, must leave the -7 stored by an earlier
    // case, and the refused Int16 in column 1 must leave "0101". A null value is accepted and
    // clears the item, whereas a value of the wrong kind is refused.
    const struct {
        int32_t row;
        Any column; // a number or a name
        Any value;
        int16_t result;
        const char* text; // read back by number; nullptr: null
    } kCases[] = {
        {1, Int32(1), Str("0101"), 1, "0101"},
        {1, Str("LVNAME"), Str::from_bytes("\xD2\xF8\xD0\xD0"), 1, "\xD2\xF8\xD0\xD0"},
        {2, Int32(4), Float64(2.5), 1, "2.5"},
        {3, Str("amount"), Int16(-7), 1, "-7"},
        {2, Int32(1), Str(""), 1, ""},
        {2, Int32(1), Any(), 1, nullptr},
        {1, Int32(4), Str("12"), -1, nullptr},          // a text in a number column
        {1, Int32(1), Int16(3), -1, "0101"},            // a number in a text column
        {3, Int32(4), Float64(std::nan("")), -1, "-7"}, // a number that does not order
        {4, Int32(1), Str("x"), -1, nullptr},           // no such row
        {1, Int32(5), Str("x"), -1, nullptr},           // no such column
        {1, Str("nosuch"), Str("x"), -1, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.row);
        Int16 result;
        int32_t number = 0;
        // A name and a number take different SetItem overloads. The name is also turned into its
        // number, so that the read-back goes by number however the item was written.
        if (const Str* name = c.column.get<Str>()) {
            result = store.SetItem(c.row, *name, c.value);
            number = store.live().column_number(name->view());
        } else {
            number = c.column.get<Int32>()->value();
            result = store.SetItem(c.row, number, c.value);
        }
        EXPECT_EQ(result.value(), c.result);
        const Str text = store.GetItemString(c.row, number);
        EXPECT_EQ(text.is_null(), c.text == nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(text.bytes(), c.text);
        }
    }
    EXPECT_EQ(store.GetItemString(1, "LvId").bytes(), "0101");
    // A null row or column gives null, unlike an out-of-range one, which gives -1 from SetItem.
    EXPECT_TRUE(store.SetItem(Int32::null(), 1, Str("x")).is_null());
    EXPECT_TRUE(store.GetItemString(1, Str::null()).is_null());
    EXPECT_EQ(store.Reset().value(), 1);
    EXPECT_EQ(store.RowCount().value(), 0);
}

TEST_F(Store, SortIsStableByByteCodeWithSeveralKeys) {
    const CategoryRow kRows[] = {
        {"b", "1", "x"},        {"a", "2", "y"}, {"B", "3", "x"},
        {"\xB0\xA1", "4", "y"}, {"a", "5", "x"}, {"b", "6", "y"},
    };
    testing::fill(store, kRows);
    store.SetItem(2, "lvid", Any()); // a null sorts first ascending, last descending
    // Bytes are compared unsigned and case counts: ascending by lvid gives null, B (0x42), a
    // (0x61), b, b, then 0xB0, hence 2,3,5,1,6,4. The two rows with b keep their order 1,6 in both
    // directions, because descending reverses the comparison and not the ties. "#1" names a column
    // by number, and a key without a direction sorts ascending.
    const struct {
        const char* keys;
        const char* names; // lvname after the sort, which ran from the original order
    } kCases[] = {
        {"lvid A", "2,3,5,1,6,4"},          {"lvid D", "4,1,6,5,3,2"},
        {"lvprt A, lvid D", "1,5,3,4,6,2"}, {"lvprt d,#1 a", "2,6,4,3,5,1"},
        {"lvprt", "1,3,5,2,4,6"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.keys);
        // Rows are rebuilt for each case, since a stable sort leaves ties in the order of the
        // previous sort.
        store.Reset();
        testing::fill(store, kRows);
        store.SetItem(2, "lvid", Any());
        ASSERT_EQ(store.SetSort(Str::from_bytes(c.keys)).value(), 1);
        ASSERT_EQ(store.Sort().value(), 1);
        EXPECT_EQ(column_texts(store, "lvname"), c.names);
    }
    // An unknown column, an unknown direction, a trailing comma, a column number out of range and
    // a surplus word each make the whole key list fail, even where its first key is good.
    for (const char* bad : {"nosuch A", "lvid X", "lvid A,", "#9 A", "lvid A B"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(store.SetSort(Str::from_bytes(bad)).value(), -1);
    }
    store.Sort(); // the last good keys stand
    EXPECT_EQ(column_texts(store, "lvname"), "1,3,5,2,4,6");
}

TEST_F(Store, SortByANumberColumn) {
    for (const double amount : {3.0, -1.0, 2.5, -1.0}) {
        const Int32 row = store.InsertRow(0);
        store.SetItem(row, "amount", Float64(amount));
        // The name records the row's insert position, so the sorted names show where each row came
        // from. The two rows of -1.0 must stay as 2,4.
        store.SetItem(row, "lvname", Str::from_bytes(std::to_string(row.value())));
    }
    store.SetSort("amount D");
    store.Sort();
    EXPECT_EQ(column_texts(store, "lvname"), "1,3,2,4");
}

TEST_F(Store, FilterMovesFailingRowsAside) {
    testing::fill(store, kTree);
    store.InsertRow(0); // a row of nulls: a null condition is false
    EXPECT_EQ(store.SetFilter("lvprt='A'").value(), 1);
    EXPECT_EQ(store.Filter().value(), 1);
    EXPECT_EQ(column_texts(store, "lvid"), "01,02,it's");
    // Seven rows less the three with parent A leaves four set aside: 0101, x1, 0102 and the row of
    // nulls.
    EXPECT_EQ(store.FilteredCount().value(), 4);

    // The tilde escapes the quote, so the condition compares with it's. The matching row x1 was
    // set aside by the previous filter and has to come back.
    EXPECT_EQ(store.SetFilter("lvprt='it~'s'").value(), 1); // every row is tested again
    store.Filter();
    EXPECT_EQ(column_texts(store, "lvid"), "x1");

    EXPECT_EQ(store.SetFilter("lvprt = ").value(), -1); // bad: the filter stays
    EXPECT_EQ(store.SetFilter("lvid").value(), -1);     // no condition
    EXPECT_EQ(store.SetFilter("nosuch = 'A'").value(), -1);
    store.Filter();
    EXPECT_EQ(column_texts(store, "lvid"), "x1");
    EXPECT_TRUE(store.SetFilter(Str::null()).is_null());

    // This removes the condition, so the next Filter returns the set-aside rows and the count is 7
    // again.
    EXPECT_EQ(store.SetFilter("").value(), 1);
    store.Filter();
    EXPECT_EQ(store.RowCount().value(), 7);
    EXPECT_EQ(store.FilteredCount().value(), 0);
    // Reset empties the filtered rows too, not just the visible ones.
    store.Reset();
    EXPECT_EQ(store.RowCount().value() + store.FilteredCount().value(), 0);
}

TEST_F(Store, FindSearchesARangeEitherWay) {
    testing::fill(store, kTree);
    // A start above the end searches backwards, so from 6 to 1 the first hit is row 6, and from 5
    // to 1 it is row 2. No match in the range gives 0, while a condition that cannot be used gives
    // -1.
    const struct {
        const char* condition;
        int32_t start, end, found;
    } kCases[] = {
        {"lvprt = '01'", 1, 6, 2},
        {"lvprt = '01'", 3, 6, 6},
        {"lvprt = '01'", 3, 5, 0},
        {"lvprt = '01'", 6, 1, 6}, // backwards
        {"lvprt = '01'", 5, 1, 2},
        {"lvprt = '01'", 1, 99, 2}, // the end is clamped
        {"lvprt = '01'", 7, 9, 0},
        {"lvprt='it~'s'", 1, 6, 5},
        {"lvprt = 'it~'s'", 1, 6, 5},
        {"lvprt = 'it'", 1, 6, 0},
        {"lvid = 'it~'s' and lvprt = \"A\"", 1, 6, 4},
        {"lvname = 'Quoted child'", 1, 6, 5},
        {"lvprt = 'A' and lvname > 'C'", 1, 6, 1},
        {"lvprt = 'A' and lvname > 'C'", 2, 6, 4},
        {"lvprt = ", 1, 6, -1},
        {"lvid", 1, 6, -1},
        {"nosuch = '01'", 1, 6, -1},
    };
    // Repeating the cases makes searches with and without the index give the same answers.
    for (int pass = 0; pass < 3; ++pass) { // the second search of a column builds its index
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(c.condition) + " pass " + std::to_string(pass));
            EXPECT_EQ(store.Find(Str::from_bytes(c.condition), c.start, c.end).value(), c.found);
        }
    }
    EXPECT_TRUE(store.Find(Str::null(), 1, 6).is_null());
    // Ids holding the escape character or a double quote, written as the tree view escapes them.
    const CategoryRow kOdd[] = {
        {"t~x", "Tilde", "A"}, {"c1", "child", "t~x"}, {"c2", "other", "q\"x"}};
    // fill appends to the six rows already there, so the new rows are 7 to 9 and the expected hits
    // are 8 and 9. The column has been searched before, so these searches must also notice rows
    // added since.
    testing::fill(store, kOdd);
    EXPECT_EQ(store.Find("lvprt = 't~~x'", 1, 9).value(), 8);
    EXPECT_EQ(store.Find("lvprt = 'q~\"x'", 1, 9).value(), 9);
    EXPECT_EQ(store.Find("lvprt = \"q~\"x\"", 1, 9).value(), 9);
    EXPECT_EQ(store.Find("lvprt = 'tx'", 1, 9).value(), 0);
    // Any change of the rows drops the index.
    store.Reset();
    testing::fill(store, kTree);
    store.SetItem(1, "lvprt", Str("01"));
    EXPECT_EQ(store.Find("lvprt = '01'", 1, 6).value(), 1);
    store.SetSort("lvid D");
    store.Sort();
    // x1, it's, 02, 0102, 0101, 01: the first parent 01 is now row 4.
    EXPECT_EQ(store.Find("lvprt = '01'", 1, 6).value(), 4);
    // The repeated search checks that an index built after the sort follows the new row order.
    EXPECT_EQ(store.Find("lvprt = '01'", 1, 6).value(), 4);
    store.Reset();
    EXPECT_EQ(store.Find("lvprt = '01'", 1, 6).value(), 0);
}

TEST_F(Store, RowsCopyLeavesTheSourceAsItWas) {
    testing::fill(store, kTree);
    store.SetFilter("lvprt = '01'");
    store.Filter();
    const std::string before = column_texts(store, "lvid");

    DataStore copy;
    copy.DataObject = store.DataObject;
    EXPECT_EQ(
        store.RowsCopy(1, store.RowCount(), DwBuffer::Primary, copy, 1, DwBuffer::Primary).value(),
        1);
    EXPECT_EQ(column_texts(copy, "lvid"), "0101,0102");
    // The end 99 is clamped to the four filtered rows, which go in before row 2 of the copy,
    // between 0101 and 0102.
    EXPECT_EQ(store.RowsCopy(1, 99, DwBuffer::Filter, copy, 2, DwBuffer::Primary).value(), 1);
    EXPECT_EQ(column_texts(copy, "lvid"), "0101,01,02,it's,x1,0102");
    // The target position 99 lies past the end, so the row is appended, here to the copy's
    // filtered rows.
    EXPECT_EQ(store.RowsCopy(2, 2, DwBuffer::Filter, copy, 99, DwBuffer::Filter).value(), 1);
    EXPECT_EQ(copy.FilteredCount().value(), 1);
    EXPECT_EQ(column_texts(store, "lvid"), before);
    EXPECT_EQ(store.FilteredCount().value(), 4);

    // Source and target are the same buffer, so the rows must be taken before the insertion shifts
    // them: 0101,01 appears twice in front.
    EXPECT_EQ(copy.RowsCopy(1, 2, DwBuffer::Primary, copy, 1, DwBuffer::Primary).value(),
              1); // into itself
    EXPECT_EQ(column_texts(copy, "lvid"), "0101,01,0101,01,02,it's,x1,0102");

    const struct {
        // The source shows two rows, so these are a start below 1, a start past the last row, an
        // end before the start, and a target position below 1.
        int32_t start, end, before;
    } kBad[] = {{0, 1, 1}, {3, 9, 1}, {2, 1, 1}, {1, 1, 0}};
    for (const auto& c : kBad) {
        EXPECT_EQ(
            store.RowsCopy(c.start, c.end, DwBuffer::Primary, copy, c.before, DwBuffer::Primary)
                .value(),
            -1);
    }
    testing::register_categories();
    // One long column does not match the columns of the categories, so the copy is refused and the
    // target stays empty.
    ASSERT_FALSE(register_dataobject("t_dw_other", "data(name=a type=long)"));
    DataStore other;
    other.DataObject = "t_dw_other";
    EXPECT_EQ(store.RowsCopy(1, 1, DwBuffer::Primary, other, 1, DwBuffer::Primary).value(), -1);
    EXPECT_EQ(other.RowCount().value(), 0);
}

// Rows and columns at the ends of the 32-bit range: a sensible answer, never an overflow.
TEST_F(Store, RowsAndColumnsFarOutOfRange) {
    testing::fill(store, kTree);
    constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
    // Both ends are clamped to rows 1 to 6, and the direction still follows from which end is
    // larger: row 2 going forwards, row 6 going backwards. A range wholly outside the rows finds
    // nothing.
    EXPECT_EQ(store.Find("lvprt = '01'", kMin, kMax).value(), 2);
    EXPECT_EQ(store.Find("lvprt = '01'", kMax, kMin).value(), 6);
    EXPECT_EQ(store.Find("lvprt = '01'", kMax, kMax).value(), 0);
    EXPECT_EQ(store.Find("lvprt = '01'", kMin, 0).value(), 0);
    EXPECT_EQ(store.InsertRow(kMax).value(), -1);
    EXPECT_EQ(store.InsertRow(kMin).value(), -1);
    EXPECT_EQ(store.SetItem(kMax, 1, Str("x")).value(), -1);
    EXPECT_EQ(store.SetItem(1, kMin, Str("x")).value(), -1);
    EXPECT_TRUE(store.GetItemString(kMin, 1).is_null());
    EXPECT_TRUE(store.GetItemString(1, kMax).is_null());
    DataStore copy;
    copy.DataObject = store.DataObject;
    EXPECT_EQ(store.RowsCopy(kMax, kMax, DwBuffer::Primary, copy, 1, DwBuffer::Primary).value(),
              -1);
    // Rows 5 and 6 are copied, since the end is clamped and a huge target position means append. A
    // start past the last row, as just above, is refused instead.
    EXPECT_EQ(store.RowsCopy(5, kMax, DwBuffer::Primary, copy, kMax, DwBuffer::Primary).value(), 1);
    EXPECT_EQ(column_texts(copy, "lvid"), "x1,0102");
    EXPECT_EQ(store.RowCount().value(), 6);
}

TEST_F(Store, ComputedFieldsAndColumnsShowTheirValues) {
    testing::fill(store, kTree);
    // The computed field joins two columns of the given row, "0101" and "Till". A header text has
    // no row value and gives null, as does a row past the end.
    EXPECT_EQ(store.object_value(*store.live().object("c_label"), 2).bytes(), "0101:Till");
    EXPECT_EQ(store.object_value(*store.live().object("lvname"), 3).bytes(), "Bank");
    EXPECT_TRUE(store.object_value(*store.live().object("lvid_t"), 1).is_null());
    EXPECT_TRUE(store.object_value(*store.live().object("lvname"), 9).is_null());
}

} // namespace
} // namespace rt
