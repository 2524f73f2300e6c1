// draw_month: one month laid out into the grid (42 cells rewritten, the marker moved), on the
// calendar of an open w_calendar. Months alternate so that every call changes every cell.
#include "calendar/calendar_session.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DrawMonth(benchmark::State& state) {
    rt::reset_runtime();
    rt::desktop().reset();
    tool::CalendarSetup setup;
    setup.param = "2011-01-31";
    tool::CalendarSession session;
    std::string error;
    if (!session.open(setup, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    tool::uo_calendar& calendar = *session.window()->uo_1;
    int step = 0;
    for (auto _ : state) {
        calendar.draw_month(2011, static_cast<int16_t>(step % 12 + 1));
        ++step;
    }
    benchmark::DoNotOptimize(calendar.id_date_selected);
    rt::reset_runtime();
    rt::desktop().reset();
}
BENCHMARK(BM_DrawMonth);

} // namespace
