// The desktop and the standard controls in one include.
//
// How a component declares a window or user object with controls (the control classes are nested,
// and override the events they script):
//
//     class w_pick : public rt::Window {
//         TOOL_CLASS(w_pick)
//         struct cb_cancel_t : rt::CommandButton {
//             cb_cancel_t() { x = 10; y = 10; width = 200; height = 100; text = "Cancel(&C)";
//                             cancel = true; taborder = 20; }
//             rt::EventResult clicked() override { rt::Close(parent_as<w_pick>()); return {}; }
//         };
//         rt::Ref<cb_cancel_t> cb_cancel;
//         w_pick() { windowtype = rt::kResponseWindow; width = 1394; height = 816; }
//         rt::EventResult open() override { ...; return {}; }
//     protected:
//         void on_create() override { create_control(cb_cancel, "cb_cancel"); }  // in order
//     };
//     // .cpp: TOOL_DEFINE_CLASS(w_pick, rt::Window)   (plus rt::event/function entries)
//
// A user event bound to a message goes in the control class's own table (TOOL_CLASS in the nested
// class, TOOL_DEFINE_NAMED_CLASS in the .cpp):
//     rt::event("ue_dwnkey", &dw_t::ue_dwnkey).bound_to(rt::WM_KEYDOWN)
// Key events take (Int32 key, UInt32 keyflags), mouse ones (UInt32 flags, Int16 x, Int16 y) in
// units, others (UInt32 wparam, Int32 lparam), as many as the event declares.
//
// How the host opens a window and drives it (the application object first: it makes the Message
// object that carries the parameter):
//
//     rt::Ref<rt::ToolApplication> app = rt::create<rt::ToolApplication>();
//     rt::Ref<w_pick> w;
//     rt::OpenWithParm(w, "2011-02-26");            // 1 on success
//     const uint32_t handle = w->handle();
//     rt::desktop().move_pointer_to(*rt::find_control(*w.get(), "cb_cancel").get());
//     rt::desktop().click();                         // or key_stroke(rt::VK_ESCAPE)
//     auto closed = rt::desktop().close_record(handle);  // closed->returned: the string or none
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/control.h"
#include "platform/ui/desktop.h"
#include "platform/ui/edit_mask.h"
#include "platform/ui/graphic_object.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/static_text.h"
#include "platform/ui/system_functions.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/units.h"
#include "platform/ui/user_object.h"
#include "platform/ui/window.h"
#include "platform/ui/window_message.h"
