// The shape the host's text commands share (amount, lock, unlock): each input is one argument,
// or, when the command has no arguments, one line of standard input; each input gives exactly
// one output line.
//
// - Options: there are none; "--" ends them, so that the inputs after it may begin with "-". An
//   argument before "--" that begins with "-" is a usage error and nothing runs.
// - Lines end with "\n" (a "\r" before it is dropped); a last line without one still counts.
// - A step either writes its line (the result, "error N" for a failed call, "null"), or rejects
//   its input as a usage error with a message. A rejected input gets an empty output line, so
//   that output line k still answers input k, and the message on standard error names the input
//   ("line 3" or "argument 2") and quotes it, unless the inputs are secrets (passwords and their
//   scrambled texts), which are never shown. Processing goes on after either.
// - The exit status: 2 when any input was rejected, otherwise 1 when any call failed, otherwise 0.
// Input and output are buffered in large blocks, so a file of a million amounts streams through.
#pragma once

#include "host/commands.h"

#include <functional>
#include <string>
#include <string_view>

namespace host {

enum class StepResult { Written, CallFailed, Rejected };

// A step's output: the line it writes (without "\n"), or the reason it rejects its input.
struct StepOutput {
    std::string line;
    std::string reason;
};

using Step = std::function<StepResult(std::string_view input, StepOutput& out)>;

enum class Inputs { Shown, Secret };

int run_text_steps(std::string_view command, Inputs inputs, const Arguments& args,
                   const Step& step);

// A text for one output line: control bytes (a restored password may hold any byte) become
// \xHH escapes, so that a text never breaks the one-line-per-input rule.
std::string one_line(std::string text);

} // namespace host
