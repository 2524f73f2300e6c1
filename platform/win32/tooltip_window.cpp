/*
 * Decodes tool and mouse message records from emulated memory and works out which tip is up at a
 * given moment. send hands a record to add_tool_from or relay_from, which check it before add_tool
 * stores it or relay acts on it. relay leaves its outcome in current_, show_at_, dismissed_ and
 * anchor_; shown_tip derives the visible tip from these and the clock, so no timer runs here. The
 * free functions keep a list of handles beside the object table, and register_common_controls has
 * to run before create_tooltip_window gives a handle.
 */
#include "platform/win32/tooltip_window.h"

#include "platform/builtins/clock.h"
#include "platform/win32/memory.h"
#include "platform/win32/window_longs.h"

#include <algorithm>
#include <memory>

namespace rt::win32 {

namespace {

struct TooltipClass {
    bool registered = false;
    std::vector<uint32_t> windows; // in the order made
};

TooltipClass& tooltip_class() {
    static AreaState<TooltipClass> state;
    return state.value;
}

// A text pointer whose high word is 0 names a string resource, and -1 asks the owner for the
// text by notification; the emulation has neither, so such tools are refused.
constexpr Word kTextCallback = 0xFFFFFFFFu;

// Leaves the id out: add_tool checks it separately to extend a run, and relay must see a new id
// over an unchanged area as the same tool, or the delay would start again.
bool same_area(const Tool& a, const Tool& b) {
    return a.hwnd == b.hwnd && a.flags == b.flags && a.rect.left == b.rect.left &&
           a.rect.top == b.rect.top && a.rect.right == b.rect.right &&
           a.rect.bottom == b.rect.bottom && a.text == b.text;
}

// The tool's area in the client coordinates of the window the mouse message is for; nullopt
// when the tool lies in another window.
std::optional<PixelRect> area_in(const Tool& tool, uint32_t hwnd) {
    if ((tool.flags & TTF_IDISHWND) != 0) {
        return tool.id == hwnd ? client_rect(hwnd) : std::nullopt;
    }
    return tool.hwnd == hwnd ? std::optional<PixelRect>(tool.rect) : std::nullopt;
}

std::string shown_text(const std::string& text, uint32_t style) {
    if ((style & TTS_NOPREFIX) != 0) {
        return text;
    }
    // "&" and tab are below every trailing byte of a two-byte character, so bytes are safe here.
    std::string shown;
    // Without a tab, find gives npos and substr keeps the whole text.
    const std::string_view head = std::string_view(text).substr(0, text.find('\t'));
    for (std::size_t i = 0; i < head.size(); ++i) {
        // A lone "&" is skipped, even at the end; of a pair the second is kept. "&Save && quit"
        // gives "Save & quit".
        if (head[i] == '&') {
            if (i + 1 >= head.size() || head[i + 1] != '&') {
                continue;
            }
            ++i;
        }
        shown += head[i];
    }
    return shown;
}

constexpr uint32_t kMButtonDown = 0x0207;
constexpr uint32_t kMButtonUp = 0x0208;

bool is_button_message(uint32_t number) {
    switch (number) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case kMButtonDown:
    case kMButtonUp:
        return true;
    default:
        return false;
    }
}

constexpr uint32_t kNcMouseMove = 0x00A0;

Word add_tool_from(TooltipWindow& window, Word record) {
    const std::optional<uint32_t> size = memory().read_word(record);
    // The whole record is checked here, so the dereferences in field below are sound. A larger
    // stated size is accepted, but only the first kToolInfoSize bytes are used.
    if (!size || *size < kToolInfoSize || !memory().bytes(record, kToolInfoSize)) {
        return 0;
    }
    auto field = [&](uint32_t offset) { return *memory().read_word(record + offset); };
    auto signed_field = [&](uint32_t offset) { return static_cast<int32_t>(field(offset)); };
    Tool tool;
    tool.flags = field(4);
    tool.hwnd = field(8);
    tool.id = field(12);
    tool.rect = {signed_field(16), signed_field(20), signed_field(24), signed_field(28)};
    const Word text = field(36);
    // Zero is let through first, as its high word is 0 too and would be refused below; such a tool
    // is added with an empty text.
    if (text != 0) {
        if ((text >> 16) == 0 || text == kTextCallback) {
            return 0;
        }
        std::optional<std::string> copied = memory().read_string(text);
        if (!copied) {
            return 0;
        }
        tool.text = std::move(*copied);
    }
    return window.add_tool(std::move(tool)) ? 1 : 0;
}

Word relay_from(TooltipWindow& window, Word record) {
    if (!memory().bytes(record, kMsgSize)) {
        return 0;
    }
    auto field = [&](uint32_t offset) { return *memory().read_word(record + offset); };
    window.relay(field(0), {field(4), field(8), static_cast<int32_t>(field(12))});
    return 0;
}

} // namespace

Word TooltipWindow::send(uint32_t message, Word wparam, Word lparam) {
    (void)wparam;
    switch (message) {
    case TTM_ADDTOOLA:
        return add_tool_from(*this, lparam);
    case TTM_RELAYEVENT:
        return relay_from(*this, lparam);
    default:
        return 0;
    }
}

bool TooltipWindow::add_tool(Tool tool) {
    if (!runs_.empty()) {
        ToolRun& last = runs_.back();
        // With first id 7 and count 3 the run holds 7, 8 and 9, so only id 10 extends it. The text
        // is already stored once, so text_bytes_ stays as it is.
        if (same_area(last.first, tool) && last.count < UINT32_MAX &&
            tool.id == last.first.id + last.count) {
            ++last.count;
            ++tools_;
            return true;
        }
    }
    if (runs_.size() >= kMaxToolRuns || text_bytes_ + tool.text.size() > kMaxToolText) {
        return false;
    }
    // Must come before the move below, which takes the text out of tool.
    text_bytes_ += tool.text.size();
    runs_.push_back({std::move(tool), 1});
    ++tools_;
    return true;
}

std::optional<Tool> TooltipWindow::find_tool(uint32_t hwnd, uint32_t id) const {
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
        // The unsigned difference tests both ends at once: for first id 7 and count 3, id 9 gives
        // 2 and matches, while id 6 wraps to 0xFFFFFFFF and fails.
        if (run->first.hwnd == hwnd && id - run->first.id < run->count) {
            Tool tool = run->first;
            tool.id = id;
            return tool;
        }
    }
    return std::nullopt;
}

std::optional<Tool> TooltipWindow::tool_at(uint32_t hwnd, int x, int y) const {
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
        const std::optional<PixelRect> area = area_in(run->first, hwnd);
        if (area && area->contains(x, y)) {
            Tool tool = run->first;
            // The run's highest id was added last: first id 7 and count 3 give 9.
            tool.id = run->first.id + (run->count - 1);
            return tool;
        }
    }
    return std::nullopt;
}

void TooltipWindow::relay(uint32_t hwnd, const WindowMessage& message) {
    if (is_button_message(message.number)) {
        // current_ stays set, so further moves over the same area leave the tip dismissed;
        // entering another area, or coming back after a reset, clears the flag.
        dismissed_ = true;
        return;
    }
    if (message.number == kNcMouseMove) {
        current_.reset();
        return;
    }
    if (message.number != WM_MOUSEMOVE) {
        return;
    }
    const int x = point_x(message.lparam);
    const int y = point_y(message.lparam);
    std::optional<Tool> under = tool_at(hwnd, x, y);
    if (!under) {
        current_.reset();
        return;
    }
    const int64_t now = Clock::elapsed_milliseconds();
    const bool same = current_ && same_area(*current_, *under);
    if (!same) {
        // Asked before dismissed_, show_at_ and current_ change, since shown_tip reads all three.
        // Crossing a spot without a tool resets current_, so the next tool waits the initial
        // delay.
        const bool was_up = shown_tip().has_value();
        dismissed_ = false;
        show_at_ = now + (was_up ? kReshowDelayMs : kInitialDelayMs);
    }
    // Replaced even over the same area, so that the id reported is the latest one.
    current_ = std::move(under);
    if (now >= show_at_ && same) {
        return; // a tip already up stays where it appeared
    }
    if ((current_->flags & TTF_CENTERTIP) != 0) {
        // Left 10 and right 31 give a middle of 10 + 21 / 2 = 20.
        const PixelRect area = area_in(*current_, hwnd).value_or(PixelRect{});
        // The rectangle is the caller's: its middle is taken wide.
        anchor_ = to_screen(hwnd, int64_t{area.left} + (int64_t{area.right} - area.left) / 2,
                            area.bottom);
    } else if (balloon()) {
        anchor_ = to_screen(hwnd, x, y);
    } else {
        anchor_ = to_screen(hwnd, x, y + kCursorHeight);
    }
}

std::optional<ShownTip> TooltipWindow::shown_tip() const {
    const int64_t now = Clock::elapsed_milliseconds();
    // The end is exclusive: a tip due at 1500 is up from 1500 to 6499.
    if (!current_ || dismissed_ || now < show_at_ || now >= show_at_ + kAutoPopMs) {
        return std::nullopt;
    }
    std::string text = shown_text(current_->text, style_);
    if (text.empty()) {
        return std::nullopt;
    }
    return ShownTip{std::move(text), balloon(), (current_->flags & TTF_CENTERTIP) != 0,
                    anchor_.x,       anchor_.y, current_->hwnd,
                    current_->id};
}

void register_common_controls() {
    tooltip_class().registered = true;
}

bool common_controls_registered() {
    return tooltip_class().registered;
}

uint32_t create_tooltip_window(uint32_t ex_style, uint32_t style, uint32_t owner,
                               Placement placed) {
    TooltipClass& state = tooltip_class();
    if (!state.registered) {
        return 0;
    }
    // WS_VISIBLE is cleared whatever the caller asked; whether a tip is up comes from shown_tip,
    // not from the style.
    const uint32_t handle = objects().add(std::make_unique<TooltipWindow>(
        (style | WS_POPUP) & ~WS_VISIBLE, ex_style | WS_EX_TOOLWINDOW, owner, placed));
    if (handle != 0) {
        state.windows.push_back(handle);
    }
    return handle;
}

TooltipWindow* find_tooltip(uint32_t hwnd) {
    return dynamic_cast<TooltipWindow*>(objects().find_any(hwnd));
}

bool destroy_tooltip(uint32_t hwnd) {
    // Checked first so that a handle of another kind of object is not removed from the shared
    // table.
    if (find_tooltip(hwnd) == nullptr) {
        return false;
    }
    std::erase(tooltip_class().windows, hwnd);
    return objects().remove(hwnd);
}

std::vector<uint32_t> tooltip_windows() {
    std::vector<uint32_t> live = tooltip_class().windows;
    // Filters the copy only; a handle that no longer names a tooltip stays in the shared list.
    std::erase_if(live, [](uint32_t handle) { return find_tooltip(handle) == nullptr; });
    return live;
}

} // namespace rt::win32
