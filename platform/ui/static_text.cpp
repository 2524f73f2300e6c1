#include "platform/ui/static_text.h"

namespace rt {

bool StaticText::on_message(const WindowMessage& message, Int32& result) {
    // Clicked on the press, as a notifying label reports it; a double-click's second press
    // arrives as the double-click message instead, so a double-click is clicked, doubleclicked.
    if (message.number == WM_LBUTTONDOWN) {
        result = fire("clicked");
        return false; // the press itself has no event: it reaches `other` too
    }
    return Control::on_message(message, result);
}

TOOL_DEFINE_NAMED_CLASS(StaticText, "statictext", Control)

} // namespace rt
