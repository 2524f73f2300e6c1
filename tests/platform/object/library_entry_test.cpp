// The exported class entries, found by name in the built shared library.
#include "platform/object/object_model.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {
namespace {

class SharedLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW makes unresolved symbols fail here instead of at a first call, and RTLD_LOCAL
        // keeps the library's symbols out of the lookups of other libraries.
        handle = dlopen(TOOL_SHARED_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp failed, and then there is no handle to
        // close.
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
    // The very same ClassInfo must come back, not an equal copy.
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

// The symbols the library file defines in its dynamic symbol table.
std::vector<std::string> defined_dynamic_symbols(const char* path) {
    std::ifstream file(path, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const auto at = [&](std::size_t offset, std::size_t size) {
        // Testing the offset first keeps the subtraction from wrapping, and subtracting avoids an
        // overflow in offset + size. With 100 bytes, offset 90 and size 20, only 10 remain, so it
        // throws.
        if (offset > image.size() || size > image.size() - offset) {
            throw std::runtime_error("truncated library file");
        }
        return image.data() + offset;
    };
    Elf64_Ehdr header;
    // Structures are copied out because the bytes of the string need not be aligned for them.
    std::memcpy(&header, at(0, sizeof header), sizeof header);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        std::memcpy(&section, at(header.e_shoff + i * sizeof section, sizeof section),
                    sizeof section);
        if (section.sh_type != SHT_DYNSYM) {
            continue;
        }
        Elf64_Shdr strings;
        // For a symbol table, sh_link is the index of the section that holds its names.
        std::memcpy(&strings, at(header.e_shoff + section.sh_link * sizeof strings, sizeof strings),
                    sizeof strings);
        // Entry 0 is reserved by the ELF format and names no symbol.
        for (std::size_t k = 1; k < section.sh_size / sizeof(Elf64_Sym); ++k) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, at(section.sh_offset + k * sizeof symbol, sizeof symbol),
                        sizeof symbol);
            // Undefined entries are imports from other libraries, not exports of this one.
            if (symbol.st_shndx != SHN_UNDEF) {
                names.emplace_back(at(strings.sh_offset + symbol.st_name, 1));
            }
        }
    }
    return names;
}

TEST_F(SharedLibrary, OnlyTheEntriesAreExported) {
    const std::vector<std::string> names = defined_dynamic_symbols(TOOL_SHARED_LIBRARY_PATH);
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        EXPECT_TRUE(name == "DllMain" || name.starts_with("getVtableInfo_")) << name;
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "getVtableInfo_tool"), names.end());
    // The mangled names of two runtime functions in namespace rt, which must stay hidden inside
    // the library.
    EXPECT_EQ(
        dlsym(handle, "_ZN2rt16find_class_entryEPvSt17basic_string_viewIcSt11char_traitsIcEE"),
        nullptr);
    EXPECT_EQ(dlsym(handle, "_ZN2rt14reset_runtimeEv"), nullptr);
}

TEST_F(SharedLibrary, NamesThatAreNoClassNamesFindNothing) {
    // Names are neither trimmed nor cleaned up, and exported symbols are not class names:
    // "getVtableInfo_tool" is in the library, but only "tool" finds it.
    for (const char* name :
         {"", "no_such_class", "tool;", "../tool", "tool ", "getVtableInfo_tool", "DllMain"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(find_class_entry(handle, name), nullptr);
    }
    EXPECT_EQ(find_class_entry(handle, std::string(200, 'a')), nullptr);
}

} // namespace
} // namespace rt
