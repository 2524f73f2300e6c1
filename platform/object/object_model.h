// The object model in one include: classes and their script tables, objects and their lifetime,
// calls by name, the posted queue, the standard global objects, the application object and the
// exported class entries.
//
// How a component declares a class (a non-visual service here; windows, user objects and their
// controls follow the same pattern with the bases of platform/ui):
//
//     // n_cst_numerical.h
//     class n_cst_numerical : public pfc_n_cst_numerical {
//         TOOL_CLASS(n_cst_numerical)
//         Str of_hex(UInt32 aul_decimal);
//         Str of_hex(Str as_binary);
//         EventResult constructor() override;    // an event of the platform, overridden
//     };
//
//     // n_cst_numerical.cpp
//     TOOL_DEFINE_CLASS(n_cst_numerical, pfc_n_cst_numerical,
//         rt::function<Str(UInt32)>("of_hex", &n_cst_numerical::of_hex),
//         rt::function<Str(Str)>("of_hex", &n_cst_numerical::of_hex))
//     TOOL_EXPORT_CLASS(n_cst_numerical, n_cst_numerical::static_class_info())
//
// - An event is a member returning EventResult: `return 1;` gives a result, `return {};` the
//   default result. Events the platform class already has (constructor, clicked, ...) are virtual
//   members: override them and they need no entry. A new (user) event needs an entry,
//   rt::event("ue_close", &uo_calendar::ue_close), and one bound to a window message says so:
//   rt::event("ue_dwnkey", &dw_cal_t::ue_dwnkey).bound_to(WM_KEYDOWN).
// - A function is any member taking and returning platform values; overloads name their signature.
// - The create script is on_create(), the destroy script on_destroy(); each calls its base's
//   (create first, destroy last). The runtime triggers constructor and destructor around them.
// - Objects are made with rt::create<T>() and destroyed with rt::destroy(ref); scripts hold Ref<T>.
// - A global function is a class of its own:
//     TOOL_EXPORT_GLOBAL_FUNCTION(f_get_amount, rt::function("f_get_amount", &f_get_amount))
//
// How the host calls:
//
//     const rt::ClassInfo* cls = rt::find_class_entry(nullptr, "n_cst_numerical");
//     rt::Ref<rt::Object> object = cls ? rt::create_object(*cls) : nullptr;
//     const rt::Any args[] = {rt::UInt32(255)};
//     rt::Any result;
//     rt::CallResult r = rt::call_function(*object.get(), "of_hex", args, result);
//     // r.status: Ok, NoSuchClass, NoSuchScript, BadArguments or Failed (r.error)
#pragma once

#include "platform/object/application.h"
#include "platform/object/class_info.h"
#include "platform/object/library_entry.h"
#include "platform/object/object.h"
#include "platform/object/runtime.h"
#include "platform/object/script_types.h"
#include "platform/object/system_objects.h"
