// The engine's answers to the two scripts that lean on it hardest, written here in their own
// words: a header-sort grid's clicked event (Describe, DESTROY, the arrow's create statement with
// its TAB expression, the filename change, SetSort and Sort) and a tree view's level loading
// (working copies by RowsCopy, filters and searches on ids escaped with the tilde).
#include "platform/builtins/builtins.h"
#include "platform/dw/dw.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rt {
namespace {

// A category table. The header texts stand where their columns do not, so that the arrow's
// default (from the header text) and its expression (from the column) give different places.
void register_comdep() {
    static const DwRegistration registration{"t_dw_comdep", R"(
        header(height=76) detail(height=88)
        data(name=lvid type=string) data(name=lvname type=string) data(name=lvprt type=string)
        text(name=lvid_t band=header x=9 y=8 width=329 height=60 text="Lvid")
        text(name=lvname_t band=header x=347 y=8 width=466 height=60 text="Lvname")
        text(name=lvprt_t band=header x=823 y=8 width=329 height=60 text="Lvprt")
        text(name=t_1 band=header x=1200 y=8 width=300 height=60 text="Categories")
        text(name=bang_t band=header x=1600 y=8 width=100 height=60 text="!")
        bitmap(name=p_logo band=header x=1800 y=8 width=60 height=60 filename="logo.bmp")
        column(name=lvid x=20 y=8 width=300 height=76)
        column(name=lvname x=347 y=8 width=466 height=76)
        column(name=lvprt x=823 y=8 width=329 height=76)
    )"};
}

struct Row {
    const char* id; // nullptr: null
    const char* name;
    const char* parent; // nullptr: null
};

Str text_or_null(const char* text) {
    return text == nullptr ? Str::null() : Str::from_bytes(text);
}

void fill(DataStore& store, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        const Int32 row = store.InsertRow(0);
        store.SetItem(row, "lvid", text_or_null(r.id));
        store.SetItem(row, "lvname", text_or_null(r.name));
        store.SetItem(row, "lvprt", text_or_null(r.parent));
    }
}

std::string shown(const Str& text) {
    return text.is_null() ? "<null>" : text.bytes();
}

// Every row's values, in order.
std::string rows_of(const DwEngine& store) {
    std::string out;
    for (int32_t row = 1; row <= store.RowCount().value(); ++row) {
        for (int32_t column = 1; column <= 3; ++column) {
            out += shown(store.GetItemString(row, column)) + (column < 3 ? "|" : ";");
        }
    }
    return out;
}

std::string ids_of(const DwEngine& store) {
    std::string out;
    for (int32_t row = 1; row <= store.RowCount().value(); ++row) {
        out += (row > 1 ? "," : "") + shown(store.GetItemString(row, "lvid"));
    }
    return out;
}

// Every live object with every property it holds: what a Modify may change.
std::string objects_of(const DwEngine& store) {
    std::string out;
    for (const DwObject& object : store.live().objects) {
        out += object.name + "(";
        for (const dw::Property& p : object.properties) {
            out += p.name + "=" + p.value + " ";
        }
        out += ")";
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The header-sort grid

struct HeaderSortGrid {
    DataStore dw;
    Str is_ordercol = "";
    Str is_sorttype = "D";
    std::vector<std::string> modify_results; // each Modify's answer, in order
    std::vector<int16_t> setsort_results;

    HeaderSortGrid() {
        register_comdep();
        dw.DataObject = "t_dw_comdep";
        fill(dw, {{"02", "Bank", "A"},
                  {"01", "Cash", "A"},
                  {"0101", "Till", "01"},
                  {"03", "Assets", "A"}});
    }

    Str modify(const Str& statement) {
        const Str result = dw.Modify(statement);
        modify_results.push_back(shown(result));
        return result;
    }

    // A click at a point of the grid, in its units: 1 after a header click, 0 (the default
    // result) after any other.
    int click(int x, int y) {
        const DwHit hit = hit_test(dw, DwView{1, 400}, x, y);
        if (hit.object == nullptr) {
            return 0;
        }
        return clicked(hit.row, Str::from_bytes(hit.object->name));
    }

    int clicked(Int32 row, const Str& ls_curobj) {
        Str ls_curcol, ls_picture, ls_addpict;
        Int16 li_pictpos;
        if (!(row == 0 && dw.Describe(ls_curobj + ".Text") != "!" &&
              dw.Describe(ls_curobj + ".Band") == "header")) {
            return 0;
        }
        ls_curcol = Left(ls_curobj, Len(ls_curobj) - 2);
        if (is_ordercol != ls_curcol) {
            modify("DESTROY p_" + is_ordercol);
            is_ordercol = ls_curcol;
            ls_picture = "ico/UP.gif";
            is_sorttype = "A";
            li_pictpos = Integer(dw.Describe(ls_curobj + ".X")) +
                         Integer(dw.Describe(ls_curobj + ".Width")) - 70;
            ls_addpict = Str("create bitmap(band=foreground filename=\"") + ls_picture + "\" " +
                         " x=\"" + String(li_pictpos) + "\tInteger(describe('" + is_ordercol +
                         ".X')) + (Integer(describe('" + is_ordercol + ".Width'))" +
                         " - 70)\" y=\"24\" " + " height=\"33\" width=\"51\" border=\"0\" name=p_" +
                         is_ordercol + " visible=\"1\")";
            modify(ls_addpict);
        } else {
            if (is_sorttype == "A") {
                ls_picture = "ico/down.gif";
                is_sorttype = "D";
            } else {
                ls_picture = "ico/UP.gif";
                is_sorttype = "A";
            }
            modify("p_" + is_ordercol + ".filename = \"" + ls_picture + "\"");
        }
        setsort_results.push_back(dw.SetSort(is_ordercol + " " + is_sorttype).value());
        dw.Sort();
        return 1;
    }

    std::string describe(const std::string& request) const {
        return dw.Describe(Str::from_bytes(request)).bytes();
    }
    // Where the arrow stands: its x as the grid places it.
    int arrow_x(const char* name) const {
        const DwObject* arrow = dw.live().object(name);
        return arrow == nullptr ? -1 : dw.number_property(*arrow, "x", 0);
    }
};

// Points in the grid's units: the header band is 0-75, row 1 is 76-163.
constexpr int kHeaderY = 40;
constexpr int kLvidHeaderX = 100;
constexpr int kLvnameHeaderX = 500;

TEST(HeaderSortScript, ClicksOnAColumnHeaderSortAndTurnTheArrow) {
    HeaderSortGrid grid;
    const std::string objects = objects_of(grid.dw);

    ASSERT_EQ(grid.click(kLvidHeaderX, kHeaderY), 1);
    // DESTROY p_ names no object: an error text, and only the arrow is added after it.
    ASSERT_EQ(grid.modify_results.size(), 2u);
    EXPECT_EQ(grid.modify_results[0].rfind("Line 1 Column ", 0), 0u) << grid.modify_results[0];
    EXPECT_EQ(grid.modify_results[1], "");
    EXPECT_EQ(objects_of(grid.dw).rfind(objects, 0), 0u);
    EXPECT_EQ(grid.dw.live().objects.size(), 10u);
    EXPECT_EQ(ids_of(grid.dw), "01,0101,02,03");
    EXPECT_EQ(grid.is_ordercol.bytes(), "lvid");
    EXPECT_EQ(grid.is_sorttype.bytes(), "A");
    EXPECT_EQ(grid.describe("p_lvid.filename"), "ico/UP.gif");
    EXPECT_EQ(grid.describe("p_lvid.Band"), "foreground");
    EXPECT_EQ(grid.describe("p_lvid.Text"), "!");
    // The arrow follows the column, not the header text: 20 + 300 - 70, not 9 + 329 - 70.
    EXPECT_EQ(grid.arrow_x("p_lvid"), 250);
    EXPECT_EQ(grid.describe("p_lvid.X").substr(0, 4), "268\t");

    const struct {
        const char* picture;
        const char* ids;
        const char* sorttype;
    } kToggles[] = {{"ico/down.gif", "03,02,0101,01", "D"}, {"ico/UP.gif", "01,0101,02,03", "A"}};
    for (const auto& t : kToggles) {
        SCOPED_TRACE(t.picture);
        ASSERT_EQ(grid.click(kLvidHeaderX, kHeaderY), 1);
        EXPECT_EQ(grid.modify_results.back(), "");
        EXPECT_EQ(grid.describe("p_lvid.filename"), t.picture);
        EXPECT_EQ(ids_of(grid.dw), t.ids);
        EXPECT_EQ(grid.is_sorttype.bytes(), t.sorttype);
        EXPECT_EQ(grid.arrow_x("p_lvid"), 250); // not placed again
    }

    // Another column from a descending sort: its arrow replaces the old one, ascending.
    ASSERT_EQ(grid.click(kLvidHeaderX, kHeaderY), 1);
    ASSERT_EQ(grid.click(kLvnameHeaderX, kHeaderY), 1);
    EXPECT_EQ(grid.modify_results[grid.modify_results.size() - 2], ""); // DESTROY p_lvid
    EXPECT_EQ(grid.describe("p_lvid.filename"), "!");
    EXPECT_EQ(grid.describe("p_lvname.filename"), "ico/UP.gif");
    EXPECT_EQ(grid.arrow_x("p_lvname"), 347 + 466 - 70);
    EXPECT_EQ(ids_of(grid.dw), "03,02,01,0101");
    EXPECT_EQ(grid.is_ordercol.bytes(), "lvname");
    EXPECT_EQ(grid.is_sorttype.bytes(), "A");
    EXPECT_EQ(grid.setsort_results, (std::vector<int16_t>{1, 1, 1, 1, 1}));
}

TEST(HeaderSortScript, ClicksThatAreNoHeaderClickChangeNothing) {
    HeaderSortGrid grid;
    ASSERT_EQ(grid.click(kLvidHeaderX, kHeaderY), 1);
    const struct {
        const char* what;
        int x, y;
    } kClicks[] = {
        {"a data row", 100, 100},
        {"the header picture, which has no text", 1830, kHeaderY},
        {"the arrow, in the foreground over lvid_t", 280, 40},
        {"a header text that reads !", 1650, kHeaderY},
        {"empty header space", 2500, kHeaderY},
    };
    for (const auto& c : kClicks) {
        SCOPED_TRACE(c.what);
        const std::string rows = rows_of(grid.dw), objects = objects_of(grid.dw);
        const size_t modifies = grid.modify_results.size();
        EXPECT_EQ(grid.click(c.x, c.y), 0);
        EXPECT_EQ(grid.modify_results.size(), modifies);
        EXPECT_EQ(rows_of(grid.dw), rows);
        EXPECT_EQ(objects_of(grid.dw), objects);
        EXPECT_EQ(grid.is_ordercol.bytes(), "lvid");
        EXPECT_EQ(grid.is_sorttype.bytes(), "A");
    }
    EXPECT_EQ(hit_test(grid.dw, DwView{1, 400}, 280, 40).object->name, "p_lvid");
    EXPECT_EQ(grid.describe("bang_t.Text"), "!");
}

TEST(HeaderSortScript, ATitleIsTakenForAColumnAndItsSortFailsHarmlessly) {
    HeaderSortGrid grid;
    ASSERT_EQ(grid.click(kLvidHeaderX, kHeaderY), 1);
    ASSERT_EQ(grid.click(1300, kHeaderY), 1); // t_1
    EXPECT_EQ(grid.is_ordercol.bytes(), "t");
    EXPECT_EQ(grid.is_sorttype.bytes(), "A");
    EXPECT_EQ(grid.setsort_results.back(), -1);
    EXPECT_EQ(ids_of(grid.dw), "01,0101,02,03");
    EXPECT_EQ(grid.describe("p_lvid.filename"), "!");
    EXPECT_EQ(grid.describe("p_t.filename"), "ico/UP.gif");
    // Its expression reads a column that does not exist, so the arrow stands at its default,
    // near the title: 1200 + 300 - 70.
    EXPECT_EQ(grid.arrow_x("p_t"), 1430);
}

TEST(HeaderSortScript, TheHostsOwnSortStateTakesTheSameColumnPath) {
    HeaderSortGrid grid;
    grid.is_ordercol = "lvid";
    const std::string objects = objects_of(grid.dw);
    ASSERT_EQ(grid.click(kLvidHeaderX, kHeaderY), 1);
    ASSERT_EQ(grid.modify_results.size(), 1u); // the filename change names no arrow
    EXPECT_EQ(grid.modify_results[0].rfind("Line 1 Column ", 0), 0u) << grid.modify_results[0];
    EXPECT_EQ(objects_of(grid.dw), objects);
    EXPECT_EQ(grid.is_sorttype.bytes(), "A");
    EXPECT_EQ(ids_of(grid.dw), "01,0101,02,03");

    grid.is_sorttype = "x";
    ASSERT_EQ(grid.click(kLvidHeaderX, kHeaderY), 1);
    EXPECT_EQ(grid.is_sorttype.bytes(), "A");
    EXPECT_EQ(ids_of(grid.dw), "01,0101,02,03");

    // Another object assigned: the arrow goes with the old live copy, the state stays.
    ASSERT_EQ(grid.click(kLvnameHeaderX, kHeaderY), 1);
    ASSERT_NE(grid.describe("p_lvname.filename"), "!");
    grid.dw.DataObject = "t_dw_comdep";
    EXPECT_EQ(grid.dw.RowCount().value(), 0);
    EXPECT_EQ(grid.describe("p_lvname.filename"), "!");
    ASSERT_EQ(grid.click(kLvnameHeaderX, kHeaderY), 1);
    EXPECT_EQ(grid.is_sorttype.bytes(), "D");
    EXPECT_NE(grid.modify_results.back(), "");
    EXPECT_EQ(grid.describe("p_lvname.filename"), "!");
}

// ---------------------------------------------------------------------------------------------
// The tree view's level loading

// The condition on an id: the parent column equals the id, written as a string literal.
Str id_condition(const Str& parent_column, const Str& id) {
    const Str literal = quoted_literal(id);
    return literal.is_null() ? Str::null() : parent_column + " = " + literal;
}

struct Item {
    Str label;
    Str id;
    bool children;
};

std::string items_text(const std::vector<Item>& items) {
    std::string out;
    for (const Item& item : items) {
        out += shown(item.id) + (item.children ? "+ " : " ");
    }
    return out;
}

struct Tree {
    DataStore full; // the host's store
    std::vector<int32_t> filter_results;

    explicit Tree(const std::vector<Row>& rows) {
        register_comdep();
        full.DataObject = "t_dw_comdep";
        fill(full, rows);
    }

    // One level: a working copy of every row, filtered, each row's children flag searched in
    // the full store (any result above 0, or null, is a row found).
    std::vector<Item> level(const Str& condition) {
        DataStore copy;
        copy.DataObject = full.DataObject;
        full.RowsCopy(1, full.RowCount(), DwBuffer::Primary, copy, 1, DwBuffer::Primary);
        const Int16 set = copy.SetFilter(condition);
        filter_results.push_back(set.is_null() ? 0 : set.value());
        copy.Filter();
        std::vector<Item> items;
        for (Int32 j = 1; j <= copy.RowCount(); j = j + 1) {
            Item item{copy.GetItemString(j, "lvname"), copy.GetItemString(j, "lvid"), false};
            const Int32 chk_child = full.Find(id_condition("lvprt", item.id), 1, full.RowCount());
            item.children = !static_cast<bool>(chk_child <= 0);
            items.push_back(item);
        }
        return items;
    }
    std::vector<Item> top() { return level(Str("lvprt") + "='A'"); }
    std::vector<Item> children_of(const Str& id) { return level(id_condition("lvprt", id)); }
};

TEST(TreeLevels, EachLevelAndItsChildrenFlags) {
    const struct {
        const char* what;
        std::vector<Row> rows;
        const char* top;
        const char* expand; // the id expanded
        const char* children;
    } kCases[] = {
        {"three rows",
         {{"01", "Cash", "A"}, {"0101", "Till", "01"}, {"02", "Bank", "A"}},
         "01+ 02 ",
         "01",
         "0101 "},
        {"no top level", {{"01", "Cash", "B"}, {"0101", "Till", "01"}}, "", "01", "0101 "},
        {"a row that is its own parent",
         {{"A", "Self", "A"}, {"01", "Cash", "A"}, {"0101", "Till", "01"}},
         "A+ 01+ ",
         "A",
         "A+ 01+ "},
        {"ids that hold quotes and tildes",
         {{"it's", "Quote", "A"},
          {"its", "Decoy", "A"},
          {"t~x", "Tilde", "A"},
          {"q\"x", "Double", "A"},
          {"c1", "child", "it's"},
          {"c2", "child", "t~x"},
          {"c3", "child", "q\"x"},
          {"d1", "decoy child", "its"}},
         "it's+ its+ t~x+ q\"x+ ",
         "it's",
         "c1 "},
        {"a GBK id whose second byte is the tilde",
         {{"\x81\x7E", "Pair", "A"}, {"\x81", "Lone", "A"}, {"g1", "child", "\x81\x7E"}},
         "\x81\x7E+ \x81 ",
         "\x81\x7E",
         "g1 "},
        {"a row without a parent never shows",
         {{"01", "Cash", "A"}, {"0101", "Till", "01"}, {"n1", "Orphan", nullptr}},
         "01+ ",
         "01",
         "0101 "},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Tree tree(c.rows);
        const std::string before = rows_of(tree.full);
        EXPECT_EQ(items_text(tree.top()), c.top);
        EXPECT_EQ(items_text(tree.children_of(Str::from_bytes(c.expand))), c.children);
        for (const int32_t result : tree.filter_results) {
            EXPECT_EQ(result, 1);
        }
        // The host's store: the same rows in the same order, nothing set aside.
        EXPECT_EQ(rows_of(tree.full), before);
        EXPECT_EQ(tree.full.FilteredCount().value(), 0);
        tree.full.Filter();
        EXPECT_EQ(rows_of(tree.full), before);
    }
}

TEST(TreeLevels, ANullIdAndConditionsThatDoNotParse) {
    Tree tree({{nullptr, "Nameless", "A"}, {"01", "Cash", "A"}, {"0101", "Till", "01"}});
    // The null id makes the condition null: Find gives null, which counts as found.
    EXPECT_TRUE(tree.full.Find(id_condition("lvprt", Str::null()), 1, 3).is_null());
    EXPECT_EQ(items_text(tree.top()), "<null>+ 01+ ");
    // SetFilter of null gives null and leaves the filter in place.
    DataStore copy;
    copy.DataObject = tree.full.DataObject;
    tree.full.RowsCopy(1, 3, DwBuffer::Primary, copy, 1, DwBuffer::Primary);
    ASSERT_EQ(copy.SetFilter("lvprt = '01'").value(), 1);
    EXPECT_TRUE(copy.SetFilter(Str::null()).is_null());
    copy.Filter();
    EXPECT_EQ(ids_of(copy), "0101");

    // An id written without its escapes breaks the condition: a negative result, not found.
    const struct {
        const char* condition;
        int32_t found;
    } kCases[] = {
        {"lvprt = '01'", 3}, {"lvprt = '02'", 0}, {"lvprt = 'it's'", -1}, {"lvprt = 'x~'", -1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.condition);
        const Int32 found = tree.full.Find(Str::from_bytes(c.condition), 1, 3);
        EXPECT_EQ(found.value() > 0 ? found.value() : (found.value() < 0 ? -1 : 0), c.found);
        EXPECT_EQ(copy.SetFilter(Str::from_bytes(c.condition)).value(), c.found < 0 ? -1 : 1);
    }
}

} // namespace
} // namespace rt
