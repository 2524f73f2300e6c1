/*
 * Turns typed characters and spin steps into the text of a masked field. Messages enter through
 * on_message, which hands characters to type_char, and arrow keys or presses on the arrows to
 * spin_step; an accepted change rewrites the whole text, ends the selection and asks for a paint.
 * Typing into a time also sets the section that a later spin changes. A numeric field needs no
 * state beyond its text, while a time field keeps its typed digits apart, because its text is
 * padded with zeros.
 */
#include "platform/ui/edit_mask.h"

#include "platform/ui/desktop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace rt {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_slot(char mask_char, bool time) {
    return mask_char == '#' || (time && (mask_char == 'h' || mask_char == 'm' || mask_char == 's'));
}

// Allows spaces around the number; empty text, a lone sign or leftover characters give nullopt, so
// "12 " is 12 but "1a" is no number.
std::optional<int64_t> parse_integer(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size()) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        // Tested before multiplying: a value of at most 10^12 grows to at most 10^13 + 9, well
        // inside int64_t, so the next line cannot overflow.
        if (value > 1'000'000'000'000) {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// "min~max"; a bound that is missing or no number is no bound.
void parse_minmax(std::string_view minmax, std::optional<double>& low,
                  std::optional<double>& high) {
    const std::size_t tilde = minmax.find('~');
    if (tilde == std::string_view::npos) {
        return;
    }
    // Each side is set only if it parses: "1~" gives low 1 and leaves high unset.
    if (auto v = parse_integer(minmax.substr(0, tilde))) {
        low = static_cast<double>(*v);
    }
    if (auto v = parse_integer(minmax.substr(tilde + 1))) {
        high = static_cast<double>(*v);
    }
}

std::string number_text(double value) {
    char buffer[64];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.6g", value);
    }
    return buffer;
}

} // namespace

bool EditMask::is_time_mask() const {
    return maskdatatype.value() == kTimeMaskDataType || mask.view() == "hh:mm:ss";
}

bool EditMask::on_message(const WindowMessage& message, Int32& result) {
    switch (message.number) {
    case WM_SETFOCUS:
        // Breaks instead of returning, so that Control still handles the focus message.
        select_all_ = true;
        break;
    case WM_CHAR:
        type_char(static_cast<char>(message.wparam & 0xFF));
        return false;
    case WM_KEYDOWN:
        if (spin.value() && (message.wparam == VK_UP || message.wparam == VK_DOWN)) {
            spin_step(message.wparam == VK_UP);
        }
        return false;
    case WM_LBUTTONDOWN:
        if (spin.value()) {
            const PixelRect rect = desktop().screen_rect(*this);
            const int px = point_x(message.lparam);
            const int py = point_y(message.lparam);
            // The point is relative to the field: one 80 pixels wide and 20 high has its arrows
            // from px 64 on, and py 0 to 9 steps up.
            if (px >= rect.right - rect.left - kSpinArrowPixels) {
                spin_step(py < (rect.bottom - rect.top) / 2);
            }
        }
        return false;
    default:
        break;
    }
    return Control::on_message(message, result);
}

void EditMask::spin_step(bool up) {
    const double step = increment.is_null() || increment.value() == 0.0 ? 1.0 : increment.value();
    if (is_time_mask()) {
        const std::string& t = text.bytes();
        int parts[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const std::size_t at = static_cast<std::size_t>(k) * 3;
            // A section without two digits at its place counts as 0, so an empty text spins from
            // 00:00:00.
            if (at + 1 < t.size() && is_digit(t[at]) && is_digit(t[at + 1])) {
                parts[k] = (t[at] - '0') * 10 + (t[at + 1] - '0');
            }
        }
        const int range = section_ == 0 ? 24 : 60;
        const int delta = static_cast<int>(std::lround(step)) % range;
        // Adding range before the second % keeps a downward step from going negative: minute 0
        // less 1 is -1, then 59. Nothing carries over, so 10:59:00 stepped up in minutes is
        // 10:00:00.
        parts[section_] = ((parts[section_] + (up ? delta : -delta)) % range + range) % range;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", parts[0] % 24, parts[1] % 60,
                      parts[2] % 60);
        text = Str::from_bytes(buffer);
    } else {
        const std::optional<int64_t> current = parse_integer(text.view());
        double value = static_cast<double>(current.value_or(0)) + (up ? step : -step);
        std::optional<double> low, high;
        parse_minmax(minmax.view(), low, high);
        // With "1~12", 12 stepped up becomes 13 and is cut back to 12. The low bound is applied
        // last, so it wins if the two cross.
        if (high && value > *high) {
            value = *high;
        }
        if (low && value < *low) {
            value = *low;
        }
        text = Str::from_bytes(number_text(value));
    }
    select_all_ = false;
    invalidate();
}

void EditMask::type_char(char c) {
    const bool time = is_time_mask();
    const std::string_view pattern = time ? std::string_view("hh:mm:ss") : mask.view();
    std::size_t slots = 0;
    for (const char m : pattern) {
        slots += is_slot(m, time) ? 1 : 0;
    }
    // The characters typed so far: a numeric mask's text is them; a time mask's are its digits.
    std::string typed;
    // With the whole text selected, typed starts empty: a digit replaces the text and Backspace
    // clears it.
    if (!select_all_) {
        typed = time ? time_typed_ : text.bytes();
    }
    if (c == '\b') {
        if (!typed.empty()) {
            typed.pop_back();
        }
    } else {
        const bool digits_only = time || pattern.find('#') != std::string_view::npos;
        if (static_cast<unsigned char>(c) < 0x20 || (digits_only && !is_digit(c)) ||
            (slots > 0 && typed.size() >= slots)) {
            // Returning before select_all_ is cleared leaves text and selection as they were, so
            // the next fitting character still replaces everything.
            return; // refused, as a masked field refuses what does not fit
        }
        typed += c;
    }
    select_all_ = false;
    if (time) {
        std::string shown;
        std::size_t next = 0;
        for (const char m : pattern) {
            shown += is_slot(m, true) ? (next < typed.size() ? typed[next++] : '0') : m;
        }
        // Digits 1-2 give section 0, 3-4 section 1, 5-6 section 2: typing 1, 2, 3 shows 12:30:00
        // and selects the minutes.
        section_ =
            typed.empty() ? 0 : static_cast<int>(std::min<std::size_t>(2, (typed.size() - 1) / 2));
        time_typed_ = typed;
        text = Str::from_bytes(shown);
    } else {
        text = Str::from_bytes(typed);
    }
    invalidate();
    // Comes last because moving the focus sends messages, whose scripts must find the finished
    // text.
    if (c != '\b' && autoskip.value() && slots > 0 && typed.size() == slots) {
        if (Ref<Window> window = window_of(); !window.is_null()) {
            desktop().focus_next(*window.get(), false);
        }
    }
}

TOOL_DEFINE_NAMED_CLASS(EditMask, "editmask", Control)

} // namespace rt
