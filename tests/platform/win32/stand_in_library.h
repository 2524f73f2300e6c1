// A library of test entry points, to bind declared functions to for a test with
// win32::ScopedExportTable.
#pragma once

#include "platform/win32/exports.h"

#include <span>
#include <string_view>

namespace rt::testing_win32 {

inline win32::ExportTable stand_in_library(std::string_view library,
                                           std::span<const win32::EntryPoint> entries) {
    win32::ExportTable table;
    table.add(library, entries);
    return table;
}

} // namespace rt::testing_win32
