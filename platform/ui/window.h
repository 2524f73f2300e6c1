// Window: a window of the desktop, its types, and opening and closing.
//
// Types (`windowtype`): 0 main, 1 child (placed in its parent's client area), 2 popup, 3 response
// (modal: while one is open, input reaches only it), 4 and 5 MDI frames, whose sheets are opened
// with OpenSheetWithParm. A window has no frame of its own here: its client area is the whole
// window, so a point relative to the window is relative to its client area.
//
// Opening: OpenWithParm puts the parameter into Message.StringParm, creates the window (its
// controls and their constructor events), places it in front, raises `open`, then gives the focus
// to the first control in tab order. The window stays open until Close or CloseWithReturn; the
// host does not wait for it. Closing raises `close`, closes the windows opened from it, destroys
// it and records how it closed: the close string of CloseWithReturn, or none (Desktop's
// close_record). The opener reads that record: for a response window, its close string or nothing.
#pragma once

#include "platform/ui/control.h"

namespace rt {

enum WindowType : int16_t {
    kMainWindow = 0,
    kChildWindow = 1,
    kPopupWindow = 2,
    kResponseWindow = 3,
    kMdiFrame = 4,
    kMdiHelpFrame = 5,
};

class Window : public GraphicObject {
    TOOL_CLASS(Window)

    Str title;
    Int16 windowtype = kMainWindow;
    Int32 backcolor = 0;
    Str icon;
    UnboundedArray<Ref<rt::Control>> Control;

    virtual EventResult open() { return {}; }
    virtual EventResult close() { return {}; }
    virtual EventResult timer() { return {}; }
    virtual EventResult key(Int32 keycode, UInt32 keyflags);
    virtual EventResult clicked(UInt32 flags, Int16 xpos, Int16 ypos);
    virtual EventResult doubleclicked(UInt32 flags, Int16 xpos, Int16 ypos);
    virtual EventResult mousedown(UInt32 flags, Int16 xpos, Int16 ypos);
    virtual EventResult mouseup(UInt32 flags, Int16 xpos, Int16 ypos);
    virtual EventResult mousemove(UInt32 flags, Int16 xpos, Int16 ypos);
    virtual EventResult other(UInt32 wparam, Int32 lparam);

    // The parent window: a child's or sheet's parent, the window a popup or response window was
    // opened from; null for none.
    Ref<Window> ParentWindow() const;
    // The open sheets of an MDI frame, in the order they were opened; null after the last, and
    // for a null sheet.
    Ref<Window> GetFirstSheet() const;
    Ref<Window> GetNextSheet(const Ref<Window>& sheet) const;

    bool is_frame() const;
    bool on_message(const WindowMessage& message, Int32& result) override;

    // Whether the window is a sheet of its parent frame.
    bool is_sheet() const { return sheet_; }
    void set_sheet(bool sheet) { sheet_ = sheet; }
    // The control that had the focus when the window last had it.
    uint32_t last_focus = 0;

private:
    void control_added(const Ref<rt::Control>& control) override;

    bool sheet_ = false;
};

namespace detail {
// Opens a made window (see above); 1, or -1 when it could not be made or its scripts failed.
Int16 open_window(Ref<Window>& opened, const std::function<std::shared_ptr<Window>()>& make,
                  const Str& parm, const Ref<Window>& parent, bool sheet);
} // namespace detail

template <typename T>
Int16 OpenWithParm(Ref<T>& window, const Str& parm, const Ref<Window>& parent = {}) {
    Ref<Window> opened;
    const Int16 outcome = detail::open_window(
        opened, [] { return std::static_pointer_cast<Window>(std::make_shared<T>()); }, parm,
        parent, false);
    window = ref_cast<T>(opened);
    return outcome;
}

template <typename T>
Int16 Open(Ref<T>& window, const Ref<Window>& parent = {}) {
    return OpenWithParm(window, Str(), parent);
}

// Opens a sheet in an MDI frame: -1 when `frame` is no open frame.
template <typename T>
Int16 OpenSheetWithParm(Ref<T>& sheet, const Str& parm, const Ref<Window>& frame) {
    Ref<Window> opened;
    const Int16 outcome = detail::open_window(
        opened, [] { return std::static_pointer_cast<Window>(std::make_shared<T>()); }, parm, frame,
        true);
    sheet = ref_cast<T>(opened);
    return outcome;
}

// Closes the window without a return value: 1, or -1 for a null or closed window and for one
// already closing (a close event closing its own window).
Int16 Close(const Ref<Window>& window);
// Closes the window and hands `value` to the opener.
Int16 CloseWithReturn(const Ref<Window>& window, const Str& value);

} // namespace rt
