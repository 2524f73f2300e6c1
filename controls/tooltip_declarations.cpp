/*
 * Lists the system functions the tooltip service calls by name, each with its library, exported
 * name, arguments and return type, together with the records passed by reference.
 */
#include "controls/tooltip_declarations.h"

namespace tool {

const win32::DeclarationList& tooltip_declarations() {
    // SendMessageA is declared twice because its last argument is a toolinfo in one use and a msg
    // in the other. lstrcpy takes its destination as a long, the address that localalloc returns.
    static const win32::DeclarationList list(
        {&win32::record_type<toolinfo>(), &win32::record_type<msg>()},
        {
            {"initcommoncontrols", "comctl32.dll", "InitCommonControls", "", ""},
            {"createwindowexa", "user32.dll", "CreateWindowExA",
             "ulong dwexstyle, string classname, long windowname, ulong dwstyle, ulong x, "
             "ulong y, ulong nwidth, ulong nheight, ulong hwndparent, ulong hmenu, "
             "ulong hinstance, ulong lpparam",
             "long"},
            {"destroywindow", "user32.dll", "DestroyWindow", "long hwnd", "integer"},
            {"tooltipmsg", "user32.dll", "SendMessageA",
             "long hwnd, long umsg, long wparam, ref toolinfo toolinfo", "integer"},
            {"relaymsg", "user32.dll", "SendMessageA",
             "long hwnd, long umsg, long wparam, ref msg msg", "integer"},
            {"localalloc", "kernel32.dll", "LocalAlloc", "long flags, long bytes", "long"},
            {"localfree", "kernel32.dll", "LocalFree", "long memhandle", "long"},
            {"lstrcpy", "kernel32.dll", "lstrcpy", "long destination, string source", "long"},
        });
    return list;
}

} // namespace tool
