// The command line of `tool-host calendar`: what the desktop, the clock and the window start with.
#pragma once

#include "host/commands.h"
#include "platform/value/value.h"

#include <optional>
#include <string>

namespace host {

struct CalendarOptions {
    rt::Str param = rt::Str::null(); // the opening parameter (GBK); null when not given
    std::optional<rt::CivilDate> today;
    std::optional<rt::TimeOfDay> now;
    int screen_width = 1024; // pixels
    int screen_height = 768;
    int pointer_x = 0; // pixels
    int pointer_y = 0;
    std::optional<std::string> script; // a file name, or "-" for standard input
};

// Reads the arguments; on a usage error, nothing and `error` says what is wrong.
std::optional<CalendarOptions> parse_calendar_options(const Arguments& args, std::string& error);

} // namespace host
