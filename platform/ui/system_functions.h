// The platform's system functions that reach the desktop: key states, message boxes, the pointer
// shape, the environment, the focus and sending messages.
#pragma once

#include "platform/ui/desktop.h"

namespace rt {

// Whether the key with that virtual-key code is down; 1 is the left mouse button.
Bool KeyDown(const Int32& virtual_key);

// The message box's icons and button sets, as the platform numbers them.
enum MessageBoxIcon : int32_t {
    kInformation = 0,
    kStopSign = 1,
    kExclamation = 2,
    kQuestion = 3,
    kNone = 4
};
enum MessageBoxButtons : int32_t {
    kOK = 0,
    kOKCancel = 1,
    kYesNo = 2,
    kYesNoCancel = 3,
    kRetryCancel = 4,
    kAbortRetryIgnore = 5
};

// Modal: recorded on the desktop, which gives the number of the button that answers (1 the first).
Int32 MessageBox(const Str& title, const Str& text, Int32 icon = kInformation, Int32 button = kOK,
                 Int32 default_button = 1);

// Sets the pointer shape (0 the arrow, 8 the hourglass, ...); gives the previous one.
Int32 SetPointer(const Int32& shape);

struct Environment {
    Int32 ScreenWidth = 0;  // pixels
    Int32 ScreenHeight = 0; // pixels
    Int32 PBMajorRevision = 0;
    Int32 PBMinorRevision = 0;
    Int32 OSMajorRevision = 0;
    Int32 OSMinorRevision = 0;
};

// Fills the environment: 1, or -1 (leaving it as it was) when the desktop is set to fail.
Int16 GetEnvironment(Environment& environment);

// The control that has the focus, or null.
Ref<GraphicObject> GetFocus();

// Sends a message to the window with that handle and gives its result; -1 for no such window.
Int32 Send(const Int32& handle, const UInt32& message, const UInt32& wparam, const Int32& lparam);

} // namespace rt
