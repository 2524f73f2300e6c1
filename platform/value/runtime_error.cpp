/*
 * Holds the process-wide error mode and the last recorded error, which raise() consults to either
 * throw ScriptFailure or store the code for take_last_error() to collect.
 */
#include "platform/value/runtime_error.h"

namespace rt {
namespace {

ErrorMode g_mode = ErrorMode::Fail;
std::optional<RuntimeErrorCode> g_last_error;

} // namespace

int error_number(RuntimeErrorCode code) {
    return static_cast<int>(code);
}

std::string_view error_text(RuntimeErrorCode code) {
    switch (code) {
#define TOOL_ERROR_TEXT(name, number, text)                                                        \
    case RuntimeErrorCode::name:                                                                   \
        return text;
        TOOL_RUNTIME_ERRORS(TOOL_ERROR_TEXT)
#undef TOOL_ERROR_TEXT
    }
    return "Unknown runtime error";
}

const char* ScriptFailure::what() const noexcept {
    // The view's data() serves as a C string here because each text is a string literal and so
    // ends in a zero byte.
    return error_text(code_).data();
}

ErrorMode error_mode() {
    return g_mode;
}
void set_error_mode(ErrorMode mode) {
    g_mode = mode;
}

void raise(RuntimeErrorCode code) {
    if (g_mode == ErrorMode::Fail) {
        throw ScriptFailure(code);
    }
    // Only the latest code is kept: a second raise before take_last_error() overwrites the first.
    g_last_error = code;
}

std::optional<RuntimeErrorCode> take_last_error() {
    auto last = g_last_error;
    g_last_error.reset();
    return last;
}

} // namespace rt
