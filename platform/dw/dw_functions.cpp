/*
 * Turns the platform's built-in functions into calls an expression can make. Each table entry
 * pairs an argument check, driven by a short shape string, with a call that converts evaluation
 * values to platform values, runs the built-in and converts the result back. The calls read their
 * arguments by position and type without testing them, so the check must have accepted the same
 * types and count first. Text results are stored in the context's scratch texts, because a Value
 * holds only a view, and so they last until the context moves to the next row.
 */
#include "platform/dw/dw_functions.h"

#include "platform/builtins/builtins.h"

#include <algorithm>
#include <cmath>

namespace rt::dw {
namespace {

using Check = std::optional<std::string>;

Value number_value(double n) {
    return Value{VType::Number, false, n, {}};
}
Value null_value(VType type) {
    return Value{type, true, 0, {}};
}

Str str_of(const Value& v) {
    return Str::from_bytes(std::string(v.text));
}

// A count or position for the text functions: whole, and within what a long count can hold, so
// that no conversion can fail.
Int64 count_of(const Value& v) {
    // NaN passes through std::clamp unchanged, and casting it to an integer is undefined, so it
    // becomes 0 here.
    if (std::isnan(v.number)) {
        return 0;
    }
    // Clamping comes before the cast so that the double always fits int64_t. The fraction is cut
    // toward zero: 2.9 gives 2, -2.9 gives -2, and 1e20 gives 10^15.
    return Int64(static_cast<int64_t>(std::trunc(std::clamp(v.number, -1e15, 1e15))));
}

// A text result of a built-in, kept in the context's scratch text.
Value text_result(const Str& result, EvalContext& context) {
    if (result.is_null()) {
        return null_value(VType::Text);
    }
    // The returned view must point at the scratch text and not at `result`, which is often a
    // temporary that dies right after the call.
    std::string& out = context.scratch();
    out = result.bytes();
    return Value{VType::Text, false, 0, out};
}

template <typename N>
Value number_result(const N& result) {
    return result.is_null() ? null_value(VType::Number)
                            : number_value(static_cast<double>(result.value()));
}

// An Integer or Long of a number argument: the number stored into the type, wrapping.
Any whole_number(const Value& v) {
    return Any(count_of(v));
}

// Argument shapes: a letter per argument, T text, N number, D date, X text or number, A
// anything; '?' before the optional rest.
Check check_shape(std::string_view shape, const VType* types, size_t count) {
    // The '?' splits required from optional letters: "TN?N" needs 2 arguments and, with the mark
    // removed, has the letters TNN, so 2 or 3 are accepted.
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
    // The upper bound also keeps letters[i] in range in the loop below.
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

// The lambda captures nothing, which lets it convert to the plain function pointer in
// FunctionInfo; the shape therefore has to be a literal, not a local variable.
#define TOOL_DW_SHAPE(shape)                                                                       \
    [](const VType* types, size_t count) { return check_shape(shape, types, count); }

// The value as a platform value, for String and its format.
Any any_of(const Value& v) {
    switch (v.type) {
    case VType::Text:
        return Any(str_of(v));
    case VType::Bool:
        return Any(Bool(v.number != 0));
    case VType::Date:
        return Any(unpack_date(v.number));
    case VType::Number:
        break;
    }
    return Any(Float64(v.number));
}

const FunctionInfo kFunctions[] = {
    {"integer", VType::Number, TOOL_DW_SHAPE("X"),
     [](const Value* a, size_t, EvalContext&) {
         // Text goes to the built-in as it is, while a number is first cut to a whole one by
         // count_of, so integer(2.9) starts from 2.
         return number_result(a[0].type == VType::Text ? Integer(str_of(a[0]))
                                                       : Integer(whole_number(a[0])));
     }},
    {"long", VType::Number, TOOL_DW_SHAPE("X"),
     [](const Value* a, size_t, EvalContext&) {
         return number_result(a[0].type == VType::Text ? Long(str_of(a[0]))
                                                       : Long(whole_number(a[0])));
     }},
    {"describe", VType::Text, TOOL_DW_SHAPE("T"),
     [](const Value* a, size_t, EvalContext& context) {
         std::string& answer = context.scratch();
         if (context.describe) {
             context.describe(a[0].text, answer);
         } else {
             answer = "!";
         }
         // The flag only goes from false to true here: a later successful describe in the same
         // expression does not clear an earlier "!".
         context.described_missing = context.described_missing || answer == "!";
         return Value{VType::Text, false, 0, answer};
     }},
    {"string", VType::Text, TOOL_DW_SHAPE("A?T"),
     [](const Value* a, size_t n, EvalContext& context) {
         return text_result(n == 2 ? String(any_of(a[0]), str_of(a[1])) : String(any_of(a[0])),
                            context);
     }},
    {"today", VType::Date, TOOL_DW_SHAPE(""),
     [](const Value*, size_t, EvalContext&) {
         // The date is carried as one number, so 5 March 2024 is 20240305.
         return Value{VType::Date, false, pack_date(Today()), {}};
     }},
    {"len", VType::Number, TOOL_DW_SHAPE("T"),
     [](const Value* a, size_t, EvalContext&) {
         // Counts the bytes of the view directly, with no Str built for it.
         return number_value(static_cast<double>(a[0].text.size()));
     }},
    {"mid", VType::Text, TOOL_DW_SHAPE("TN?N"),
     [](const Value* a, size_t n, EvalContext& context) {
         return text_result(n == 3 ? Mid(str_of(a[0]), count_of(a[1]), count_of(a[2]))
                                   : Mid(str_of(a[0]), count_of(a[1])),
                            context);
     }},
    {"left", VType::Text, TOOL_DW_SHAPE("TN"),
     [](const Value* a, size_t, EvalContext& context) {
         return text_result(Left(str_of(a[0]), count_of(a[1])), context);
     }},
    {"right", VType::Text, TOOL_DW_SHAPE("TN"),
     [](const Value* a, size_t, EvalContext& context) {
         return text_result(Right(str_of(a[0]), count_of(a[1])), context);
     }},
    {"upper", VType::Text, TOOL_DW_SHAPE("T"),
     [](const Value* a, size_t, EvalContext& context) {
         return text_result(Upper(str_of(a[0])), context);
     }},
    {"lower", VType::Text, TOOL_DW_SHAPE("T"),
     [](const Value* a, size_t, EvalContext& context) {
         return text_result(Lower(str_of(a[0])), context);
     }},
    {"trim", VType::Text, TOOL_DW_SHAPE("T"),
     [](const Value* a, size_t, EvalContext& context) {
         return text_result(Trim(str_of(a[0])), context);
     }},
    {"pos", VType::Number, TOOL_DW_SHAPE("TT?N"),
     [](const Value* a, size_t n, EvalContext&) {
         return number_result(n == 3 ? Pos(str_of(a[0]), str_of(a[1]), count_of(a[2]))
                                     : Pos(str_of(a[0]), str_of(a[1])));
     }},
};

} // namespace

// Compares exactly, so the caller must pass the name in lower case. The pointer refers to the
// static table and stays valid for the whole run.
const FunctionInfo* find_function(std::string_view lower_name) {
    for (const FunctionInfo& f : kFunctions) {
        if (f.name == lower_name) {
            return &f;
        }
    }
    return nullptr;
}

void text_of_date(double packed, std::string& out) {
    out = String(unpack_date(packed)).bytes();
}

void text_of_number(double value, std::string& out) {
    const Str text = String(Float64(value));
    // A null String is replaced by "", so `out` never keeps its earlier content.
    out = text.is_null() ? std::string() : text.bytes();
}

} // namespace rt::dw
