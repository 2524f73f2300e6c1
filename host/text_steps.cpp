#include "host/text_steps.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace host {
namespace {

constexpr size_t kBlock = 1 << 20;

class Output {
public:
    ~Output() { flush(); }
    void line(std::string_view text) {
        buffer_.append(text);
        buffer_.push_back('\n');
        if (buffer_.size() >= kBlock) {
            flush();
        }
    }
    void flush() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        std::fflush(stdout);
        buffer_.clear();
    }

private:
    std::string buffer_;
};

struct Totals {
    bool rejected = false;
    bool failed = false;
    int exit_status() const { return rejected ? 2 : (failed ? 1 : 0); }
};

struct Command {
    std::string_view name;
    Inputs inputs;
};

void run_one(const Command& command, std::string_view kind, size_t number, std::string_view input,
             const Step& step, StepOutput& out, Output& output, Totals& totals) {
    out.line.clear();
    out.reason.clear();
    switch (step(input, out)) {
    case StepResult::Written:
        output.line(out.line);
        break;
    case StepResult::CallFailed:
        totals.failed = true;
        output.line(out.line);
        break;
    case StepResult::Rejected:
        totals.rejected = true;
        output.line("");
        output.flush(); // the message stays beside the lines before it
        const std::string quoted =
            command.inputs == Inputs::Shown ? " \"" + one_line(std::string(input)) + "\"" : "";
        std::fprintf(stderr, "tool-host %.*s: %.*s %zu%s: %s\n",
                     static_cast<int>(command.name.size()), command.name.data(),
                     static_cast<int>(kind.size()), kind.data(), number, quoted.c_str(),
                     out.reason.c_str());
        break;
    }
}

} // namespace

std::string one_line(std::string text) {
    const auto is_control = [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
    };
    if (std::none_of(text.begin(), text.end(), is_control)) {
        return text;
    }
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (is_control(c)) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            escaped += escape;
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}

int run_text_steps(std::string_view name, Inputs shown, const Arguments& args, const Step& step) {
    const Command command{name, shown};
    std::vector<std::string_view> inputs;
    bool options_ended = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!options_ended && arg == "--") {
            options_ended = true;
        } else if (!options_ended && !arg.empty() && arg.front() == '-') {
            const std::string quoted = shown == Inputs::Shown ? " \"" + one_line(arg) + "\"" : "";
            std::fprintf(stderr,
                         "tool-host %.*s: argument %zu%s: no such option (put \"--\" before "
                         "inputs that begin with \"-\")\n",
                         static_cast<int>(name.size()), name.data(), i + 1, quoted.c_str());
            return 2;
        } else {
            inputs.push_back(arg);
        }
    }

    Output output;
    Totals totals;
    StepOutput out;
    if (!inputs.empty()) {
        for (size_t i = 0; i < inputs.size(); ++i) {
            run_one(command, "argument", i + 1, inputs[i], step, out, output, totals);
        }
        return totals.exit_status();
    }

    // Standard input, line by line, read in large blocks.
    std::string pending;
    std::vector<char> block(kBlock);
    size_t line_number = 0;
    auto take_line = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        run_one(command, "line", ++line_number, line, step, out, output, totals);
    };
    for (;;) {
        const size_t got = std::fread(block.data(), 1, block.size(), stdin);
        if (got == 0) {
            break;
        }
        std::string_view data(block.data(), got);
        if (!pending.empty()) {
            const size_t end = data.find('\n');
            if (end == std::string_view::npos) {
                pending.append(data);
                continue;
            }
            pending.append(data.substr(0, end));
            take_line(pending);
            pending.clear();
            data.remove_prefix(end + 1);
        }
        for (size_t end; (end = data.find('\n')) != std::string_view::npos;) {
            take_line(data.substr(0, end));
            data.remove_prefix(end + 1);
        }
        pending.assign(data);
    }
    if (!pending.empty()) {
        take_line(pending);
    }
    return totals.exit_status();
}

} // namespace host
