// Sections: nodes and their evaluation; the function table; the lexer; the parser.
#include "platform/dw/dw_expression.h"

#include "platform/dw/dw_functions.h"
#include "platform/value/runtime_error.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace rt::dw {

// Turns the text of a filter, search or property expression into a tree of typed nodes and
// evaluates that tree against a row. Compiling runs lexer and parser together: the parser holds
// one token of lookahead, checks operand types as it builds each node and stops at the first
// error, so evaluation does no type checks. Evaluation recurses from the root and hands back
// Values whose text is a view into a literal, a column or a scratch string of the context. Null
// travels upward through nearly every node; and/or are the exception. Columns are stored as
// indexes, so the rows evaluated must have the column layout used for compiling.
std::string& EvalContext::scratch() {
    // The pool grows only when every string in it is handed out. Each string has its own
    // allocation, so views into earlier ones stay valid when the vector reallocates.
    if (used_ == pool_.size()) {
        pool_.push_back(std::make_unique<std::string>());
    }
    std::string& s = *pool_[used_++];
    // A reused string still holds an earlier result, and callers append to it.
    s.clear();
    return s;
}

// Does not look at the null flag, so the caller must test it first, as evaluate_text does. The
// value's text must not be a view into out, because out is cleared before the text is read.
void value_text(const Value& value, std::string& out) {
    out.clear();
    switch (value.type) {
    case VType::Text:
        out.assign(value.text);
        break;
    case VType::Bool:
        out = value.number != 0 ? "true" : "false";
        break;
    case VType::Date:
        text_of_date(value.number, out);
        break;
    case VType::Number:
        text_of_number(value.number, out);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Nodes

struct Node {
    explicit Node(VType t, int h = 1) : type(t), height(h) {}
    virtual ~Node() = default;
    virtual Value eval(EvalContext& context) const = 0;
    VType type;
    int height; // the longest path to a leaf: evaluation and destruction recurse this deep
};

namespace {

using NodePtr = std::unique_ptr<Node>;

// The null keeps the type the parser determined for the node; number and text carry no meaning
// while the flag is set.
Value null_of(VType type) {
    Value v;
    v.type = type;
    v.null = true;
    return v;
}
Value number_value(double n) {
    return Value{VType::Number, false, n, {}};
}
Value bool_value(bool b) {
    return Value{VType::Bool, false, b ? 1.0 : 0.0, {}};
}

// The value's text is a view into this node's own string, so it must not be used after the
// expression is destroyed or reassigned.
struct Literal final : Node {
    Literal(VType t, double n, std::string s) : Node(t), number(n), text(std::move(s)) {}
    Value eval(EvalContext&) const override { return Value{type, false, number, text}; }
    double number;
    std::string text;
};

struct ColumnRef final : Node {
    ColumnRef(VType t, size_t c) : Node(t), column(c) {}
    Value eval(EvalContext& context) const override {
        // Without a current row, or with a row past the end, a column reads as null rather than
        // failing, so an expression can be evaluated for no row at all. The row here counts from
        // 0.
        if (!context.has_row || context.rows == nullptr || context.row >= context.rows->size()) {
            return null_of(type);
        }
        const ColumnData& data = context.rows->column(column);
        if (data.null[context.row] != 0) {
            return null_of(type);
        }
        // Text comes back as a view into the column storage, valid only while the rows stay
        // unchanged. Dates share the number array with numbers; only the type tells them apart.
        if (data.is_text()) {
            return Value{type, false, 0, data.text(context.row)};
        }
        return Value{type, false, data.number[context.row], {}};
    }
    size_t column;
};

enum class Op { Add, Sub, Mul, Div, Eq, Ne, Lt, Le, Gt, Ge, And, Or };

struct Negate final : Node {
    // The height is read from the operand before the pointer is moved, since the base class is
    // initialized before the members. The other nodes with operands rely on the same order.
    explicit Negate(NodePtr a) : Node(VType::Number, a->height + 1), operand(std::move(a)) {}
    Value eval(EvalContext& context) const override {
        Value v = operand->eval(context);
        if (!v.null) {
            v.number = -v.number;
        }
        return v;
    }
    NodePtr operand;
};

struct Not final : Node {
    explicit Not(NodePtr a) : Node(VType::Bool, a->height + 1), operand(std::move(a)) {}
    Value eval(EvalContext& context) const override {
        const Value v = operand->eval(context);
        // Not of null stays null, so a row whose condition is unknown passes neither the condition
        // nor its negation.
        return v.null ? null_of(VType::Bool) : bool_value(v.number == 0);
    }
    NodePtr operand;
};

// Both values must be non-null and of one type; Binary tests the nulls and parse_comparison
// guarantees the type. Texts are ordered by byte, so 'B' comes before 'a'. Booleans compare
// through their numbers 1 and 0, dates through their day value's number.
int compare_values(const Value& a, const Value& b) {
    if (a.type == VType::Text) {
        const int c = a.text.compare(b.text);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
}

// Whether a comparison holds for the sign of a three-way compare.
bool comparison_holds(Op op, int c) {
    switch (op) {
    case Op::Eq:
        return c == 0;
    case Op::Ne:
        return c != 0;
    case Op::Lt:
        return c < 0;
    case Op::Le:
        return c <= 0;
    case Op::Gt:
        return c > 0;
    case Op::Ge:
        return c >= 0;
    default:
        return false;
    }
}

// A text column compared with a text literal, the usual filter and search condition: read
// straight from the column, without evaluating two operands.
struct TextColumnCompare final : Node {
    // The height of 2 is that of the comparison with two leaves which this node replaces, so the
    // height limit counts both forms alike.
    TextColumnCompare(Op o, size_t c, std::string t, bool column_first)
        : Node(VType::Bool, 2), op(o), column(c), text(std::move(t)), column_first(column_first) {}
    Value eval(EvalContext& context) const override {
        if (!context.has_row || context.rows == nullptr || context.row >= context.rows->size()) {
            return null_of(VType::Bool);
        }
        const ColumnData& data = context.rows->column(column);
        // A null column gives null, as the general comparison in Binary does; both forms must
        // agree, because the parser picks one of them merely by the shape of the operands.
        if (data.null[context.row] != 0) {
            return null_of(VType::Bool);
        }
        // The operands keep their written order, so op needs no mirroring. With 'b' > name and a
        // name of "a", the literal is compared with the column, the sign is positive and Gt holds.
        const int c = column_first ? data.text(context.row).compare(text)
                                   : std::string_view(text).compare(data.text(context.row));
        return bool_value(comparison_holds(op, c));
    }
    Op op;
    size_t column;
    std::string text;
    bool column_first;
};

struct Binary final : Node {
    Binary(VType t, Op o, NodePtr a, NodePtr b)
        : Node(t, std::max(a->height, b->height) + 1), op(o), left(std::move(a)),
          right(std::move(b)) {}

    Value eval(EvalContext& context) const override {
        // These two must be handled before the general null test below, because they can have a
        // result although one side is null.
        if (op == Op::And || op == Op::Or) {
            return logical(context);
        }
        const Value a = left->eval(context);
        const Value b = right->eval(context);
        if (a.null || b.null) {
            return null_of(type);
        }
        switch (op) {
        case Op::Add:
            if (type == VType::Text) {
                // The joined text has to outlive this call, so it lives in the context and not in
                // a local string. The operands may be views into other scratch strings, which stay
                // untouched because each request hands out a different one.
                std::string& joined = context.scratch();
                joined.reserve(a.text.size() + b.text.size());
                joined.append(a.text).append(b.text);
                return Value{VType::Text, false, 0, joined};
            }
            return number_value(a.number + b.number);
        case Op::Sub:
            return number_value(a.number - b.number);
        case Op::Mul:
            return number_value(a.number * b.number);
        case Op::Div:
            // Division by zero gives null instead of an infinity, so a comparison built on it is
            // null too.
            return b.number == 0 ? null_of(VType::Number) : number_value(a.number / b.number);
        default:
            return bool_value(comparison_holds(op, compare_values(a, b)));
        }
    }

    // Three-valued: false and null is false, true or null is true.
    Value logical(EvalContext& context) const {
        // For or the settling value is true, for and it is false. A left side that settles the
        // result returns at once and the right side is not evaluated. With null and false, the
        // left side settles nothing, the right side does, and the result is false; null and true
        // falls through to null.
        const Value a = left->eval(context);
        const bool decisive = op == Op::Or; // the value that settles the result
        if (!a.null && (a.number != 0) == decisive) {
            return a;
        }
        const Value b = right->eval(context);
        if (!b.null && (b.number != 0) == decisive) {
            return b;
        }
        if (a.null || b.null) {
            return null_of(VType::Bool);
        }
        // Here both sides are known and neither settled the result, so both hold the opposite
        // value: true for and, false for or.
        return bool_value(!decisive);
    }

    Op op;
    NodePtr left;
    NodePtr right;
};

struct Call final : Node {
    // Keeps a pointer to the function's entry, which must therefore outlive the expression. The
    // arguments must already have passed the function's check.
    Call(const FunctionInfo& f, std::vector<NodePtr> a)
        : Node(f.result, height_of(a) + 1), function(&f), args(std::move(a)) {}
    static int height_of(const std::vector<NodePtr>& nodes) {
        int h = 0;
        for (const NodePtr& n : nodes) {
            h = std::max(h, n->height);
        }
        return h;
    }
    Value eval(EvalContext& context) const override {
        // The array has a fixed size; parse_name refuses a call with more arguments, which keeps
        // this loop inside it.
        Value values[kMaxFunctionArgs];
        for (size_t i = 0; i < args.size(); ++i) {
            values[i] = args[i]->eval(context);
            // The first null argument makes the whole call null: later arguments are not evaluated
            // and the function itself never receives a null.
            if (values[i].null) {
                return null_of(type);
            }
        }
        // A built-in that raises a runtime error gives null here: an expression comes from
        // outside and must not end the script that evaluates it.
        try {
            return function->call(values, args.size(), context);
        } catch (const ScriptFailure&) {
            return null_of(type);
        }
    }
    const FunctionInfo* function;
    std::vector<NodePtr> args;
};

// ---------------------------------------------------------------------------------------------
// Lexer

enum class Tok {
    End,
    Number,
    Text,
    Name,
    LParen,
    RParen,
    Comma,
    Plus,
    Minus,
    Star,
    Slash,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge
};

struct Token {
    Tok kind = Tok::End;
    size_t offset = 0;
    std::string text; // Text: the unescaped literal; Name: lower case
    double number = 0;
};

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // Reads the next token from pos_ and returns an error or nothing. At the end of the text it
    // gives End, again on each further call, with the text's length as offset. Offsets are byte
    // positions from 0.
    std::optional<ParseError> next(Token& token) {
        while (pos_ < text_.size() && is_blank(text_[pos_])) {
            ++pos_;
        }
        token = Token{};
        token.offset = pos_;
        if (pos_ >= text_.size()) {
            return std::nullopt;
        }
        const char c = text_[pos_];
        if (c == '\'' || c == '"') {
            return read_text(token, c);
        }
        // A point begins a number only when a digit follows: .5 is a number, a lone point is an
        // unexpected character.
        if (is_digit(c) || (c == '.' && pos_ + 1 < text_.size() && is_digit(text_[pos_ + 1]))) {
            return read_number(token);
        }
        if (is_name_start(c)) {
            const size_t start = pos_;
            while (pos_ < text_.size() && is_name_char(text_[pos_])) {
                ++pos_;
            }
            token.kind = Tok::Name;
            // Lower case makes keywords, functions and columns independent of case. The column
            // names passed to compile must be in lower case to be found.
            token.text = lower_name(text_.substr(start, pos_ - start));
            return std::nullopt;
        }
        ++pos_;
        switch (c) {
        case '(':
            token.kind = Tok::LParen;
            return std::nullopt;
        case ')':
            token.kind = Tok::RParen;
            return std::nullopt;
        case ',':
            token.kind = Tok::Comma;
            return std::nullopt;
        case '+':
            token.kind = Tok::Plus;
            return std::nullopt;
        case '-':
            token.kind = Tok::Minus;
            return std::nullopt;
        case '*':
            token.kind = Tok::Star;
            return std::nullopt;
        case '/':
            token.kind = Tok::Slash;
            return std::nullopt;
        case '=':
            token.kind = Tok::Eq;
            return std::nullopt;
        case '<':
            // The two characters must touch: "< =" reads as Lt and then Eq, which the parser
            // rejects for want of an operand.
            token.kind = accept('>') ? Tok::Ne : (accept('=') ? Tok::Le : Tok::Lt);
            return std::nullopt;
        case '>':
            token.kind = accept('=') ? Tok::Ge : Tok::Gt;
            return std::nullopt;
        default:
            return ParseError{token.offset, "unexpected character"};
        }
    }

private:
    bool accept(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Reads up to the same kind of quote that opened the literal, so the other kind may stand
    // inside unescaped. A doubled quote is no escape: 'a''b' ends after a, and the parser then
    // fails on the second literal.
    std::optional<ParseError> read_text(Token& token, char quote) {
        token.kind = Tok::Text;
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == quote) {
                ++pos_;
                return std::nullopt;
            }
            // After a tilde, t, n and r give control characters and another character stands for
            // itself, so 'it~'s' is it's and ~~ is one tilde. A tilde as the very last character
            // is taken as ordinary text and ends in the unterminated error.
            if (c == '~' && pos_ + 1 < text_.size()) {
                const char e = text_[pos_ + 1];
                token.text.push_back(e == 't' ? '\t' : (e == 'n' ? '\n' : (e == 'r' ? '\r' : e)));
                pos_ += 2;
                continue;
            }
            // Copies a whole character at a time, so quotes and tildes are recognized only where a
            // character begins.
            const size_t width = char_width(text_, pos_);
            token.text.append(text_.substr(pos_, width));
            pos_ += width;
        }
        return ParseError{token.offset, "unterminated string literal"};
    }

    // Accepts digits with an optional fraction, no sign and no exponent. A sign is left to
    // parse_unary.
    std::optional<ParseError> read_number(Token& token) {
        const size_t start = pos_;
        while (pos_ < text_.size() && is_digit(text_[pos_])) {
            ++pos_;
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            while (pos_ < text_.size() && is_digit(text_[pos_])) {
                ++pos_;
            }
        }
        token.kind = Tok::Number;
        const char* first = text_.data() + start;
        // The range ends where the digit scan stopped, so from_chars cannot take in an exponent
        // the scan did not accept. Unlike strtod it also ignores the locale's decimal character.
        const auto [end, ec] = std::from_chars(first, text_.data() + pos_, token.number);
        if (ec != std::errc() || end != text_.data() + pos_ || !std::isfinite(token.number)) {
            return ParseError{start, "number out of range"};
        }
        // Catches a name glued to a number: 1e5 reads as 1 and then fails at the e, and 2x is not
        // split into two tokens.
        if (pos_ < text_.size() && is_name_start(text_[pos_])) {
            return ParseError{pos_, "unexpected character after number"};
        }
        return std::nullopt;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Parser: or < and < not < comparison < + - < * / < unary minus < primary. Recursion passes
// through parse_not or parse_unary on every level, and both count the depth.

constexpr int kMaxDepth = 64;
// A chain such as 1 + 1 + ... is parsed in a loop but makes a tree as deep as it is long.
constexpr int kMaxHeight = 256;

std::string_view vtype_name(VType t) {
    switch (t) {
    case VType::Number:
        return "number";
    case VType::Text:
        return "text";
    case VType::Bool:
        return "boolean";
    case VType::Date:
        return "date";
    }
    return "value";
}

VType vtype_of(DwType type) {
    switch (type) {
    case DwType::String:
        return VType::Text;
    case DwType::Date:
        return VType::Date;
    case DwType::Long:
    case DwType::Number:
        return VType::Number;
    }
    return VType::Number;
}

// Each parse method starts with token_ on the first token of its construct and, on success, leaves
// it on the first token after it. On an error the node may be half built, and the caller drops it.
// The text and the column list must outlive the parser.
class Parser {
public:
    Parser(std::string_view text, const std::vector<ColumnInfo>& columns)
        : lexer_(text), columns_(columns) {}

    std::optional<ParseError> parse(NodePtr& out) {
        if (auto e = advance()) {
            return e;
        }
        if (auto e = parse_or(out)) {
            return e;
        }
        // A complete expression followed by more input, such as "a = 1 b", is an error and not
        // silently cut short. Empty text already failed in parse_primary.
        if (token_.kind != Tok::End) {
            return fail("end of expression expected");
        }
        return std::nullopt;
    }

private:
    std::optional<ParseError> advance() { return lexer_.next(token_); }
    // Points at the current token. Type errors are found only after the right operand was read, so
    // they use the operator's saved offset instead.
    ParseError fail(std::string message) const { return {token_.offset, std::move(message)}; }
    bool at_keyword(std::string_view word) const {
        return token_.kind == Tok::Name && token_.text == word;
    }

    // Guards recursion: each nested level goes through here.
    struct Depth {
        // The destructor takes the level back on every return path, errors included, so operands
        // side by side do not add up.
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        int& depth;
    };

    std::optional<ParseError> parse_or(NodePtr& out) { return parse_logical(out, true); }

    // Serves both levels: the or level takes and chains as operands, the and level takes
    // parse_not. So a or b and c becomes a or (b and c), and chains group to the left.
    std::optional<ParseError> parse_logical(NodePtr& out, bool is_or) {
        auto parse_operand = [&](NodePtr& node) {
            return is_or ? parse_logical(node, false) : parse_not(node);
        };
        if (auto e = parse_operand(out)) {
            return e;
        }
        while (at_keyword(is_or ? "or" : "and")) {
            const size_t at = token_.offset;
            if (auto e = advance()) {
                return e;
            }
            NodePtr right;
            if (auto e = parse_operand(right)) {
                return e;
            }
            if (out->type != VType::Bool || right->type != VType::Bool) {
                return ParseError{at, std::string(is_or ? "or" : "and") + " needs conditions"};
            }
            out = std::make_unique<Binary>(VType::Bool, is_or ? Op::Or : Op::And, std::move(out),
                                           std::move(right));
            // Checked at each join, so a long chain stops growing as soon as it passes the limit.
            // In 1 + 1 + ... 256 operands make a height of 256 and are accepted; the 257th operand
            // fails. The arithmetic loops apply the same check.
            if (out->height > kMaxHeight) {
                return fail("expression too long");
            }
        }
        return std::nullopt;
    }

    std::optional<ParseError> parse_not(NodePtr& out) {
        const Depth guard(depth_);
        // A pair of parentheses costs two levels, one here and one in parse_unary. With 31 nested
        // pairs the innermost operand is at depth 64 and passes; the 32nd pair reaches 65 here and
        // fails.
        if (depth_ > kMaxDepth) {
            return fail("expression nested too deeply");
        }
        if (at_keyword("not")) {
            const size_t at = token_.offset;
            if (auto e = advance()) {
                return e;
            }
            NodePtr operand;
            // The operand may be another not or a whole comparison, so not a = 1 means not (a =
            // 1). After a comparison operator, not needs parentheses, since parse_name refuses it
            // as an operand.
            if (auto e = parse_not(operand)) {
                return e;
            }
            if (operand->type != VType::Bool) {
                return ParseError{at, "not needs a condition"};
            }
            out = std::make_unique<Not>(std::move(operand));
            return std::nullopt;
        }
        return parse_comparison(out);
    }

    static std::optional<Op> comparison_op(Tok kind) {
        switch (kind) {
        case Tok::Eq:
            return Op::Eq;
        case Tok::Ne:
            return Op::Ne;
        case Tok::Lt:
            return Op::Lt;
        case Tok::Le:
            return Op::Le;
        case Tok::Gt:
            return Op::Gt;
        case Tok::Ge:
            return Op::Ge;
        default:
            return std::nullopt;
        }
    }

    std::optional<ParseError> parse_comparison(NodePtr& out) {
        if (auto e = parse_additive(out)) {
            return e;
        }
        const std::optional<Op> op = comparison_op(token_.kind);
        if (!op) {
            return std::nullopt;
        }
        const size_t at = token_.offset;
        if (auto e = advance()) {
            return e;
        }
        NodePtr right;
        if (auto e = parse_additive(right)) {
            return e;
        }
        // Nothing is converted implicitly: a number column against '5' is an error when compiling,
        // not a comparison that never matches.
        if (out->type != right->type) {
            return ParseError{at, "cannot compare " + std::string(vtype_name(out->type)) +
                                      " with " + std::string(vtype_name(right->type))};
        }
        if (out->type == VType::Bool && *op != Op::Eq && *op != Op::Ne) {
            return ParseError{at, "conditions compare only with = and <>"};
        }
        out = compare(*op, std::move(out), std::move(right));
        // Without this, a < b < c would stop after a < b with the vaguer message that the end was
        // expected. Parenthesized results may still be compared, as in (a = 1) = (b = 2).
        if (comparison_op(token_.kind)) {
            return fail("comparisons do not chain");
        }
        return std::nullopt;
    }

    // Tries column against literal first, then literal against column. Parentheses leave no node
    // behind, so (name) = 'x' takes the short form too.
    static NodePtr compare(Op op, NodePtr left, NodePtr right) {
        for (const bool column_first : {true, false}) {
            const auto* column =
                dynamic_cast<const ColumnRef*>((column_first ? left : right).get());
            const auto* literal = dynamic_cast<const Literal*>((column_first ? right : left).get());
            // Testing the column's type is enough: parse_comparison has already made sure that the
            // literal has the same one.
            if (column != nullptr && literal != nullptr && column->type == VType::Text) {
                return std::make_unique<TextColumnCompare>(op, column->column, literal->text,
                                                           column_first);
            }
        }
        return std::make_unique<Binary>(VType::Bool, op, std::move(left), std::move(right));
    }

    std::optional<ParseError> parse_additive(NodePtr& out) {
        if (auto e = parse_multiplicative(out)) {
            return e;
        }
        while (token_.kind == Tok::Plus || token_.kind == Tok::Minus) {
            const bool plus = token_.kind == Tok::Plus;
            const size_t at = token_.offset;
            if (auto e = advance()) {
                return e;
            }
            NodePtr right;
            if (auto e = parse_multiplicative(right)) {
                return e;
            }
            const bool texts = out->type == VType::Text && right->type == VType::Text;
            const bool numbers = out->type == VType::Number && right->type == VType::Number;
            // Plus adds numbers or joins texts but never mixes them; minus takes numbers only. The
            // result has the operands' common type, which is why the new node takes the left
            // one's.
            if (!(numbers || (plus && texts))) {
                return ParseError{at, plus ? "+ needs two numbers or two texts"
                                           : "- needs two numbers"};
            }
            out = std::make_unique<Binary>(out->type, plus ? Op::Add : Op::Sub, std::move(out),
                                           std::move(right));
            if (out->height > kMaxHeight) {
                return fail("expression too long");
            }
        }
        return std::nullopt;
    }

    std::optional<ParseError> parse_multiplicative(NodePtr& out) {
        if (auto e = parse_unary(out)) {
            return e;
        }
        // The loop groups to the left, so 12 / 3 / 2 is (12 / 3) / 2 = 2, and binds tighter than
        // the additive level that calls it: 1 + 2 * 3 is 7.
        while (token_.kind == Tok::Star || token_.kind == Tok::Slash) {
            const Op op = token_.kind == Tok::Star ? Op::Mul : Op::Div;
            const size_t at = token_.offset;
            if (auto e = advance()) {
                return e;
            }
            NodePtr right;
            if (auto e = parse_unary(right)) {
                return e;
            }
            if (out->type != VType::Number || right->type != VType::Number) {
                return ParseError{at, "* and / need numbers"};
            }
            out = std::make_unique<Binary>(VType::Number, op, std::move(out), std::move(right));
            if (out->height > kMaxHeight) {
                return fail("expression too long");
            }
        }
        return std::nullopt;
    }

    std::optional<ParseError> parse_unary(NodePtr& out) {
        const Depth guard(depth_);
        if (depth_ > kMaxDepth) {
            return fail("expression nested too deeply");
        }
        if (token_.kind == Tok::Minus || token_.kind == Tok::Plus) {
            const bool minus = token_.kind == Tok::Minus;
            const size_t at = token_.offset;
            if (auto e = advance()) {
                return e;
            }
            NodePtr operand;
            // Recursing here allows repeated signs, so - -2 is 2. A sign binds tighter than * and
            // /, and 2 * -3 works because the right operand is read by this method.
            if (auto e = parse_unary(operand)) {
                return e;
            }
            if (operand->type != VType::Number) {
                return ParseError{at, "a sign needs a number"};
            }
            // A plus sign leaves no node; it only demanded a number.
            out = minus ? std::make_unique<Negate>(std::move(operand)) : std::move(operand);
            return std::nullopt;
        }
        return parse_primary(out);
    }

    std::optional<ParseError> parse_primary(NodePtr& out) {
        switch (token_.kind) {
        case Tok::Number:
            out = std::make_unique<Literal>(VType::Number, token_.number, std::string());
            return advance();
        case Tok::Text:
            // The text is moved out before advance replaces the token, so the order of these two
            // statements matters.
            out = std::make_unique<Literal>(VType::Text, 0, std::move(token_.text));
            return advance();
        case Tok::LParen: {
            if (auto e = advance()) {
                return e;
            }
            // Parentheses restart at the lowest level and add no node; the grouping survives only
            // in the shape of the tree.
            if (auto e = parse_or(out)) {
                return e;
            }
            if (token_.kind != Tok::RParen) {
                return fail("')' expected");
            }
            return advance();
        }
        case Tok::Name:
            return parse_name(out);
        case Tok::End:
            return fail("operand expected at end of expression");
        default:
            return fail("operand expected");
        }
    }

    std::optional<ParseError> parse_name(NodePtr& out) {
        if (at_keyword("and") || at_keyword("or") || at_keyword("not")) {
            return fail("operand expected before " + token_.text);
        }
        // Copied because advance overwrites token_, while the name is still needed for the lookup
        // and the messages.
        const std::string name = token_.text;
        const size_t at = token_.offset;
        if (auto e = advance()) {
            return e;
        }
        // Only a following parenthesis makes a name a function, so a column and a function may
        // share one name. Blanks before the parenthesis do not matter.
        if (token_.kind != Tok::LParen) {
            for (size_t i = 0; i < columns_.size(); ++i) {
                // With duplicate names the first column wins. The node keeps its index and type,
                // not its name.
                if (columns_[i].name == name) {
                    out = std::make_unique<ColumnRef>(vtype_of(columns_[i].type), i);
                    return std::nullopt;
                }
            }
            return ParseError{at, "unknown column " + name};
        }
        const FunctionInfo* function = find_function(name);
        if (function == nullptr) {
            return ParseError{at, "unknown function " + name};
        }
        if (auto e = advance()) {
            return e;
        }
        std::vector<NodePtr> args;
        if (token_.kind != Tok::RParen) {
            for (;;) {
                // Tested before another argument is parsed, so the types array below and the
                // values array in Call::eval cannot overflow.
                if (args.size() == kMaxFunctionArgs) {
                    return fail("too many arguments");
                }
                NodePtr arg;
                if (auto e = parse_or(arg)) {
                    return e;
                }
                args.push_back(std::move(arg));
                if (token_.kind != Tok::Comma) {
                    break;
                }
                // After a comma another argument is required: f(a,) fails because parse_or finds
                // no operand at the closing parenthesis.
                if (auto e = advance()) {
                    return e;
                }
            }
        }
        if (token_.kind != Tok::RParen) {
            return fail("')' expected after the arguments of " + name);
        }
        VType types[kMaxFunctionArgs];
        for (size_t i = 0; i < args.size(); ++i) {
            types[i] = args[i]->type;
        }
        // The function's own check decides on the number and types of arguments, including a call
        // with none. The error points at the function's name.
        if (auto problem = function->check(types, args.size())) {
            return ParseError{at, name + ": " + *problem};
        }
        out = std::make_unique<Call>(*function, std::move(args));
        return advance();
    }

    Lexer lexer_;
    const std::vector<ColumnInfo>& columns_;
    Token token_;
    int depth_ = 0;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Expression

Expression::Expression() = default;
// The destructor and the moves are defined here because they may delete the root, which needs the
// complete Node type.
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

// The result replaces out only on success; after an error out still holds its earlier expression.
// The column list is not kept.
std::optional<ParseError> Expression::compile(std::string_view text,
                                              const std::vector<ColumnInfo>& columns,
                                              Expression& out) {
    NodePtr root;
    if (auto e = Parser(text, columns).parse(root)) {
        return e;
    }
    out.root_ = std::move(root);
    return std::nullopt;
}

// An empty expression counts as a condition, yet evaluates to null and not to true. A caller that
// wants no condition to accept every row has to handle that case itself.
VType Expression::type() const {
    return root_ ? root_->type : VType::Bool;
}

// Prepares the context for a new evaluation before any node asks for scratch text. Text in the
// result may point into the context, the rows or the expression, so copy it before evaluating
// again or changing any of them.
Value Expression::evaluate(EvalContext& context) const {
    context.next_row();
    return root_ ? root_->eval(context) : null_of(VType::Bool);
}

// Returns a copy that no longer depends on the context or the rows. A null gives no value, which
// keeps it apart from an empty text.
std::optional<std::string> Expression::evaluate_text(EvalContext& context) const {
    const Value v = evaluate(context);
    if (v.null) {
        return std::nullopt;
    }
    std::string out;
    value_text(v, out);
    return out;
}

// Recognizes an expression that is, as a whole, one equality between a text column and a text
// literal, in either order; the order can be dropped because equality is symmetric. An empty
// expression, another operator or a longer condition such as a = 'x' and b = 'y' gives nothing.
// Rows where the column is null do not satisfy it, even for an empty literal.
std::optional<Expression::ColumnEquals> Expression::column_equals_text() const {
    const auto* compare = dynamic_cast<const TextColumnCompare*>(root_.get());
    if (compare == nullptr || compare->op != Op::Eq) {
        return std::nullopt;
    }
    return ColumnEquals{compare->column, compare->text};
}

} // namespace rt::dw
