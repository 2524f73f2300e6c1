// The calendar's keys, clicks, spin fields, clock and toggle button, driven by injected input.
#include "calendar_fixture.h"

namespace tool::testing {
namespace {

class Navigation : public CalendarTest {};

// The keys of the grid, which has the focus when the window opens. February 2011 begins on a
// Tuesday: day d stands in cell d + 2.
TEST_F(Navigation, KeysInTheGrid) {
    const struct {
        const char* param;
        std::initializer_list<const char*> script;
        const char* year;
        const char* month;
        const char* cell;
        const char* selected;
    } kCases[] = {
        {"2011-02-26", {"key Up"}, "2011", "2", "cell21", "2011-02-19"},
        {"2011-02-26", {"key Down"}, "2011", "2", "cell28", "2011-02-26"},  // cell 35 is blank
        {"2011-02-28", {"key Right"}, "2011", "2", "cell30", "2011-02-28"}, // cell 31 is blank
        {"2011-02-01", {"key Left"}, "2011", "2", "cell3", "2011-02-01"},   // cell 2 is blank
        {"2011-02-01", {"key Up"}, "2011", "2", "cell3", "2011-02-01"},     // -4 is off the grid
        {"2011-02-05", {"key Down", "key Left"}, "2011", "2", "cell13", "2011-02-11"},
        {"2011-01-23", {"key Down"}, "2011", "1", "cell36", "2011-01-30"},
        {"2011-02-26", {"key Ctrl+Right"}, "2011", "3", "cell28", "2011-03-26"},
        {"2011-12-15", {"key Ctrl+Right"}, "2012", "1", "cell15", "2012-01-15"},
        {"2011-01-15", {"key Ctrl+Left"}, "2010", "12", "cell18", "2010-12-15"},
        {"2011-03-15", {"key Ctrl+Left"}, "2011", "2", "cell17", "2011-02-15"},
        {"2011-01-31", {"key Ctrl+Right"}, "2011", "2", "cell30", "2011-02-28"},
        {"2012-02-29", {"key Ctrl+Up"}, "2013", "2", "cell33", "2013-02-28"},
        {"2012-02-29", {"key Ctrl+Down"}, "2011", "2", "cell30", "2011-02-28"},
        // Ctrl+Up is the next year, Ctrl+Down the previous one, whichever way they look.
        {"2011-02-26",
         {"key Ctrl+Up", "key Ctrl+Up", "key Ctrl+Down"},
         "2012",
         "2",
         "cell29",
         "2012-02-26"},
        // A month text past 12, or of 0, wraps the year like 12 and 1 do.
        {"2011-02-26",
         {"type em_month 13", "click cell28", "key Ctrl+Right"},
         "2012",
         "1",
         "cell26",
         "2012-01-26"},
        {"2011-02-26",
         {"type em_month 0", "click cell28", "key Ctrl+Left"},
         "2010",
         "12",
         "cell29",
         "2010-12-26"},
        // The year field's range: 3000 is not shown, and the field goes back to 2999.
        {"2999-06-10", {"key Ctrl+Up"}, "2999", "6", "cell16", "2999-06-10"},
        {"1900-01-10", {"key Ctrl+Left"}, "1900", "1", "cell11", "1900-01-10"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.param) + " " + *c.script.begin());
        TearDown();
        SetUp();
        open(Str::from_bytes(c.param));
        run(c.script);
        EXPECT_EQ(text(calendar->em_year->text), c.year);
        EXPECT_EQ(text(calendar->em_month->text), c.month);
        EXPECT_EQ(text(calendar->is_old_column), c.cell);
        EXPECT_EQ(date_text(calendar->id_date_selected), c.selected);
        EXPECT_EQ(session.outcome(), "(open)");
    }
}

// Two arrow keys down in one key event: Up (held) moves first, then Right from where it ended.
// Up is pressed while the time field has the focus, so that it moves nothing in the grid.
TEST_F(Navigation, ASecondArrowKeyMovesOnFromTheFirst) {
    open("2011-02-26 08:05:09");
    run({"click em_time", "hold Up", "click cell28", "key Right", "release Up"});
    EXPECT_EQ(text(calendar->is_old_column), "cell22");
    EXPECT_EQ(date_text(calendar->id_date_selected), "2011-02-20");
    run({"key Enter"});
    EXPECT_EQ(session.outcome(), "\"2011-02-20 09:05:09\"");
}

// Keys held together: the month and year keys are tested Ctrl+Right, Ctrl+Left, Ctrl+Up, Ctrl+Down,
// and only then the arrows Up, Down, Left, Right, each from the cell the one before reached. The
// held keys go down while the time field has the focus; the click then marks the start cell.
TEST_F(Navigation, KeysHeldTogetherAreTestedInTheirOrder) {
    const struct {
        std::initializer_list<const char*> held;
        const char* start;
        const char* key;
        const char* month;
        const char* cell;
        const char* selected;
    } kCases[] = {
        {{"Up"}, "cell28", "Down", "2", "cell28", "2011-02-26"},    // back a week, then on again
        {{"Right"}, "cell30", "Left", "2", "cell30", "2011-02-28"}, // Left to 29, Right to 30
        {{"Right"}, "cell3", "Left", "2", "cell4", "2011-02-02"},   // cell 2 is blank, Right moves
        {{"Ctrl", "Left"}, "cell28", "Right", "3", "cell28", "2011-03-26"},
        {{"Ctrl", "Up"}, "cell28", "Left", "1", "cell32", "2011-01-26"},
        {{"Ctrl", "Down"}, "cell28", "Up", "2", "cell29", "2012-02-26"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(*c.held.begin()) + " held, " + c.key);
        TearDown();
        SetUp();
        open("2011-02-26 08:05:09");
        run({"click em_time"});
        for (const char* key : c.held) {
            run({("hold " + std::string(key)).c_str()});
        }
        run({("click " + std::string(c.start)).c_str(), ("key " + std::string(c.key)).c_str()});
        EXPECT_EQ(text(calendar->em_month->text), c.month);
        EXPECT_EQ(text(calendar->is_old_column), c.cell);
        EXPECT_EQ(date_text(calendar->id_date_selected), c.selected);
    }
}

// A month key ends the event: Enter held meanwhile posts no ue_close. Ctrl and Enter go down
// while the time field has the focus, so that only Right reaches the grid.
TEST_F(Navigation, AMonthKeyWithEnterHeldKeepsTheWindowOpen) {
    open("2011-02-26 08:05:09");
    run({"click em_time", "hold Ctrl", "hold Enter", "click cell28", "key Right", "release Enter",
         "release Ctrl"});
    EXPECT_EQ(text(calendar->em_month->text), "3");
    EXPECT_EQ(session.outcome(), "(open)");
}

TEST_F(Navigation, ClicksSelectDaysAndTheTodayLineShowsToday) {
    open("2011-02-26");
    run({"click cell17"}); // 15 February
    EXPECT_EQ(text(calendar->is_old_column), "cell17");
    EXPECT_EQ(date_text(calendar->id_date_selected), "2011-02-15");
    EXPECT_EQ(marker(), "411,339");

    // A blank cell, a weekday header, the banner and the line change nothing.
    for (const char* other : {"click cell1", "click cell42", "click t_2", "click r_1",
                              "click st_month", "dblclick cell2", "dblclick t_8"}) {
        SCOPED_TRACE(other);
        run({other});
        EXPECT_EQ(text(calendar->is_old_column), "cell17");
        EXPECT_EQ(date_text(calendar->id_date_selected), "2011-02-15");
        EXPECT_EQ(marker(), "411,339");
        EXPECT_EQ(session.outcome(), "(open)");
    }

    calendar->draw_month(2010, 7);
    run({"click compute_today", "click compute_today"});
    EXPECT_EQ(text(calendar->em_year->text), "2011");
    EXPECT_EQ(text(calendar->em_month->text), "2");
    EXPECT_EQ(date_text(calendar->id_date_selected), "2011-02-06");
    EXPECT_EQ(text(calendar->is_old_column), "cell8");
    EXPECT_EQ(calendar->dw_cal->RowCount().value(), 1);
}

// Days of the sixth row lie partly under the today line; their strip above it still selects them.
TEST_F(Navigation, TheSixthRowIsClickableAboveTheTodayLine) {
    open("2011-01-05"); // January 2011 ends in cell 37
    run({"click cell37"});
    EXPECT_EQ(date_text(calendar->id_date_selected), "2011-01-31");
    run({"click cell36"});
    EXPECT_EQ(date_text(calendar->id_date_selected), "2011-01-30");
    EXPECT_EQ(marker(), "36,555");
}

TEST_F(Navigation, TheTodayLineClickedReturnsOne) {
    open("2010-05-05");
    const auto handle = std::make_shared<DwObjectHandle>(*calendar->dw_cal, "compute_today");
    const EventResult result = calendar->dw_cal->clicked(0, 0, 1, DwObjectRef(handle));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->value(), 1);
    EXPECT_EQ(date_text(calendar->id_date_selected), "2011-02-06");
    EXPECT_FALSE(calendar->dw_cal->clicked(0, 0, 1, DwObjectRef()).has_value());
}

// The grid follows a spin field at the next pointer move over the field, not before.
TEST_F(Navigation, SpinFieldsAreTakenOverWhenThePointerMovesOverThem) {
    open("2011-02-26");
    run({"hover em_month"});
    EXPECT_EQ(cells(), expected_cells(3, 28));

    run({"spin em_month up"});
    EXPECT_EQ(text(calendar->em_month->text), "3");
    calendar->em_month->other(0, 0); // another message: nothing
    EXPECT_EQ(cells(), expected_cells(3, 28));
    run({"hover em_month"});
    EXPECT_EQ(cells(), expected_cells(3, 31)); // March 2011 begins on a Tuesday too
    EXPECT_EQ(date_text(calendar->id_date_selected), "2011-03-26");

    // Each field compares only its own text: a changed year waits for the year field.
    run({"spin em_year down", "hover em_month"});
    EXPECT_EQ(date_text(calendar->id_date_selected), "2011-03-26");
    run({"hover em_year"});
    EXPECT_EQ(date_text(calendar->id_date_selected), "2010-03-26");

    run({"type em_year 2015", "hover em_year"});
    EXPECT_EQ(text(calendar->em_year->text), "2015");
    EXPECT_EQ(date_text(calendar->id_date_selected), "2015-03-26");

    // A month the grid cannot show: the field goes back to the shown month.
    run({"type em_month 13", "hover em_month"});
    EXPECT_EQ(text(calendar->em_month->text), "3");
    EXPECT_EQ(date_text(calendar->id_date_selected), "2015-03-26");

    // Either field, once it follows, lays out the year and the month of both fields.
    run({"type em_year 2013", "type em_month 7", "hover em_month"});
    EXPECT_EQ(date_text(calendar->id_date_selected), "2013-07-26");
}

TEST_F(Navigation, TheClockTicksAndItsLabelFillsTheTimeField) {
    open("2011-02-26 10:00:00");
    EXPECT_EQ(text(calendar->st_nowtime->text), text("当前时间：08:05:09"_gbk));
    EXPECT_EQ(text(calendar->em_time->text), "10:00:00");
    run({"tick 3"});
    EXPECT_EQ(text(calendar->st_nowtime->text), text("当前时间：08:05:12"_gbk));
    run({"click st_nowtime"});
    EXPECT_EQ(text(calendar->em_time->text), "08:05:12");
}

// pb_ddlb lies below the calendar's visible part: it is reached with Tab.
TEST_F(Navigation, TheToggleButtonHidesAndReshowsTheGrid) {
    const struct {
        Str param;
        const char* selected_after;
    } kCases[] = {{"2011-02-26", "2011-02-26"}, {Str::null(), "2011-02-01"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.selected_after);
        TearDown();
        SetUp();
        open(c.param);
        for (int tabs = 0; tabs < 10 && desktop().focus() != calendar->pb_ddlb.get(); ++tabs) {
            run({"key Tab"});
        }
        ASSERT_EQ(desktop().focus(), calendar->pb_ddlb.get());
        run({"key Space"});
        EXPECT_FALSE(calendar->dw_cal->visible);
        run({"key Space"});
        EXPECT_TRUE(calendar->dw_cal->visible);
        EXPECT_EQ(desktop().focus(), calendar->dw_cal.get());
        EXPECT_EQ(date_text(calendar->id_date_selected), c.selected_after);
        EXPECT_EQ(calendar->dw_cal->RowCount().value(), 1);
    }
}

} // namespace
} // namespace tool::testing
