// tool-host amount, lock, unlock and numerical: the utility functions from the command line. The
// host reaches each class through its exported entry, by name, and calls its functions by name,
// as the bookkeeping application does.
#include "host/commands.h"
#include "host/numerical_arguments.h"
#include "host/text_steps.h"
#include "platform/builtins/builtins.h"
#include "platform/object/object_model.h"
#include "utility/amount_text_input.h"

#include <cstdio>
#include <string>

namespace host {
namespace {

using rt::Any;
using rt::Str;

// A global function of the library, found once through its class entry by name, for the
// argument type the command passes; nullptr after saying what is missing.
const rt::ScriptEntry* library_function(std::string_view command, const char* name,
                                        const Any& sample_argument) {
    const rt::ClassInfo* cls = rt::find_class_entry(nullptr, name);
    const rt::Lookup lookup =
        cls != nullptr ? cls->find_function(name, {&sample_argument, 1}) : rt::Lookup{};
    if (lookup.status != rt::LookupStatus::Found) {
        std::fprintf(stderr, "tool-host %.*s: the library has no function \"%s\"\n",
                     static_cast<int>(command.size()), command.data(), name);
        return nullptr;
    }
    return lookup.entry;
}

// The text of a call's result (GBK): "null" for a null value.
void write_result(const Any& result, std::string& line) {
    if (result.is_null()) {
        line = "null";
    } else if (const Str* text = result.get<Str>()) {
        line.assign(text->bytes());
    } else {
        line.assign(rt::String(result).bytes());
    }
}

// Writes the outcome of one call: the result, or "error N" when a runtime error ended it.
StepResult write_call(const rt::CallResult& call, const Any& result, StepOutput& out) {
    if (call.ok()) {
        write_result(result, out.line);
        return StepResult::Written;
    }
    // A failed call has its runtime error; anything else cannot happen to a function found before.
    out.line = call.error ? "error " + std::to_string(rt::error_number(*call.error)) : "error";
    return StepResult::CallFailed;
}

// One call of a global function on one argument.
StepResult call_one(const rt::ScriptEntry& function, const Any& argument, StepOutput& out) {
    Any result;
    const rt::CallResult call = rt::invoke_entry(function, nullptr, {&argument, 1}, result);
    return write_call(call, result, out);
}

// A text from outside as a platform text, or a reason to reject it. The reason never shows the
// text: it is a password or its scrambled form.
std::optional<Str> platform_text(std::string_view input, StepOutput& out) {
    if (input.find('\0') != std::string_view::npos) {
        out.reason = "a text cannot hold a NUL byte";
        return std::nullopt;
    }
    rt::ConversionError error;
    std::optional<Str> text = rt::str_from_utf8(input, &error);
    if (!text) {
        out.reason = "the character at byte " + std::to_string(error.byte_offset + 1) +
                     " is not valid UTF-8 or has no GBK form";
    }
    return text;
}

// lock and unlock: the scramble's two functions on texts.
int run_text_function(std::string_view command, const char* function, const Arguments& args) {
    const rt::ScriptEntry* entry = library_function(command, function, Any(Str()));
    if (entry == nullptr) {
        return 1;
    }
    return run_text_steps(command, Inputs::Secret, args,
                          [entry](std::string_view input, StepOutput& out) {
                              const std::optional<Str> text = platform_text(input, out);
                              if (!text) {
                                  return StepResult::Rejected;
                              }
                              return call_one(*entry, Any(*text), out);
                          });
}

} // namespace

int run_amount(const Arguments& args) {
    const rt::ScriptEntry* entry = library_function("amount", "f_get_amount", Any(rt::Float64()));
    if (entry == nullptr) {
        return 1;
    }
    return run_text_steps(
        "amount", Inputs::Shown, args, [entry](std::string_view input, StepOutput& out) {
            const std::optional<rt::Float64> amount = tool::read_amount_text(input);
            if (!amount) {
                out.reason = "not a number";
                return StepResult::Rejected;
            }
            return call_one(*entry, Any(*amount), out);
        });
}

int run_lock(const Arguments& args) {
    return run_text_function("lock", "f_pass_lock", args);
}
int run_unlock(const Arguments& args) {
    return run_text_function("unlock", "f_pass_exp", args);
}

int run_numerical(const Arguments& args) {
    const rt::ClassInfo* cls = rt::find_class_entry(nullptr, "n_cst_numerical");
    if (cls == nullptr) {
        std::fprintf(stderr, "tool-host numerical: the library has no class n_cst_numerical\n");
        return 1;
    }
    std::string problem;
    const std::optional<NumericalCall> request = read_numerical_arguments(args, *cls, problem);
    if (!request) {
        std::fprintf(stderr,
                     "tool-host numerical: %s\nusage: tool-host numerical FUNCTION ARG...\n",
                     problem.c_str());
        return 2;
    }
    const rt::Ref<rt::Object> service = rt::create_object(*cls);
    if (service.is_null()) {
        std::fprintf(stderr, "tool-host numerical: n_cst_numerical could not be created\n");
        return 1;
    }
    Any result;
    const rt::CallResult call =
        rt::call_function(*service.get(), request->function, request->arguments, result);
    rt::destroy(service);
    if (call.status == rt::CallStatus::NoSuchScript ||
        call.status == rt::CallStatus::BadArguments) {
        std::fprintf(stderr, "tool-host numerical: %s: %s\n", quoted(request->function).c_str(),
                     call.status == rt::CallStatus::NoSuchScript
                         ? "n_cst_numerical has no such function"
                         : "no overload takes these arguments");
        return 2;
    }
    StepOutput out;
    const StepResult written = write_call(call, result, out);
    std::printf("%s\n", output_line(out.line).c_str());
    return written == StepResult::Written ? 0 : 1;
}

} // namespace host
