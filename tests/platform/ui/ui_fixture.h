// A fresh runtime and desktop for each test, with the application object made (so the Message
// object exists), and a journal the test classes write to.
#pragma once

#include "platform/builtins/clock.h"
#include "platform/ui/ui.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rt::testing_ui {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

inline void note(std::string entry) {
    journal().push_back(std::move(entry));
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_runtime();
        desktop().reset();
        journal().clear();
        app = create<ToolApplication>();
        ASSERT_FALSE(app.is_null());
    }
    void TearDown() override {
        reset_runtime();
        desktop().reset();
        take_failures();
    }

    // Moves the pointer to an object's centre and clicks it.
    void click_on(const GraphicObject& object) {
        desktop().move_pointer_to(object);
        desktop().click();
    }

    Ref<ToolApplication> app;
};

} // namespace rt::testing_ui
