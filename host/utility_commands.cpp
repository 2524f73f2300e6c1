#include <cstdio>

#include "host/commands.h"

namespace host {
namespace {

int not_yet(const char* name) {
    std::fprintf(stderr, "tool-host %s: not available yet\n", name);
    return 2;
}

} // namespace

int run_amount(const Arguments&) { return not_yet("amount"); }
int run_lock(const Arguments&) { return not_yet("lock"); }
int run_unlock(const Arguments&) { return not_yet("unlock"); }
int run_numerical(const Arguments&) { return not_yet("numerical"); }

} // namespace host
