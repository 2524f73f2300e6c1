// Input the host injects is outside input: any sequence of pointer moves, presses, releases,
// double-clicks, keys, typing and clock steps over a window whose scripts close it, open a response
// window, spin and post events must leave the desktop consistent and never crash.
#include "platform/ui/ui.h"

#include <cstdint>
#include <cstdlib>

using namespace rt;

namespace {

// The response window that cb_open_t opens over w_main. Its single button closes it and hands back
// the text "closed", so that one input can go through both the opening and the closing of a nested
// window.
struct w_dialog : Window {
    TOOL_CLASS(w_dialog)
    struct cb_close_t : CommandButton {
        cb_close_t() {
            width = 300;
            height = 100;
            cancel = true;
            text = "&Close";
            taborder = 20;
        }
        EventResult clicked() override {
            CloseWithReturn(parent_as<Window>(), "closed");
            return {};
        }
    };
    w_dialog() {
        windowtype = kResponseWindow;
        width = 1200;
        height = 800;
    }
    Ref<cb_close_t> cb_close;

protected:
    void on_create() override { create_control(cb_close); }
};

// The window under test. Its scripts reach each other indirectly: em_t posts ue_note by name, st_t
// starts a timer or closes the window, and timer() writes to em_1. Injected input can therefore
// change or close the window while later bytes are still waiting to be read.
struct w_main : Window {
    TOOL_CLASS(w_main)
    struct em_t : EditMask {
        em_t() {
            x = 400;
            width = 300;
            height = 100;
            mask = "##";
            spin = true;
            minmax = "1~12";
            autoskip = true;
            taborder = 10;
        }
        EventResult other(UInt32, Int32 lparam) override {
            if (lparam.value() == 33554433) {
                // Posted rather than triggered, so ue_note is queued instead of running inside
                // this event. The name must match the one registered with TOOL_DEFINE_CLASS below.
                parent_as<Window>()->PostEvent("ue_note", text);
            }
            return {};
        }
    };
    struct cb_open_t : CommandButton {
        cb_open_t() {
            width = 300;
            height = 100;
            text = "&Open";
            default_ = true;
            taborder = 20;
        }
        EventResult clicked() override {
            Ref<w_dialog> dialog;
            OpenWithParm(dialog, "parm", parent_as<Window>());
            return {};
        }
    };
    struct st_t : StaticText {
        st_t() {
            y = 200;
            width = 400;
            height = 80;
        }
        EventResult constructor() override {
            Timer(1.0);
            return {};
        }
        EventResult doubleclicked() override {
            // Closes the window from inside one of its own control's events; the loop in the fuzz
            // target goes on afterwards and must cope with w being gone.
            Close(parent_as<Window>());
            return {};
        }
    };
    Ref<em_t> em_1;
    Ref<cb_open_t> cb_open;
    Ref<st_t> st_1;
    w_main() {
        width = 3000;
        height = 2000;
    }
    EventResult ue_note(Str) { return {}; }
    EventResult timer() override {
        em_1->text = "7";
        return {};
    }

protected:
    void on_create() override {
        create_control(em_1);
        create_control(cb_open);
        create_control(st_1);
    }
};

TOOL_DEFINE_CLASS(w_dialog, Window)
TOOL_DEFINE_CLASS(w_main, Window, event("ue_note", &w_main::ue_note))

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One process runs many inputs, so the runtime and the desktop are reset before anything is
    // created; otherwise windows or queued events of an earlier input would make a failure
    // impossible to repeat.
    reset_runtime();
    desktop().reset();
    Ref<ToolApplication> app = create<ToolApplication>();
    Ref<w_main> w;
    if (OpenWithParm(w, "start").value() != 1) {
        std::abort();
    }
    for (size_t i = 0; i < size; ++i) {
        const uint8_t op = data[i];
        // Cases 4 to 7 consume the argument byte with ++i, while case 0 only peeks at it, so there
        // it also serves as the next operation. For the bytes 20, 4, 65 the pointer moves to (4 *
        // 3 - 50, 2 * 4 - 20) = (-38, -12), then 4 presses key 65.
        const uint8_t arg = i + 1 < size ? data[i + 1] : 0;
        switch (op % 10) {
        case 0:
            desktop().move_pointer(arg * 3 - 50, (op / 10) * 4 - 20);
            break;
        case 1:
            desktop().press(op & 0x10 ? MouseButton::Right : MouseButton::Left);
            break;
        case 2:
            desktop().release(op & 0x10 ? MouseButton::Right : MouseButton::Left);
            break;
        case 3:
            desktop().double_click();
            break;
        case 4:
            desktop().key_press(arg);
            ++i;
            break;
        case 5:
            desktop().key_release(arg);
            ++i;
            break;
        case 6:
            // One step is at most 255 * 20 = 5100 milliseconds, enough to pass the one-second
            // timer interval several times.
            desktop().advance_clock_milliseconds(arg * 20);
            ++i;
            break;
        case 7:
            desktop().type_text(std::string(1, static_cast<char>(arg)));
            ++i;
            break;
        case 8:
            desktop().key_stroke(VK_TAB);
            break;
        default:
            // An earlier double-click may have closed the window, so em_1 is reached only while w
            // is still valid.
            if (IsValid(w).value()) {
                desktop().press_spin_arrow(*w->em_1.get(), op & 0x10);
            }
            break;
        }
        if (in_script()) {
            std::abort(); // every injected input has ended its events
        }
    }
    // Having no focus is fine, but a focus that still points to a destroyed object means that
    // closing left a stale pointer behind.
    if (GraphicObject* focused = desktop().focus(); focused != nullptr && focused->destroyed()) {
        std::abort();
    }
    take_failures();
    return 0;
}
