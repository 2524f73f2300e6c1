// The skinned button's declared external functions and its rectangle record.
//
// uo_xpbutton reaches user32, gdi32, kernel32 and the runtime's exports through the 63
// declarations of xpbutton_declarations(), in the class's declaration order; 38 of them are
// called by its scripts, the others are declared for the Windows function of their name and never
// called. Its scripts call them with rt::win32::call (platform/win32/external_call.h):
//
//     call(xpbutton_declarations(), "getclientrect", Handle(this), winrect);
#pragma once

#include "platform/win32/declaration.h"
#include "platform/win32/records.h"

#include <string_view>

namespace tool {

using namespace rt;

// A rectangle in pixels, as the Windows functions read and fill it.
struct tagrect {
    Int32 left;
    Int32 top;
    Int32 right;
    Int32 bottom;

    static constexpr std::string_view record_name = "tagrect";
    static constexpr auto fields() {
        return win32::fields(&tagrect::left, &tagrect::top, &tagrect::right, &tagrect::bottom);
    }
};
static_assert(win32::record_size<tagrect> == 16);

const win32::DeclarationList& xpbutton_declarations();

} // namespace tool
