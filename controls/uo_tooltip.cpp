/*
 * Shows tips by driving one system tooltip window through declared external calls. The constructor
 * readies the common controls, controlregister creates the window when first needed and adds a
 * tool to it, and showtip passes on mouse moves, so it has to be called from the event that
 * handles the move. The members hwndtt and toolid carry the window and the next id between calls.
 */
#include "controls/uo_tooltip.h"

#include "platform/builtins/gbk_bytes.h"
#include "platform/ui/graphic_object.h"
#include "platform/ui/units.h"
#include "platform/win32/external_call.h"

namespace tool {

namespace {

template <typename R = Any, typename... A>
R declared(std::string_view name, A&&... args) {
    return win32::call<R>(tooltip_declarations(), name, std::forward<A>(args)...);
}

} // namespace

Str tip_in_block(const Str& tip, int block_size) {
    if (tip.is_null()) {
        return Str("");
    }
    const std::string& bytes = tip.bytes();
    const std::size_t room = static_cast<std::size_t>(block_size - 1);
    if (bytes.size() <= room) {
        return tip;
    }
    std::size_t cut = 0;
    while (cut < room) {
        // Whether a byte starts a pair is known only by walking from the beginning. With a block
        // of 80, room is 79: after 78 single bytes a pair would need 80, so the cut stays at 78.
        const std::size_t step = is_gbk_pair(bytes, cut) ? 2 : 1;
        if (cut + step > room) {
            break;
        }
        cut += step;
    }
    return Str::from_bytes(bytes.substr(0, cut));
}

Int16 uo_tooltip::controlregister(Ref<Control> controlobject, Str tip, Int16 flag) {
    toolinfo ti{};
    tag_rect lpRect{};
    Int32 lpsztext;

    // A failed creation leaves 0 here, so the next registration tries again.
    if (!hwndtt.is_null() && hwndtt <= 0) {
        const uint32_t style = tipstyle == style_balloontip ? 68u : 2u;
        hwndtt = declared<Int32>("createwindowexa", ws_ex_topmost, tooltips_class, 0, style,
                                 cw_usedefault, cw_usedefault, cw_usedefault, cw_usedefault, 0, 0,
                                 Handle(GetApplication()), 0);
    }

    ti.cbsize = toolinfo_size;
    ti.uflags = flag; // sign-extended
    ti.hwnd = Handle(controlobject);
    ti.hinstance = 0;
    ti.uid = toolid;

    toolid = toolid + 1;

    lpsztext = declared<Int32>("localalloc", 0, 80);
    ti.lpsztext = lpsztext;
    // Queued before the block is filled, yet it runs only after the current event, when the tool
    // has long been added.
    Post("localfree", lpsztext);

    // Without a block there is nowhere to copy to; the tool then goes without a text.
    if (lpsztext != 0) {
        declared("lstrcpy", lpsztext, tip_in_block(tip, 80));
    }

    lpRect.left = 0;
    lpRect.top = 0;
    // Control sizes are in the platform's units, while the tool's rectangle is in pixels.
    lpRect.right = UnitsToPixels(controlobject->width, kXUnitsToPixels);
    lpRect.bottom = UnitsToPixels(controlobject->height, kYUnitsToPixels);
    ti.rect = lpRect;

    if (declared<Int16>("tooltipmsg", hwndtt, ttm_addtool, 1, ti) == 0) {
        return -1;
    }
    // toolid has already moved on, so the tool just added has the id before it.
    return Int16(toolid - 1);
}

void uo_tooltip::showtip(Ref<Control> controlobject) {
    msg lpmsg{};
    const Ref<Message> current = message();
    // The same handle as in the tool's registration, by which the tooltip window finds the tool.
    lpmsg.hwnd = Handle(controlobject);
    // 512 is the mouse-move message.
    lpmsg.message = 512;
    lpmsg.wparam = current->WordParm;
    lpmsg.lparam = current->LongParm;
    lpmsg.time = 0;
    lpmsg.pt.x = 0;
    lpmsg.pt.y = 0;
    declared("relaymsg", hwndtt, ttm_relayevent, 0, lpmsg);
}

EventResult uo_tooltip::constructor() {
    declared("initcommoncontrols");
    return {};
}

EventResult uo_tooltip::destructor() {
    declared("destroywindow", hwndtt);
    return {};
}

TOOL_DEFINE_CLASS(uo_tooltip, NonVisualObject,
                  win32::declared_functions(tooltip_declarations(),
                                            {rt::function("controlregister",
                                                          &uo_tooltip::controlregister),
                                             rt::function("showtip", &uo_tooltip::showtip)}))
TOOL_EXPORT_CLASS(uo_tooltip, uo_tooltip::static_class_info())

} // namespace tool
