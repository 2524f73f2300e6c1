// StaticText: a label. A left press on it raises `clicked`, a double-click `clicked` and then
// `doubleclicked`; it takes no focus.
#pragma once

#include "platform/ui/control.h"

namespace rt {

class StaticText : public Control {
    TOOL_CLASS(StaticText)

    Bool focusrectangle = true;
    Int16 alignment = 0;

    bool on_message(const WindowMessage& message, Int32& result) override;
};

} // namespace rt
