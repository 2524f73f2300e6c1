/*
 * Opens a w_calendar window and plays script commands against it as pointer, key and clock input
 * on the shared desktop. A session starts with open, which prepares desktop and clock and then
 * keeps both the window reference and its handle. After that, run turns each command into input,
 * asking point_of for the pixel to aim at, and finishes by collecting script failures through
 * check_failures. What the window then holds is read back as text by state, while outcome uses the
 * kept handle to tell how it closed.
 */
#include "calendar/calendar_session.h"

#include "calendar/month_model.h"
#include "platform/builtins/builtins.h"
#include "platform/dw/dw_layout.h"

#include <algorithm>

namespace tool {

namespace {

std::string utf8(const Str& text) {
    return text.is_null() ? "null" : to_utf8(text);
}
// Null prints without quotes, so it stays distinct from the text "null", and an empty string shows
// as a bare pair of quotes.
std::string quoted(const Str& text) {
    return text.is_null() ? "null" : "\"" + to_utf8(text) + "\"";
}

// Modifiers go down before the key, so that the key press already finds them held. Hold uses this
// alone and leaves the whole chord down until a Release.
void press_chord(const KeyChord& chord) {
    if (chord.ctrl) {
        desktop().key_press(VK_CONTROL);
    }
    if (chord.alt) {
        desktop().key_press(VK_MENU);
    }
    if (chord.shift) {
        desktop().key_press(VK_SHIFT);
    }
    desktop().key_press(chord.key);
}

// Lets go in the reverse order of press_chord: the key comes up while its modifiers are still
// held.
void release_chord(const KeyChord& chord) {
    desktop().key_release(chord.key);
    if (chord.shift) {
        desktop().key_release(VK_SHIFT);
    }
    if (chord.alt) {
        desktop().key_release(VK_MENU);
    }
    if (chord.ctrl) {
        desktop().key_release(VK_CONTROL);
    }
}

// A point of a grid object, in screen pixels, where a click reaches that object: its centre when
// nothing lies over it there, otherwise the first point of it, row by row, that is not covered.
// Where no point reaches it, its centre: the click then lands on whatever covers it.
bool grid_object_point(const DataWindow& grid, const std::string& name, int& px, int& py) {
    const DwView view = grid.view();
    const std::vector<DwPlaced> placed = layout(grid, view);
    const auto it = std::find_if(placed.begin(), placed.end(), [&](const DwPlaced& p) {
        return dw::same_name(p.object->name, name);
    });
    if (it == placed.end()) {
        return false;
    }
    const PixelRect area = desktop().screen_rect(grid);
    const DwRect& r = it->rect;
    // Object places are in the grid's units; they are turned into pixels first and then shifted by
    // the grid's corner on the screen.
    const auto to_screen = [&](int ux, int uy) {
        px = area.left + static_cast<int>(x_units_to_pixels(ux));
        py = area.top + static_cast<int>(y_units_to_pixels(uy));
    };
    // Compares object identity and not names: the point counts only when the hit test returns the
    // very object that was looked up.
    const auto reaches = [&](int ux, int uy) {
        return hit_test(grid, view, ux, uy).object == it->object;
    };
    // For cell36 (x 41, y 560, 178 by 60) the centre is 130, 590, which the today line covers from
    // y 572 on. The scan below then starts at 43, 562, in the strip above that line.
    const int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    if (reaches(cx, cy)) {
        to_screen(cx, cy);
        return true;
    }
    // Steps of one pixel's worth of units, so that every pixel of the object is tried once.
    for (int uy = r.y + 2; uy < r.y + r.height; uy += 4) {
        for (int ux = r.x + 2; ux < r.x + r.width; ux += 4) {
            if (reaches(ux, uy)) {
                to_screen(ux, uy);
                return true;
            }
        }
    }
    to_screen(cx, cy);
    return true;
}

} // namespace

// The order matters: screen, pointer and clock are set before the window opens, because its
// scripts may already read them, as init_cal does with Today().
bool CalendarSession::open(const CalendarSetup& setup, std::string& error) {
    desktop().set_screen_size(setup.screen_width, setup.screen_height);
    desktop().place_pointer(setup.pointer_x, setup.pointer_y);
    // Giving either the date or the time sets both; the one left out is filled with the clock's
    // present value.
    if (setup.today || setup.now) {
        Clock::set(setup.today.value_or(Clock::today()), setup.now.value_or(Clock::now()));
    }
    // The application object is created only when there is none, so a later session in the same
    // process uses the existing one.
    if (GetApplication().is_null()) {
        create<ToolApplication>();
    }
    // Drops failures recorded earlier, so that the check after opening reports only what the
    // opening itself caused.
    take_failures();
    Ref<w_calendar> opened;
    const Int16 outcome = OpenWithParm(opened, setup.param);
    window_ = opened;
    // Kept apart from window_, because outcome needs it to find the close record once the window
    // is no longer valid.
    handle_ = opened.is_null() ? 0 : opened->handle();
    // Checked before the return code, so that a failing script is reported with its own place and
    // error number and not just as a window that did not open.
    if (!check_failures(error)) {
        return false;
    }
    if (outcome != 1 || opened.is_null()) {
        error = "w_calendar did not open";
        return false;
    }
    return true;
}

bool CalendarSession::is_open() const {
    return IsValid(window_).value();
}

std::string CalendarSession::outcome() const {
    if (is_open()) {
        return "(open)";
    }
    const std::optional<CloseRecord> record = desktop().close_record(handle_);
    // A window closed with an empty string has a returned value and gives a pair of quotes; that
    // is how a confirmed picker with no day selected differs from "(cancelled)".
    if (record && record->returned) {
        return quoted(*record->returned);
    }
    return "(cancelled)";
}

// Takes the failures recorded so far and reports only the first, since later ones may just follow
// from it. error is left untouched when there are none.
bool CalendarSession::check_failures(std::string& error) const {
    const std::vector<Failure> failures = take_failures();
    if (failures.empty()) {
        return true;
    }
    error = failures.front().where + " failed: error " +
            std::to_string(error_number(failures.front().error)) + " (" +
            std::string(error_text(failures.front().error)) + ")";
    return false;
}

// Resolves a script name to a screen pixel. Controls in the table are tried first and give the
// centre of their rectangle; any other name is looked up among the grid's objects, such as
// "cell17" or "p_sel". The window must be open, because its controls are dereferenced here.
bool CalendarSession::point_of(const std::string& name, int& px, int& py,
                               std::string& error) const {
    const uo_calendar& calendar = *window_->uo_1;
    const GraphicObject* control = nullptr;
    // Both the window and the user object have a button called cb_1, so the window's is reached as
    // "cancel" and "cb_1" means the one inside uo_1.
    const struct {
        const char* name;
        const GraphicObject* object;
    } kControls[] = {
        {"cancel", window_->cb_1.get()},           {"cb_1", calendar.cb_1.get()},
        {"st_nowtime", calendar.st_nowtime.get()}, {"em_time", calendar.em_time.get()},
        {"em_month", calendar.em_month.get()},     {"em_year", calendar.em_year.get()},
        {"pb_ddlb", calendar.pb_ddlb.get()},       {"dw_cal", calendar.dw_cal.get()},
        {"st_time", calendar.st_time.get()},       {"uo_1", &calendar},
    };
    for (const auto& entry : kControls) {
        if (name == entry.name) {
            control = entry.object;
        }
    }
    if (control != nullptr) {
        const PixelRect rect = desktop().screen_rect(*control);
        px = (rect.left + rect.right) / 2;
        py = (rect.top + rect.bottom) / 2;
        return true;
    }
    if (!grid_object_point(*calendar.dw_cal, name, px, py)) {
        error = "no object or control \"" + name + "\" in the calendar";
        return false;
    }
    return true;
}

bool CalendarSession::run(const ScriptCommand& command, std::string& out, std::string& error) {
    // These four verbs act on the desktop alone, so they still work after the window has closed,
    // for example to release a chord whose key press closed it.
    const bool needs_window = command.verb != ScriptVerb::Key && command.verb != ScriptVerb::Hold &&
                              command.verb != ScriptVerb::Release &&
                              command.verb != ScriptVerb::Tick;
    if (needs_window && !is_open()) {
        error = "the calendar window is closed";
        return false;
    }
    int px = 0, py = 0;
    switch (command.verb) {
    case ScriptVerb::Key:
        press_chord(command.chord);
        release_chord(command.chord);
        break;
    case ScriptVerb::Hold:
        press_chord(command.chord);
        break;
    case ScriptVerb::Release:
        release_chord(command.chord);
        break;
    case ScriptVerb::Click:
    case ScriptVerb::DoubleClick:
    case ScriptVerb::Hover:
        if (!point_of(command.target, px, py, error)) {
            return false;
        }
        // The clicks take no position of their own, so the pointer has to be moved first. Hover
        // stops after this move.
        desktop().move_pointer(px, py);
        if (command.verb == ScriptVerb::Click) {
            desktop().click();
        } else if (command.verb == ScriptVerb::DoubleClick) {
            desktop().double_click();
        }
        break;
    case ScriptVerb::Spin: {
        const uo_calendar& calendar = *window_->uo_1;
        // The two fields have different nested types; the cast gives both arms of the conditional
        // the common EditMask pointer type.
        const EditMask* field = command.target == "em_month"
                                    ? static_cast<const EditMask*>(calendar.em_month.get())
                                    : calendar.em_year.get();
        desktop().press_spin_arrow(*field, command.spin_up);
        break;
    }
    case ScriptVerb::Type: {
        if (command.target != "em_time" && command.target != "em_month" &&
            command.target != "em_year") {
            error = "type needs an edit field: em_time, em_month or em_year";
            return false;
        }
        if (std::any_of(command.text.begin(), command.text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32 || c > 126; })) {
            error = "type takes printable ASCII text";
            return false;
        }
        // A click gives the field the focus; Backspaces take back what it holds, as a person
        // clears a field before typing into it.
        if (!point_of(command.target, px, py, error)) {
            return false;
        }
        const uo_calendar& calendar = *window_->uo_1;
        const EditMask* field =
            command.target == "em_time"    ? static_cast<const EditMask*>(calendar.em_time.get())
            : command.target == "em_month" ? static_cast<const EditMask*>(calendar.em_month.get())
                                           : static_cast<const EditMask*>(calendar.em_year.get());
        desktop().move_pointer(px, py);
        desktop().click();
        // Measured after the click, so that the count matches what the field holds once it has the
        // focus: "12:30:00" takes eight Backspaces.
        const size_t typed = field->text.bytes().size();
        for (size_t i = 0; i < typed; ++i) {
            desktop().key_stroke(VK_BACK);
        }
        desktop().type_text(command.text);
        break;
    }
    case ScriptVerb::Tick:
        desktop().advance_clock(command.seconds);
        break;
    case ScriptVerb::Show:
        out += state();
        break;
    }
    // Input runs the calendar's scripts while the command is carried out, so their failures are
    // collected here for every verb that gets this far.
    return check_failures(error);
}

std::string CalendarSession::state() {
    const uo_calendar& calendar = *window_->uo_1;
    const DataWindow& grid = *calendar.dw_cal;
    std::string text = "window " + std::to_string(window_->x.value()) + ", " +
                       std::to_string(window_->y.value()) + "\n";
    text += "em_year " + quoted(calendar.em_year->text) + "  em_month " +
            quoted(calendar.em_month->text) + "\n";
    text += std::string("grid") + (calendar.dw_cal->visible ? "" : " (hidden)") + ":\n";
    if (grid.RowCount() < 1) {
        text += "  (no row)\n";
    }
    // Prints the first row's 42 columns as six lines of seven; row 2, column 3 is cell 2 * 7 + 3 =
    // 17.
    for (int row = 0; row < 6 && grid.RowCount() >= 1; ++row) {
        std::string line;
        for (int column = 1; column <= 7; ++column) {
            const int n = row * 7 + column;
            const Str cell = grid.GetItemString(1, n);
            // A null cell shows as "?" and a blank one as ".", so the two can be told apart in the
            // output.
            const std::string shown = cell.is_null()         ? "?"
                                      : cell.bytes().empty() ? "."
                                                             : cell.bytes();
            const bool marked = bool(cell_name(n) == calendar.is_old_column);
            // Pads to three characters and adds one on each side for the brackets, so each column
            // is five wide: day 7 gives "   7 " plain and "  [7]" marked.
            line += std::string(shown.size() < 3 ? 3 - shown.size() : 0, ' ');
            line += (marked ? "[" : " ") + shown + (marked ? "]" : " ");
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        text += line + "\n";
    }
    text += "is_old_column " + quoted(calendar.is_old_column) + "\n";
    text +=
        "p_sel " + utf8(grid.Describe("p_sel.x")) + ", " + utf8(grid.Describe("p_sel.y")) + "\n";
    text += "id_date_selected " +
            (calendar.id_date_selected.is_null() ? std::string("null")
                                                 : utf8(String(calendar.id_date_selected))) +
            "\n";
    text += "em_time " + quoted(calendar.em_time->text) +
            (calendar.em_time->visible ? " (visible)" : " (hidden)") + "\n";
    text += "st_nowtime " + quoted(calendar.st_nowtime->text) +
            (calendar.st_nowtime->visible ? "" : " (hidden)") + "\n";
    const std::vector<MessageBoxRecord>& boxes = desktop().message_boxes();
    // The counter lives in the session, so each message box is printed once, by the first state
    // call after it appeared. This is why state is not const.
    for (; boxes_shown_ < boxes.size(); ++boxes_shown_) {
        text += "message box " + quoted(boxes[boxes_shown_].title) + " " +
                quoted(boxes[boxes_shown_].text) + "\n";
    }
    return text;
}

} // namespace tool
