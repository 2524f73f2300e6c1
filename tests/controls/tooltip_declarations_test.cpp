#include "controls/tooltip_declarations.h"
#include "platform/object/object_model.h"
#include "platform/win32/external_call.h"
#include "platform/win32/tooltip_window.h"
#include "tests/platform/win32/stand_in_library.h"
#include "tests/platform/win32/win32_fixture.h"

#include <array>
#include <string>
#include <vector>

namespace tool::testing {
namespace {

using rt::testing_win32::Win32Test;
using win32::memory;
using win32::ObjectKind;
using win32::Word;

TEST(TooltipDeclarations, TheEightAreDeclaredInTheClassOrder) {
    // Rows follow the declaration order, because the loop pairs them with the list by index and
    // the checks after it use fixed positions.
    const struct {
        const char* name;
        const char* library;
        const char* entry;
        const char* params;
        bool has_result;
    } kExpected[] = {
        {"initcommoncontrols", "comctl32.dll", "InitCommonControls", "", false},
        {"createwindowexa", "user32.dll", "CreateWindowExA",
         "ulong dwexstyle, string classname, long windowname, ulong dwstyle, ulong x, ulong y, "
         "ulong nwidth, ulong nheight, ulong hwndparent, ulong hmenu, ulong hinstance, "
         "ulong lpparam",
         true},
        {"destroywindow", "user32.dll", "DestroyWindow", "long hwnd", true},
        {"tooltipmsg", "user32.dll", "SendMessageA",
         "long hwnd, long umsg, long wparam, ref toolinfo toolinfo", true},
        {"relaymsg", "user32.dll", "SendMessageA", "long hwnd, long umsg, long wparam, ref msg msg",
         true},
        {"localalloc", "kernel32.dll", "LocalAlloc", "long flags, long bytes", true},
        {"localfree", "kernel32.dll", "LocalFree", "long memhandle", true},
        {"lstrcpy", "kernel32.dll", "lstrcpy", "long destination, string source", true},
    };
    const win32::DeclarationList& list = tooltip_declarations();
    // Fatal on a mismatch, since the loop and the fixed indexes below would otherwise read past
    // the shorter table.
    ASSERT_EQ(list.size(), std::size(kExpected));
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(kExpected[i].name);
        EXPECT_EQ(list[i].name, kExpected[i].name);
        EXPECT_EQ(list[i].library, kExpected[i].library);
        EXPECT_EQ(list[i].entry, kExpected[i].entry);
        EXPECT_EQ(list[i].signature(), kExpected[i].params);
        EXPECT_EQ(list[i].result.has_value(), kExpected[i].has_result);
        EXPECT_EQ(win32::resolve(list[i]).status, win32::ResolveStatus::Found);
    }
    EXPECT_EQ(list[2].result, win32::WordType::Integer); // destroywindow
    EXPECT_EQ(list[3].result, win32::WordType::Integer); // the add-tool answer
}

TEST(TooltipDeclarations, TheRecordsLieAsTheSystemLaysThemOut) {
    EXPECT_EQ(win32::record_offsets<tag_rect>(), (std::array<uint32_t, 4>{0, 4, 8, 12}));
    // The nested rect takes four words, so the field after it starts at 16 + 16 = 32, and the last
    // one at 36 ends the record at 40 bytes.
    EXPECT_EQ(win32::record_offsets<toolinfo>(),
              (std::array<uint32_t, 7>{0, 4, 8, 12, 16, 32, 36}));
    // The point at offset 20 is the last field and takes 8 bytes, which gives the size of 28
    // checked below.
    EXPECT_EQ(win32::record_offsets<msg>(), (std::array<uint32_t, 6>{0, 4, 8, 12, 16, 20}));
    EXPECT_EQ(win32::record_offsets<point>(), (std::array<uint32_t, 2>{0, 4}));
    EXPECT_EQ(win32::record_size<tag_rect>, 16u);
    EXPECT_EQ(win32::record_size<toolinfo>, 40u);
    EXPECT_EQ(win32::record_size<msg>, 28u);
    EXPECT_EQ(win32::record_size<point>, 8u);
}

// A stand-in SendMessageA that keeps the words of the record it is sent and answers with the
// record's uid (or hwnd), after bumping that word in the caller's record.
std::vector<Word>& sent() {
    static std::vector<Word> words;
    return words;
}

Word send_message(std::span<const Word> args) {
    // The message number alone selects the layout: 1028 means a 40-byte toolinfo, anything else a
    // 28-byte msg.
    const uint32_t size = args[1] == 1028 ? 40 : 28;
    sent().clear();
    for (uint32_t at = 0; at < size; at += 4) {
        // A word that can't be read is kept as 0xdead, so it shows up as a mismatch in the test's
        // comparison.
        sent().push_back(memory().read_word(args[3] + at).value_or(0xdead));
    }
    // Offset 12 is uid in toolinfo and offset 0 is hwnd in msg, as the layout test above
    // establishes.
    const uint32_t answer_at = args[1] == 1028 ? 12 : 0;
    const Word answer = *memory().read_word(args[3] + answer_at);
    memory().write_word(args[3] + answer_at, answer + 1);
    return answer;
}

const win32::ExportTable& user32_stand_in() {
    static constexpr std::array<win32::EntryPoint, 1> kEntries{{
        {"SendMessageA", 4, &send_message},
    }};
    static const win32::ExportTable table = rt::testing_win32::stand_in_library("user32", kEntries);
    return table;
}

using TooltipDeclarationCalls = Win32Test;

TEST_F(TooltipDeclarationCalls, TheToolAndTheMessageReachTheWindowAsTheirBytes) {
    win32::ScopedExportTable user32(user32_stand_in());
    toolinfo info;
    info.cbsize = 40;
    info.uflags = UInt32(Int32(-1)); // a negative flag, sign-extended
    info.hwnd = 0x1234;
    info.uid = 32768;
    info.rect = {0, 0, 75, 23};
    info.hinstance = 0;
    info.lpsztext = 0x10000010;
    // The answer is an integer: id 32768 reads as -32768.
    EXPECT_EQ(win32::call<Int16>(tooltip_declarations(), "tooltipmsg", Int32(7), Int32(1028),
                                 Int32(1), info),
              Int16(-32768));
    EXPECT_EQ(sent(),
              (std::vector<Word>{40, 0xffffffffu, 0x1234, 32768, 0, 0, 75, 23, 0, 0x10000010}));
    EXPECT_EQ(info.uid, UInt32(32769)); // what the window wrote came back

    msg relay;
    relay.hwnd = 0x1234;
    relay.message = 512;
    relay.wparam = 1;
    // The two values share one word, 23 in the high half and 40 in the low: 23 * 65536 + 40 =
    // 1507368.
    relay.lparam = (23u << 16) | 40u;
    relay.time = 0;
    relay.pt = {0, 0};
    win32::call(tooltip_declarations(), "relaymsg", Int32(7), Int32(1031), Int32(0), relay);
    EXPECT_EQ(sent(), (std::vector<Word>{0x1234, 512, 1, (23u << 16) | 40u, 0, 0, 0}));
}

// The tooltip's text block: allocated, filled, and freed by a posted call after the event.
class text_block_user : public NonVisualObject {
    TOOL_CLASS(text_block_user)
};

// Giving the class the declarations as its functions is what lets post_function below find
// localfree by name on an instance.
TOOL_DEFINE_CLASS(text_block_user, NonVisualObject,
                  win32::declared_functions(tooltip_declarations()))

TEST_F(TooltipDeclarationCalls, ThePostedLocalFreeReleasesTheTextBlockAfterTheEvent) {
    Ref<text_block_user> user = create<text_block_user>();
    ASSERT_FALSE(user.is_null());
    // Taken after the object is created, so only the text block can change the difference.
    const int64_t before = win32::counts()[ObjectKind::MemoryBlock];
    Int32 block;
    // The lambda plays the part of the event: the posted call has to wait until it ends and must
    // have run by the time run_call returns.
    const CallResult event = run_call([&] {
        block = win32::call<Int32>(tooltip_declarations(), "localalloc", 0, 80);
        ASSERT_GT(block, Int32(0));
        const Any args[] = {block};
        // Posted before the text is even copied in. If the free ran at once, the copy, the read
        // and the count that follow would fail.
        ASSERT_TRUE(post_function(*user.get(), "localfree", args));
        // lstrcpy answers with its destination, so the result is the block's own address.
        EXPECT_EQ(win32::call<Int32>(tooltip_declarations(), "lstrcpy", block, Str("Save & close")),
                  block);
        EXPECT_EQ(memory().read_string(static_cast<Word>(block.value())), "Save & close");
        EXPECT_EQ(win32::counts()[ObjectKind::MemoryBlock], before + 1);
    });
    EXPECT_TRUE(event);
    EXPECT_FALSE(memory().is_block(static_cast<Word>(block.value())));
    EXPECT_EQ(win32::counts()[ObjectKind::MemoryBlock], before);
}

// The tool record as the emulated tooltip window reads it.
TEST_F(TooltipDeclarationCalls, ATooltipWindowKeepsTheToolItIsSent) {
    const win32::DeclarationList& list = tooltip_declarations();
    // Snapshot of the counts of every kind, compared as a whole at the end.
    const auto before = win32::counts();
    win32::call(list, "initcommoncontrols");
    const Int32 hwndtt = win32::call<Int32>(list, "createwindowexa", 8, Str("tooltips_class32"), 0,
                                            2, UInt32(0x80000000u), UInt32(0x80000000u),
                                            UInt32(0x80000000u), UInt32(0x80000000u), 0, 0, 0, 0);
    ASSERT_GT(hwndtt, Int32(0));

    toolinfo info;
    info.cbsize = 40;
    info.uflags = 0;
    info.hwnd = 0x1234;
    info.uid = 1;
    info.rect = {0, 0, 75, 23};
    info.hinstance = 0;
    // The record carries only the block's address, so the text has to be in the block before the
    // tool is sent.
    info.lpsztext = win32::call<Int32>(list, "localalloc", 0, 80);
    win32::call(list, "lstrcpy", info.lpsztext, Str("Save"));
    EXPECT_NE(win32::call<Int16>(list, "tooltipmsg", hwndtt, 1028, 1, info), Int16(0));
    // Freed before the tool is looked up, so the text found below can't come from this block. A
    // result of 0 means the free succeeded.
    EXPECT_EQ(win32::call<Int32>(list, "localfree", info.lpsztext), Int32(0));

    const win32::TooltipWindow* window = win32::find_tooltip(static_cast<Word>(hwndtt.value()));
    ASSERT_NE(window, nullptr);
    // The tool is found by the hwnd and uid pair it was sent with.
    const std::optional<win32::Tool> kept = window->find_tool(0x1234, 1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text, "Save"); // its own copy, the block is gone
    EXPECT_EQ(kept->rect.right, 75);
    EXPECT_EQ(kept->rect.bottom, 23);
    // The window has to go before the final comparison, or it would still be counted.
    EXPECT_NE(win32::call<Int16>(list, "destroywindow", hwndtt), Int16(0));
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

} // namespace
} // namespace tool::testing
