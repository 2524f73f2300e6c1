// The tooltip windows of the common controls (window class "tooltips_class32"): pop-up windows
// that keep tools, areas of other windows each with a tip text, and show the tip of the tool
// under the pointer as the mouse messages of those windows are relayed to them.
//
// - Creation: only once InitCommonControls has registered the class. The window is always a
//   pop-up and a tool window; it is top-most when asked; its style keeps the bits given
//   (TTS_BALLOON for balloon tips, TTS_NOPREFIX to show "&" as it stands).
// - Tools: a tool is known by its window and its id; it keeps its own copy of the text. A tool
//   with TTF_IDISHWND is the whole client area of the window its id names, otherwise the
//   rectangle given, in the client coordinates of its window. Tools that repeat the last one
//   (same window, flags, rectangle and text) with the next id are kept as one run of ids, so a
//   control that registers itself on every mouse move costs no memory per move; every id still
//   answers and counts. A window holds at most kMaxToolRuns runs and kMaxToolText bytes of text;
//   beyond, adding is refused.
// - Relay: a mouse move over a tool picks, among the tools of that window containing the point,
//   the one added last. The tip shows after the initial delay (500 ms on the platform's clock),
//   or the reshow delay (100 ms) when another tip was up, and hides by itself 5000 ms after it
//   appeared; moving within the same area (same window, flags, rectangle and text, whatever its
//   id) keeps it. A move outside every tool hides it; a button message hides it until the
//   pointer has left the tool. A tool with an empty text shows nothing.
// - Text shown: without TTS_NOPREFIX the text is cut at the first tab and "&" is dropped ("&&"
//   gives "&"); with it, the text stands as given.
// - Where: a normal tip stands with its top-left corner kCursorHeight pixels below the pointer;
//   a balloon's stem points at the pointer itself; a tool with TTF_CENTERTIP centres its tip under
//   the tool's area, whose bottom edge the tip's top edge meets. Positions are screen pixels.
#pragma once

#include "platform/ui/desktop.h"
#include "platform/ui/window_message.h"
#include "platform/win32/exports.h"
#include "platform/win32/object_table.h"
#include "platform/win32/window_geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::win32 {

inline constexpr std::string_view kTooltipClass = "tooltips_class32";

enum : uint32_t {
    TTS_NOPREFIX = 0x02,
    TTS_BALLOON = 0x40,
    TTF_IDISHWND = 0x01,
    TTF_CENTERTIP = 0x02,
    TTM_ADDTOOLA = WM_USER + 4,
    TTM_RELAYEVENT = WM_USER + 7,
};

// The first layout of the tool record and the message record, in bytes.
inline constexpr uint32_t kToolInfoSize = 40;
inline constexpr uint32_t kMsgSize = 28;

inline constexpr int64_t kInitialDelayMs = 500;
inline constexpr int64_t kReshowDelayMs = 100;
inline constexpr int64_t kAutoPopMs = 5000;
inline constexpr int kCursorHeight = 20;
inline constexpr std::size_t kMaxToolRuns = 65536;
inline constexpr std::size_t kMaxToolText = 16u << 20;

struct Tool {
    uint32_t flags = 0;
    uint32_t hwnd = 0;
    uint32_t id = 0;
    PixelRect rect;
    std::string text;
};

struct ShownTip {
    std::string text; // as shown
    bool balloon = false;
    bool centred = false;
    // Screen pixels: the tip's top-left corner, or for a centred tip the middle of its top
    // edge, or for a balloon not centred the point its stem points at.
    int x = 0;
    int y = 0;
    uint32_t hwnd = 0; // the tool's window and id
    uint32_t id = 0;
};

// The position and size CreateWindowExA was given, CW_USEDEFAULT taken as 0 as for every pop-up.
// A tip places itself, so nothing else reads them.
struct Placement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class TooltipWindow : public HandleObject {
public:
    static constexpr ObjectKind kind_value = ObjectKind::Window;
    TooltipWindow(uint32_t style, uint32_t ex_style, uint32_t owner, Placement placed)
        : HandleObject(kind_value), style_(style), ex_style_(ex_style), owner_(owner),
          placed_(placed) {}

    uint32_t style() const { return style_; }
    void set_style(uint32_t style) { style_ = style; }
    uint32_t ex_style() const { return ex_style_; }
    uint32_t owner() const { return owner_; }
    Placement placement() const { return placed_; }
    bool balloon() const { return (style_ & TTS_BALLOON) != 0; }

    // The tooltip messages: TTM_ADDTOOLA with a tool record's address, TTM_RELAYEVENT with a
    // message record's address; 0 for any other message.
    Word send(uint32_t message, Word wparam, Word lparam);

    // False when the window holds all it may.
    bool add_tool(Tool tool);
    // Every tool added, the repeated ones included.
    uint64_t tool_count() const { return tools_; }
    // How many runs the tools are stored as.
    std::size_t run_count() const { return runs_.size(); }
    // The tool with that window and id (the one added last when several share them).
    std::optional<Tool> find_tool(uint32_t hwnd, uint32_t id) const;

    // A mouse message of window `hwnd` (its point in the client coordinates of that window).
    void relay(uint32_t hwnd, const WindowMessage& message);
    // The tip shown now, by the platform's clock.
    std::optional<ShownTip> shown_tip() const;

private:
    struct ToolRun {
        Tool first;
        uint32_t count = 1; // ids first.id, first.id + 1, ...
    };
    // The tool under the point, the one added last.
    std::optional<Tool> tool_at(uint32_t hwnd, int x, int y) const;

    uint32_t style_;
    uint32_t ex_style_;
    uint32_t owner_;
    Placement placed_;
    std::vector<ToolRun> runs_;
    uint64_t tools_ = 0;
    std::size_t text_bytes_ = 0;

    // The tool under the pointer and when its tip is due.
    std::optional<Tool> current_;
    int64_t show_at_ = 0;
    bool dismissed_ = false;
    ScreenPoint anchor_;
};

// InitCommonControls: makes the tooltip class available.
void register_common_controls();
bool common_controls_registered();
// A new tooltip window, 0 before the class is registered.
uint32_t create_tooltip_window(uint32_t ex_style, uint32_t style, uint32_t owner,
                               Placement placed = {});
// The tooltip window with that handle, or null.
TooltipWindow* find_tooltip(uint32_t hwnd);
// Removes the window with all its tools; false for any other handle.
bool destroy_tooltip(uint32_t hwnd);
// The tooltip windows that exist, in the order they were made.
std::vector<uint32_t> tooltip_windows();

} // namespace rt::win32
