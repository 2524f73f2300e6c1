// The runtime's own library and its stock pictures: the bitmaps and icons that scripts name with
// texts like "Custom039!" and that FN_ResGetBitmapID / FN_ResGetIconID turn into resource numbers.
//
// The library is the module file "PBVM" + the runtime's major version + "0.DLL" on the module
// search path (module_registry.h), the name the environment's major version gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rt::win32 {

inline constexpr int kRuntimeMajorVersion = 9;

// "PBVM90.DLL".
std::string runtime_module_name();

// The number of the runtime's stock bitmap or icon of that name (case ignored), 0 when the
// library has none of that name or cannot be read.
int32_t stock_bitmap_number(std::string_view name);
int32_t stock_icon_number(std::string_view name);

} // namespace rt::win32
