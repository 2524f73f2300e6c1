// EditMask: an edit field whose text follows a mask, optionally with spin arrows.
//
// Masks: '#' is a digit; in a time mask ("hh:mm:ss", maskdatatype 4) 'h', 'm' and 's' are the
// digits of hours, minutes and seconds; any other character stands as it is.
// - Typing: characters arrive as WM_CHAR while the field has the focus. Getting the focus selects
//   the whole text, so the first character typed replaces it; a character that does not fit the
//   next position of the mask is refused; Backspace takes the last one back. A numeric mask's text
//   is the digits typed ("3", not " 3"); a time mask's text shows all its positions, those not yet
//   typed as 0. With `autoskip`, filling the last position moves the focus to the next control in
//   tab order.
// - Spinning (`spin` true): a left press on the arrows, the rightmost kSpinArrowPixels of the
//   field (upper half up, lower half down), or the Up and Down keys while focused, step the value
//   by `increment` (1 when 0 or null) within `minmax` ("1~12"; no bound when empty), stopping at
//   the bounds. A number's text is its digits; a time steps its hours, minutes or seconds (the
//   section last typed in; hours at first), wrapping within the section.
// The text is stored as assigned; only typing and spinning apply the mask.
#pragma once

#include "platform/ui/control.h"

#include <string>

namespace rt {

inline constexpr int kSpinArrowPixels = 16;
inline constexpr int16_t kTimeMaskDataType = 4;

class EditMask : public Control {
    TOOL_CLASS(EditMask)

    Str mask;
    Int16 maskdatatype = 0;
    Bool spin = false;
    Float64 increment = 0.0;
    Str minmax;
    Bool autoskip = false;

    bool can_focus() const override { return true; }
    bool on_message(const WindowMessage& message, Int32& result) override;

    // One step of the spin arrows, as a press on them gives.
    void spin_step(bool up);

private:
    void type_char(char c);
    bool is_time_mask() const;

    bool select_all_ = false;
    std::string time_typed_; // the digits typed into a time mask since it was selected
    int section_ = 0;        // the time section last typed in: 0 hours, 1 minutes, 2 seconds
};

} // namespace rt
