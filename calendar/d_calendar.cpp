/*
 * Builds the definition text of the d_calendar grid and registers it with the DataWindow engine.
 * build_text writes data columns, banner, weekday headers, cells, marker and today line, using the
 * geometry constants of the header; d_calendar_text keeps the result, and register_d_calendar
 * hands it over once.
 */
#include "calendar/d_calendar.h"

#include "platform/dw/dw_registry.h"
#include "platform/value/value.h"

namespace tool {

namespace {

// Written in UTF-8 like every source, and turned into GBK once.
std::string build_text() {
    const std::string font = R"( font.face="宋体" font.height=-9 font.weight=400 font.charset=134)";
    std::string text = "header(height=0)\ndetail(height=652)\nfooter(height=0)\n";
    // The data columns are declared in cell order, so column number n is cell n; uo_calendar
    // relies on this when it sets items by number.
    for (int n = 1; n <= 42; ++n) {
        text += "data(name=cell" + std::to_string(n) + " type=string)\n";
    }
    text += "rectangle(name=r_1 x=0 y=0 width=1390 height=104)\n";
    text += R"(text(name=st_month x=631 y=28 width=73 height=48 text="年")" + font + ")\n";
    text += R"(text(name=t_1 x=901 y=28 width=73 height=48 text="月")" + font + ")\n";
    const char* const weekdays[7] = {"星期日", "星期一", "星期二", "星期三",
                                     "星期四", "星期五", "星期六"};
    for (int column = 0; column < 7; ++column) {
        const bool weekend = column == 0 || column == 6;
        // Headers are named t_2 to t_8, because t_1 is already the month label.
        text += "text(name=t_" + std::to_string(column + 2) +
                " x=" + std::to_string(kCellColumnX[column]) +
                " y=124 width=178 height=56 text=\"" + weekdays[column] +
                "\" color=" + (weekend ? "255" : "8388608") + font + ")\n";
    }
    text += "line(name=l_1 x1=37 y1=184 x2=1335 y2=184)\n";
    for (int n = 1; n <= 42; ++n) {
        // Cell 17 gives row 2 and column 2, counted from 0, so it stands at x 416, y 344.
        const int row = (n - 1) / 7, column = (n - 1) % 7;
        text += "column(name=cell" + std::to_string(n) +
                " x=" + std::to_string(kCellColumnX[column]) +
                " y=" + std::to_string(kCellRowY[row]) +
                R"( width=178 height=60 font.face="MS Sans Serif" font.height=-8)"
                R"( format="[general]"))"
                "\n";
    }
    text += "bitmap(name=p_sel band=background x=" + std::to_string(kMarkerX) +
            " y=" + std::to_string(kMarkerY) +
            R"( width=192 height=68 filename="images/selectedate.bmp"))"
            "\n";
    // The expression contains a parenthesis followed by a quote, which would end a plain raw
    // string; hence the x delimiter.
    text += R"(compute(name=compute_today band=foreground x=32 y=572 width=649 height=56)"
            R"x( expression="~"今天：~"+string(today(),~"YYYY年M月D日~")")x"
            R"( color=255 font.weight=700))"
            "\n";
    return *rt::utf8_to_gbk(text);
}

} // namespace

const std::string& d_calendar_text() {
    static const std::string text = build_text();
    return text;
}

void register_d_calendar() {
    static const bool registered = [] {
        [[maybe_unused]] const auto error =
            rt::register_dataobject("d_calendar", d_calendar_text());
        return true;
    }();
    (void)registered;
}

} // namespace tool
