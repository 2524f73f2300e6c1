/*
 * Runs declared external functions end to end against a tiny library, "probe", whose entry points
 * record or alter what they are given. Several declarations name the same entry point with
 * different types, so a difference between cases comes from the conversion of arguments and
 * results and not from the callee. A test calls by declaration name, then compares the words in
 * seen(), the bytes in seen_bytes(), the result, and the caller's own variables after write-back.
 * Both recorders are process-wide and hold just the latest call that wrote them. The last tests
 * leave probe out and go through the emulated libraries instead.
 */
#include "platform/object/object_model.h"
#include "platform/win32/external_call.h"
#include "tests/platform/win32/stand_in_library.h"
#include "tests/platform/win32/win32_fixture.h"

#include <array>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace rt::testing_win32 {
namespace {

using win32::memory;
using win32::ObjectKind;
using win32::Word;

// Records as a test library sees them: one plain, one with a record inside.
struct box {
    Int32 left;
    Int32 top;
    Int32 right;
    Int32 bottom;
    static constexpr std::string_view record_name = "box";
    // The listed members give the record its byte layout: left at 0, top at 4, right at 8 and
    // bottom at 12. A change here shifts the bytes that the record test spells out.
    static constexpr auto fields() {
        return win32::fields(&box::left, &box::top, &box::right, &box::bottom);
    }
};
static_assert(win32::record_size<box> == 16);

struct framed {
    UInt32 id;
    box inner;
    Int32 tail;
    static constexpr std::string_view record_name = "framed";
    static constexpr auto fields() {
        return win32::fields(&framed::id, &framed::inner, &framed::tail);
    }
};
static_assert(win32::record_size<framed> == 24);
// The inner box takes its full 16 bytes in place, so tail starts at 4 + 16 = 20 and the whole
// record ends at 24, with no padding.
static_assert(win32::record_offsets<framed>() == std::array<uint32_t, 3>{0, 4, 20});

// --- A test library, "probe", whose entry points show what they were given ---

std::vector<Word>& seen() {
    // Outlives each test, so the fixture must empty it; otherwise a test could pass on words that
    // an earlier one left behind.
    static std::vector<Word> words;
    return words;
}

std::vector<uint8_t>& seen_bytes() {
    static std::vector<uint8_t> bytes;
    return bytes;
}

// Replaces the recorded words instead of appending, so seen() shows one call. Returning the first
// word lets the same entry point serve the result tests: the word passed in is the word that gets
// converted on the way out.
Word take(std::span<const Word> args) {
    seen().assign(args.begin(), args.end());
    return args.empty() ? 0 : args[0];
}

// Adds 1 to each word of the record at args[0], of args[1] bytes; 0 for no record.
Word bump(std::span<const Word> args) {
    // Yields nothing unless the whole range lies in a block. That covers address 0, sent for a
    // null record, as well as a size one byte past the record's end.
    auto bytes = memory().bytes(args[0], args[1]);
    if (!bytes) {
        return 0;
    }
    // The snapshot must come before the loop: tests compare it with the record as it was passed,
    // and read the incremented values from their own variable.
    seen_bytes().assign(bytes->begin(), bytes->end());
    // Steps through whole words: a size of 16 visits 0, 4, 8 and 12. The addition below is
    // unsigned, so 0xffffffff becomes 0 and 0x7fffffff becomes 0x80000000.
    for (uint32_t at = 0; at + 4 <= args[1]; at += 4) {
        memory().write_word(args[0] + at, *memory().read_word(args[0] + at) + 1);
    }
    return 1;
}

// Upper-cases the text at args[0] in place.
Word upper(std::span<const Word> args) {
    auto text = memory().read_string(args[0]);
    if (!text) {
        return 0;
    }
    for (char& c : *text) {
        // toupper takes an int that must be EOF or fit an unsigned char, so a byte above 0x7f has
        // to lose its sign first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Upper-casing keeps the length, so the text and its terminator fit the block they were read
    // from.
    memory().write_string(args[0], *text);
    return 1;
}

// Fills the whole block at args[0] with 'x', its terminator too.
Word overrun(std::span<const Word> args) {
    // The room runs from the address to the end of its block, which is how the callee can fill the
    // terminator's byte without knowing the text's length.
    const uint32_t room = memory().room_at(args[0]);
    auto bytes = memory().bytes(args[0], room);
    if (!bytes) {
        return 0;
    }
    std::memset(bytes->data(), 'x', bytes->size());
    return 1;
}

// Frees the block it was given, as a careless callee might.
Word free_it(std::span<const Word> args) {
    // The result tells the test that the release really happened, so that the unchanged variable
    // afterwards means something.
    return memory().release(args[0]) ? 1 : 0;
}

// 1 when args[1] is an address in the memory, 2 when it is a number.
Word kind(std::span<const Word> args) {
    // Looks at the second argument because that is where the two declarations of pick differ: a
    // text arrives as an address with room behind it, a small number such as 3 does not.
    return memory().room_at(args[1]) > 0 ? 1 : 2;
}

const win32::ExportTable& probe_table() {
    // The number is how many argument words the entry point takes, and resolving compares it with
    // the declaration. Take1, Take4 and Take0 share one function, so they differ in that count
    // alone. Broken has a matching count but no function, and is expected to be turned down as
    // well.
    static constexpr std::array<win32::EntryPoint, 9> kEntries{{
        {"Take1", 1, &take},
        {"Take4", 4, &take},
        {"Take0", 0, &take},
        {"Bump", 2, &bump},
        {"Upper", 1, &upper},
        {"Overrun", 1, &overrun},
        {"Free", 1, &free_it},
        {"Kind", 2, &kind},
        {"Broken", 1, nullptr},
    }};
    static const win32::ExportTable table = rt::testing_win32::stand_in_library("probe", kEntries);
    return table;
}

const win32::DeclarationList& probes() {
    // Each entry gives the script name, library, entry point, parameters and result type; an empty
    // result type means nothing is returned. The two record types come first so that parameters
    // can name box and framed. The list is built whole even though some entries cannot be
    // resolved: those faults show when a declaration is resolved or called.
    static const win32::DeclarationList list(
        {&win32::record_type<box>(), &win32::record_type<framed>()},
        {
            {"as_ulong", "probe", "Take1", "ulong a", "ulong"},
            {"as_long", "probe", "Take1", "long a", "ulong"},
            {"as_integer", "probe", "Take1", "integer a", "ulong"},
            {"as_uint", "probe", "Take1", "uint a", "ulong"},
            {"as_boolean", "probe", "Take1", "boolean a", "ulong"},
            {"as_string", "probe", "Take1", "string a", "ulong"},
            {"give_integer", "probe", "Take1", "ulong a", "integer"},
            {"give_uint", "probe", "Take1", "ulong a", "uint"},
            {"give_boolean", "probe", "Take1", "ulong a", "boolean"},
            {"give_long", "probe", "Take1", "ulong a", "long"},
            {"give_ulong", "probe", "Take1", "ulong a", "ulong"},
            {"give_nothing", "probe", "Take1", "ulong a", ""},
            {"four", "PROBE", "Take4", "ulong a, long b, integer c, boolean d", "ulong"},
            {"four_dll", "Probe.DLL", "Take4", "ulong a, long b, integer c, boolean d", "ulong"},
            {"bump_box", "probe.dll", "Bump", "ref box b, ulong size", "ulong"},
            {"bump_framed", "probe.dll", "Bump", "ref framed f, ulong size", "ulong"},
            {"upper", "probe", "Upper", "ref string s", "ulong"},
            {"upper_copy", "probe", "Upper", "string s", "ulong"},
            {"overrun", "probe", "Overrun", "ref string s", "ulong"},
            {"free_text", "probe", "Free", "ref string s", "ulong"},
            {"free_box", "probe", "Free", "ref box b", "ulong"},
            {"pick", "probe", "Kind", "ulong a, string s", "ulong"},
            {"pick", "probe", "Kind", "ulong a, long n", "ulong"},
            {"no_library", "noprobe.dll", "Take1", "ulong a", "ulong"},
            {"no_entry", "probe", "Take2", "ulong a", "ulong"},
            {"wrong_case", "probe", "take1", "ulong a", "ulong"},
            {"too_many", "probe", "Take1", "ulong a, ulong b", "ulong"},
            {"too_few", "probe", "Take4", "ulong a", "ulong"},
            {"broken", "probe", "Broken", "ulong a", "ulong"},
        });
    return list;
}

// Takes the first declaration of a name, which is enough for names declared once. For pick,
// declared twice, it would hide the second.
const win32::Declaration& declared(std::string_view name) {
    return *probes().named(name).at(0);
}

// A class whose functions are the probes, for calls by name.
class prober : public NonVisualObject {
    TOOL_CLASS(prober)
    Int32 own() { return 7; }
};

// Joins the declared functions with one ordinary method, so the tests can reach both kinds through
// the same call by name.
TOOL_DEFINE_CLASS(prober, NonVisualObject,
                  win32::declared_functions(probes(), {rt::function("own", &prober::own)}))

class ExternalCallTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        seen().clear();
        seen_bytes().clear();
    }

    // As a member, the table is in place before SetUp runs and goes away with the fixture, so each
    // test gets it afresh and the kernel tests, on another fixture, do without it.
    win32::ScopedExportTable probe_library{probe_table()};
};

// Tests compare this count before and after their calls instead of expecting zero, since blocks
// may already exist when they start.
int64_t live_blocks() {
    return win32::counts()[ObjectKind::MemoryBlock];
}

TEST_F(ExternalCallTest, LibrariesAreFoundWithoutRegardToCaseAndExtensionEntryPointsExactly) {
    const struct {
        const char* name;
        win32::ResolveStatus status;
    } kCases[] = {
        {"four", win32::ResolveStatus::Found},     // "PROBE"
        {"four_dll", win32::ResolveStatus::Found}, // "Probe.DLL"
        {"bump_box", win32::ResolveStatus::Found}, // "probe.dll"
        {"as_ulong", win32::ResolveStatus::Found}, // "probe"
        {"no_library", win32::ResolveStatus::NoLibrary},
        {"no_entry", win32::ResolveStatus::NoEntryPoint},
        {"wrong_case", win32::ResolveStatus::NoEntryPoint},
        {"too_many", win32::ResolveStatus::WrongArity},
        {"too_few", win32::ResolveStatus::WrongArity},
        {"broken", win32::ResolveStatus::WrongArity},
    };
    // "Probe.DLL" and "PROBE" both reach probe, while "take1" does not reach "Take1". Too many and
    // too few parameters give the same status as an entry point without a function.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win32::resolve(declared(c.name)).status, c.status);
    }
}

// An integer is cut to 16 bits and then sign-extended, a uint is cut and zero-extended: -1 gives
// 0xffffffff as a long but 0xffff as a uint. For 70000 as an integer the cut leaves 70000 - 65536
// = 4464. A null of any type listed here goes as 0.
TEST_F(ExternalCallTest, EachArgumentIsOneWordAsItsTypeSays) {
    const struct {
        const char* name;
        Any argument;
        Word word;
    } kCases[] = {
        {"as_ulong", UInt32(4294967295u), 0xffffffffu},
        {"as_ulong", Int32(-16), 0xfffffff0u}, // GWL_STYLE passed as an unsigned word
        {"as_ulong", UInt32::null(), 0},
        {"as_long", Int32(-1), 0xffffffffu},
        {"as_long", Int32(2147483647), 0x7fffffffu},
        {"as_integer", Int16(-2), 0xfffffffeu}, // sign-extended
        {"as_integer", Int32(70000), 4464},     // wraps to 16 bits first
        {"as_integer", Int16::null(), 0},
        {"as_uint", UInt16(65535), 0xffffu},
        {"as_uint", Int16(-1), 0xffffu},
        {"as_boolean", Bool(true), 1},
        {"as_boolean", Bool(false), 0},
        {"as_boolean", Bool::null(), 0},
        {"as_string", Str::null(), 0},
        {"as_ulong", Any(), 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.word));
        // Emptied for each case, so a call that fails before reaching take() leaves no word and
        // stops at the size check instead of matching the previous case.
        seen().clear();
        win32::call(probes(), c.name, c.argument);
        ASSERT_EQ(seen().size(), 1u);
        EXPECT_EQ(seen()[0], c.word);
    }

    // Four different types in one call check that the words keep the declared order and that each
    // one is converted by its own parameter's type.
    win32::call(probes(), "four", UInt32(1), Int32(-1), Int16(-1), true);
    EXPECT_EQ(seen(), (std::vector<Word>{1, 0xffffffffu, 0xffffffffu, 1}));
    win32::call(probes(), "four", 5, -5, 3, false); // C++ numbers convert as a script's would
    EXPECT_EQ(seen(), (std::vector<Word>{5, 0xfffffffbu, 3, 0}));
}

// The 16-bit results use the low half of the word: 0x12348000 leaves 0x8000, which is -32768 as an
// integer, and 0xffff8001 leaves 0x8001 as a uint. For a boolean, any nonzero word such as 2
// counts as true.
TEST_F(ExternalCallTest, TheResultWordBecomesTheDeclaredResultType) {
    const struct {
        const char* name;
        Word word;
        ValueType type;
        int64_t value;
    } kCases[] = {
        {"give_integer", 0x12348000u, ValueType::Int16, -32768},
        {"give_integer", 0xffffffffu, ValueType::Int16, -1},
        {"give_uint", 0xffff8001u, ValueType::UInt16, 0x8001},
        {"give_boolean", 2, ValueType::Bool, 1},
        {"give_boolean", 0, ValueType::Bool, 0},
        {"give_long", 0x80000000u, ValueType::Int32, INT32_MIN},
        {"give_ulong", 0xffffffffu, ValueType::UInt32, 4294967295},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.word));
        const Any result = win32::call(probes(), c.name, UInt32(c.word));
        EXPECT_EQ(type_of(result), c.type);
        // A Bool is turned into 1 or 0 by hand so that all cases compare as one signed 64-bit
        // number, wide enough for both INT32_MIN and 4294967295.
        const int64_t value = c.type == ValueType::Bool ? (from_any<Bool>(result) ? 1 : 0)
                                                        : from_any<Int64>(result).value();
        EXPECT_EQ(value, c.value);
    }
    // The callee did return 5, but without a declared result type the caller gets null.
    EXPECT_TRUE(win32::call(probes(), "give_nothing", UInt32(5)).is_null());
    EXPECT_EQ(win32::call<Int32>(probes(), "give_long", UInt32(7)), Int32(7));
}

TEST_F(ExternalCallTest, ARefStringGetsWhatTheCalleeWroteAndAPlainStringDoesNot) {
    const int64_t before = live_blocks();
    Str text = "abc";
    EXPECT_EQ(win32::call<UInt32>(probes(), "upper", text), UInt32(1));
    EXPECT_EQ(text.bytes(), "ABC");

    Str kept = "abc";
    // The callee upper-cases a copy here too; the difference is that a parameter without ref is
    // not read back.
    win32::call(probes(), "upper_copy", kept);
    EXPECT_EQ(kept.bytes(), "abc");

    // No terminator left: the caller gets the whole block, nothing beyond it.
    Str filled = "abcd";
    // The block holds four characters and a terminator, five bytes, hence five x's in the result.
    win32::call(probes(), "overrun", filled);
    EXPECT_EQ(filled.bytes(), "xxxxx");

    // A callee that frees the copy leaves the caller's text alone.
    Str freed = "abc";
    EXPECT_EQ(win32::call<UInt32>(probes(), "free_text", freed), UInt32(1));
    EXPECT_EQ(freed.bytes(), "abc");

    Str null_text = Str::null();
    // Address 0 has no text to read, so upper returns 0, and the variable must stay null instead
    // of becoming an empty text.
    EXPECT_EQ(win32::call<UInt32>(probes(), "upper", null_text), UInt32(0)); // passed as 0
    EXPECT_TRUE(null_text.is_null());
    // Covers all the calls above, including the one whose callee had already released the copy.
    EXPECT_EQ(live_blocks(), before);
}

TEST_F(ExternalCallTest, ARecordIsPassedAsItsBytesAndReadBack) {
    const int64_t before = live_blocks();
    box b{0x04030201, -2, Int32::null(), 2147483647};
    // Fields travel as little-endian words: 0x04030201 arrives as 1, 2, 3, 4 and -2 as fe ff ff
    // ff. Afterwards bottom has gone from 0x7fffffff to 0x80000000, which reads back as INT32_MIN.
    EXPECT_EQ(win32::call<UInt32>(probes(), "bump_box", b, 16), UInt32(1));
    EXPECT_EQ(seen_bytes(), (std::vector<uint8_t>{1, 2, 3, 4, 0xfe, 0xff, 0xff, 0xff, 0, 0, 0, 0,
                                                  0xff, 0xff, 0xff, 0x7f}));
    EXPECT_EQ(b.left, Int32(0x04030202));
    EXPECT_EQ(b.top, Int32(-1));
    EXPECT_EQ(b.right, Int32(1)); // null went as 0, a value came back
    EXPECT_EQ(b.bottom, Int32(INT32_MIN));

    framed f{UInt32(0xffffffffu), {10, 20, 30, 40}, 50};
    // The size of 24 makes bump step through the inner record as well, so the values read back
    // show that nested fields are restored at their own offsets.
    EXPECT_EQ(win32::call<UInt32>(probes(), "bump_framed", f, 24), UInt32(1));
    EXPECT_EQ(seen_bytes().size(), 24u);
    EXPECT_EQ(seen_bytes()[4], 10);  // the inner record in place, right after id
    EXPECT_EQ(seen_bytes()[20], 50); // and tail right after it
    EXPECT_EQ(f.id, UInt32(0));
    EXPECT_EQ(f.inner.left, Int32(11));
    EXPECT_EQ(f.inner.bottom, Int32(41));
    EXPECT_EQ(f.tail, Int32(51));

    // The callee sees no further than the record: a larger size reaches no other block.
    box again{1, 2, 3, 4};
    // With 17 bytes asked of a 16-byte record, bump gets no range and returns before its first
    // write, so left stays 1.
    EXPECT_EQ(win32::call<UInt32>(probes(), "bump_box", again, 17), UInt32(0));
    EXPECT_EQ(again.left, Int32(1));

    box gone{1, 2, 3, 4};
    // With its block gone there is nothing to read back, so the record keeps the values it had
    // before the call.
    EXPECT_EQ(win32::call<UInt32>(probes(), "free_box", gone), UInt32(1));
    EXPECT_EQ(gone.left, Int32(1));
    EXPECT_EQ(live_blocks(), before);
}

TEST_F(ExternalCallTest, TheArgumentsChooseAmongDeclarationsOfOneName) {
    EXPECT_EQ(win32::call<UInt32>(probes(), "pick", 0, Str("name")), UInt32(1));
    EXPECT_EQ(win32::call<UInt32>(probes(), "pick", 0, "name"), UInt32(1));
    EXPECT_EQ(win32::call<UInt32>(probes(), "pick", 0, Int32(3)), UInt32(2));
    EXPECT_EQ(win32::call<UInt32>(probes(), "PICK", 0, 3), UInt32(2)); // names ignore case
}

TEST_F(ExternalCallTest, AFailedCallFailsTheCallingScriptAtOnce) {
    const struct {
        const char* label;
        std::function<void()> call;
        RuntimeErrorCode error;
    } kCases[] = {
        {"no library", [] { win32::call(probes(), "no_library", 1); },
         RuntimeErrorCode::ExternalLibrary},
        {"no entry point", [] { win32::call(probes(), "no_entry", 1); },
         RuntimeErrorCode::ExternalCall},
        {"too many arguments", [] { win32::call(probes(), "too_many", 1, 2); },
         RuntimeErrorCode::ExternalCall},
        {"too few arguments", [] { win32::call(probes(), "too_few", 1); },
         RuntimeErrorCode::ExternalCall},
        {"no such declaration", [] { win32::call(probes(), "nothing", 1); },
         RuntimeErrorCode::ExternalCall},
        {"arguments that fit none", [] { win32::call(probes(), "as_ulong", Str("x")); },
         RuntimeErrorCode::ExternalCall},
        {"a plain text for a ref string", [] { win32::call(probes(), "upper", Str("x")); },
         RuntimeErrorCode::ExternalCall},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        // Set right after the call inside the script, so it stays false only when control left the
        // script at the failing call. The status alone would not show that.
        bool went_on = false;
        const CallResult result = run_call(
            [&] {
                c.call();
                went_on = true;
            },
            "prober.test");
        EXPECT_EQ(result.status, CallStatus::Failed);
        EXPECT_EQ(result.error, c.error);
        EXPECT_FALSE(went_on);
    }
    EXPECT_EQ(error_number(RuntimeErrorCode::ExternalLibrary), 15);
    EXPECT_EQ(error_number(RuntimeErrorCode::ExternalCall), 16);
}

TEST_F(ExternalCallTest, WhenScriptsGoOnAFailedCallYieldsNullAndWritesNothingBack) {
    // Under this mode the failing calls below return to the test, so each error is taken straight
    // after its call; the next check then sees its own error, and the last one finds none.
    ScopedErrorMode go_on(ErrorMode::Continue);
    const int64_t before = live_blocks();
    EXPECT_TRUE(win32::call(probes(), "no_library", 1).is_null());
    EXPECT_EQ(take_last_error(), RuntimeErrorCode::ExternalLibrary);
    EXPECT_TRUE(win32::call<UInt32>(probes(), "no_entry", 1).is_null());
    EXPECT_EQ(take_last_error(), RuntimeErrorCode::ExternalCall);
    Str text = "abc";
    // The extra argument makes the call fit no declaration of upper, so text must come through
    // untouched although it was passed for a ref parameter.
    EXPECT_TRUE(win32::call<UInt32>(probes(), "upper", text, 1).is_null()); // one argument too many
    EXPECT_EQ(take_last_error(), RuntimeErrorCode::ExternalCall);
    EXPECT_EQ(text.bytes(), "abc");
    EXPECT_EQ(live_blocks(), before);
    // A call that works still works.
    EXPECT_EQ(win32::call<UInt32>(probes(), "as_ulong", 9), UInt32(9));
    EXPECT_FALSE(take_last_error());
}

TEST_F(ExternalCallTest, DeclaredFunctionsAreTheClassFunctionsByNameAndByValue) {
    Ref<prober> object = create<prober>();
    ASSERT_FALSE(object.is_null());
    Any result;

    const Any four[] = {UInt32(3), Int32(-3), Int16(-3), Bool(true)};
    // Called by name, the arguments come as script values, yet they turn into the same words as in
    // a direct call: -3 gives 0xfffffffd both as a long and as an integer.
    ASSERT_TRUE(call_function(*object.get(), "four", four, result));
    EXPECT_EQ(seen(), (std::vector<Word>{3, 0xfffffffdu, 0xfffffffdu, 1}));
    EXPECT_EQ(from_any<UInt32>(result), UInt32(3));

    const Any text[] = {Str("abc")};
    ASSERT_TRUE(call_function(*object.get(), "upper", text, result)); // by value: no write-back
    EXPECT_EQ(from_any<UInt32>(result), UInt32(1));

    const Any by_number[] = {UInt32(0), Int32(3)};
    // The value's type picks the declaration here too: an Int32 selects the long form, so Kind
    // sees a plain number and returns 2.
    ASSERT_TRUE(call_function(*object.get(), "pick", by_number, result));
    EXPECT_EQ(from_any<UInt32>(result), UInt32(2));

    // A record has no script value: only a null goes, as address 0.
    const Any no_record[] = {Any(), UInt32(16)};
    // The null becomes address 0, bump finds no bytes there and returns 0. The call itself
    // succeeds, unlike the next one, which is refused because a number cannot stand for a record.
    ASSERT_TRUE(call_function(*object.get(), "bump_box", no_record, result));
    EXPECT_EQ(from_any<UInt32>(result), UInt32(0));
    const Any number_for_record[] = {UInt32(5), UInt32(16)};
    EXPECT_EQ(call_function(*object.get(), "bump_box", number_for_record, result).status,
              CallStatus::BadArguments);

    const Any one[] = {UInt32(1)};
    const CallResult missing = call_function(*object.get(), "no_library", one, result);
    // Failures inside the declared function come back in the CallResult, with the same error codes
    // as a direct call gives.
    EXPECT_EQ(missing.status, CallStatus::Failed);
    EXPECT_EQ(missing.error, RuntimeErrorCode::ExternalLibrary);
    EXPECT_EQ(call_function(*object.get(), "no_entry", one, result).error,
              RuntimeErrorCode::ExternalCall);
    ASSERT_TRUE(call_function(*object.get(), "own", {}, result));
    EXPECT_EQ(from_any<Int32>(result), Int32(7));
}

TEST_F(ExternalCallTest, APostedDeclaredFunctionRunsAfterTheCallThatPostedIt) {
    Ref<prober> object = create<prober>();
    ASSERT_FALSE(object.is_null());
    const Any args[] = {UInt32(42)};
    const CallResult posted = run_call([&] {
        // A failed ASSERT in a lambda leaves the lambda alone, not the test, so the checks after
        // run_call still run.
        ASSERT_TRUE(post_function(*object.get(), "as_ulong", args));
        EXPECT_TRUE(seen().empty());
    });
    EXPECT_TRUE(posted);
    // The posted call has run by the time run_call returns; inside the script seen() was still
    // empty.
    EXPECT_EQ(seen(), std::vector<Word>{42});
}

// Calls through the table of the emulated libraries, not the probe's.
using ExternalCallKernelTest = Win32Test;

const win32::DeclarationList& kernel_calls() {
    static const win32::DeclarationList list(
        {}, {
                {"copyinto", "Kernel32", "lstrcpyA", "ref string dst, string src", "long"},
            });
    return list;
}

TEST_F(ExternalCallKernelTest, LstrcpyIntoARefStringWritesTheCallersVariable) {
    const int64_t before = live_blocks();
    Str destination = "xxxxxxxxxx";
    // lstrcpy returns the destination address, hence the nonzero check. The copy of ten x's has 11
    // bytes, "abc" needs 4, and reading back stops at the new terminator, dropping the x's left
    // behind it.
    EXPECT_NE(win32::call<Int32>(kernel_calls(), "copyinto", destination, Str("abc")), Int32(0));
    EXPECT_EQ(destination.bytes(), "abc");

    // No room in the copy: lstrcpy fails on its own (0) and the caller's text stays.
    Str small = "ab";
    // The copy of "ab" has 3 bytes and "abcdef" needs 7. This is the callee's own result, not a
    // failed call, so the script would carry on with a 0.
    EXPECT_EQ(win32::call<Int32>(kernel_calls(), "copyinto", small, Str("abcdef")), Int32(0));
    EXPECT_EQ(small.bytes(), "ab");
    EXPECT_EQ(live_blocks(), before);
}

TEST_F(ExternalCallKernelTest, AResolutionKeptForTheEmulatedLibrariesIsNotUsedWithAnotherTable) {
    Str destination = "xxxx";
    // This call has to come first: it resolves the declaration against the emulated libraries, and
    // the check below then shows that this result is dropped once the empty table is in force.
    win32::call(kernel_calls(), "copyinto", destination, Str("ab"));
    const win32::ExportTable empty;
    win32::ScopedExportTable other(empty);
    EXPECT_EQ(win32::resolve(kernel_calls()[0]).status, win32::ResolveStatus::NoLibrary);
}

} // namespace
} // namespace rt::testing_win32
