/*
 * Exercises the text interface of a DataStore. Modify runs one statement that creates, destroys or
 * changes an object and answers with empty text or an error; Describe reads a property back as
 * text; Object gives access to a property that can be read or assigned. They work on the store's
 * own live copy of the definition, so the tests change that copy and then check it through
 * Describe, through hit_test, or through number_property, which evaluates a position's expression.
 */
#include "dw_fixture.h"
#include "platform/builtins/builtins.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// The statement the header-sort control builds to add its arrow, piece by piece.
std::string arrow_statement(const std::string& picture, int pictpos, const std::string& column) {
    // The x value has two parts split by a tab: pictpos, the fixed default, and an expression for
    // the column's right end less 70. The object is named p_ plus the column, so DESTROY p_lvid
    // removes the arrow made for lvid.
    return std::string("create bitmap(band=foreground filename=\"") + picture + "\" " + " x=\"" +
           std::to_string(pictpos) + "\tInteger(describe('" + column +
           ".X')) + (Integer(describe('" + column + ".Width'))" + " - 70)\" y=\"24\" " +
           " height=\"33\" width=\"51\" border=\"0\" name=p_" + column + " visible=\"1\")";
}

// The store gets a definition but no rows, so a column read inside an expression is null here.
class ModifyDescribe : public ::testing::Test {
protected:
    void SetUp() override {
        testing::register_categories();
        store.DataObject = Str::from_bytes(std::string(testing::kCategoriesName));
    }
    std::string describe(const std::string& request) {
        return store.Describe(Str::from_bytes(request)).bytes();
    }
    std::string modify(const std::string& statement) {
        return store.Modify(Str::from_bytes(statement)).bytes();
    }
    DataStore store;
};

TEST_F(ModifyDescribe, DescribeGivesPropertiesOrBang) {
    // Names match in any case, and blanks around the request are dropped. The answer ! stands for
    // a missing object or property, yet it is also the real text of t_1, so a caller cannot tell
    // the two apart. The fixture sets neither border nor visible on lvid_t; those answers are
    // initial values.
    const struct {
        const char* request;
        const char* answer;
    } kCases[] = {
        {"lvid_t.Text", "Lvid"},
        {"lvid_t.Band", "header"},
        {"lvid_t.X", "5"},
        {"lvid_t.Width", "300"},
        {"LVID_T.text", "Lvid"},
        {"lvid.Band", "detail"},
        {"lvid.Text", "!"},
        {"lvid.ID", "1"},
        {"lvid.id", "1"},
        {"lvname.id", "2"},
        {"lvid_t.id", "!"},
        {"lvid.Type", "column"},
        {"r_back.Band", "background"},
        {"c_label.expression", "lvid + ':' + lvname"},
        {"t_1.Text", "!"},
        {"nosuch.Text", "!"},
        {"lvid_t.nosuch", "!"},
        {"lvid_t", "!"},
        {"", "!"},
        {"lvid_t.", "!"},
        {" lvid_t.Text ", "Lvid"},
        {"lvid_t.border", "0"},
        {"lvid_t.visible", "1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(describe(c.request), c.answer);
    }
    EXPECT_TRUE(store.Describe(Str::null()).is_null());
}

TEST_F(ModifyDescribe, StatementsOfTheCalendarAndHeaderSort) {
    EXPECT_EQ(modify("lvid.border=0"), "");
    EXPECT_EQ(describe("lvid.border"), "0");
    EXPECT_EQ(modify("lvid.border=2"), "");
    EXPECT_EQ(describe("lvid.border"), "2");

    // First header click: the previous arrow does not exist, so DESTROY fails and changes nothing.
    const size_t objects = store.live().objects.size();
    EXPECT_NE(modify("DESTROY p_"), "");
    EXPECT_EQ(store.live().objects.size(), objects);

    const std::string create = arrow_statement("ico/UP.gif", 235, "lvid");
    ASSERT_EQ(create, "create bitmap(band=foreground filename=\"ico/UP.gif\"  x=\"235\tInteger("
                      "describe('lvid.X')) + (Integer(describe('lvid.Width')) - 70)\" y=\"24\"  "
                      "height=\"33\" width=\"51\" border=\"0\" name=p_lvid visible=\"1\")");
    EXPECT_EQ(modify(create), "");
    EXPECT_EQ(describe("p_lvid.Band"), "foreground");
    EXPECT_EQ(describe("p_lvid.filename"), "ico/UP.gif");
    EXPECT_EQ(describe("p_lvid.Text"), "!"); // the arrow is no header
    EXPECT_EQ(describe("p_lvid.y"), "24");
    // Describe gives the stored text, default and expression together; number_property below
    // evaluates it to 235.
    EXPECT_EQ(describe("p_lvid.x"),
              "235\tInteger(describe('lvid.X')) + (Integer(describe('lvid.Width')) - 70)");
    const DwObject* arrow = store.live().object("p_lvid");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(store.number_property(*arrow, "x", 0), 5 + 300 - 70);
    // The arrow follows the column when it moves.
    EXPECT_EQ(modify("lvid.x=\"105\""), "");
    // Now 335: the expression is evaluated again when asked, so the arrow needs no statement of
    // its own.
    EXPECT_EQ(store.number_property(*arrow, "x", 0), 105 + 300 - 70);

    EXPECT_EQ(modify("p_lvid.filename = \"ico/down.gif\""), "");
    EXPECT_EQ(describe("p_lvid.filename"), "ico/down.gif");

    EXPECT_NE(modify(create), ""); // the arrow exists already
    EXPECT_EQ(modify("DESTROY p_lvid"), "");
    EXPECT_EQ(describe("p_lvid.filename"), "!");
    // Columns count from 1 and point at the name: the word destroy and a blank fill the first
    // eight. The message keeps the caller's spelling.
    EXPECT_EQ(modify("destroy P_LVNAME"), "Line 1 Column 9: no object named P_LVNAME");
}

// A month grid cut down to three cells, with the marker behind them and the today line above.
TEST(CalendarGrid, BorderModifyAndMarkerMovesThroughObject) {
    static const DwRegistration registration{"t_dw_grid", R"dw(
        header(height=0) detail(height=652) footer(height=0)
        data(name=cell1 type=string) data(name=cell2 type=string) data(name=cell3 type=string)
        column(name=cell1 x=41 y=200 width=178 height=60)
        column(name=cell2 x=229 y=200 width=178 height=60)
        column(name=cell3 x=416 y=200 width=178 height=60 border=2)
        bitmap(name=p_sel band=background x=1367 y=244 width=192 height=68 filename="images/selectedate.bmp")
        compute(name=compute_today band=foreground x=32 y=572 width=649 height=56 expression="~"x~"")
    )dw"};
    DataStore dw_cal;
    dw_cal.DataObject = "t_dw_grid";
    dw_cal.Reset();
    dw_cal.InsertRow(0);
    for (int16_t n = 1; n <= 3; ++n) {
        // Columns are set by number here, not by name. The cells become empty, 1 and 2, which is
        // why cell3 reads as 2 below.
        dw_cal.SetItem(1, Int16(n), n == 1 ? Str("") : String(Int16(n - 1)));
    }
    EXPECT_EQ(dw_cal.Modify(Str("cell3") + ".border=0").bytes(), "");
    EXPECT_EQ(dw_cal.Describe("cell3.border").bytes(), "0");

    // The marker moves to 5 units left of and above the cell, given as text.
    dw_cal.Object("p_sel", "x") = String(Long(dw_cal.Object("cell3", "x")) - 5);
    dw_cal.Object("p_sel", "y") = String(Long(dw_cal.Object("cell3", "y")) - 5);
    EXPECT_EQ(dw_cal.Describe("p_sel.x").bytes(), "411");
    EXPECT_EQ(dw_cal.Describe("p_sel.y").bytes(), "195");

    // A click on the marked cell reaches the cell, not the marker behind it.
    const DwHit hit = hit_test(dw_cal, DwView{1, 652}, 420, 210);
    ASSERT_NE(hit.object, nullptr);
    EXPECT_EQ(hit.object->name, "cell3");
    EXPECT_EQ(hit.row, 1);
    EXPECT_EQ(DwObjectHandle(dw_cal, "cell3").primary(1).bytes(), "2");
    EXPECT_EQ(hit_test(dw_cal, DwView{1, 652}, 412, 196).object->name, "p_sel");
    EXPECT_EQ(hit_test(dw_cal, DwView{1, 652}, 100, 600).object->name, "compute_today");
    // Once the ~" escapes are undone, the expression is the constant "x", so the row's data plays
    // no part.
    EXPECT_EQ(DwObjectHandle(dw_cal, "compute_today").primary(1).bytes(), "x");
}

TEST_F(ModifyDescribe, TheDefaultStandsWhenTheExpressionGivesNull) {
    ASSERT_EQ(modify("create bitmap(name=p_a x=\"40\tinteger(describe('nosuch.X')) + 1\")"), "");
    // describe gives "!" for the missing object, so the expression cannot place the bitmap.
    EXPECT_EQ(store.number_property(*store.live().object("p_a"), "x", 0), 40);
    // Without a row lvid is null and long passes the null on, so the 40 before the tab is used,
    // not the 0 given to number_property.
    ASSERT_EQ(modify("create bitmap(name=p_b x=\"40\tlong(lvid)\")"), "");
    EXPECT_EQ(store.number_property(*store.live().object("p_b"), "x", 0), 40); // no row: null
}

TEST_F(ModifyDescribe, BadStatementsChangeNothing) {
    const struct {
        const char* statement;
        const char* message;
    } kCases[] = {
        {"", "statement expected"},
        {"lvid.border", "'=' expected"},
        {"lvid.border=", "value expected"},
        {"lvid.=1", "property name expected"},
        {"lvid.border=0 lvid.x=5", "end of statement expected"},
        {"lvid.border=\"0", "unterminated"},
        {"lvid.x=abc", "x needs a number"},
        {"lvid.x=2147483648", "x needs a number"}, // more than a position can hold
        {"lvid.x=\"5\tnosuch(1)\"", "unknown function"},
        {"lvid.band=middle", "unknown band"},
        {"lvid.name=other", "cannot be set"},
        {"lvid.text=\"x\"", "column has no property text"},
        {"nosuch.border=0", "Line 1 Column 1: no object named nosuch"},
        {"DESTROY", "object name expected"},
        {"DESTROY lvid extra", "end of statement expected"},
        {"create bitmap(name=p_x", "')' expected"},
        {"create bitmap(x=1)", "needs a name"},
        {"create gadget(name=g)", "unknown object kind"},
        {"create bitmap(name=p_x) trailing", "end of statement expected"},
        {"create bitmap(name=lvid_t)", "exists already"},
        {"drop lvid", "unknown statement"},
        {"create bitmap(name=p_x x=\"1\t(((\")", "bad expression"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.statement);
        // Counted anew for each case. The whole statement must be parsed before it acts: otherwise
        // "create bitmap(name=p_x) trailing" would add an object and "DESTROY lvid extra" would
        // remove one.
        const size_t objects = store.live().objects.size();
        const std::string result = modify(c.statement);
        EXPECT_NE(result.find(c.message), std::string::npos) << result;
        EXPECT_EQ(result.rfind("Line 1 Column ", 0), 0u) << result;
        EXPECT_EQ(store.live().objects.size(), objects);
        EXPECT_EQ(describe("lvid.border"), "0");
        EXPECT_EQ(describe("lvid.x"), "5");
        EXPECT_EQ(describe("lvid.band"), "detail");
    }
    EXPECT_TRUE(store.Modify(Str::null()).is_null());
}

// However a definition or a statement spells a band, Describe gives the band's own name, which
// is what callers compare with ("header").
TEST_F(ModifyDescribe, BandsReadByTheirOwnName) {
    ASSERT_FALSE(register_dataobject("t_dw_bands", R"(
        data(name=a type=string) text(name=a_t band=HEADER text="A") column(name=a band=Detail)
    )"));
    DataStore bands;
    bands.DataObject = "t_dw_bands";
    EXPECT_EQ(bands.Describe("a_t.Band").bytes(), "header");
    EXPECT_EQ(bands.Describe("a.Band").bytes(), "detail");
    EXPECT_EQ(modify("lvid.band=Footer"), "");
    EXPECT_EQ(describe("lvid.band"), "footer");
    EXPECT_EQ(modify("create bitmap(name=p_a band=\"ForeGround\")"), "");
    EXPECT_EQ(describe("p_a.band"), "foreground");
    // The lowest 32-bit position is accepted, while 2147483648 is one too many on the other side.
    // The expected value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // a 32-bit int.
    EXPECT_EQ(modify("lvid.x=-2147483648"), "");
    EXPECT_EQ(store.number_property(*store.live().object("lvid"), "x", 0), -2147483647 - 1);
}

TEST_F(ModifyDescribe, ModifyChangesTheLiveCopyOnly) {
    ASSERT_EQ(modify("lvid_t.text=\"Changed\""), "");
    // A property name that the fixture never uses is stored as given, unlike text on a column,
    // which is refused.
    ASSERT_EQ(modify("lvid_t.tooltip=\"any other property\""), "");
    EXPECT_EQ(describe("lvid_t.tooltip"), "any other property");
    DataStore other;
    other.DataObject = Str::from_bytes(std::string(testing::kCategoriesName));
    EXPECT_EQ(other.Describe("lvid_t.Text").bytes(), "Lvid");
    EXPECT_EQ(other.Describe("lvid_t.tooltip").bytes(), "!");
    // Assigning DataObject again starts from the definition.
    store.DataObject = Str::from_bytes(std::string(testing::kCategoriesName));
    EXPECT_EQ(describe("lvid_t.Text"), "Lvid");
}

TEST_F(ModifyDescribe, ObjectPropertiesReadAsTextAndAssignText) {
    const Any x = store.Object("lvid", "x");
    ASSERT_NE(x.get<Str>(), nullptr);
    EXPECT_EQ(x.get<Str>()->bytes(), "5");
    store.Object("lvid", "x") = Str("1152");
    EXPECT_EQ(describe("lvid.x"), "1152");
    store.Object("lvid", "x") = Str("not a number"); // refused, unchanged
    EXPECT_EQ(describe("lvid.x"), "1152");

    // No p_sel exists in this store; it belongs to the calendar grid. The inner cast makes the
    // read happen, the outer one only discards its result.
    EXPECT_THROW(static_cast<void>(static_cast<Any>(store.Object("p_sel", "x"))), ScriptFailure);
    EXPECT_THROW(store.Object("p_sel", "x") = Str("1"), ScriptFailure);
    // From here to the end of the scope a failure no longer throws: the read gives null and the
    // error waits for take_last_error. The throwing checks must therefore come first.
    ScopedErrorMode go_on(ErrorMode::Continue);
    EXPECT_TRUE(static_cast<Any>(store.Object("p_sel", "x")).is_null());
    EXPECT_EQ(take_last_error(), RuntimeErrorCode::NullObject);
}

} // namespace
} // namespace rt
