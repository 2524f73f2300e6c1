// The edit mask: typing and spinning change `text` under the mask, within `minmax`.
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace rt::testing_ui {
namespace {

// A window with a year, a month and a time field. The tab order 20, 30, 50 decides where autoskip
// and Tab go next.
struct w_fields : Window {
    TOOL_CLASS(w_fields)
    Ref<EditMask> em_year;
    Ref<EditMask> em_month;
    Ref<EditMask> em_time;
    w_fields() {
        width = 3000;
        height = 1000;
    }

protected:
    void on_create() override {
        // The control must exist before its properties can be set through the reference.
        create_control(em_year);
        em_year->mask = "####";
        em_year->spin = true;
        em_year->increment = 1.0;
        // The range is written as lowest~highest, and both ends can be reached by spinning.
        em_year->minmax = "1900~2999";
        em_year->autoskip = true;
        em_year->taborder = 20;
        em_year->Move(375, 20);
        em_year->Resize(265, 84);
        create_control(em_month);
        em_month->mask = "##";
        em_month->text = "12";
        em_month->spin = true;
        em_month->increment = 1.0;
        em_month->minmax = "1~12";
        em_month->autoskip = true;
        em_month->taborder = 30;
        em_month->Move(722, 20);
        em_month->Resize(192, 84);
        create_control(em_time);
        em_time->mask = "hh:mm:ss";
        em_time->maskdatatype = kTimeMaskDataType;
        em_time->spin = true;
        // Not a valid time, so the field starts out with text that its mask cannot read.
        em_time->text = "none";
        em_time->taborder = 50;
        em_time->Move(210, 676);
        em_time->Resize(366, 88);
    }
};

TOOL_DEFINE_CLASS(w_fields, Window)

class Fields : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Open creates the window and sets `w`; without it the tests would have no fields to use.
        ASSERT_EQ(Open(w).value(), 1);
    }
    Ref<w_fields> w;
};

TEST_F(Fields, SpinningStepsWithinTheRangeAndStopsAtItsEnds) {
    const struct {
        const char* start;
        bool up;
        const char* after;
    } kCases[] = {{"2", true, "3"},    {"12", true, "12"}, {"1", false, "1"},
                  {"12", false, "11"}, {"", true, "1"},    {"abc", false, "1"}};
    // Spinning stops at 1 and 12 instead of wrapping round. Text that is no number goes to the
    // bottom of the range in either direction: "" up and "abc" down both give "1".
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.start);
        w->em_month->text = Str::from_bytes(c.start);
        desktop().press_spin_arrow(*w->em_month.get(), c.up);
        EXPECT_EQ(w->em_month->text.bytes(), c.after);
    }
    w->em_year->text = "";
    w->em_year->spin_step(true); // an empty year spins to the bottom of its range
    EXPECT_EQ(w->em_year->text.bytes(), "1900");
}

TEST_F(Fields, TypingReplacesTheSelectedTextAndAutoskipMovesOn) {
    w->em_year->SetFocus();
    desktop().type_text("2011");
    EXPECT_EQ(w->em_year->text.bytes(), "2011");
    EXPECT_EQ(GetFocus().get(), w->em_month.get()); // four digits fill "####"
    // Replaces the selected "12". One digit does not fill "##", so the focus stays in the month
    // for the keys that follow.
    desktop().type_text("3");
    EXPECT_EQ(w->em_month->text.bytes(), "3");
    desktop().type_text("x"); // refused: the mask takes digits
    EXPECT_EQ(w->em_month->text.bytes(), "3");
    desktop().key_stroke(VK_BACK);
    EXPECT_EQ(w->em_month->text.bytes(), "");
    desktop().key_stroke(VK_UP); // Up spins a focused spin field
    EXPECT_EQ(w->em_month->text.bytes(), "1");
}

TEST_F(Fields, TheTimeMaskTypesAndSpinsItsSections) {
    w->em_time->SetFocus();
    desktop().type_text("0805");
    // Four digits fill hours and minutes, and the seconds not yet typed read as 00.
    EXPECT_EQ(w->em_time->text.bytes(), "08:05:00");
    desktop().type_text("09");
    EXPECT_EQ(w->em_time->text.bytes(), "08:05:09");
    // Spinning changes one section only, the one the caret was last in.
    w->em_time->spin_step(false); // the seconds, last typed in
    EXPECT_EQ(w->em_time->text.bytes(), "08:05:08");
    w->em_time->text = "23:59:59";
    w->em_time->SetFocus();
    // Three tabs go from time to year, month and back to time.
    desktop().key_stroke(VK_TAB);
    desktop().key_stroke(VK_TAB);
    desktop().key_stroke(VK_TAB); // back to the time field: selected again, hours first
    ASSERT_EQ(GetFocus().get(), w->em_time.get());
    desktop().type_text("1");
    // The whole text was selected, so the 1 starts a new time; otherwise the old minutes and
    // seconds would remain.
    EXPECT_EQ(w->em_time->text.bytes(), "10:00:00");
}

} // namespace
} // namespace rt::testing_ui
