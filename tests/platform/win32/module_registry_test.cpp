#include "platform/win32/gdi_objects.h"
#include "platform/win32/module_registry.h"
#include "tests/platform/win32/temp_folder.h"
#include "tests/platform/win32/win32_fixture.h"

namespace rt::testing_win32 {
namespace {

namespace fs = std::filesystem;
using win32::ObjectKind;

// A module holding one bitmap numbered `number`, so a test can tell modules apart.
std::vector<uint8_t> module_bytes(uint16_t number) {
    win32::ModuleFile module;
    module.resources.push_back({win32::ResourceType::Bitmap, number, "", {1}});
    return win32::write_module_file(module).value();
}

// Two search folders: "first" holds ButtonSkin.dll, Twice.dll (1) and a malformed and a folder
// entry; "second" holds Twice.dll (2), Later.dll and, beside "first", a file only reached by
// a relative path.
class ModuleRegistryTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        fs::create_directories(root / "first" / "Folder.dll");
        root.write("first/ButtonSkin.dll", module_bytes(1));
        root.write("first/Twice.dll", module_bytes(1));
        root.write("first/Broken.dll", {'T', 'R', 'E', 'S', 1});
        root.write("second/Twice.dll", module_bytes(2));
        root.write("second/Later.dll", module_bytes(3));
        root.write("Outside.dll", module_bytes(4));
        root.write("first/.dll", module_bytes(5)); // what an empty name must not reach
        // A broken link beside a module of the same name is passed over, not the end of the search.
        fs::create_symlink(root / "nowhere", root / "first" / "TWICE.DLL");
        win32::set_module_search_path({(root / "first").string(), (root / "second").string()});
    }

    static win32::Word load(std::string_view name) {
        return call("kernel32", "LoadLibraryA", {text_at(name)});
    }
    static win32::Word free(win32::Word handle) {
        return call("kernel32", "FreeLibrary", {handle});
    }
    static int64_t references() { return win32::counts()[ObjectKind::ModuleReference]; }
    // The number of the one bitmap of the module under `handle`, 0 for none.
    static int number_of(win32::Word handle) {
        const win32::ModuleFile* module = win32::loaded_module(handle);
        return module != nullptr ? module->resources.at(0).number : 0;
    }

    TempFolder root;
};

TEST_F(ModuleRegistryTest, FindsModulesByNameWithoutRegardToCaseOrExtension) {
    const struct {
        std::string name;
        int number; // 0: not loaded
    } kCases[] = {
        {"ButtonSkin.dll", 1},
        {"BUTTONSKIN.DLL", 1},
        {"buttonskin", 1},  // ".dll" added
        {"ButtonSkin.", 0}, // no extension: a file "ButtonSkin" there is none
        {"Twice", 1},       // the first folder wins
        {"later.DLL", 3},   // found in the second folder
        {"Missing.dll", 0},
        {"Broken.dll", 0}, // malformed
        {"Folder.dll", 0}, // a folder, not a file
        {"", 0},
        {(root / "first").string() + "/", 0},
        {"..", 0},
        {"../Outside.dll", 0}, // relative folders never leave the search path
        {"..\\Outside.dll", 0},
        {"first/ButtonSkin.dll", 0},
        {(root / "Outside.dll").string(), 4}, // a whole path is the caller's choice
        {(root / "second" / "TWICE").string(), 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const win32::Word name = text_at(c.name);
        const win32::ObjectCounts before = win32::counts();
        win32::Word handle = call("kernel32", "LoadLibraryA", {name});
        EXPECT_EQ(number_of(handle), c.number);
        if (c.number == 0) {
            EXPECT_EQ(handle, 0u);
            EXPECT_EQ(win32::counts(), before);
            continue;
        }
        EXPECT_GT(static_cast<int32_t>(handle), 0);
        EXPECT_EQ(win32::counts()[ObjectKind::ModuleReference],
                  before[ObjectKind::ModuleReference] + 1);
        EXPECT_EQ(free(handle), 1u);
        EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
    }
    // An address that holds no text.
    EXPECT_EQ(call("kernel32", "LoadLibraryA", {0}), 0u);
    EXPECT_EQ(call("kernel32", "LoadLibraryA", {12345}), 0u);
}

TEST_F(ModuleRegistryTest, CountsAReferencePerLoadAndUnloadsAtTheLast) {
    win32::Word handle = load("ButtonSkin.dll");
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(load("buttonskin"), handle);
    EXPECT_EQ(load((root / "first" / "ButtonSkin.dll").string()), handle);
    EXPECT_EQ(references(), 3);
    EXPECT_EQ(free(handle), 1u);
    EXPECT_EQ(free(handle), 1u);
    EXPECT_EQ(references(), 1);
    EXPECT_NE(win32::loaded_module(handle), nullptr);
    EXPECT_EQ(free(handle), 1u);
    EXPECT_EQ(win32::loaded_module(handle), nullptr);
    EXPECT_EQ(free(handle), 0u); // unloaded: no module any more
    EXPECT_EQ(references(), 0);

    // Loaded afresh after that, and other modules are apart.
    win32::Word again = load("ButtonSkin.dll");
    win32::Word other = load("Later");
    EXPECT_NE(again, 0u);
    EXPECT_NE(other, again);
    EXPECT_EQ(references(), 2);
    EXPECT_EQ(free(other), 1u);
    EXPECT_EQ(free(again), 1u);
    EXPECT_EQ(references(), 0);
}

TEST_F(ModuleRegistryTest, FreeLibraryRefusesWhatIsNoModule) {
    win32::Word bitmap = win32::stock_bitmap();
    for (win32::Word handle : {0u, 1u, 0xFFFFFFFFu, bitmap}) {
        EXPECT_EQ(free(handle), 0u) << handle;
    }
}

TEST_F(ModuleRegistryTest, TheSearchPathIsTheHostsAndResetForgetsItAndTheModules) {
    ASSERT_NE(load("Later"), 0u);
    win32::reset_win32();
    EXPECT_TRUE(win32::module_search_path().empty());
    EXPECT_EQ(references(), 0);
    EXPECT_EQ(load("Later"), 0u);
    win32::set_module_search_path({(root / "second").string()});
    EXPECT_EQ(number_of(load("Twice")), 2);
}

TEST_F(ModuleRegistryTest, AnExactNameWinsOverOneThatDiffersInCase) {
    root.write("first/buttonskin.dll", module_bytes(9));
    EXPECT_EQ(number_of(load("buttonskin.dll")), 9);
    EXPECT_EQ(number_of(load("ButtonSkin.dll")), 1);
    // Neither exact: the first in name order ("ButtonSkin.dll" < "buttonskin.dll").
    EXPECT_EQ(number_of(load("BUTTONSKIN.DLL")), 1);
}

} // namespace
} // namespace rt::testing_win32
