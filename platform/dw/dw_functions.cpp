#include "platform/dw/dw_functions.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace rt::dw {
namespace {

using Check = std::optional<std::string>;

Value text_value(std::string_view text) {
    return Value{VType::Text, false, 0, text};
}
Value number_value(double n) {
    return Value{VType::Number, false, n, {}};
}

// Argument shapes: a letter per argument, T text, N number, D date, A anything, '?' before the
// optional rest.
Check check_shape(std::string_view shape, const VType* types, size_t count) {
    size_t required = shape.find('?');
    if (required == std::string_view::npos) {
        required = shape.size();
    }
    std::string letters;
    for (const char c : shape) {
        if (c != '?') {
            letters.push_back(c);
        }
    }
    if (count < required || count > letters.size()) {
        return "wrong number of arguments";
    }
    for (size_t i = 0; i < count; ++i) {
        const char want = letters[i];
        const VType t = types[i];
        const bool ok = want == 'A' || (want == 'T' && t == VType::Text) ||
                        (want == 'N' && t == VType::Number) || (want == 'D' && t == VType::Date) ||
                        (want == 'X' && (t == VType::Text || t == VType::Number));
        if (!ok) {
            return "argument " + std::to_string(i + 1) + " has the wrong type";
        }
    }
    return std::nullopt;
}

#define TOOL_DW_SHAPE(shape)                                                                       \
    [](const VType* types, size_t count) { return check_shape(shape, types, count); }

// A text read as a number: optional blanks and sign, digits with an optional fraction. Anything
// else is no number.
std::optional<double> text_number(std::string_view text) {
    text = trim_blanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Truncates toward zero and wraps to the width of the platform's integer or long.
double wrap_integer(double value, int bits) {
    const double truncated = std::trunc(value);
    if (!std::isfinite(truncated) || std::fabs(truncated) >= 9.2e18) {
        return 0;
    }
    const auto wide = static_cast<int64_t>(truncated);
    return bits == 16 ? static_cast<double>(static_cast<int16_t>(wide))
                      : static_cast<double>(static_cast<int32_t>(wide));
}

Value to_integer(const Value* args, int bits) {
    if (args[0].type == VType::Number) {
        return number_value(wrap_integer(args[0].number, bits));
    }
    const std::optional<double> n = text_number(args[0].text);
    return number_value(n ? wrap_integer(*n, bits) : 0);
}

// Byte positions from 1, clamped to the text.
std::string_view sub_text(std::string_view text, double start, double length) {
    if (start < 1 || length <= 0 || start > static_cast<double>(text.size())) {
        return {};
    }
    const auto from = static_cast<size_t>(start) - 1;
    const double room = static_cast<double>(text.size() - from);
    return text.substr(from, static_cast<size_t>(length < room ? length : room));
}

Value change_case(const Value& arg, EvalContext& context, bool upper) {
    std::string& out = context.scratch();
    out.assign(arg.text);
    for (size_t i = 0; i < out.size();) {
        const size_t width = char_width(out, i);
        if (width == 1) {
            const char c = out[i];
            if (upper && c >= 'a' && c <= 'z') {
                out[i] = static_cast<char>(c - 32);
            } else if (!upper && c >= 'A' && c <= 'Z') {
                out[i] = static_cast<char>(c + 32);
            }
        }
        i += width;
    }
    return text_value(out);
}

// The number format of string(n, "#0.00"): as many decimals as the format has after its '.'.
void format_with_decimals(double value, std::string_view format, std::string& out) {
    int decimals = 0;
    const size_t dot = format.find('.');
    if (dot != std::string_view::npos) {
        for (size_t i = dot + 1; i < format.size() && (format[i] == '0' || format[i] == '#'); ++i) {
            ++decimals;
        }
    }
    char buffer[400];
    const int written = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    out.assign(buffer, written > 0 ? static_cast<size_t>(written) : 0);
}

// Today's date. Until the desktop's settable clock reaches this layer, the system's local date.
CivilDate today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return CivilDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

const FunctionInfo kFunctions[] = {
    {"integer", VType::Number, TOOL_DW_SHAPE("X"),
     [](const Value* a, size_t, EvalContext&) { return to_integer(a, 16); }},
    {"long", VType::Number, TOOL_DW_SHAPE("X"),
     [](const Value* a, size_t, EvalContext&) { return to_integer(a, 32); }},
    {"describe", VType::Text, TOOL_DW_SHAPE("T"),
     [](const Value* a, size_t, EvalContext& context) {
         std::string& answer = context.scratch();
         if (context.describe) {
             context.describe(a[0].text, answer);
         } else {
             answer = "!";
         }
         return text_value(answer);
     }},
    {"string", VType::Text, TOOL_DW_SHAPE("A?T"),
     [](const Value* a, size_t n, EvalContext& context) {
         std::string& out = context.scratch();
         if (n == 2 && a[0].type == VType::Date) {
             format_date(a[0].number, a[1].text, out);
         } else if (n == 2 && a[0].type == VType::Number) {
             format_with_decimals(a[0].number, a[1].text, out);
         } else {
             value_text(a[0], out);
         }
         return text_value(out);
     }},
    {"today", VType::Date, TOOL_DW_SHAPE(""),
     [](const Value*, size_t, EvalContext&) {
         return Value{VType::Date, false, pack_date(today()), {}};
     }},
    {"len", VType::Number, TOOL_DW_SHAPE("T"),
     [](const Value* a, size_t, EvalContext&) {
         return number_value(static_cast<double>(a[0].text.size()));
     }},
    {"mid", VType::Text, TOOL_DW_SHAPE("TN?N"),
     [](const Value* a, size_t n, EvalContext&) {
         return text_value(sub_text(a[0].text, a[1].number,
                                    n == 3 ? a[2].number : static_cast<double>(a[0].text.size())));
     }},
    {"left", VType::Text, TOOL_DW_SHAPE("TN"),
     [](const Value* a, size_t, EvalContext&) {
         return text_value(sub_text(a[0].text, 1, a[1].number));
     }},
    {"right", VType::Text, TOOL_DW_SHAPE("TN"),
     [](const Value* a, size_t, EvalContext&) {
         const double size = static_cast<double>(a[0].text.size());
         const double take = a[1].number < size ? a[1].number : size;
         return text_value(sub_text(a[0].text, size - take + 1, take));
     }},
    {"upper", VType::Text, TOOL_DW_SHAPE("T"),
     [](const Value* a, size_t, EvalContext& context) { return change_case(a[0], context, true); }},
    {"lower", VType::Text, TOOL_DW_SHAPE("T"),
     [](const Value* a, size_t, EvalContext& context) {
         return change_case(a[0], context, false);
     }},
    {"trim", VType::Text, TOOL_DW_SHAPE("T"),
     [](const Value* a, size_t, EvalContext&) {
         std::string_view t = a[0].text;
         while (!t.empty() && t.front() == ' ') {
             t.remove_prefix(1);
         }
         while (!t.empty() && t.back() == ' ') {
             t.remove_suffix(1);
         }
         return text_value(t);
     }},
    {"pos", VType::Number, TOOL_DW_SHAPE("TT?N"),
     [](const Value* a, size_t n, EvalContext&) {
         const double start = n == 3 ? a[2].number : 1;
         if (start < 1 || start > static_cast<double>(a[0].text.size()) || a[1].text.empty()) {
             return number_value(0);
         }
         const size_t found = a[0].text.find(a[1].text, static_cast<size_t>(start) - 1);
         return number_value(found == std::string_view::npos ? 0 : static_cast<double>(found + 1));
     }},
};

} // namespace

const FunctionInfo* find_function(std::string_view lower_name) {
    for (const FunctionInfo& f : kFunctions) {
        if (f.name == lower_name) {
            return &f;
        }
    }
    return nullptr;
}

void format_date(double packed, std::string_view format, std::string& out) {
    out.clear();
    const CivilDate date = unpack_date(packed);
    auto run = [&](size_t i, char letter) {
        size_t n = 0;
        while (i + n < format.size() && ascii_lower(format[i + n]) == letter) {
            ++n;
        }
        return n;
    };
    char buffer[16];
    for (size_t i = 0; i < format.size();) {
        const char letter = ascii_lower(format[i]);
        const size_t n = letter == 'y' || letter == 'm' || letter == 'd' ? run(i, letter) : 0;
        if (letter == 'y' && (n == 4 || n == 2)) {
            std::snprintf(buffer, sizeof buffer, n == 4 ? "%04d" : "%02d",
                          n == 4 ? date.year() : date.year() % 100);
        } else if ((letter == 'm' || letter == 'd') && (n == 1 || n == 2)) {
            std::snprintf(buffer, sizeof buffer, n == 2 ? "%02d" : "%d",
                          letter == 'm' ? date.month() : date.day());
        } else {
            const size_t width = char_width(format, i);
            out.append(format.substr(i, width));
            i += width;
            continue;
        }
        out += buffer;
        i += n;
    }
}

void format_number(double value, std::string& out) {
    char buffer[64];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        const int written =
            std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
        out.assign(buffer, static_cast<size_t>(written));
        return;
    }
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.assign(buffer, result.ptr);
}

} // namespace rt::dw
