// The library's exported entries, the only symbols it shows: DllMain, and for each class of the
// library one class entry `getVtableInfo_<class name>` that hands the runtime the class's table.
//
// A class of the library exports its entry once, in its .cpp, after its table:
//     TOOL_EXPORT_CLASS(uo_calendar, uo_calendar::static_class_info())
// A global function is a class of its own with that one function:
//     TOOL_EXPORT_GLOBAL_FUNCTION(f_get_amount, rt::function("f_get_amount", &f_get_amount))
// The platform's own classes (window, commandbutton, ...) have no entries.
//
// find_class_entry() is how the host reaches a class: through the entry in a loaded library (a
// handle from dlopen) or in its own image (a null handle; the host exports its symbols).
#pragma once

#include "platform/object/class_info.h"

#include <string_view>

#define TOOL_EXPORTED __attribute__((visibility("default")))

#define TOOL_EXPORT_CLASS(name, info)                                                              \
    extern "C" TOOL_EXPORTED const ::rt::ClassInfo* getVtableInfo_##name() {                       \
        return &(info);                                                                            \
    }

// Defines name_class_info(), the class of a global function, and exports its entry.
#define TOOL_EXPORT_GLOBAL_FUNCTION(name, ...)                                                     \
    const ::rt::ClassInfo& name##_class_info() {                                                   \
        static const ::rt::ClassInfo info(#name, nullptr, nullptr, {__VA_ARGS__});                 \
        return info;                                                                               \
    }                                                                                              \
    TOOL_EXPORT_CLASS(name, name##_class_info())

namespace rt {

using ClassEntry = const ClassInfo* (*)();

// The class of that name through its exported entry, or nullptr: for a name that is not a class
// name (letters, digits and '_', at most 128 bytes; compared without regard to case) or has no
// entry there.
const ClassInfo* find_class_entry(void* library_handle, std::string_view class_name);

} // namespace rt
