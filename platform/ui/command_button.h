// CommandButton: a push button. It is clicked by a left press and release over it, by Space
// pressed and released while it has the focus, by Enter while it has the focus, by Enter in its
// window when it is the `default` button and the focused control does not take Enter itself, by
// Esc when it is the `cancel` button, and by Alt with the letter after the `&` in its text.
// (`default` is a C++ keyword: the property is default_.)
#pragma once

#include "platform/ui/control.h"

namespace rt {

class CommandButton : public Control {
    TOOL_CLASS(CommandButton)

    Bool default_ = false;
    Bool cancel = false;

    bool can_focus() const override { return true; }
    // Whether the push button makes its clicks itself (mouse, Space, and the window's Enter, Esc
    // and accelerator keys). A button that raises clicked by its own rules says no: the window's
    // keys then leave it alone and Enter reaches it as a key.
    virtual bool own_clicks() const { return true; }
    bool on_message(const WindowMessage& message, Int32& result) override;

    // The letter after the first single `&` of the text, in upper case; 0 for none.
    char accelerator() const;

private:
    bool pressed_ = false; // a left press or Space seen, waiting for its release
};

// The accelerator letter of a text ("确定(&O)" gives 'O', "a&&b" none).
char accelerator_of(const Str& text);

} // namespace rt
