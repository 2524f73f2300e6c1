// Runtime errors of scripts and how a script fails.
//
// A runtime error is raised before the operation it guards. By default it fails the script: raise()
// throws ScriptFailure, which unwinds to the runtime's call boundary (platform/object), where RAII
// has released what the script held and the caller from outside sees failure. The runtime can be
// set to let scripts go on (ErrorMode::Continue): raise() then records the error and returns, and
// the guarded operation yields null. Every raise point is written so that both modes work:
//
//     if (index.is_null()) {
//         raise(RuntimeErrorCode::NullIndex);
//         return T::null();
//     }
#pragma once

#include <exception>
#include <optional>
#include <string_view>

namespace rt {

// The runtime's numbered errors, declared once; texts and numbers are read from this list.
#define TOOL_RUNTIME_ERRORS(X)                                                                     \
    X(DivideByZero, 1, "Divide by zero")                                                           \
    X(NullObject, 2, "Null object reference")                                                      \
    X(ArrayBound, 3, "Array boundary exceeded")                                                    \
    X(NullIndex, 8, "Null array index")                                                            \
    X(ExternalLibrary, 15, "Error opening DLL library for external function")                      \
    X(ExternalCall, 16, "Error calling external function")                                         \
    X(RealOverflow, 25, "Real overflow")                                                           \
    X(NoParent, 43, "No parent object")

enum class RuntimeErrorCode {
#define TOOL_ERROR_ENUM(name, number, text) name = number,
    TOOL_RUNTIME_ERRORS(TOOL_ERROR_ENUM)
#undef TOOL_ERROR_ENUM
};

int error_number(RuntimeErrorCode code);
std::string_view error_text(RuntimeErrorCode code);

// Carries a runtime error from its raise point to the call boundary.
class ScriptFailure : public std::exception {
public:
    explicit ScriptFailure(RuntimeErrorCode code) : code_(code) {}
    RuntimeErrorCode code() const { return code_; }
    int number() const { return error_number(code_); }
    const char* what() const noexcept override;

private:
    RuntimeErrorCode code_;
};

enum class ErrorMode {
    Fail,     // a runtime error ends the script with failure (the default)
    Continue, // the script goes on and the guarded operation yields null
};

ErrorMode error_mode();
void set_error_mode(ErrorMode mode);

// Sets the error mode for a scope, for the host and for tests.
class ScopedErrorMode {
public:
    explicit ScopedErrorMode(ErrorMode mode) : saved_(error_mode()) { set_error_mode(mode); }
    ~ScopedErrorMode() { set_error_mode(saved_); }
    ScopedErrorMode(const ScopedErrorMode&) = delete;
    ScopedErrorMode& operator=(const ScopedErrorMode&) = delete;

private:
    ErrorMode saved_;
};

// Raises a runtime error: throws in ErrorMode::Fail, records it and returns in Continue.
void raise(RuntimeErrorCode code);

// The last error raised while scripts were let go on, cleared by take_last_error().
std::optional<RuntimeErrorCode> take_last_error();

} // namespace rt
