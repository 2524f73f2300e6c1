// The exported class entries, found by name in the built shared library.
#include "platform/object/object_model.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace rt {
namespace {

class SharedLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        handle = dlopen(TOOL_SHARED_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override {
        if (handle != nullptr) {
            dlclose(handle);
        }
    }
    void* handle = nullptr;
};

TEST_F(SharedLibrary, ClassEntriesAreFoundByName) {
    const ClassInfo* tool = find_class_entry(handle, "tool");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->name(), "tool");
    EXPECT_TRUE(tool->creatable());
    EXPECT_EQ(find_class_entry(handle, "TOOL"), tool); // class names ignore case
}

TEST_F(SharedLibrary, DllMainSucceedsForEveryNotification) {
    using DllMainFn = int (*)(void*, uint32_t, void*);
    const auto dll_main = reinterpret_cast<DllMainFn>(dlsym(handle, "DllMain"));
    ASSERT_NE(dll_main, nullptr);
    for (uint32_t reason : {0u, 1u, 2u, 3u}) {
        EXPECT_EQ(dll_main(nullptr, reason, nullptr), 1);
    }
}

TEST_F(SharedLibrary, OnlyTheEntriesAreExported) {
    EXPECT_EQ(
        dlsym(handle, "_ZN2rt16find_class_entryEPvSt17basic_string_viewIcSt11char_traitsIcEE"),
        nullptr);
    EXPECT_EQ(dlsym(handle, "_ZN2rt14reset_runtimeEv"), nullptr);
}

TEST_F(SharedLibrary, NamesThatAreNoClassNamesFindNothing) {
    for (const char* name :
         {"", "no_such_class", "tool;", "../tool", "tool ", "getVtableInfo_tool", "DllMain"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(find_class_entry(handle, name), nullptr);
    }
    EXPECT_EQ(find_class_entry(handle, std::string(200, 'a')), nullptr);
}

} // namespace
} // namespace rt
