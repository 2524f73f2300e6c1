// Windows: opening with a parameter, the order controls are made and destroyed in, response
// windows returning their close string or nothing, the MDI sheet walk and parent windows, the
// pointer relative to a window, and the system functions around them.
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace rt::testing_ui {
namespace {

// Reports its constructor and destructor events under a name of its own, so the journal shows the
// order in which controls come and go.
struct Named : StaticText {
    std::string name;
    EventResult constructor() override {
        note("constructor " + name);
        return {};
    }
    EventResult destructor() override {
        note("destructor " + name);
        return {};
    }
};

// A label whose destructor fails: the controls after it are destroyed all the same.
struct Failing : Named {
    // The entry is written first, and then the call on a null reference raises an error that ends
    // the event. The test can thus see that the destructor did run.
    EventResult destructor() override {
        Named::destructor();
        Ref<Object>()->ClassName(); // error 2
        return {};
    }
};

// Has no destructor event of its own, so closing leaves only the entry of the label inside it,
// although the lifecycle observer sees the box go too.
struct Box : UserObject {
    Ref<Named> st_inner;
    EventResult constructor() override {
        note("constructor box");
        return {};
    }

protected:
    void on_create() override {
        create_control(st_inner, "st_inner");
        st_inner->name = "inner";
    }
};

struct w_response : Window {
    TOOL_CLASS(w_response)
    struct cb_cancel_t : CommandButton {
        cb_cancel_t() {
            width = 200;
            height = 100;
            // Esc clicks this button from anywhere in the window. The taborder makes it the one
            // control that can take the focus on opening.
            cancel = true;
            taborder = 10;
        }
        EventResult clicked() override {
            // Closes without a return string, which the desktop's close record keeps apart from
            // returning an empty one.
            Close(parent_as<Window>());
            return {};
        }
    };
    Ref<Named> st_first;
    Ref<Box> uo_box;
    Ref<cb_cancel_t> cb_cancel;
    Str opened_with;

    w_response() {
        windowtype = kResponseWindow;
        // 1394 by 816 units are 305 by 204 pixels.
        width = 1394;
        height = 816;
    }
    EventResult open() override {
        // Copied here so that a test can check what the open event itself saw, apart from what the
        // shared Message object holds afterwards.
        opened_with = message()->StringParm;
        note("open");
        return {};
    }
    EventResult close() override {
        note("close");
        return {};
    }
    EventResult ue_done(Str value) {
        // A window can close itself from its own event. The reference has to be made from
        // shared_from_this, so that it shares ownership with the one the caller holds.
        CloseWithReturn(Ref<Window>(std::static_pointer_cast<Window>(shared_from_this())), value);
        return {};
    }

protected:
    void on_create() override {
        create_control(st_first, "st_first");
        // The name is set after create_control returns, yet the journal shows "constructor first".
        // The constructor events therefore run only once on_create has set up the controls.
        st_first->name = "first";
        create_control(uo_box, "uo_box");
        create_control(cb_cancel, "cb_cancel");
    }
};

struct w_plain : Window {
    TOOL_CLASS(w_plain)
};

struct w_frame : Window {
    TOOL_CLASS(w_frame)
    w_frame() {
        windowtype = kMdiFrame;
        width = 4000;
        height = 3000;
    }
};

// A response window without a control to take the focus; it notes the keys reaching it.
struct w_notice : Window {
    TOOL_CLASS(w_notice)
    w_notice() {
        windowtype = kResponseWindow;
        width = 800;
        height = 400;
    }
    EventResult key(Int32 keycode, UInt32) override {
        note("notice key " + std::to_string(keycode.value()));
        return {};
    }
};

// A sheet whose close event closes its own window again and another sheet.
struct w_sheet : Window {
    // May stay null, as it does for the middle sheet in the test; closing that must cause no
    // failure.
    TOOL_CLASS(w_sheet)
    Ref<Window> also_close;
    EventResult close() override {
        const Ref<Window> self(std::static_pointer_cast<Window>(shared_from_this()));
        // The window is closing already, so this inner Close answers -1 and does not start the
        // close event a second time.
        note("close again " + std::to_string(Close(self).value()));
        Close(also_close);
        return {};
    }
};

// Registering the event by name is what lets trigger_event find "ue_done" on the window.
TOOL_DEFINE_CLASS(w_response, Window, event("ue_done", &w_response::ue_done))
TOOL_DEFINE_CLASS(w_plain, Window)
TOOL_DEFINE_CLASS(w_frame, Window)
TOOL_DEFINE_CLASS(w_notice, Window)
TOOL_DEFINE_CLASS(w_sheet, Window)

class Windows : public UiTest {};

TEST_F(Windows, OpenMakesControlsInOrderAndCloseDestroysThem) {
    Ref<w_response> w;
    ASSERT_EQ(OpenWithParm(w, "2011-02-26").value(), 1);
    EXPECT_EQ(w->opened_with.bytes(), "2011-02-26");
    EXPECT_EQ(message()->StringParm.bytes(), "2011-02-26");
    // The array holds only the window's direct controls: the label inside the box belongs to the
    // box's own array. Its indexes start at 1.
    ASSERT_EQ(w->Control.size(), 3u);
    EXPECT_EQ(Ref<Control>(w->Control[1]).get(), w->st_first.get());
    EXPECT_EQ(Ref<Control>(w->Control[3]).get(), w->cb_cancel.get());
    EXPECT_EQ(w->uo_box->Control.size(), 1u);
    EXPECT_EQ(GetFocus().get(), w->cb_cancel.get());
    EXPECT_EQ(w->windowtype.value(), kResponseWindow);
    std::vector<std::string> destroyed;
    // The observer writes to a local vector, so it has to be taken off again before the test ends.
    set_lifecycle_observer([&](LifecycleStep step, const Object& object) {
        if (step == LifecycleStep::Destroyed) {
            destroyed.push_back(object.ClassName().bytes());
        }
    });
    EXPECT_EQ(Close(w).value(), 1);
    set_lifecycle_observer({});
    // Close clears the caller's reference too, which is why the second Close further down gets a
    // null one and gives -1.
    EXPECT_TRUE(w.is_null());
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"constructor first", "constructor inner", "constructor box",
                                        "open", "close", "destructor first", "destructor inner"}));
    // The destroy script goes through the controls in declaration order, the window last.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"st_first", "st_inner", "uo_box", "cb_cancel",
                                                   "w_response"}));
    EXPECT_EQ(Close(w).value(), -1);
}

struct w_failing : Window {
    TOOL_CLASS(w_failing)
    Ref<Failing> st_bad;
    Ref<Named> st_after;

protected:
    void on_create() override {
        create_control(st_bad);
        st_bad->name = "bad";
        create_control(st_after);
        st_after->name = "after";
    }
};
TOOL_DEFINE_CLASS(w_failing, Window)

TEST_F(Windows, AFailingDestructorStillLetsEveryControlGo) {
    // Taken before the window exists, so an equal count after closing shows that the window and
    // both labels were let go in spite of the error.
    const std::size_t before = live_object_count();
    Ref<w_failing> w;
    ASSERT_EQ(Open(w).value(), 1);
    journal().clear();
    EXPECT_EQ(Close(w).value(), 1);
    EXPECT_TRUE(w.is_null());
    EXPECT_EQ(journal(), (std::vector<std::string>{"destructor bad", "destructor after"}));
    EXPECT_EQ(live_object_count(), before);
    // The error is kept as a failure for the caller to collect; it does not turn the result of
    // Close into an error.
    const std::vector<Failure> failures = take_failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].error, RuntimeErrorCode::NullObject);
}

TEST_F(Windows, ControlsAreFoundByTheirNames) {
    Ref<w_response> w;
    ASSERT_EQ(Open(w).value(), 1);
    // A dot leads into a container, and upper or lower case does not matter.
    EXPECT_EQ(find_control(*w.get(), "uo_box.st_inner").get(), w->uo_box->st_inner.get());
    EXPECT_EQ(find_control(*w.get(), "CB_CANCEL").get(), w->cb_cancel.get());
    EXPECT_EQ(w->cb_cancel->ClassName().bytes(), "cb_cancel");
    EXPECT_EQ(w->ClassName().bytes(), "w_response");
    // An empty path, a trailing dot, an unknown name and a step into something that has no such
    // child all give a null reference, not an error.
    for (const char* path : {"", "uo_box.", "nothing", "st_first.st_inner", "uo_box.st_inner.x"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(find_control(*w.get(), path).is_null());
    }
}

TEST_F(Windows, AResponseWindowReturnsItsCloseStringOrNothing) {
    const struct {
        const char* how;
        // nullopt means that the window closed without a return string, which is not the same as
        // returning an empty one.
        std::optional<std::string> returned;
    } kCases[] = {{"return", "2011-02-26 08:05:09"},
                  {"empty", ""},
                  {"esc", std::nullopt},
                  {"click", std::nullopt}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.how);
        Ref<w_response> w;
        ASSERT_EQ(OpenWithParm(w, "x").value(), 1);
        // Taken while the window is open: closing clears `w`, and the record can be looked up only
        // by the number.
        const uint32_t handle = w->handle();
        const std::string how = c.how;
        if (how == "esc") {
            // Both this and the click below end in the button's clicked event, so neither may
            // leave a return string.
            desktop().key_stroke(VK_ESCAPE);
        } else if (how == "click") {
            desktop().move_pointer_to(*w->cb_cancel.get());
            desktop().click();
        } else {
            const Any args[] = {Str::from_bytes(c.returned.value_or(""))};
            Any ignored;
            ASSERT_TRUE(trigger_event(*w.get(), "ue_done", args, ignored).ok());
        }
        EXPECT_TRUE(w.is_null());
        EXPECT_TRUE(take_failures().empty()); // nothing reaches the closed window afterwards
        const std::optional<CloseRecord> record = desktop().close_record(handle);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->class_name, "w_response");
        ASSERT_EQ(record->returned.has_value(), c.returned.has_value());
        if (c.returned) {
            EXPECT_EQ(record->returned->bytes(), *c.returned);
        }
    }
}

TEST_F(Windows, InputReachesOnlyTheOpenResponseWindow) {
    Ref<w_plain> behind;
    ASSERT_EQ(Open(behind).value(), 1);
    behind->width = 4000;
    behind->height = 3000;
    Ref<w_response> w;
    ASSERT_EQ(Open(w, behind).value(), 1);
    // Moves the response window well away from the corner (2000 units are about 437 pixels across
    // and 500 down), so the pointer at 2, 2 can only be over the window behind.
    w->Move(2000, 2000);
    desktop().move_pointer(2, 2); // over the window behind only
    EXPECT_EQ(desktop().object_at(2, 2), behind.get());
    EXPECT_EQ(desktop().active_window(), w.get());
    EXPECT_TRUE(same_object(w->ParentWindow(), behind));
    desktop().key_stroke(VK_ESCAPE); // goes to the response window all the same
    EXPECT_TRUE(w.is_null());
}

TEST_F(Windows, KeysNeverReachTheWindowBehindAResponseWindowWithoutFocus) {
    Ref<w_response> behind;
    ASSERT_EQ(Open(behind).value(), 1);
    // The button behind has the focus and is also a cancel button, so any of the three keys
    // leaking through could click it: Esc by its role, Space by the focus.
    ASSERT_EQ(GetFocus().get(), behind->cb_cancel.get());
    Ref<w_notice> notice;
    ASSERT_EQ(Open(notice, behind).value(), 1);
    journal().clear();
    for (int key : {VK_ESCAPE, VK_RETURN, VK_SPACE}) {
        desktop().key_stroke(key);
    }
    EXPECT_FALSE(behind.is_null()); // its cancel button was not clicked
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"notice key 27", "notice key 13", "notice key 32"}));
}

TEST_F(Windows, SheetsAreWalkedInOpeningOrderAndMapToTheirFrame) {
    Ref<w_frame> frame;
    ASSERT_EQ(Open(frame).value(), 1);
    Ref<w_plain> sheets[3];
    for (Ref<w_plain>& sheet : sheets) {
        ASSERT_EQ(OpenSheetWithParm(sheet, "", frame).value(), 1);
        EXPECT_TRUE(same_object(sheet->ParentWindow(), frame));
    }
    std::vector<Window*> walked;
    // GetNextSheet takes the current sheet and gives null after the last one, which ends the loop.
    for (Ref<Window> s = frame->GetFirstSheet(); !s.is_null(); s = frame->GetNextSheet(s)) {
        walked.push_back(s.get());
    }
    EXPECT_EQ(walked, (std::vector<Window*>{sheets[0].get(), sheets[1].get(), sheets[2].get()}));
    Close(sheets[1]);
    // With the middle sheet closed, the walk goes straight from the first to the third.
    EXPECT_TRUE(same_object(frame->GetNextSheet(sheets[0]), sheets[2]));
    EXPECT_TRUE(frame->GetNextSheet(sheets[2]).is_null());
    EXPECT_TRUE(frame->GetNextSheet(sheets[1]).is_null()); // closed: the walk does not restart
    EXPECT_TRUE(frame->GetNextSheet(Ref<Window>()).is_null());

    // A sheet needs an open frame; a plain window has no sheets.
    Ref<w_plain> plain;
    ASSERT_EQ(Open(plain).value(), 1);
    Ref<w_plain> orphan;
    EXPECT_EQ(OpenSheetWithParm(orphan, "", plain).value(), -1);
    EXPECT_EQ(OpenSheetWithParm(orphan, "", Ref<Window>()).value(), -1);
    EXPECT_TRUE(plain->GetFirstSheet().is_null());

    // Closing the frame closes its sheets first.
    Close(frame);
    EXPECT_TRUE(sheets[0].is_null());
    EXPECT_TRUE(sheets[2].is_null());

    // The other frame type holds sheets too.
    Ref<w_frame> help_frame;
    ASSERT_EQ(Open(help_frame).value(), 1);
    // The type is changed on an open window, so opening a sheet has to go by the type the frame
    // has at that moment.
    help_frame->windowtype = kMdiHelpFrame;
    ASSERT_EQ(OpenSheetWithParm(sheets[0], "", help_frame).value(), 1);
    EXPECT_TRUE(same_object(help_frame->GetFirstSheet(), sheets[0]));
}

TEST_F(Windows, ACloseEventMayCloseItsOwnWindowAndAnotherOne) {
    Ref<w_frame> frame;
    ASSERT_EQ(Open(frame).value(), 1);
    Ref<w_sheet> sheets[3];
    for (Ref<w_sheet>& sheet : sheets) {
        ASSERT_EQ(OpenSheetWithParm(sheet, "", frame).value(), 1);
    }
    // The first sheet's close event takes the second one along while the frame is still going
    // through its sheets, so the frame must cope with a sheet that has gone in the meantime.
    sheets[0]->also_close = sheets[1];
    // Points back at the frame that started it all; closing that again from the last sheet must do
    // nothing.
    sheets[2]->also_close = frame; // closing already
    EXPECT_EQ(Close(frame).value(), 1);
    EXPECT_TRUE(frame.is_null());
    for (const Ref<w_sheet>& sheet : sheets) {
        EXPECT_TRUE(sheet.is_null());
    }
    // Each closed once; the second Close of a closing window does nothing.
    EXPECT_EQ(journal(), (std::vector<std::string>(3, "close again -1")));
    EXPECT_TRUE(take_failures().empty());
}

TEST_F(Windows, ChildWindowsSitInTheirParentAndPointerIsRelativeInUnits) {
    Ref<w_plain> main_window;
    ASSERT_EQ(Open(main_window).value(), 1);
    main_window->Move(320, 400); // 70, 100 pixels
    main_window->Resize(3200, 2000);
    Ref<w_plain> child;
    ASSERT_EQ(Open(child, main_window).value(), 1);
    child->windowtype = kChildWindow;
    child->Move(64, 40); // 14, 10 pixels inside
    // The pointer is at 91, 113. Relative to the child at 84, 110 that is 7, 3 pixels, or 32, 12
    // units; relative to the main window at 70, 100 it is 21, 13 pixels.
    desktop().place_pointer(70 + 14 + 7, 100 + 10 + 3);
    EXPECT_EQ(child->PointerX().value(), 32);
    EXPECT_EQ(child->PointerY().value(), 12);
    EXPECT_EQ(main_window->PointerX().value(), x_pixels_to_units(21));
    // Hidden windows still report the pointer relative to where they stand.
    main_window->Hide();
    // 13 pixels down at 4 units each.
    EXPECT_EQ(main_window->PointerY().value(), 52);
    EXPECT_TRUE(same_object(child->ParentWindow(), main_window));
    EXPECT_TRUE(main_window->ParentWindow().is_null());
}

TEST_F(Windows, EnvironmentMessageBoxPointerAndHandles) {
    Environment env;
    desktop().set_screen_size(800, 600);
    EXPECT_EQ(GetEnvironment(env).value(), 1);
    EXPECT_EQ(env.ScreenWidth.value(), 800);
    EXPECT_EQ(env.ScreenHeight.value(), 600);
    EXPECT_EQ(env.PBMajorRevision.value(), 9);
    desktop().set_environment_fails(true);
    Environment untouched;
    EXPECT_EQ(GetEnvironment(untouched).value(), -1);
    // On failure the caller's structure keeps its initial values; nothing is half filled in.
    EXPECT_EQ(untouched.ScreenWidth.value(), 0);

    // Stands in for the user: the number it returns is the button MessageBox reports as pressed.
    desktop().set_message_box_handler(
        [](const MessageBoxRecord& box) { return box.title.bytes() == "Modify" ? 2 : 1; });
    EXPECT_EQ(MessageBox("Modify", "bad").value(), 2);
    EXPECT_EQ(MessageBox("TIP", "ok", kExclamation, kOKCancel).value(), 1);
    ASSERT_EQ(desktop().message_boxes().size(), 2u);
    EXPECT_EQ(desktop().message_boxes()[0].text.bytes(), "bad");
    EXPECT_EQ(desktop().message_boxes()[1].button.value(), kOKCancel);

    // Returns the former pointer, so the second call gives back the 8 set by the first.
    EXPECT_EQ(SetPointer(8).value(), 0);
    EXPECT_EQ(SetPointer(0).value(), 8);
    EXPECT_EQ(desktop().pointer_history().size(), 2u);

    Ref<w_plain> w;
    ASSERT_EQ(Open(w).value(), 1);
    EXPECT_NE(Handle(w).value(), 0);
    EXPECT_EQ(Handle(GetApplication()).value(), 0x00400000);
    EXPECT_EQ(Handle(Ref<Object>()).value(), 0);
    // A message that nothing in the window handles gives 0, while a handle that belongs to no
    // window gives -1.
    EXPECT_EQ(Send(Handle(w), WM_USER, 0, 0).value(), 0);
    EXPECT_EQ(Send(12345, WM_USER, 0, 0).value(), -1);
}

TEST_F(Windows, SetRedrawHoldsBackPainting) {
    Ref<w_plain> w;
    ASSERT_EQ(Open(w).value(), 1);
    // Only the difference from this count matters, as opening may paint more than once.
    const int painted = w->paint_count();
    EXPECT_GE(painted, 1); // shown on opening
    w->SetRedraw(false);
    w->invalidate();
    desktop().flush_paints();
    EXPECT_EQ(w->paint_count(), painted);
    w->SetRedraw(true);
    desktop().flush_paints();
    // Exactly one paint follows, without another call of invalidate().
    EXPECT_EQ(w->paint_count(), painted + 1);
}

TEST_F(Windows, AControlWithoutAParentRaisesNoParent) {
    Ref<Named> loose = create<Named>();
    bool went_on = false;
    // parent_as raises the error before Hide is reached; run_call catches it and hands it back as
    // the outcome, so the rest of the lambda is skipped.
    const CallResult outcome = run_call([&] {
        loose->parent_as<Window>()->Hide();
        went_on = true;
    });
    EXPECT_EQ(outcome.error, RuntimeErrorCode::NoParent);
    EXPECT_FALSE(went_on);
    EXPECT_EQ(loose->Timer(1.0).value(), -1); // no window to tick
}

} // namespace
} // namespace rt::testing_ui
