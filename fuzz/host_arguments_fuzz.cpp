// The host's command-line readers: the calendar's options and the numerical service's arguments.
// The input is split at newlines into arguments.
#include "host/calendar_options.h"
#include "host/numerical_arguments.h"
#include "utility/n_cst_numerical.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::Arguments args;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    args.push_back(current);
    std::string problem;
    (void)host::parse_calendar_options(args, problem);
    (void)host::read_numerical_arguments(args, tool::n_cst_numerical::static_class_info(), problem);
    return 0;
}
