// Expressions of the data-grid engine: parsed once against a store's columns, then evaluated per
// row (Filter, Find, computed fields, and positions given as a default, a TAB and an expression).
//
// The language: string literals in single or double quotes with the tilde as escape character
// (~' ~" ~~, and ~t for a TAB), numbers, column names, + - * / (+ also joins texts), the
// comparisons = <> < <= > >= (texts by byte code), and / or / not, parentheses, and the functions
// integer, long, describe, string (with an optional format), today, len, mid, left, right, upper,
// lower, trim and pos. Names and keywords ignore letter case. Every operand has a type known when
// the expression is parsed, so a mismatch is a parse error. A null operand gives null, a null
// condition is false, and and/or follow the three-valued rules. Division by zero gives null.
//
// Bad input gives a ParseError (nesting is bounded), never a crash; evaluation never throws.
#pragma once

#include "platform/dw/dw_rows.h"
#include "platform/dw/dw_text.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::dw {

enum class VType : uint8_t { Number, Text, Bool, Date };

// A value during evaluation. Text views point into the rows, the expression or the context's
// scratch texts, which live until the context moves to the next row.
struct Value {
    VType type = VType::Number;
    bool null = false;
    double number = 0; // Number; Bool as 0/1; Date as yyyymmdd
    std::string_view text;

    bool is_true() const { return !null && number != 0; }
};

struct ColumnInfo {
    std::string name; // lower case
    DwType type;
};

class EvalContext {
public:
    const RowBuffer* rows = nullptr;
    size_t row = 0;       // index into rows; ignored without rows
    bool has_row = false; // column values are null without a row
    // Answers describe('...'); without it describe gives "!".
    std::function<void(std::string_view request, std::string& answer)> describe;
    // Set when describe() answered "!": the expression read a property of no object.
    bool described_missing = false;

    // A text that stays valid until next_row(); its capacity is kept, so a steady evaluation
    // does not allocate.
    std::string& scratch();
    void next_row() { used_ = 0; }

private:
    std::vector<std::unique_ptr<std::string>> pool_;
    size_t used_ = 0;
};

struct Node;

class Expression {
public:
    Expression();
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    // Parses `text` against the columns; on failure `out` is left as it was.
    static std::optional<ParseError>
    compile(std::string_view text, const std::vector<ColumnInfo>& columns, Expression& out);

    bool empty() const { return root_ == nullptr; }
    VType type() const;
    Value evaluate(EvalContext& context) const;
    // The value as text, as a computed field shows it; null gives a null result.
    std::optional<std::string> evaluate_text(EvalContext& context) const;

    // When the expression is exactly `column = 'text'` (either way round) on a text column:
    // the column and the text, so that a search may use an index.
    struct ColumnEquals {
        size_t column;
        std::string_view text;
    };
    std::optional<ColumnEquals> column_equals_text() const;

private:
    std::unique_ptr<Node> root_;
};

// The text of a value as string() gives it without a format: numbers in their shortest form,
// dates as yyyy-mm-dd, booleans as true/false.
void value_text(const Value& value, std::string& out);

} // namespace rt::dw
