// Control: the base of every control a window or user object holds (command button, static text,
// edit mask, picture button, user object, and the DataWindow control of platform/dw).
//
// Its events are virtual members; a control class overrides the ones it scripts:
//
//     struct cb_ok_t : rt::CommandButton {
//         cb_ok_t() { text = "OK"; taborder = 10; }
//         rt::EventResult clicked() override { ...; return {}; }
//     };
//
// The properties are stored only: the desktop does not draw fonts or colours.
#pragma once

#include "platform/ui/graphic_object.h"

namespace rt {

class Control : public GraphicObject {
    TOOL_CLASS(Control)

    Str text;
    Int16 taborder = 0;
    Str facename;
    Int16 textsize = 0;
    Int16 weight = 400;
    Int16 fontcharset = 0;
    Int16 fontpitch = 0;
    Int16 fontfamily = 0;
    Bool italic = false;
    Bool underline = false;
    Int32 textcolor = 0;
    Int32 backcolor = 0;
    Int16 borderstyle = 0;

    virtual EventResult constructor() { return {}; }
    virtual EventResult destructor() { return {}; }
    virtual EventResult clicked() { return {}; }
    virtual EventResult doubleclicked() { return {}; }
    virtual EventResult getfocus() { return {}; }
    virtual EventResult losefocus() { return {}; }
    virtual EventResult other(UInt32 wparam, Int32 lparam) {
        (void)wparam;
        (void)lparam;
        return {};
    }

    bool on_message(const WindowMessage& message, Int32& result) override;
};

} // namespace rt
