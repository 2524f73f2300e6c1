// The system's colours (GetSysColor), one fixed table: the classic scheme, so that pictures made
// with these colours come out the same on every machine.
#pragma once

#include "platform/win32/color.h"

namespace rt::win32 {

enum SystemColorIndex : int {
    kColorWindow = 5,
    kColorWindowText = 8,
    kColor3dFace = 15,   // COLOR_BTNFACE
    kColor3dShadow = 16, // COLOR_BTNSHADOW
    kColorGrayText = 17,
    kColorBtnText = 18,
    kColor3dHighlight = 20, // COLOR_BTNHIGHLIGHT
    kColor3dDarkShadow = 21,
    kColor3dLight = 22,
};

// The colour of a display element; 0 for an index the table does not have.
ColorRef system_color(int index);

} // namespace rt::win32
