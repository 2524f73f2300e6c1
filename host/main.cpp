// tool-host: drives the library the way the bookkeeping application would. Text on the command
// line and on standard input and output is UTF-8.
#include "host/commands.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// One entry ties a command's name to its function and its usage text.
struct Command {
    std::string_view name;
    int (*run)(const host::Arguments&);
    std::string_view usage;
};

// Both the dispatch in main and the usage listing read this table, so a command added here appears
// in both.
constexpr Command kCommands[] = {
    {"calendar", host::run_calendar,
     "calendar [--param TEXT] [--today YYYY-MM-DD] [--now HH:MM:SS] [--screen WxH] "
     "[--pointer X,Y] [--script FILE|-]"},
    {"amount", host::run_amount, "amount [AMOUNT...]"},
    {"lock", host::run_lock, "lock [TEXT...]"},
    {"unlock", host::run_unlock, "unlock [TEXT...]"},
    {"numerical", host::run_numerical, "numerical FUNCTION ARG..."},
};

// Returns the usage-error status, so that main can return the call's result directly.
int usage() {
    std::fprintf(stderr, "usage: tool-host COMMAND [ARG...]\ncommands:\n");
    for (const Command& command : kCommands) {
        // A string_view need not end in a null byte, so its length is passed as the precision,
        // which printf expects as an int.
        std::fprintf(stderr, "  tool-host %.*s\n", static_cast<int>(command.usage.size()),
                     command.usage.data());
    }
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    const std::string_view name = argv[1];
    for (const Command& command : kCommands) {
        if (command.name == name) {
            // Skips the program and command names; with argc equal to 2 the range is empty and the
            // command gets no arguments.
            return command.run(host::Arguments(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "tool-host: unknown command \"%s\"\n", argv[1]);
    return usage();
}
