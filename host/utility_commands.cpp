// tool-host amount, lock, unlock and numerical: the utility functions from the command line.
#include "host/commands.h"
#include "host/text_steps.h"
#include "platform/value/value.h"
#include "utility/amount_text_input.h"
#include "utility/f_get_amount.h"
#include "utility/f_pass_exp.h"
#include "utility/f_pass_lock.h"

#include <cstdio>
#include <string>

namespace host {
namespace {

using rt::Str;

// Writes the outcome of one library call: its text, "null", or "error N" when it failed.
template <typename Call>
StepResult write_call(StepOutput& out, Call call) {
    try {
        const Str result = call();
        out.line = result.is_null() ? "null" : one_line(rt::to_utf8(result));
        return StepResult::Written;
    } catch (const rt::ScriptFailure& failure) {
        out.line = "error " + std::to_string(failure.number());
        return StepResult::CallFailed;
    }
}

// A text from outside as a platform text, or a reason to reject it.
std::optional<Str> platform_text(std::string_view input, StepOutput& out) {
    if (input.find('\0') != std::string_view::npos) {
        out.reason = "a text cannot hold a NUL byte";
        return std::nullopt;
    }
    rt::ConversionError error;
    std::optional<Str> text = rt::str_from_utf8(input, &error);
    if (!text) {
        // Not the conversion's own message: it would show a character of the password.
        out.reason = "the character at byte " + std::to_string(error.byte_offset + 1) +
                     " is not valid UTF-8 or has no GBK form";
    }
    return text;
}

StepResult amount_step(std::string_view input, StepOutput& out) {
    const std::optional<rt::Float64> amount = tool::read_amount_text(input);
    if (!amount) {
        out.reason = "not a number";
        return StepResult::Rejected;
    }
    return write_call(out, [&] { return tool::f_get_amount(*amount); });
}

StepResult lock_step(std::string_view input, StepOutput& out) {
    const std::optional<Str> text = platform_text(input, out);
    if (!text) {
        return StepResult::Rejected;
    }
    return write_call(out, [&] { return tool::f_pass_lock(*text); });
}

StepResult unlock_step(std::string_view input, StepOutput& out) {
    const std::optional<Str> text = platform_text(input, out);
    if (!text) {
        return StepResult::Rejected;
    }
    return write_call(out, [&] { return tool::f_pass_exp(*text); });
}

} // namespace

int run_amount(const Arguments& args) {
    return run_text_steps("amount", Inputs::Shown, args, amount_step);
}
int run_lock(const Arguments& args) {
    return run_text_steps("lock", Inputs::Secret, args, lock_step);
}
int run_unlock(const Arguments& args) {
    return run_text_steps("unlock", Inputs::Secret, args, unlock_step);
}

int run_numerical(const Arguments&) {
    std::fprintf(stderr, "tool-host numerical: not available yet\n");
    return 2;
}

} // namespace host
