// A change of size or of the enabled state reaches the object as a window message: bound user
// events get the new size in units or whether the object is enabled now; nothing comes when
// nothing changed.
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace rt::testing_ui {
namespace {

struct Sized : StaticText {
    TOOL_CLASS(Sized)
    EventResult ue_size(UInt32 sizetype, Int16 newwidth, Int16 newheight) {
        note("size " + std::to_string(sizetype.value()) + " " + std::to_string(newwidth.value()) +
             " " + std::to_string(newheight.value()));
        return {};
    }
    EventResult ue_enable(Bool enable) {
        note(std::string("enable ") + (enable.value() ? "true" : "false"));
        return {};
    }
};

TOOL_DEFINE_CLASS(Sized, StaticText, rt::event("ue_size", &Sized::ue_size).bound_to(WM_SIZE),
                  rt::event("ue_enable", &Sized::ue_enable).bound_to(WM_ENABLE))

struct w_sized : Window {
    TOOL_CLASS(w_sized)
    Ref<Sized> st_1;

protected:
    void on_create() override { create_control(st_1, "st_1"); }
};

TOOL_DEFINE_CLASS(w_sized, Window)

class SizeEnableMessages : public UiTest {};

TEST_F(SizeEnableMessages, ReachBoundEventsOnlyWhenSomethingChanged) {
    Ref<w_sized> w;
    ASSERT_EQ(Open(w).value(), 1);
    Sized& st = *w->st_1.get();
    st.Resize(320, 100);
    st.Resize(320, 100);
    st.Resize(Int16::null(), 100);
    st.set_enabled(false);
    st.set_enabled(false);
    st.set_enabled(true);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"size 0 320 100", "enable false", "enable true"}));
    EXPECT_TRUE(st.enabled.value());
}

} // namespace
} // namespace rt::testing_ui
