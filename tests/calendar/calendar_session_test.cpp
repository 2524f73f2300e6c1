// What the host's `show` prints of the calendar's state.
#include "calendar_fixture.h"

namespace tool::testing {
namespace {

class Session : public CalendarTest {};

TEST_F(Session, ShowPrintsTheStateAndEachMessageBoxOnce) {
    open("2011-02-26 08:05:09");
    const std::string state = session.state();
    for (const char* line : {
             "em_year \"2011\"  em_month \"2\"\n",
             "\n   .    .    1    2    3    4    5\n",
             "\n  20   21   22   23   24   25  [26]\n",
             "\n  27   28    .    .    .    .    .\n",
             "\nis_old_column \"cell28\"\n",
             "\np_sel 1152, 411\n",
             "\nid_date_selected 2011-02-26\n",
             "\nem_time \"08:05:09\" (visible)\n",
             "\nst_nowtime \"当前时间：08:05:09\"\n",
         }) {
        EXPECT_NE(state.find(line), std::string::npos) << line << " in\n" << state;
    }
    EXPECT_EQ(state.find("message box"), std::string::npos) << state;

    // A failed Modify shows its box; the next show has it, the one after that no longer.
    calendar->unhighlight_column("nosuch");
    const std::string with_box = session.state();
    EXPECT_NE(with_box.find("\nmessage box \"Modify\" \""), std::string::npos) << with_box;
    EXPECT_EQ(session.state().find("message box"), std::string::npos);
}

} // namespace
} // namespace tool::testing
