// CalendarSession: w_calendar opened on the desktop and driven by the commands of the host's
// calendar script (calendar/calendar_script.h), each injected as real input through the desktop:
// pointer moves, presses and keys at the places of the objects, so that hit testing, focus and the
// window's keyboard navigation all take part.
//
// One session at a time: it sets up the process-wide desktop, clock and application object.
#pragma once

#include "calendar/calendar_script.h"
#include "calendar/w_calendar.h"

#include <optional>
#include <string>

namespace tool {

struct CalendarSetup {
    Str param = Str::null(); // the opening parameter; null for none
    std::optional<CivilDate> today;
    std::optional<TimeOfDay> now;
    int screen_width = 1024; // pixels
    int screen_height = 768;
    int pointer_x = 0; // pixels
    int pointer_y = 0;
};

class CalendarSession {
public:
    // Sets up the desktop and the clock and opens w_calendar; false (and `error`) when it fails.
    bool open(const CalendarSetup& setup, std::string& error);

    // Runs one command; what `show` prints is appended to `out` (UTF-8). False (and `error`) when
    // the command names nothing that is there or a script of the calendar failed meanwhile.
    bool run(const ScriptCommand& command, std::string& out, std::string& error);

    bool is_open() const;
    // The window's outcome: the return string in double quotes, "(cancelled)" when it closed
    // without one, "(open)" while it is open.
    std::string outcome() const;
    // The state `show` prints.
    std::string state();

    const Ref<w_calendar>& window() const { return window_; }

private:
    bool point_of(const std::string& name, int& px, int& py, std::string& error) const;
    bool check_failures(std::string& error) const;

    Ref<w_calendar> window_;
    uint32_t handle_ = 0;
    size_t boxes_shown_ = 0;
};

} // namespace tool
