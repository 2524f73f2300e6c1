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
// Input and output are buffered in large blocks, so a file of a million amounts streams through;
// output lines are the platform's GBK texts, converted to UTF-8 a block at a time.
#pragma once

#include "host/commands.h"

#include <functional>
#include <string>
#include <string_view>

namespace host {

enum class StepResult { Written, CallFailed, Rejected };

// A step's output: the line it writes (GBK, without "\n"), or the reason it rejects its input.
struct StepOutput {
    std::string line;
    std::string reason;
};

using Step = std::function<StepResult(std::string_view input, StepOutput& out)>;

enum class Inputs { Shown, Secret };

int run_text_steps(std::string_view command, Inputs inputs, const Arguments& args,
                   const Step& step);

// A GBK text as one line of UTF-8 output: control bytes (a restored password may hold any byte)
// become \xHH escapes, so that a text never breaks the one-line-per-input rule, and so do bytes
// that are no GBK (platform/value/gbk.h).
std::string output_line(std::string_view gbk);

// A text from outside quoted in a message, its control bytes escaped the same way.
std::string quoted(std::string_view utf8);

} // namespace host
