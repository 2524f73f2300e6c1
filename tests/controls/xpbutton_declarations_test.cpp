/*
 * Compares the button's list of external functions, entry by entry, with a copy written out by
 * hand, and then resolves and calls some of them. The copy also records which functions the
 * scripts call, and that mark decides how strictly an entry must resolve. The calls run first
 * against the emulated libraries and then against a small user32 defined here, whose functions
 * return or record values the tests can recognise. The two lists are matched by position, so a
 * declaration that is added, dropped or moved needs the same change in the copy.
 */
#include "controls/xpbutton_declarations.h"
#include "platform/win32/external_call.h"
#include "platform/win32/system_colors.h"
#include "tests/platform/win32/stand_in_library.h"
#include "tests/platform/win32/win32_fixture.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace tool::testing {
namespace {

using rt::testing_win32::Win32Test;
using win32::memory;
using win32::Word;

// One row of the hand-written copy. The name does not identify a row: loadimage and loadbitmap
// each stand twice, once with a string and once with a long as second parameter, so rows are
// matched by index.
struct Expected {
    const char* name;
    const char* library;
    const char* entry;
    // The whole parameter list as signature() writes it: types, names and the ref mark, joined by
    // a comma and a space. A renamed parameter therefore fails the test just as a changed type
    // does.
    const char* params;
    const char* result;
    // True means that the entry point must be found; false only that it must not be there with
    // another number of arguments.
    bool called;
};

// The class's declarations in its order; `called` marks the 38 its scripts call.
constexpr Expected kDeclarations[] = {
    {"getwindowulong", "USER32.DLL", "GetWindowLongA", "ulong hwnd, ulong nindex", "ulong", true},
    {"setwindowulong", "USER32.DLL", "SetWindowLongA", "ulong hwnd, ulong nindex, ulong dwnewlong",
     "ulong", true},
    {"fillrect", "user32.dll", "FillRect", "ulong hdc, ref tagrect lprc, ulong hbr", "ulong",
     false},
    {"createsolidbrush", "gdi32.dll", "CreateSolidBrush", "ulong crcolor", "ulong", false},
    {"getsyscolorbrush", "user32.dll", "GetSysColorBrush", "ulong nindex", "ulong", false},
    {"getsyscolor", "user32.dll", "GetSysColor", "ulong nindex", "ulong", true},
    {"setbkmode", "gdi32.dll", "SetBkMode", "ulong hdc, ulong nbkmode", "ulong", true},
    {"setbkcolor", "gdi32.dll", "SetBkColor", "ulong hdc, ulong crcolor", "ulong", false},
    {"settextcolor", "gdi32.dll", "SetTextColor", "ulong hdc, ulong crcolor", "ulong", true},
    {"drawtext", "user32.dll", "DrawTextA",
     "ulong hdc, string lpstr, ulong ncount, ref tagrect lprect, ulong wformat", "ulong", true},
    {"drawedge", "user32.dll", "DrawEdge", "ulong hdc, ref tagrect qrc, ulong edge, ulong grfflags",
     "boolean", false},
    {"releasedc", "user32.dll", "ReleaseDC", "ulong hwnd, ulong hdc", "ulong", true},
    {"deletedc", "gdi32.dll", "DeleteDC", "ulong hdc", "ulong", true},
    {"selectobject", "gdi32.dll", "SelectObject", "ulong hdc, ulong hobject", "ulong", true},
    {"deleteobject", "gdi32.dll", "DeleteObject", "ulong hobject", "ulong", true},
    {"createpen", "gdi32.dll", "CreatePen", "ulong nstyle, ulong nwidth, ulong crcolor", "ulong",
     false},
    {"movetoex", "gdi32.dll", "MoveToEx", "ulong hdc, ulong x, ulong y, ulong lppoint", "boolean",
     false},
    {"lineto", "gdi32.dll", "LineTo", "ulong hdc, ulong x, ulong y", "boolean", false},
    {"getdc", "user32.dll", "GetDC", "ulong hwnd", "ulong", true},
    {"loadimage", "user32.dll", "LoadImageA",
     "ulong hinst, string lpsz, ulong un1, ulong n1, ulong n2, ulong un2", "ulong", true},
    {"drawiconex", "user32.dll", "DrawIconEx",
     "ulong hdc, ulong xleft, ulong ytop, ulong hicon, ulong cxwidth, ulong cywidth, "
     "ulong istepifanicur, ulong hbrflickerfreedraw, ulong diflags",
     "boolean", true},
    {"gettextface", "gdi32.dll", "GetTextFaceA", "ulong hdc, ulong ncount, ref string lpfacename",
     "ulong", false},
    {"drawstate", "user32.dll", "DrawStateA",
     "ulong hdc, ulong hbrush, ulong lpdrawstateproc, ulong lparam, ulong wparam, ulong n1, "
     "ulong n2, ulong n3, ulong n4, ulong un",
     "boolean", true},
    {"destroyicon", "user32.dll", "DestroyIcon", "ulong hicon", "ulong", true},
    {"rectangle", "gdi32.dll", "Rectangle", "ulong hdc, ulong x1, ulong y1, ulong x2, ulong y2",
     "boolean", false},
    {"loadlibrary", "KERNEL32", "LoadLibraryA", "ref string lplibfilename2", "long", true},
    {"freelibrary", "KERNEL32", "FreeLibrary", "long hinstance", "long", true},
    {"loadbitmap", "user32.dll", "LoadBitmapA", "ulong hinstance, string lpbitmapname", "ulong",
     false},
    {"loadbitmap", "user32.dll", "LoadBitmapA", "ulong hinstance, long lpbitmapname", "ulong",
     true},
    {"createdc", "gdi32.dll", "CreateDCA",
     "string lpdrivername, string lpdevicename, string lpoutput, long lpinitdata", "ulong", true},
    {"createcompatibledc", "gdi32.dll", "CreateCompatibleDC", "ulong hdc", "ulong", true},
    {"getpixel", "gdi32.dll", "GetPixel", "ulong hdc, ulong ix, ulong iy", "ulong", true},
    {"loadimage", "user32.dll", "LoadImageA",
     "ulong hinst, long lpsz, ulong un1, ulong n1, ulong n2, ulong un2", "ulong", true},
    {"roundrect", "gdi32.dll", "RoundRect",
     "ulong hdc, ulong x1, ulong y1, ulong x2, ulong y2, ulong x3, ulong y3", "boolean", false},
    {"getstockobject", "gdi32.dll", "GetStockObject", "ulong fnobject", "ulong", false},
    {"setcapture", "user32.dll", "SetCapture", "ulong hwnd", "ulong", true},
    {"releasecapture", "user32.dll", "ReleaseCapture", "", "boolean", true},
    {"getcapture", "user32.dll", "GetCapture", "", "ulong", true},
    {"getwindowrect", "user32.dll", "GetWindowRect", "ulong hwnd, ref tagrect lprect", "boolean",
     false},
    {"offsetrect", "user32.dll", "OffsetRect", "ref tagrect lprc, long dx, long dy", "boolean",
     false},
    {"getclientrect", "user32.dll", "GetClientRect", "ulong hwnd, ref tagrect lprect", "ulong",
     true},
    {"defwindowproc", "user32.dll", "DefWindowProcA",
     "ulong hwnd, ulong msg, ulong wparam, ulong lparam", "long", false},
    {"validaterect", "user32.dll", "ValidateRect", "ulong hwnd, ref tagrect lprect", "ulong", true},
    {"drawfocusrect", "user32.dll", "DrawFocusRect", "ulong hdc, ref tagrect lprect", "ulong",
     true},
    {"createcompatiblebitmap", "gdi32", "CreateCompatibleBitmap",
     "ulong hdc, ulong nwidth, ulong nheight", "ulong", false},
    {"createbitmap", "gdi32", "CreateBitmap",
     "ulong nwidth, ulong nheight, ulong cplanes, ulong cbitsperpel, ulong lpvbits", "ulong",
     false},
    {"stretchblt", "gdi32.dll", "StretchBlt",
     "ulong hdc, ulong x1, ulong y1, ulong nwidth, ulong nheight, ulong hsrcdc, ulong xsrc, "
     "ulong ysrc, ulong nsrcwidth, ulong nsrcheight, ulong dwrop",
     "ulong", true},
    {"bitblt", "gdi32.dll", "BitBlt",
     "ulong hdestdc, ulong x1, ulong y1, ulong nwidth, ulong nheight, ulong hsrcdc, ulong xsrc, "
     "ulong ysrc, ulong dwrop",
     "ulong", true},
    {"framerect", "user32.dll", "FrameRect", "ulong hdc, ref tagrect lprc, ulong hbr", "ulong",
     false},
    {"getmodulefilenamea", "kernel32.dll", "GetModuleFileNameA",
     "ulong hmodule, ref string lpfilename, ulong nsize", "ulong", false},
    {"setwindowrgn", "user32.dll", "SetWindowRgn", "ulong hwnd, ulong hrgn, boolean bredraw",
     "ulong", false},
    {"createrectrgn", "gdi32.dll", "CreateRectRgn", "long x1, long y1, long x2, long y2", "ulong",
     false},
    {"createroundrectrgn", "gdi32.dll", "CreateRoundRectRgn",
     "long x1, long y1, long x2, long y2, long x3, long y3", "ulong", false},
    {"fn_resgeticonid", "pbvm90.dll", "FN_ResGetIconID", "string lplibfilename", "long", true},
    {"fn_resgetbitmapid", "pbvm90.dll", "FN_ResGetBitmapID", "string lplibfilename", "long", true},
    {"imagelist_create", "pbvm90.dll", "PBImageList_Create",
     "long mincx, long mincy, long flags, long cinitial, long cgrow", "long", true},
    {"imagelist_addmasked", "pbvm90.dll", "PBImageList_AddMasked",
     "long himagelist, long hbmimage, long crmask", "long", true},
    {"imagelist_geticon", "pbvm90.dll", "PBImageList_GetIcon",
     "long himagelist, long imgindex, long hbmmask", "long", true},
    {"imagelist_destroy", "pbvm90.dll", "PBImageList_Destroy", "long himagelist", "long", true},
    {"getbkcolor", "gdi32.dll", "GetBkColor", "ulong hdc", "ulong", false},
    {"getclassulong", "user32.dll", "GetClassLongA", "ulong hwnd, ulong nindex", "ulong", false},
    {"savedc", "gdi32.dll", "SaveDC", "ulong hdc", "ulong", true},
    {"restoredc", "gdi32.dll", "RestoreDC", "ulong hdc, ulong nsaveddc", "ulong", true},
};

// The result type is optional in a declaration, so it is tested before it is read. A declaration
// without one gives an empty text, which matches no row of the table.
std::string result_name(const win32::Declaration& declaration) {
    return declaration.result ? std::string(win32::word_type_name(*declaration.result)) : "";
}

TEST(XpbuttonDeclarations, The63AreDeclaredInTheClassOrder) {
    const win32::DeclarationList& list = xpbutton_declarations();
    // Stops the test when the lengths differ, because the loop below uses one index for both lists
    // and would otherwise read past the end of the shorter one. The comparison with 63 catches a
    // change made to both at once.
    ASSERT_EQ(list.size(), std::size(kDeclarations));
    ASSERT_EQ(list.size(), 63u);
    int called = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Expected& e = kDeclarations[i];
        // The index is part of the trace because two pairs of rows share a name.
        SCOPED_TRACE(std::to_string(i) + " " + e.name);
        EXPECT_EQ(list[i].name, e.name);
        EXPECT_EQ(list[i].library, e.library);
        EXPECT_EQ(list[i].entry, e.entry);
        EXPECT_EQ(list[i].signature(), e.params);
        EXPECT_EQ(result_name(list[i]), e.result);
        // The marks exist only in the table above, so no declaration can confirm them; the total
        // of 38 is their one check. Turning a mark to false by mistake would otherwise quietly
        // loosen the test of the entry points.
        called += e.called ? 1 : 0;
    }
    EXPECT_EQ(called, 38);
}

// Every function the scripts call is there and takes the arguments its declaration passes; a
// function declared and never called may be missing, but where it is there it fits too.
TEST(XpbuttonDeclarations, TheirEntryPointsTakeTheirArgumentsAndLieInFourLibraries) {
    const win32::DeclarationList& list = xpbutton_declarations();
    ASSERT_EQ(list.size(), std::size(kDeclarations));
    std::set<std::string> libraries;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The signature is added to the name so that the two forms of loadimage can be told apart
        // in a failure.
        SCOPED_TRACE(list[i].name + " " + list[i].signature());
        // The declarations spell their libraries in seven ways, such as USER32.DLL and user32.dll,
        // or gdi32 and gdi32.dll. The key brings these to one lower-case name with its extension,
        // which leaves four.
        libraries.insert(win32::library_key(list[i].library));
        const win32::ResolveStatus status = win32::resolve(list[i]).status;
        if (kDeclarations[i].called) {
            EXPECT_EQ(status, win32::ResolveStatus::Found);
        } else {
            // A function that is not exported at all passes here. One that is exported with
            // another number of arguments does not, since a later call to it would pass the wrong
            // words.
            EXPECT_NE(status, win32::ResolveStatus::WrongArity);
        }
    }
    EXPECT_EQ(libraries,
              (std::set<std::string>{"user32.dll", "gdi32.dll", "kernel32.dll", "pbvm90.dll"}));
}

using XpbuttonDeclarationCalls = Win32Test;

TEST_F(XpbuttonDeclarationCalls, TheyReachTheEmulatedLibraries) {
    // Taken before the device context is made, so that the comparison at the end shows whether
    // deleting it gave everything back.
    const auto before = win32::counts();
    // Colour index 20 is passed as a plain int for a ulong parameter, and the answer must be what
    // the emulated system itself reports for that index.
    EXPECT_EQ(win32::call<UInt32>(xpbutton_declarations(), "getsyscolor", 20),
              UInt32(win32::system_color(20)));
    const UInt32 dc = win32::call<UInt32>(xpbutton_declarations(), "createcompatibledc", 0);
    EXPECT_GT(dc, UInt32(0));
    EXPECT_NE(win32::call<UInt32>(xpbutton_declarations(), "deletedc", dc), UInt32(0));
    // The same handle a second time: the first delete answers non-zero, this one 0, because the
    // handle no longer names an object.
    EXPECT_EQ(win32::call<UInt32>(xpbutton_declarations(), "deletedc", dc), UInt32(0)); // gone
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

// A stand-in user32 for the calls with a rectangle, and LoadImageA telling a name (an address
// in the memory) from a resource number.
std::vector<Word>& validated() {
    // Filled by validate_rect and read by the test afterwards. An export is a plain function
    // pointer with no state of its own, so what it saw has to be kept outside it.
    static std::vector<Word> words;
    return words;
}

// Writes left, top, right and bottom as four words at offsets 0, 4, 8 and 12 from the address in
// the second argument: 0, 0, 75, 23. The answer is 1 only when all four writes succeed. The first
// failure ends the chain with 0, and the words before it stay written.
Word client_rect(std::span<const Word> args) {
    return memory().write_word(args[1], 0) && memory().write_word(args[1] + 4, 0) &&
                   memory().write_word(args[1] + 8, 75) && memory().write_word(args[1] + 12, 23)
               ? 1
               : 0;
}

Word validate_rect(std::span<const Word> args) {
    // Emptied first, so the record holds the last call only and always four words.
    validated().clear();
    for (uint32_t at = 0; at < 16; at += 4) {
        // A word that cannot be read is recorded as 0xdead instead of ending the loop, and the
        // comparison in the test then fails with the bad position in view.
        validated().push_back(memory().read_word(args[1] + at).value_or(0xdead));
    }
    return 1;
}

Word load_image(std::span<const Word> args) {
    // The argument is tried as the address of a text first. Anything else is taken as a number and
    // comes back with 1000 added, so 39 gives 1039: the two forms answer differently, and the
    // number can be read off the result.
    return memory().read_string(args[1]) == "RESOURCE_XP_Corona" ? 1 : args[1] + 1000;
}

const win32::ExportTable& user32_stand_in() {
    // The number in each entry is its count of arguments. It has to agree with the declaration
    // that reaches it: two for each of the rectangle calls, six for both forms of loadimage.
    static constexpr std::array<win32::EntryPoint, 3> kEntries{{
        {"GetClientRect", 2, &client_rect},
        {"ValidateRect", 2, &validate_rect},
        {"LoadImageA", 6, &load_image},
    }};
    static const win32::ExportTable table = rt::testing_win32::stand_in_library("user32", kEntries);
    return table;
}

TEST_F(XpbuttonDeclarationCalls, ARectangleComesBackFilledAndIsSeenAsTheCallerHasIt) {
    // The replacement table holds as long as this object lives, so it stands ahead of the calls
    // and stays in scope for the whole test.
    win32::ScopedExportTable user32(user32_stand_in());
    const auto before = win32::counts();
    // None of the starting values equals the one written to its field (0, 0, 75, 23), so a field
    // that was not copied back into the caller's rectangle is noticed.
    tagrect winrect{5, 6, 7, 8};
    EXPECT_EQ(win32::call<UInt32>(xpbutton_declarations(), "getclientrect", UInt32(1), winrect),
              UInt32(1));
    EXPECT_EQ(winrect.left, Int32(0));
    EXPECT_EQ(winrect.top, Int32(0));
    EXPECT_EQ(winrect.right, Int32(75));
    EXPECT_EQ(winrect.bottom, Int32(23));

    // Only the left side is changed after the first call. The second must then see 0xffffffff,
    // which is -1 as an unsigned word, beside the 0, 75 and 23 that came back before. This shows
    // that the rectangle is read afresh from the caller, with its sign bits intact.
    winrect.left = -1;
    win32::call(xpbutton_declarations(), "validaterect", UInt32(1), winrect);
    EXPECT_EQ(validated(), (std::vector<Word>{0xffffffffu, 0, 75, 23}));
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

TEST_F(XpbuttonDeclarationCalls, TheTextAndNumberFormsOfLoadImageReachOneEntryPoint) {
    win32::ScopedExportTable user32(user32_stand_in());
    // Both declarations are called loadimage, and the type of the second argument picks between
    // them: a Str takes the string form, an Int32 the long form. The text must arrive as a
    // readable address, which load_image answers with 1. The flags 4128 are 0x1020, the same value
    // the skin test expects.
    EXPECT_EQ(win32::call<UInt32>(xpbutton_declarations(), "loadimage", UInt32(9),
                                  Str("RESOURCE_XP_Corona"), UInt32(0), UInt32(0), UInt32(0),
                                  UInt32(4128)),
              UInt32(1));
    // With an Int32 the number itself must arrive in the second word, not an address, and 39 +
    // 1000 = 1039 proves it.
    EXPECT_EQ(win32::call<UInt32>(xpbutton_declarations(), "loadimage", UInt32(9), Int32(39),
                                  UInt32(1), UInt32(0), UInt32(0), UInt32(64)),
              UInt32(1039));
}

} // namespace
} // namespace tool::testing
