// uo_calendar's functions called directly on the calendar of an open w_calendar.
#include "calendar/uo_calendar.h"
#include "calendar_fixture.h"
#include "platform/object/library_entry.h"

#include <dlfcn.h>

namespace tool::testing {
namespace {

class UoCalendar : public CalendarTest {};

// The control arrays list the controls in declaration order, the order create makes them in.
TEST_F(UoCalendar, ControlsInDeclarationOrder) {
    open("2011-02-26");
    const GraphicObject* const calendar_controls[] = {
        calendar->cb_1.get(),     calendar->st_nowtime.get(), calendar->em_time.get(),
        calendar->em_month.get(), calendar->em_year.get(),    calendar->pb_ddlb.get(),
        calendar->dw_cal.get(),   calendar->st_time.get()};
    ASSERT_EQ(calendar->Control.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Ref<rt::Control>(calendar->Control[i + 1]).get(), calendar_controls[i]) << i;
    }
    w_calendar& window = *session.window();
    ASSERT_EQ(window.Control.size(), 2u);
    EXPECT_EQ(Ref<rt::Control>(window.Control[1]).get(), window.cb_1.get());
    EXPECT_EQ(Ref<rt::Control>(window.Control[2]).get(), window.uo_1.get());
}

TEST_F(UoCalendar, InitCalLaysOutTheMonthAndMarksTheDay) {
    open("2011-02-26");
    EXPECT_EQ(calendar->dw_cal->RowCount().value(), 1);
    EXPECT_EQ(text(calendar->em_year->text), "2011");
    EXPECT_EQ(text(calendar->em_month->text), "2");
    EXPECT_EQ(cells(), expected_cells(3, 28));
    EXPECT_EQ(marker(), "1152,411");
    EXPECT_EQ(calendar->ii_day.value(), 26);
    EXPECT_EQ(text(calendar->is_old_column), "cell28");
    EXPECT_EQ(date_text(calendar->id_date_selected), "2011-02-26");

    // Twice in a row (the today line clicked twice): still one row.
    calendar->init_cal(CivilDate(2011, 3, 5));
    calendar->init_cal(CivilDate(2011, 3, 5));
    EXPECT_EQ(calendar->dw_cal->RowCount().value(), 1);
}

TEST_F(UoCalendar, DrawMonthCarriesTheDayStepsBackWhereTheMonthIsShorter) {
    const struct {
        CivilDate start;
        int year, month;
        int day;
        const char* cell;
        const char* marker;
        const char* selected;
    } kCases[] = {
        // April 2011 begins on a Friday: the 26th in cell 31.
        {CivilDate(2011, 2, 26), 2011, 4, 26, "cell31", "411,483", "2011-04-26"},
        {CivilDate(2011, 1, 31), 2011, 2, 28, "cell30", "224,483", "2011-02-28"},
        {CivilDate(2012, 1, 31), 2012, 2, 29, "cell32", "598,483", "2012-02-29"},
        {CivilDate(2011, 3, 31), 2011, 4, 30, "cell35", "1152,483", "2011-04-30"},
    };
    open("2011-02-26");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.selected);
        calendar->init_cal(c.start);
        calendar->draw_month(c.year, c.month);
        EXPECT_EQ(calendar->ii_day.value(), c.day);
        EXPECT_EQ(text(calendar->is_old_column), c.cell);
        EXPECT_EQ(marker(), c.marker);
        EXPECT_EQ(date_text(calendar->id_date_selected), c.selected);
        EXPECT_EQ(text(calendar->em_month->text), std::to_string(c.month));
        EXPECT_EQ(calendar->dw_cal->RowCount().value(), 1);
    }
}

TEST_F(UoCalendar, DrawMonthShowsTheBusyPointerWithRedrawOff) {
    open("2011-02-26");
    const size_t before = desktop().pointer_history().size();
    calendar->draw_month(2011, 5);
    const std::vector<Int32>& history = desktop().pointer_history();
    ASSERT_EQ(history.size(), before + 2);
    EXPECT_EQ(history[before].value(), 8);
    EXPECT_EQ(history[before + 1].value(), 0);
    EXPECT_TRUE(calendar->dw_cal->redraw_enabled());
}

// A month or year the grid cannot show leaves the shown month and puts it back into the fields.
TEST_F(UoCalendar, DrawMonthOutsideTheFieldsRangesKeepsTheShownMonth) {
    const struct {
        Int16 year, month;
    } kCases[] = {{2011, 13}, {2011, 0}, {2011, -1},         {1899, 2},
                  {3000, 2},  {0, 2},    {Int16::null(), 2}, {2011, Int16::null()}};
    open("2011-02-26");
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.year.value()) + "-" + std::to_string(c.month.value()));
        calendar->em_year->text = "3000";
        calendar->em_month->text = "13";
        calendar->draw_month(c.year, c.month);
        EXPECT_EQ(cells(), expected_cells(3, 28));
        EXPECT_EQ(text(calendar->em_year->text), "2011");
        EXPECT_EQ(text(calendar->em_month->text), "2");
        EXPECT_EQ(date_text(calendar->id_date_selected), "2011-02-26");
        EXPECT_EQ(text(calendar->is_old_column), "cell28");
        EXPECT_TRUE(calendar->dw_cal->redraw_enabled());
        EXPECT_EQ(desktop().pointer_shape().value(), 0);
    }
    EXPECT_TRUE(take_failures().empty());
}

// Opened without a date, the grid shows the current month and nothing is selected, also after
// browsing: only picking a day selects one.
TEST_F(UoCalendar, InitCalWithANullDateSelectsNothing) {
    open(Str::null());
    EXPECT_EQ(text(calendar->em_year->text), "2011");
    EXPECT_EQ(text(calendar->em_month->text), "2");
    EXPECT_EQ(cells(), expected_cells(3, 28));
    EXPECT_EQ(text(calendar->is_old_column), "");
    EXPECT_TRUE(calendar->id_date_selected.is_null());
    EXPECT_EQ(calendar->ii_day.value(), 0);
    EXPECT_EQ(marker(), "1367,244");

    calendar->draw_month(2011, 3);
    EXPECT_EQ(cells(), expected_cells(3, 31));
    EXPECT_TRUE(calendar->id_date_selected.is_null());
    EXPECT_EQ(text(calendar->is_old_column), "");
    EXPECT_EQ(marker(), "1367,244");

    // After a day was marked, a null date takes the mark away too.
    calendar->init_cal(CivilDate(2011, 3, 26));
    calendar->init_cal(CivilDate::null());
    EXPECT_EQ(cells(), expected_cells(3, 28));
    EXPECT_TRUE(calendar->id_date_selected.is_null());
    EXPECT_EQ(text(calendar->is_old_column), "");
    EXPECT_EQ(marker(), "1367,244");
    EXPECT_TRUE(take_failures().empty());
}

TEST_F(UoCalendar, HighlightColumnStepsBackToTheLastDay) {
    open("2011-02-26");
    EXPECT_EQ(calendar->highlight_column("cell35").value(), 1);
    EXPECT_EQ(marker(), "224,483");
    EXPECT_EQ(calendar->ii_day.value(), 28);
    EXPECT_EQ(text(calendar->is_old_column), "cell30");
    EXPECT_EQ(date_text(calendar->id_date_selected), "2011-02-28");
    // A cell up to 28 is taken as it is, and a cell number outside the grid leaves the marker.
    calendar->highlight_column("cell10");
    EXPECT_EQ(marker(), "411,267");
    calendar->highlight_column("cell99");
    EXPECT_EQ(marker(), "411,267");
}

// The step back tests dates built from the spin fields' texts, not from the shown month: with
// March 2011 laid out (day d in cell d + 2) and the fields saying something else, a day that the
// fields' month lacks is stepped over, and a null text stops the search at once.
TEST_F(UoCalendar, HighlightColumnTestsTheDatesTheSpinFieldsSpell) {
    const struct {
        Str year, month;
        const char* column;
        const char* cell;
        int day;
    } kCases[] = {
        {"2011", "3", "cell33", "cell33", 31},
        {"2011", "2", "cell33", "cell30", 28}, // 2011-2-31, -30 and -29 are no dates
        {"2012", "2", "cell33", "cell31", 29},
        {"2011", "4", "cell33", "cell32", 30},
        {"2011", "2", "cell28", "cell28", 26}, // up to 28 nothing is tested
        {"2011", "3", "cell2", "cell2", 0},    // not even that the cell holds a day
        {Str::null(), "3", "cell35", "cell35", 0},
        {"2011", Str::null(), "cell34", "cell34", 0},
    };
    open("2011-03-05");
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.column) + " with " + text(c.year) + "-" + text(c.month));
        calendar->em_year->text = c.year;
        calendar->em_month->text = c.month;
        EXPECT_EQ(calendar->highlight_column(Str::from_bytes(c.column)).value(), 1);
        EXPECT_EQ(text(calendar->is_old_column), c.cell);
        EXPECT_EQ(calendar->ii_day.value(), c.day);
    }
    EXPECT_EQ(cells(), expected_cells(3, 31));
}

TEST_F(UoCalendar, UnhighlightColumnTakesTheBorderOff) {
    open("2011-02-26");
    ASSERT_EQ(text(calendar->dw_cal->Modify("cell3.border=2")), "");
    EXPECT_EQ(calendar->unhighlight_column("").value(), 1);
    EXPECT_EQ(calendar->unhighlight_column(Str::null()).value(), 1);
    EXPECT_EQ(text(calendar->dw_cal->Describe("cell3.border")), "2");
    EXPECT_TRUE(desktop().message_boxes().empty());

    EXPECT_EQ(calendar->unhighlight_column("cell3").value(), 1);
    EXPECT_EQ(text(calendar->dw_cal->Describe("cell3.border")), "0");

    // A failed Modify is shown in a message box titled "Modify" and gives -1.
    EXPECT_EQ(calendar->unhighlight_column("nosuch").value(), -1);
    ASSERT_EQ(desktop().message_boxes().size(), 1u);
    EXPECT_EQ(text(desktop().message_boxes()[0].title), "Modify");
    EXPECT_NE(text(desktop().message_boxes()[0].text), "");
}

TEST_F(UoCalendar, SetDateFormatOnlyStoresTheFormat) {
    open("2011-02-26");
    const std::string before = cells();
    calendar->set_date_format("yyyy/mm/dd");
    EXPECT_EQ(text(calendar->is_dateformat), "yyyy/mm/dd");
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(date_text(calendar->id_date_selected), "2011-02-26");
}

TEST_F(UoCalendar, UeCloseGivesTheResultString) {
    const struct {
        Str param;
        bool select_null;
        const char* time;
        const char* want;
    } kCases[] = {
        {"2011-02-26", false, nullptr, "\"2011-02-26\""},
        {"2011-02-26 08:05:09", false, nullptr, "\"2011-02-26 08:05:09\""},
        {"2011-02-26 08:05:09", false, "12:00:01", "\"2011-02-26 12:00:01\""},
        {"2011-02-26", true, nullptr, "\"\""},
        {"2011-02-26 08:05:09", true, nullptr, "\"\""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.want);
        TearDown();
        SetUp();
        open(c.param);
        if (c.select_null) {
            calendar->id_date_selected = CivilDate::null();
        }
        if (c.time != nullptr) {
            calendar->em_time->text = Str::from_bytes(c.time);
        }
        calendar->ue_close();
        EXPECT_EQ(session.outcome(), c.want);
    }
}

// Made on its own, the object starts as its class defines it, and ue_close has no window to close.
TEST_F(UoCalendar, WithoutAParentUeCloseFailsWithNoParent) {
    app = create<ToolApplication>();
    const Ref<uo_calendar> lone = create<uo_calendar>();
    ASSERT_FALSE(lone.is_null());
    EXPECT_EQ(lone->ii_day.value(), 0);
    EXPECT_EQ(text(lone->is_old_column), "");
    EXPECT_EQ(date_text(lone->id_date_selected), "1900-01-01");
    EXPECT_EQ(lone->dw_cal->RowCount().value(), 0);
    EXPECT_EQ(text(lone->dw_cal->Describe("p_sel.x")), "1367");
    Any result;
    const CallResult closed = trigger_event(*lone, "ue_close", {}, result);
    EXPECT_EQ(closed.status, CallStatus::Failed);
    EXPECT_EQ(closed.error, RuntimeErrorCode::NoParent);
}

TEST_F(UoCalendar, ScriptsAreCalledByNameThroughTheClassEntries) {
    void* library = dlopen(TOOL_SHARED_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const ClassInfo* uo = find_class_entry(library, "uo_calendar");
    const ClassInfo* w = find_class_entry(library, "w_calendar");
    ASSERT_NE(uo, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(uo->name(), "uo_calendar");
    EXPECT_EQ(w->name(), "w_calendar");
    dlclose(library);

    open("2011-02-26");
    const struct {
        const char* function;
        std::vector<Any> args;
        Any want;
    } kCases[] = {
        {"days_in_month", {Int16(2), Int16(2000)}, Int16(29)},
        {"days_in_month", {Int16(4), Int16(2011)}, Int16(30)},
        {"get_month_number", {Str("Dec")}, Int16(12)},
        {"get_month_number", {Str("January")}, Int16(0)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.function);
        Any result;
        ASSERT_TRUE(call_function(*calendar, c.function, c.args, result).ok());
        ASSERT_TRUE(result.holds<Int16>());
        EXPECT_EQ(result.get<Int16>()->value(), c.want.get<Int16>()->value());
    }
    // A month outside the table fails the call with the array-bounds error.
    Any result;
    const Any bad[] = {Int16(13), Int16(2011)};
    const CallResult failed = call_function(*calendar, "days_in_month", bad, result);
    EXPECT_EQ(failed.status, CallStatus::Failed);
    EXPECT_EQ(failed.error, RuntimeErrorCode::ArrayBound);
}

} // namespace
} // namespace tool::testing
