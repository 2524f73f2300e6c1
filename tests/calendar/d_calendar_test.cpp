/*
 * Checks the grid definition through a DataStore: its 42 columns, the places and looks of its
 * objects, and the computed today line. Each test gets a fresh store to which the definition is
 * attached by name, and inserts a row itself when it needs data.
 */
#include "calendar/d_calendar.h"
#include "platform/builtins/builtins.h"
#include "platform/dw/dw.h"

#include <gtest/gtest.h>

namespace tool {
namespace {

using namespace rt;

std::string text(const Str& s) {
    return s.is_null() ? "(null)" : s.bytes();
}

class DCalendar : public ::testing::Test {
protected:
    // The definition is registered before the store is given its name.
    void SetUp() override {
        register_d_calendar();
        grid.DataObject = "d_calendar";
    }
    DataStore grid;
};

TEST_F(DCalendar, OneRowOf42StringColumnsAddressedByNumber) {
    ASSERT_EQ(grid.InsertRow(0).value(), 1);
    for (int n = 1; n <= 42; ++n) {
        // Cells are written by column number and read back by name, which shows that column n is
        // the one called celln.
        ASSERT_EQ(grid.SetItem(1, n, Str::from_bytes(std::to_string(n))).value(), 1);
    }
    EXPECT_EQ(text(grid.GetItemString(1, "cell1")), "1");
    EXPECT_EQ(text(grid.GetItemString(1, "cell42")), "42");
    EXPECT_EQ(text(grid.Describe("cell43.x")), "!");
}

// The cell positions follow a regular grid, 186 units across and 72 down: cell 28 is in column 7
// of row 4, at 41 + 6 * 186 = 1157 and 200 + 3 * 72 = 416. The sixth row starts at 560, so the
// today line at 572 leaves a strip of 12 units of it uncovered.
TEST_F(DCalendar, ObjectsStandWhereTheScriptsReadAndMoveThem) {
    const struct {
        const char* request;
        const char* want;
    } kCases[] = {
        {"cell1.x", "41"},
        {"cell1.y", "200"},
        {"cell28.x", "1157"},
        {"cell28.y", "416"},
        {"cell36.y", "560"},
        {"cell42.x", "1157"},
        {"cell10.width", "178"},
        {"cell10.height", "60"},
        {"p_sel.x", "1367"},
        {"p_sel.y", "244"},
        {"p_sel.width", "192"},
        {"p_sel.height", "68"},
        {"p_sel.band", "background"},
        {"compute_today.band", "foreground"},
        {"compute_today.y", "572"},
        {"t_2.color", "255"},
        {"t_3.color", "8388608"},
        {"t_8.color", "255"},
        {"p_sel.filename", "images/selectedate.bmp"},
        {"r_1.width", "1390"},
        {"l_1.y1", "184"},
        {"cell5.band", "detail"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(text(grid.Describe(Str::from_bytes(c.request))), c.want);
    }
    EXPECT_EQ(text(grid.Describe("t_2.text")), text("星期日"_gbk));
    EXPECT_EQ(text(grid.Describe("st_month.text")), text("年"_gbk));
}

TEST_F(DCalendar, TheTodayLineShowsTodayWithoutLeadingZeros) {
    // The clock is fixed first because the line's value depends on the current date; a one-digit
    // month and day would reveal any leading zero.
    Clock::set(CivilDate(2011, 2, 6), TimeOfDay(8, 5, 9));
    grid.InsertRow(0);
    const DwObject* today = grid.live().object("compute_today");
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(text(grid.object_value(*today, 1)), text("今天：2011年2月6日"_gbk));
}

} // namespace
} // namespace tool
