// PictureButton: a push button with pictures; it is clicked as a command button is.
#pragma once

#include "platform/ui/command_button.h"

namespace rt {

class PictureButton : public CommandButton {
    TOOL_CLASS(PictureButton)

    Str picturename;
    Str disabledname;
    Bool originalsize = false;
};

} // namespace rt
