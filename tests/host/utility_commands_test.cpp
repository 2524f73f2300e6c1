// tool-host amount, lock, unlock and numerical, run as the built program.
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The outcome of one finished tool-host run. The status stays -1 unless the process exits
// normally, so a run ended by a signal matches no exit code expected here.
struct HostRun {
    std::string out;
    std::string err;
    int status = -1;
};

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Runs tool-host with the arguments (quoted for the shell here) and the given standard input.
HostRun run_host(const std::string& args, const std::string& input = "") {
    // The process id keeps test processes running at the same time out of each other's files.
    // Within one process each call reuses the same three names, so calls must follow one another
    // and never overlap.
    const std::string base = ::testing::TempDir() + "utility_host_" + std::to_string(getpid());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it as standard input.
    std::ofstream(base + ".in", std::ios::binary) << input;
    // The arguments are pasted in unescaped, so the shell splits them at blanks, strips quotes and
    // expands $(...). Callers must quote accordingly, and the control byte test relies on the
    // expansion.
    const std::string command = std::string(TOOL_HOST_PATH) + " " + args + " < " + base + ".in > " +
                                base + ".out 2> " + base + ".err";
    const int raw = std::system(command.c_str());
    // Both output files have to be read before the removals below. A file that could not be opened
    // reads as an empty text.
    HostRun run{read_file(base + ".out"), read_file(base + ".err"),
                WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
    std::remove((base + ".in").c_str());
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return run;
}

TEST(HostAmount, OneLinePerInputWithErrorsInPlace) {
    // The third amount fails, yet its error line takes its own place on standard output, so four
    // inputs still give four lines. Such an error sets status 1 and leaves standard error empty.
    const HostRun run = run_host("amount 10 0.5 1e13 -- -5");
    EXPECT_EQ(run.out, " 壹拾元整\n零元伍角\nerror 3\n负 伍元整\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
}

TEST(HostAmount, ReadsStandardInputAndGoesOnAfterALineThatIsNoNumber) {
    // The input mixes a CRLF ending, a word, null and a last line without a line break. The word
    // leaves an empty output line and a message, and its status 2 outranks the 1 that an error
    // line alone gives.
    const HostRun run = run_host("amount", "100.5\r\nabc\nnull\n20000");
    EXPECT_EQ(run.out, " 壹佰元伍角\n\nerror 8\n 贰万整\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("line 2 \"abc\""), std::string::npos) << run.err;
}

TEST(HostAmount, AnArgumentBeginningWithDashNeedsTheSeparator) {
    const HostRun run = run_host("amount -5");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("\"-5\""), std::string::npos) << run.err;
}

TEST(HostLock, ScramblesAndRestoresUtf8Text) {
    const HostRun locked = run_host("lock -- 口令 -x", "");
    // The second run feeds on this output, so a failed lock must stop the test here. Each argument
    // becomes one line, which unlock then reads from standard input.
    ASSERT_EQ(locked.status, 0) << locked.err;
    const HostRun restored = run_host("unlock", locked.out);
    EXPECT_EQ(restored.out, "口令\n-x\n");
    EXPECT_EQ(restored.status, 0);
}

TEST(HostUnlock, BytesThatAreNoGbkAreEscaped) {
    // 999 restores to byte 231, a lead byte without its trail; 090 to byte 10, a line break;
    // 312990 to bytes 231 and 1, where the lead byte must not take the escape's backslash.
    const HostRun run = run_host("unlock 999 090 000 312990");
    // The doubled backslashes expect the visible four characters \xE7, not the byte itself. The
    // third argument, 000, restores to a printable d and so needs no escape.
    EXPECT_EQ(run.out, "\\xE7\n\\x0A\nd\n\\xE7\\x01\n");
    EXPECT_EQ(run.status, 0);
}

TEST(HostLock, TextsGbkCannotHoldAreUsageErrors) {
    const HostRun run = run_host("lock", "😀\nok\n\xFF\n");
    EXPECT_EQ(run.out, "\n1117w1\n\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("line 1"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("😀"), std::string::npos) << "a password is never shown";
}

TEST(HostLock, MessagesNeverShowThePassword) {
    // Without the separator the leading dash makes this a usage error. The message names the
    // argument by its position, because quoting it would reveal the password.
    const HostRun run = run_host("lock -secret");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("argument 1"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("secret"), std::string::npos) << run.err;
}

} // namespace

namespace {

// The prefixes long: and text: pick the overload, and a bare number goes to the unsigned one where
// it exists. Thus of_bitwisenot turns 0 into 4294967295 but long:0 into -1. With 1 as second
// argument of_decimal reads hexadecimal and keeps 32 bits, so 100000000 gives 0.
TEST(HostNumerical, BareNumbersReachTheUnsignedFunctionsAndLongsTheInheritedOnes) {
    const struct {
        const char* args;
        const char* out;
        int status;
    } kCases[] = {
        {"of_hex 255", "ff\n", 0},
        {"of_decimal ff 1", "255\n", 0},
        {"of_hex text:101", "5\n", 0},
        {"of_binary 5", "101\n", 0},
        {"of_bitwisenot 0", "4294967295\n", 0},
        {"of_bitwisenot long:0", "-1\n", 0},
        {"of_bitwiseand long:-1 long:5", "5\n", 0},
        {"of_bitwiseand 4294967295 5", "5\n", 0},
        {"of_binary long:-2", "11111111111111111111111111111110\n", 0},
        {"of_decimal text:11", "3\n", 0}, // one string: the inherited binary reading
        {"of_decimal text:11 1", "17\n", 0},
        {"of_decimalb text:102", "2\n", 0},
        {"of_getbit long:5 3", "true\n", 0},
        {"of_hex null", "null\n", 0},
        {"of_decimal ff 2", "null\n", 0},
        {"of_hex -- text:-1", "0\n", 0},
        // Where no overload takes a number in its place, a bare number is its text.
        {"of_hex 101", "65\n", 0},
        {"of_decimalb 102", "2\n", 0},
        {"of_decimal 10 2", "null\n", 0},
        {"of_decimal 100000000 1", "0\n", 0},
        {"of_decimal 11", "3\n", 0},
        {"of_decimalb 100000000000000000000000000000000101", "5\n", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const HostRun run = run_host(std::string("numerical ") + c.args);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.status, c.status) << run.err;
    }
}

TEST(HostNumerical, BadFunctionsAndArgumentsAreUsageErrors) {
    // The numbers sit just outside their types: 4294967296 is one past the unsigned 32-bit range
    // and 2147483648 one past the signed one. A negative bare number fails with the separator as
    // well as without it.
    for (const char* args : {"", "of_nothing 1", "of_hex 1 2", "of_hex 4294967296", "of_hex -5",
                             "of_hex -- -5", "of_hex long:2147483648", "of_hex 1.5"}) {
        SCOPED_TRACE(args);
        const HostRun run = run_host(std::string("numerical ") + args);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err, "");
    }
    // A control byte of an argument is shown escaped, never written to the terminal.
    const HostRun run = run_host("numerical of_hex \"long:$(printf 'x\\033')\"");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("\"long:x\\x1B\""), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\033'), std::string::npos);
}

} // namespace
