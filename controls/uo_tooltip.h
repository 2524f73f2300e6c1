// uo_tooltip: tips for controls through the system's tooltip window ("tooltips_class32").
//
// controlregister(control, tip, flag) adds the control's whole client area as a tool with the tip
// text; the first registration creates the service's one tooltip window, top-most, in the balloon
// style when tipstyle is 1 and the normal one otherwise, the style fixed from then on. Each call
// adds one more tool with the next id, whether or not the window takes it; nothing removes a tool
// before the destructor destroys the window. showtip(control) relays the mouse move that the
// caller's event is handling (the Message object's WordParm and LongParm) to the window, which
// shows, moves and hides the tip by itself.
//
// The tip text goes to the window in a block of 80 bytes: at most 79 bytes of the tip and a zero
// byte. A cut that would split a two-byte character drops its lead byte, so the window never gets
// half a character; a null tip gives an empty text. The block is freed by a posted call, after
// the event that registered: the window keeps its own copy of the text.
//
// An auto-instantiated service: the object holding it creates and destroys it with itself.
#pragma once

#include "controls/tooltip_declarations.h"
#include "platform/object/object_model.h"
#include "platform/ui/control.h"

namespace tool {

using namespace rt;

class uo_tooltip : public NonVisualObject {
    TOOL_CLASS(uo_tooltip)

    // --- Public instance variables ---
    Int16 tipstyle = 0; // 1 balloon tips, anything else normal tips; read at creation only
    Int32 hwndtt = 0;   // the tooltip window, 0 (or below) while there is none
    Int32 toolid = 1;   // the id the next tool gets

    // --- Public constants ---
    static constexpr int16_t style_normal = 0;
    static constexpr int16_t style_balloontip = 1;
    static constexpr int32_t toolinfo_size = 40;
    static constexpr int16_t ttf_centertip = 2;
    static constexpr int16_t ttf_rtlreading = 4;
    static constexpr int16_t tts_balloon = 64;

    // The id of the new tool (its low 16 bits), or -1 when the window refused it.
    Int16 controlregister(Ref<Control> controlobject, Str tip, Int16 flag);
    // Relays the current mouse move, as a move over the control, to the tooltip window.
    void showtip(Ref<Control> controlobject);

    EventResult constructor() override;
    EventResult destructor() override;

private:
    static inline const Str tooltips_class = "tooltips_class32";
    static constexpr uint32_t cw_usedefault = 2147483648u;
    static constexpr int32_t wm_user = 1024;
    static constexpr int32_t ws_ex_topmost = 8;
    static constexpr int32_t ttm_addtool = 1028;
    static constexpr int32_t ttm_relayevent = 1031;
};

// The first bytes of the tip that fit a block of `block_size` bytes with its zero byte, never
// ending inside a two-byte character; "" for a null tip.
Str tip_in_block(const Str& tip, int block_size);

} // namespace tool
