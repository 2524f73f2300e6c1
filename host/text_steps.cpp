#include "host/text_steps.h"

#include "platform/value/gbk.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace host {
namespace {

constexpr size_t kBlock = 1 << 20;

bool is_control(char c) {
    return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
}

bool has_control(std::string_view text) {
    return std::find_if(text.begin(), text.end(), is_control) != text.end();
}

// Appends text with its control bytes escaped, each piece between them passed through `piece`.
// Control bytes are ASCII in UTF-8 and never part of a GBK character, so this works on either.
template <typename Piece>
void append_escaped(std::string& out, std::string_view text, Piece piece) {
    for (;;) {
        const auto control = std::find_if(text.begin(), text.end(), is_control);
        piece(out, text.substr(0, static_cast<size_t>(control - text.begin())));
        if (control == text.end()) {
            return;
        }
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(*control));
        out += escape;
        text.remove_prefix(static_cast<size_t>(control - text.begin()) + 1);
    }
}

// A GBK text as UTF-8 with its control bytes escaped. The pieces between them are converted one
// by one: converted together with an escape, a lead byte before it would take the escape's
// backslash for its trail byte and show neither.
void append_utf8_escaped(std::string& utf8, std::string_view gbk) {
    append_escaped(utf8, gbk,
                   [](std::string& out, std::string_view piece) { out += rt::gbk_to_utf8(piece); });
}

// Standard output. Lines are converted from GBK a few hundred bytes at a time: "\n" is never part
// of a GBK character, so a run of lines converts exactly as its lines would one by one, and runs
// this short convert in one step of the converter. The UTF-8 is written in large blocks.
class Output {
public:
    ~Output() { flush(); }
    void line(std::string_view gbk) {
        if (has_control(gbk)) { // rare: only a restored password holds control bytes
            convert();
            append_utf8_escaped(utf8_, gbk);
            utf8_.push_back('\n');
            return;
        }
        pending_.append(gbk);
        pending_.push_back('\n');
        if (pending_.size() >= kConvertRun) {
            convert();
        }
    }
    void flush() {
        convert();
        write();
    }

private:
    static constexpr size_t kConvertRun = 512;

    void convert() {
        utf8_ += rt::gbk_to_utf8(pending_);
        pending_.clear();
        if (utf8_.size() >= kBlock) {
            write();
        }
    }
    void write() {
        std::fwrite(utf8_.data(), 1, utf8_.size(), stdout);
        std::fflush(stdout);
        utf8_.clear();
    }

    std::string pending_;
    std::string utf8_;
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
        const std::string shown_input = command.inputs == Inputs::Shown ? " " + quoted(input) : "";
        std::fprintf(stderr, "tool-host %.*s: %.*s %zu%s: %s\n",
                     static_cast<int>(command.name.size()), command.name.data(),
                     static_cast<int>(kind.size()), kind.data(), number, shown_input.c_str(),
                     out.reason.c_str());
        break;
    }
}

} // namespace

std::string output_line(std::string_view gbk) {
    std::string utf8;
    append_utf8_escaped(utf8, gbk);
    return utf8;
}

std::string quoted(std::string_view utf8) {
    std::string text = "\"";
    append_escaped(text, utf8, [](std::string& out, std::string_view piece) { out += piece; });
    return text + "\"";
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
            const std::string shown_arg = shown == Inputs::Shown ? " " + quoted(arg) : "";
            std::fprintf(stderr,
                         "tool-host %.*s: argument %zu%s: no such option (put \"--\" before "
                         "inputs that begin with \"-\")\n",
                         static_cast<int>(name.size()), name.data(), i + 1, shown_arg.c_str());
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
