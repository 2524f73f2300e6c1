// tool-host calendar: opens w_calendar and drives it with a script, one command a line, each
// injected as real input (calendar/calendar_script.h). The last line printed is the window's
// return string in double quotes, "(cancelled)" or "(open)".
#include "calendar/calendar_session.h"
#include "host/calendar_options.h"
#include "host/commands.h"

#include <cstdio>
#include <sstream>

namespace host {

namespace {

int usage_error(const std::string& message) {
    std::fprintf(stderr, "tool-host calendar: %s\n", message.c_str());
    return 2;
}

// The whole of a stream; false when reading it fails (a directory, a device error), so that such
// a script is not taken for an empty one.
bool read_all(std::FILE* stream, std::string& text) {
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        text.append(buffer, got);
    }
    return std::ferror(stream) == 0;
}

} // namespace

int run_calendar(const Arguments& args) {
    std::string error;
    const std::optional<CalendarOptions> options = parse_calendar_options(args, error);
    if (!options) {
        return usage_error(error);
    }
    std::string script;
    if (options->script) {
        const bool from_input = *options->script == "-";
        std::FILE* stream = from_input ? stdin : std::fopen(options->script->c_str(), "rb");
        const bool read = stream != nullptr && read_all(stream, script);
        if (stream != nullptr && !from_input) {
            std::fclose(stream);
        }
        if (!read) {
            return usage_error("cannot read the script \"" + *options->script + "\"");
        }
    }

    tool::CalendarSetup setup;
    setup.param = options->param;
    setup.today = options->today;
    setup.now = options->now;
    setup.screen_width = options->screen_width;
    setup.screen_height = options->screen_height;
    setup.pointer_x = options->pointer_x;
    setup.pointer_y = options->pointer_y;

    tool::CalendarSession session;
    if (!session.open(setup, error)) {
        std::fprintf(stderr, "tool-host calendar: %s\n", error.c_str());
        std::printf("%s\n", session.outcome().c_str());
        return 1;
    }

    int status = 0;
    bool told_closed = false;
    std::istringstream lines(script);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const tool::ScriptLine parsed = tool::parse_script_line(line);
        // A line that is no command is an error also after the window has closed.
        if (!parsed.ok()) {
            std::fprintf(stderr, "tool-host calendar: line %d: %s\n", number, parsed.error.c_str());
            status = 1;
            break;
        }
        if (!parsed.command) {
            continue;
        }
        if (!session.is_open()) {
            if (!told_closed) {
                std::fprintf(stderr,
                             "tool-host calendar: line %d: the window has closed; the rest of "
                             "the script is not run\n",
                             number);
                told_closed = true;
            }
            continue;
        }
        std::string out;
        const bool ran = session.run(*parsed.command, out, error);
        std::fputs(out.c_str(), stdout);
        if (!ran) {
            std::fprintf(stderr, "tool-host calendar: line %d: %s\n", number, error.c_str());
            status = 1;
            break;
        }
    }
    std::printf("%s\n", session.outcome().c_str());
    return status;
}

} // namespace host
