/*
 * Turns mouse and Space messages into the `clicked` event and works out the letter that Alt picks
 * a button by. A mouse click joins two places: Desktop notes where the left press landed, and the
 * button compares that with itself on release. Space is followed by the button alone, in
 * `pressed_`.
 */
#include "platform/ui/command_button.h"

#include "platform/ui/desktop.h"
#include "platform/ui/picture_button.h"

namespace rt {

// The first single `&` decides: "A&&B(&O)" skips the pair and gives 'O', while "A & B" gives 0
// because a space follows.
char accelerator_of(const Str& text) {
    const std::string& bytes = text.bytes();
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
            ++i; // the second byte of a double-byte character is never '&' in GBK, but skip it
            continue;
        }
        if (bytes[i] != '&') {
            continue;
        }
        const char next = bytes[i + 1];
        if (next == '&') {
            ++i; // "&&" is an ampersand
            continue;
        }
        if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') ||
            (next >= '0' && next <= '9')) {
            return next >= 'a' && next <= 'z' ? static_cast<char>(next - 'a' + 'A') : next;
        }
        return 0;
    }
    return 0;
}

char CommandButton::accelerator() const {
    return accelerator_of(text);
}

bool CommandButton::on_message(const WindowMessage& message, Int32& result) {
    switch (message.number) {
    case WM_LBUTTONUP:
        if (desktop().pressed_on() == handle()) {
            result = fire("clicked");
        }
        return false;
    case WM_LBUTTONDBLCLK:
        return false; // a second press, not an event of its own
    case WM_KEYDOWN:
        if (message.wparam == VK_SPACE) {
            pressed_ = true;
        }
        return false;
    case WM_KEYUP:
        if (message.wparam == VK_SPACE && pressed_) {
            // Cleared before firing, so the state is settled when the script runs.
            pressed_ = false;
            result = fire("clicked");
        }
        return false;
    case WM_KILLFOCUS:
        // Without this, a later Space release could click without its press.
        pressed_ = false;
        break;
    default:
        break;
    }
    return Control::on_message(message, result);
}

TOOL_DEFINE_NAMED_CLASS(CommandButton, "commandbutton", Control)
TOOL_DEFINE_NAMED_CLASS(PictureButton, "picturebutton", CommandButton)

} // namespace rt
