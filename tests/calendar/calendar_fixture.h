// A fresh runtime, desktop and clock for each calendar test (today 2011-02-06 08:05:09), and
// w_calendar opened through a CalendarSession so that tests drive it with script lines.
#pragma once

#include "calendar/calendar_session.h"
#include "calendar/month_model.h"
#include "platform/builtins/builtins.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace tool::testing {

inline std::string text(const Str& s) {
    return s.is_null() ? "(null)" : s.bytes();
}
inline std::string date_text(const CivilDate& d) {
    return d.is_null() ? "(null)" : String(d).bytes();
}

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_runtime();
        desktop().reset();
        take_failures();
        setup.today = CivilDate(2011, 2, 6);
        setup.now = TimeOfDay(8, 5, 9);
    }
    void TearDown() override {
        reset_runtime();
        desktop().reset();
        take_failures();
    }

    // Opens the window with a parameter (null: none).
    void open(const Str& param) {
        setup.param = param;
        std::string error;
        ASSERT_TRUE(session.open(setup, error)) << error;
        calendar = session.window()->uo_1.get();
    }

    // Runs script lines; each must be a command that succeeds.
    void run(std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            const ScriptLine parsed = parse_script_line(line);
            ASSERT_TRUE(parsed.command) << line << ": " << parsed.error;
            std::string out, error;
            ASSERT_TRUE(session.run(*parsed.command, out, error)) << line << ": " << error;
        }
    }

    // The texts of the grid's 42 cells, "" for a blank one, joined by ",".
    std::string cells() const {
        std::string joined;
        for (int n = 1; n <= 42; ++n) {
            joined += (n > 1 ? "," : "") + text(calendar->dw_cal->GetItemString(1, n));
        }
        return joined;
    }
    std::string marker() const {
        return text(calendar->dw_cal->Describe("p_sel.x")) + "," +
               text(calendar->dw_cal->Describe("p_sel.y"));
    }

    CalendarSetup setup;
    CalendarSession session;
    Ref<ToolApplication> app;
    uo_calendar* calendar = nullptr;
};

// The cell texts of a month laid out from its first weekday, joined as cells() joins them.
inline std::string expected_cells(int first_day, int days) {
    std::string joined;
    const auto texts = month_cell_texts(first_day, days);
    for (size_t n = 0; n < texts.size(); ++n) {
        joined += (n > 0 ? "," : "") + text(texts[n]);
    }
    return joined;
}

} // namespace tool::testing
