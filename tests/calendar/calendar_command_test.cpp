// tool-host calendar end to end: options, scripts from a file and standard input, the printed
// outcome and the exit status.
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// The status stays -1 when the host did not exit normally, which no real exit status (0 to 255)
// can equal.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a run that produced no output file
// shows up in the comparisons that follow.
std::string slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Runs the host in `directory` with the arguments, the script on standard input.
Outcome run_host(const std::string& directory, const std::string& args,
                 const std::string& script = "") {
    // Test cases run as processes of their own, side by side: each call has files of its own.
    static int calls = 0;
    // The process id keeps parallel processes apart and the counter keeps the calls within one
    // process apart, as in calendar_command_4711_2.
    const std::string base = ::testing::TempDir() + "calendar_command_" + std::to_string(getpid()) +
                             "_" + std::to_string(++calls);
    // The temporary stream is closed at the end of this statement, so the script is fully written
    // before the shell opens it.
    std::ofstream(base + ".in", std::ios::binary) << script;
    // The arguments go to the shell unquoted, so that it splits them and expands the printf
    // substitution one case uses to pass a raw byte. The paths are in single quotes and so must
    // not contain one. The redirections are opened after the cd, so a relative base would be
    // resolved inside the directory.
    const std::string command = "cd '" + directory + "' && '" + TOOL_HOST_PATH + "' calendar " +
                                args + " < '" + base + ".in' > '" + base + ".out' 2> '" + base +
                                ".err'";
    Outcome outcome;
    const int raw = std::system(command.c_str());
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = slurp(base + ".out");
    outcome.err = slurp(base + ".err");
    return outcome;
}

// All trailing newlines are dropped first, so "a\nb\n\n" gives "b". Output that is empty or only
// newlines gives "", which is what the cases that print no outcome expect.
std::string last_line(const std::string& out) {
    std::string trimmed = out;
    while (!trimmed.empty() && trimmed.back() == '\n') {
        trimmed.pop_back();
    }
    const size_t start = trimmed.rfind('\n');
    return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

// The script path is relative and resolves because the host runs in its own source directory. The
// label is expected two seconds after the --now time, so the clock must have advanced during the
// script.
TEST(CalendarCommand, TheReadmeSampleReturnsTheDatePicked) {
    const Outcome o = run_host(std::string(TOOL_SOURCE_DIR) + "/host",
                               "--param 2011-02-26 --today 2011-02-06 --now 08:05:09 "
                               "--script samples/calendar.txt");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(last_line(o.out), "\"2011-02-09\"");
    EXPECT_NE(o.out.find("  20   21   22   23   24   25  [26]"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("st_nowtime \"当前时间：08:05:11\" (hidden)"), std::string::npos) << o.out;
}

TEST(CalendarCommand, OutcomesAndExitStatus) {
    // Status 0 means the script went through, 1 that a script line failed, with the outcome so far
    // still printed, and 2 that the options were refused, with nothing on standard output. The
    // last line is compared whole, while the message only has to occur in standard error, so an
    // empty message matches whatever is there. An expected "\"\"" is a printed pair of quotes,
    // unlike "", which stands for no output.
    const struct {
        const char* args;
        const char* script;
        int status;
        const char* last;
        const char* message;
    } kCases[] = {
        {"--param 2011-02-26", "", 0, "(open)", ""},
        {"--param '2011-02-26 08:05:09' --script -", "key Enter\n", 0, "\"2011-02-26 08:05:09\"",
         ""},
        {"--script -", "key Esc\n", 0, "(cancelled)", ""},
        {"--script - --today 2011-02-06", "\n# nothing but a note\nkey Enter\n", 0, "\"\"", ""},
        {"--param 2011-02-26 --script -", "key Up\nfly away\nkey Enter\n", 1, "(open)", "line 2"},
        {"--param 2011-02-26 --script -", "click nosuch\n", 1, "(open)", "nosuch"},
        {"--param 2011-02-26 --script -", "key Enter\nshow\n", 0, "\"2011-02-26\"", "line 2"},
        {"--param 2011-02-26 --script -", "key Enter\nshow\nfly away\n", 1, "\"2011-02-26\"",
         "line 3: unknown command"},
        {"--screen 0x5", "", 2, "", "--screen"},
        {"--pointer 5", "", 2, "", "--pointer"},
        {"--today 2011-02-30", "", 2, "", "--today"},
        {"--now 24:00:00", "", 2, "", "--now"},
        {"--param", "", 2, "", "--param needs a value"},
        {"--param \"$(printf '\\377')\"", "", 2, "", "--param"},
        {"--colour red", "", 2, "", "unknown option"},
        {"--help", "", 2, "", "unknown option \"--help\""},
        {"--screen 300x200 --pointer 300,10", "", 2, "", "outside the 300x200 screen"},
        {"--pointer 10,768", "", 2, "", "outside the 1024x768 screen"},
        {"--script /no/such/file", "", 2, "", "cannot read"},
        {"--script /", "", 2, "", "cannot read the script \"/\""}, // a directory
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const Outcome o = run_host(::testing::TempDir(), c.args, c.script);
        EXPECT_EQ(o.status, c.status) << o.err;
        EXPECT_EQ(last_line(o.out), c.last);
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

// The pointer is at 10,10, yet on a screen this small the window is expected in the top left
// corner.
TEST(CalendarCommand, PlacementFollowsScreenAndPointer) {
    const Outcome o =
        run_host(::testing::TempDir(),
                 "--param 2011-02-26 --screen 300x200 --pointer 10,10 --script -", "show\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("window 0, 0"), std::string::npos) << o.out;
}

} // namespace
