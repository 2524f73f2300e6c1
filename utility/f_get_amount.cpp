#include "utility/f_get_amount.h"

#include "platform/builtins/builtins.h"
#include "platform/object/object_model.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace tool {
using namespace rt;

// A report calls the function for every amount it prints, so the texts and tables are converted
// to GBK and built once, the working texts are views of the tables and of the amount's text, and
// a call allocates nothing but its result.

namespace {

struct AmountTexts {
    Str unit_text = "万仟佰拾亿仟佰拾万仟佰拾元";
    Str numeral_text = "零壹贰叁肆伍陆柒捌玖";
    Str ling = "零", yuan = "元", wan = "万", yi = "亿", fen = "分", zheng = "整", fu = "负";
    Str zero_amount = "零元整";
    Str format = "#0.00", empty = "";
    BoundedArray<Str> ls_dxint{1, 13};
    BoundedArray<Str> ls_sz{1, 10};
    BoundedArray<Str> ls_dxdec{1, 2};

    AmountTexts() {
        // Unit k belongs to the digit k places from the right: the k-th character from the right.
        for (Int16 k = 1; k <= 13; k = k + 1) {
            ls_dxint[k] = Mid(unit_text, 27 - 2 * k, 2);
        }
        for (Int16 n = 0; n <= 9; n = n + 1) {
            ls_sz[n + 1] = Mid(numeral_text, 2 * n + 1, 2);
        }
        ls_dxdec[1] = "角";
        ls_dxdec[2] = fen;
    }
};

const AmountTexts& texts() {
    static const AmountTexts t;
    return t;
}

// Whether a text of at most one character (a table's element, "" or a view of one) is y. A null
// text is never equal, as a comparison with null is never true.
[[gnu::always_inline]] inline bool same(std::string_view v, const Str& y) {
    const std::string_view w = y.view();
    if (v.size() != w.size()) {
        return false;
    }
    // Nearly every text is one two-byte character: compared as one 16-bit word.
    return v.size() == 2 ? std::memcmp(v.data(), w.data(), 2) == 0 : v == w;
}
[[gnu::always_inline]] inline bool same(const Str& x, const Str& y) {
    return !x.is_null() && same(x.view(), y);
}

bool is_group_unit(const AmountTexts& t, const Str& c) {
    return same(c, t.yuan) || same(c, t.wan) || same(c, t.yi);
}

// The accumulator ls_dxstr: a blank, then the characters written. Appending a null text makes it
// null for good, as on the platform. It holds the longest text the tables can write (a blank,
// 13 digits with units, two decimals with units and 整: 63 bytes); later digits of a longer
// amount have no unit and make it null before anything more is written.
class Accumulator {
public:
    Accumulator() { append(" "); }

    Accumulator& operator+=(const Str& piece) {
        if (piece.is_null()) {
            null_ = true;
        } else if (!null_) {
            append(piece.view());
        }
        return *this;
    }

    bool is_null() const { return null_; }
    // Right(ls_dxstr, 2): the last character, or " " while nothing is written.
    std::string_view last_character() const {
        return size_ <= 2 ? std::string_view(bytes_, size_)
                          : std::string_view(bytes_ + size_ - 2, 2);
    }
    // Left(ls_dxstr, Len(ls_dxstr) - 2).
    void drop_last_character() { size_ = size_ >= 2 ? size_ - 2 : 0; }
    std::string_view view() const { return {bytes_, size_}; }

private:
    void append(std::string_view piece) {
        if (piece.size() > sizeof bytes_ - size_) {
            std::abort(); // the tables cannot write more; a longer text is a broken invariant
        }
        // Nearly every piece is one two-byte character: copied as one 16-bit word.
        if (piece.size() == 2) {
            std::memcpy(bytes_ + size_, piece.data(), 2);
        } else {
            std::memcpy(bytes_ + size_, piece.data(), piece.size());
        }
        size_ += piece.size();
    }

    char bytes_[64];
    size_t size_ = 0;
    bool null_ = false;
};

// The amount's text as String(x, "#0.00") writes it: integer digits, ".", two decimals.

// Len(Mid(ls_numstr, 1, Pos(ls_numstr, ".") - 1)): the number of integer digits.
Int16 integer_digits(const Str& ls_numstr) {
    if (ls_numstr.is_null()) {
        return Int16::null();
    }
    const size_t point = ls_numstr.view().find('.');
    return static_cast<int16_t>(point == std::string_view::npos ? 0 : point);
}

// Right(ls_numstr, 2) = "00".
bool ends_in_00(const Str& ls_numstr) {
    return !ls_numstr.is_null() && ls_numstr.view().ends_with("00");
}

// Mid(ls_numstr, i, 1): the i-th digit of the integer part.
std::string_view digit_at(const Str& ls_numstr, int i) {
    return ls_numstr.view().substr(static_cast<size_t>(i - 1), 1);
}

// Mid(Mid(ls_numstr, li_lenint + 2, 2), i, 1): the i-th decimal; "" when the text is null.
std::string_view decimal_at(const Str& ls_numstr, int lenint, int i) {
    return ls_numstr.is_null() ? std::string_view()
                               : ls_numstr.view().substr(static_cast<size_t>(lenint + i), 1);
}

// Integer(a) of a digit of the amount's text; null when the text is, so its lookup fails.
Int16 digit_value(const Str& ls_numstr, std::string_view a) {
    return ls_numstr.is_null() ? Int16::null() : Int16(static_cast<int16_t>(a[0] - '0'));
}

// Trim(text): without the blanks at either end.
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

Str f_get_amount(const Float64& amount) {
    const AmountTexts& t = texts();
    Float64 ad_amout = amount;

    if (ad_amout == 0.0) {
        return t.zero_amount;
    }
    Int16 li_amout_flag = 0;
    if (ad_amout < 0.0) {
        ad_amout = Abs(ad_amout);
        li_amout_flag = 1;
    }

    const Str ls_numstr = String(ad_amout, t.format);
    const Int16 li_lenint = integer_digits(ls_numstr);
    const Int16 li_lendec = ends_in_00(ls_numstr) ? 0 : 2;

    Accumulator ls_dxstr;
    std::string_view a, d;
    const Str* b = &t.empty;
    const Str* c = &t.empty;
    const Str* bbak = &t.empty;
    const int lenint = li_lenint.is_null() ? 0 : li_lenint.value(); // null: no digit to write
    for (int i = 1; i <= lenint; ++i) {
        a = digit_at(ls_numstr, i);
        b = &t.ls_sz.ref(digit_value(ls_numstr, a) + 1);
        c = &t.ls_dxint.ref(lenint - i + 1);
        d = ls_dxstr.last_character();
        // Whether c is 元, 万 or 亿; the second rule only ever empties a c that is none of them.
        const bool group_unit = is_group_unit(t, *c);

        if (same(*b, t.ling) && (same(d, t.ling) || same(*b, *bbak) || group_unit)) {
            b = &t.empty;
        }
        if (a == "0" && !c->is_null() && !group_unit) {
            c = &t.empty;
        }
        if (group_unit && same(d, t.ling) && a == "0") {
            ls_dxstr.drop_last_character();
            d = ls_dxstr.last_character();
            if ((same(*c, t.yuan) && same(d, t.wan)) || (same(*c, t.wan) && same(d, t.yi))) {
                c = &t.empty;
            }
        }
        ls_dxstr += *b;
        ls_dxstr += *c;
        bbak = b;
    }

    if (li_lendec == 2) {
        for (int i = 1; i <= 2; ++i) {
            a = decimal_at(ls_numstr, lenint, i);
            const Str& unit = t.ls_dxdec.ref(i);
            if (a == "0" && same(unit, t.fen)) {
                b = &t.empty;
            } else {
                b = &t.ls_sz.ref(digit_value(ls_numstr, a) + 1);
            }
            if (a != "0") {
                ls_dxstr += *b;
                ls_dxstr += unit;
            } else {
                ls_dxstr += *b;
            }
        }
    }
    if (li_lendec == 0) {
        ls_dxstr += t.zheng;
    }
    if (ls_dxstr.is_null()) {
        return Str::null();
    }

    // "零" before the trimmed text below one, "负" before a negative amount; built once.
    std::string_view text = ls_dxstr.view();
    const bool below_one = static_cast<bool>(ad_amout < 1.0);
    if (below_one) {
        text = trimmed(text);
    }
    std::string result;
    result.reserve(text.size() + (li_amout_flag == 1 ? 2 : 0) + (below_one ? 2 : 0));
    if (li_amout_flag == 1) {
        result += t.fu.view();
    }
    if (below_one) {
        result += t.ling.view();
    }
    result += text;
    return Str::from_bytes(std::move(result));
}

TOOL_EXPORT_GLOBAL_FUNCTION(f_get_amount, function("f_get_amount", &f_get_amount))

} // namespace tool
