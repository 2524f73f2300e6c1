#include "platform/win32/exports.h"

namespace rt::win32 {

void add_window_exports(ExportTable& table) {
    (void)table;
}

} // namespace rt::win32
