#include <cstdio>

#include "host/commands.h"

namespace host {

int run_calendar(const Arguments&) {
    std::fprintf(stderr, "tool-host calendar: not available yet\n");
    return 2;
}

} // namespace host
