// The commands of tool-host. Each takes the arguments after its name and returns the exit status:
// 0 success, 1 a call or a script step failed, 2 a usage error (with a message saying what is
// wrong).
#pragma once

#include <string>
#include <vector>

namespace host {

using Arguments = std::vector<std::string>;

int run_calendar(const Arguments& args);
int run_amount(const Arguments& args);
int run_lock(const Arguments& args);
int run_unlock(const Arguments& args);
int run_numerical(const Arguments& args);

} // namespace host
