// The project's own resource modules, drawn here rather than kept as binary files: the skin
// library with the button skins, and the runtime's library with its stock pictures.
#pragma once

#include "platform/win32/module_file.h"

namespace host::art {

// "ButtonSkin.dll": five strips of five framed cells each (normal, pressed, unused, hover,
// default), 8 bits with a colour table.
rt::win32::ModuleFile button_skin_module();

// "PBVM90.DLL": stock pictures, some as 16 x 16 bitmaps, some as icons of 32 x 32 and 16 x 16.
rt::win32::ModuleFile runtime_module();

} // namespace host::art
