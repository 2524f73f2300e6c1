// The calendar command's script lines come from outside: any bytes must parse or fail cleanly.
#include "calendar/calendar_script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const size_t end = input.find('\n');
        const tool::ScriptLine line = tool::parse_script_line(input.substr(0, end));
        if (line.ok() == !line.error.empty()) {
            __builtin_trap();
        }
        if (end == std::string_view::npos) {
            break;
        }
        input.remove_prefix(end + 1);
    }
    return 0;
}
