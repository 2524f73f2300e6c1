// A fresh runtime, desktop and emulated system for each test, and calls of entry points by
// library and name with 32-bit words, as declared functions make them.
#pragma once

#include "platform/win32/exports.h"
#include "platform/win32/memory.h"
#include "platform/win32/object_table.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rt::testing_win32 {

class Win32Test : public rt::testing_ui::UiTest {
protected:
    void SetUp() override {
        win32::reset_win32();
        UiTest::SetUp();
    }
    void TearDown() override {
        UiTest::TearDown();
        win32::reset_win32();
    }

    // Calls an entry point; the test fails when it does not exist or takes another count.
    static win32::Word call(std::string_view library, std::string_view entry,
                            std::initializer_list<win32::Word> args) {
        const win32::EntryPoint* point = win32::export_table().find(library, entry);
        EXPECT_NE(point, nullptr) << library << "!" << entry;
        if (point == nullptr) {
            return 0;
        }
        EXPECT_EQ(point->arity, args.size()) << entry;
        std::vector<win32::Word> words(args);
        return point->call(words);
    }

    // A text in the emulated memory, zero-terminated; freed with the memory at the next reset.
    static win32::Word text_at(std::string_view text) {
        win32::Word address = win32::memory().allocate(static_cast<uint32_t>(text.size() + 1));
        EXPECT_TRUE(win32::memory().write_string(address, text));
        return address;
    }
};

} // namespace rt::testing_win32
