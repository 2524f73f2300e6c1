/*
 * Checks how one line of script text becomes a ScriptLine. There are three results to tell apart:
 * a line that is ok and holds a command, one that is ok but holds none because it is blank or a
 * note, and one that is not ok and holds no command either.
 */
#include "calendar/calendar_script.h"

#include <gtest/gtest.h>

namespace tool {
namespace {

TEST(CalendarScript, Keys) {
    // Letters come out as their upper-case code whichever case the line uses. A modifier held on
    // its own is the key itself, not a flag: "hold Ctrl" gives key 17 with ctrl false. Tabs, outer
    // blanks and a trailing carriage return are accepted.
    const struct {
        const char* line;
        ScriptVerb verb;
        bool ctrl, alt, shift;
        int key;
    } kCases[] = {
        {"key Up", ScriptVerb::Key, false, false, false, 38},
        {"key Ctrl+Right", ScriptVerb::Key, true, false, false, 39},
        {"key Alt+O", ScriptVerb::Key, false, true, false, 'O'},
        {"key alt+o", ScriptVerb::Key, false, true, false, 'O'},
        {"key Shift+Tab", ScriptVerb::Key, false, false, true, 9},
        {"key Ctrl+Shift+7", ScriptVerb::Key, true, false, true, '7'},
        {"  key\tEsc  \r", ScriptVerb::Key, false, false, false, 27},
        {"hold Enter", ScriptVerb::Hold, false, false, false, 13},
        {"hold Ctrl", ScriptVerb::Hold, false, false, false, 17},
        {"release Up", ScriptVerb::Release, false, false, false, 38},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        const ScriptLine line = parse_script_line(c.line);
        // Both checks are needed before the command is dereferenced, since a line can be ok and
        // still have none.
        ASSERT_TRUE(line.ok()) << line.error;
        ASSERT_TRUE(line.command);
        EXPECT_EQ(line.command->verb, c.verb);
        EXPECT_EQ(line.command->chord.ctrl, c.ctrl);
        EXPECT_EQ(line.command->chord.alt, c.alt);
        EXPECT_EQ(line.command->chord.shift, c.shift);
        EXPECT_EQ(line.command->chord.key, c.key);
    }
}

TEST(CalendarScript, TargetsTextAndCounts) {
    ScriptLine line = parse_script_line("dblclick cell17");
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.command->verb, ScriptVerb::DoubleClick);
    EXPECT_EQ(line.command->target, "cell17");

    line = parse_script_line("spin em_year down");
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.command->target, "em_year");
    EXPECT_FALSE(line.command->spin_up);

    // The target ends at the blank and the rest of the line is the text, inner spaces included.
    line = parse_script_line("type em_time 08:05:09 x");
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.command->target, "em_time");
    EXPECT_EQ(line.command->text, "08:05:09 x");
    line = parse_script_line("type em_month");
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.command->text, "");

    line = parse_script_line("tick");
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.command->seconds, 1);
    line = parse_script_line("tick 90");
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.command->seconds, 90);

    for (const char* skipped : {"", "   ", "# a note", "\r"}) {
        line = parse_script_line(skipped);
        EXPECT_TRUE(line.ok());
        EXPECT_FALSE(line.command);
    }
}

// An extra word is an error rather than ignored, as in "show now" and "key Up Down". The count
// 86401 is one second more than a day.
TEST(CalendarScript, LinesThatAreNoCommand) {
    for (const char* bad :
         {"press Up", "key", "key Ctrl+", "key Home", "key Meta+A", "key AB", "click", "hover",
          "spin em_time up", "spin em_month sideways", "tick -1", "tick 86401", "tick 1x",
          "show now", "key Up Down", "type"}) {
        SCOPED_TRACE(bad);
        const ScriptLine line = parse_script_line(bad);
        EXPECT_FALSE(line.ok());
        EXPECT_FALSE(line.command);
    }
}

} // namespace
} // namespace tool
