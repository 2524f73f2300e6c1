/*
 * Runs DataWindow expressions from text to value. The Expressions fixture holds one filled row and
 * one row of nulls; eval compiles a text against the store's columns, evaluates it for a row and
 * folds the outcome (a value, null or a parse error) into one string that tables of cases can
 * compare. Names and types are checked while compiling, so a parse error returns before any row is
 * read. A describe() inside an expression calls back into the same store.
 */
#include "dw_fixture.h"
#include "platform/builtins/clock.h"
#include "platform/dw/dw_expression.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using testing::CategoryRow;

class Expressions : public ::testing::Test {
protected:
    void SetUp() override {
        testing::register_categories();
        // Order matters: the definition has to be registered before it can be found by name, and
        // the columns it brings must exist before fill sets them.
        store.DataObject = Str::from_bytes(std::string(testing::kCategoriesName));
        static const CategoryRow kRows[] = {{"0101", "it's", "01"}};
        testing::fill(store, kRows);
        store.SetItem(1, "amount", Float64(2.5));
        store.InsertRow(0); // row 2: every value null
    }

    // The expression's value in `row` as text, "<null>" for null, or "error: ..." when it does
    // not parse.
    std::string eval(const char* text, int32_t row = 1) {
        dw::Expression e;
        if (auto error = dw::Expression::compile(text, store.live().columns, e)) {
            return "error: " + error->message;
        }
        dw::EvalContext context;
        context.rows = &store.primary();
        // Rows count from 1 in the tests and in the store's calls, but from 0 in the context.
        context.row = static_cast<size_t>(row - 1);
        context.has_row = true;
        context.describe = [&](std::string_view request, std::string& answer) {
            answer = store.Describe(Str::from_bytes(std::string(request))).bytes();
        };
        const auto shown = e.evaluate_text(context);
        return shown ? *shown : "<null>";
    }

    DataStore store;
};

TEST_F(Expressions, EvaluatesPerRow) {
    // Some results traced: integer(40000) wraps to 16 bits, 40000 - 65536 = -25536; the lvid_t sum
    // is 5 + (300 - 70) = 235; the line with len and pos is 4 + 4 + 6 = 14, since pos counts from
    // the start of the text even when the search begins at 4. In row 2 the null columns make the
    // result null, while cases that use no column give the same value in both rows.
    const struct {
        const char* text;
        const char* row1;
        const char* row2; // every column null
    } kCases[] = {
        {"lvprt = '01'", "true", "<null>"},
        {"'0100' < lvid and lvid <= '0101' and lvid >= '0101' and '0102' > lvid", "true", "<null>"},
        {"lvid > '0101' or '0101' <> lvid", "false", "<null>"},
        {"lvprt='it~'s'", "false", "<null>"},
        {"lvname = 'it~'s'", "true", "<null>"},
        {"lvname = \"it's\"", "true", "<null>"},
        {"'a~\"b~~c' = \"a~\"b~~c\" and 'a~tb' <> 'atb'", "true", "true"},
        {"LVID + '-' + LvPrt", "0101-01", "<null>"},
        {"amount * 2 + 1", "6", "<null>"},
        {"amount / 0", "<null>", "<null>"},
        {"-amount - -1", "-1.5", "<null>"},
        {"7 / 2", "3.5", "3.5"},
        {"1 + 2 * 3 - (4 - 1)", "4", "4"},
        {"not (lvid = '0101') or lvid = 'x'", "false", "<null>"},
        {"lvid = 'zz' and amount > 1", "false", "<null>"},
        {"lvid = 'zz' and lvname = 'q'", "false", "<null>"},               // false and null
        {"lvid = '0101' or lvname = 'q'", "true", "<null>"},               // true or null
        {"'B' < 'a' and 'ab' < 'b' and '\xB0\xA1' > 'z'", "true", "true"}, // by byte code
        {"'a' <> 'b' and 2 >= 2 and 1 <= 0", "false", "false"},
        {"integer('70') + integer('') + integer('x1')", "70", "70"},
        {"integer(describe('lvid_t.X')) + (integer(describe('lvid_t.Width')) - 70)", "235", "235"},
        {"describe('nosuch.x')", "!", "!"},
        {"long('123456')", "123456", "123456"},
        {"integer(40000)", "-25536", "-25536"},
        {"string(12) + string(amount)", "122.5", "<null>"},
        {"string(amount, '#0.00')", "2.50", "<null>"},
        {"len(lvname) + pos(lvname, 's') + pos('abcabc', 'c', 4)", "14", "<null>"},
        {"mid('abcdef', 2, 3) + mid('abc', 2) + mid('abc', 9) + left('abc', 2) + right('abc', 2)",
         "bcdbcabbc", "bcdbcabbc"},
        {"upper('ab\xB4\x61') + lower('XY')", "AB\xB4\x61xy", "AB\xB4\x61xy"},
        {"'[' + trim('  a b  ') + ']'", "[a b]", "[a b]"},
        {"string(lvid = '0101')", "true", "<null>"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(eval(c.text, 1), c.row1);
        EXPECT_EQ(eval(c.text, 2), c.row2);
    }
}

TEST_F(Expressions, TodayLineOfTheCalendar) {
    // The clock is fixed so that today() is known. Single M and D give 2 and 6 without a leading
    // zero, where mm and dd give 02 and 06. The Chinese text goes in and comes out as GBK bytes.
    Clock::set(CivilDate(2011, 2, 6), TimeOfDay(8, 5, 9));
    const std::string text = ("\"今天：\"+string(today(),\"YYYY年M月D日\")"_gbk).bytes();
    EXPECT_EQ(eval(text.c_str()), ("今天：2011年2月6日"_gbk).bytes());
    EXPECT_EQ(eval("string(today(), 'yyyy-mm-dd') + ' ' + string(today())"),
              "2011-02-06 2011-02-06");
}

TEST_F(Expressions, ParseErrorsNameTheProblem) {
    const struct {
        const char* text;
        const char* message;
    } kCases[] = {
        {"", "operand expected"},
        {"lvid = ", "operand expected"},
        {"lvid = 'open", "unterminated string"},
        {"nosuch = 'a'", "unknown column nosuch"},
        {"nosuch('a')", "unknown function"},
        {"lvid = 1", "cannot compare text with number"},
        {"lvid + 1", "+ needs"},
        {"'a' - 'b'", "- needs"},
        {"not lvid", "not needs a condition"},
        {"lvid and lvid = 'a'", "and needs"},
        {"1 < 2 < 3", "do not chain"},
        {"(1 + 2", "')' expected"},
        {"1 + 2)", "end of expression expected"},
        {"mid('a')", "wrong number of arguments"},
        {"len(5)", "wrong type"},
        {"lvid = 'a' @", "unexpected character"},
        {"12abc", "after number"},
        {"1 = 1 = 1", "do not chain"},
        {"and", "operand expected before and"},
        {"(1 = 1) < (2 = 2)", "only with = and <>"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const std::string result = eval(c.text);
        // With position 0, rfind matches only at the start, so a value that merely contains the
        // words does not pass.
        EXPECT_EQ(result.rfind("error: ", 0), 0u) << result;
        EXPECT_NE(result.find(c.message), std::string::npos) << result;
    }
}

TEST_F(Expressions, DeepNestingIsAnErrorNotACrash) {
    // No operand ever follows, so a parser that went on to the end would report a missing operand
    // or exhaust the stack first. The expected message shows that it stopped at its depth limit.
    for (const std::string open : {"(", "not ", "-", "integer("}) {
        std::string text;
        for (int i = 0; i < 5000; ++i) {
            text += open;
        }
        SCOPED_TRACE(open);
        EXPECT_NE(eval(text.c_str()).find("nested too deeply"), std::string::npos);
    }
    // A long flat chain is parsed in a loop, but its tree would be as deep as the chain.
    std::string chain = "1";
    for (int i = 0; i < 100000; ++i) {
        chain += i % 2 == 0 ? " + 1" : " * 1";
    }
    EXPECT_NE(eval(chain.c_str()).find("expression too long"), std::string::npos);
    // The length limit has to hold for joined conditions as well as for arithmetic.
    std::string conditions = "1 = 1";
    for (int i = 0; i < 100000; ++i) {
        conditions += " and 1 = 1";
    }
    EXPECT_NE(eval(conditions.c_str()).find("expression too long"), std::string::npos);
    std::string fine = "1";
    // Twenty nested levels stay within the limits, each adding 1: 1 + 20 = 21.
    for (int i = 0; i < 20; ++i) {
        fine = "(" + fine + " + 1)";
    }
    EXPECT_EQ(eval(fine.c_str()), "21");
}

TEST_F(Expressions, ColumnEqualsTextIsRecognisedEitherWayRound) {
    const struct {
        const char* text;
        bool recognised;
    } kCases[] = {
        {"lvprt = '0101'", true}, {"'0101' = lvprt", true}, {"lvprt <> '0101'", false},
        {"amount = 1", false},    {"lvprt = lvid", false},  {"(lvprt = 'a') and 1 = 1", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        dw::Expression e;
        // All six texts compile; only their shape differs. A match needs a column, an equals sign
        // and a text constant as the whole expression, so a comparison joined to another by "and"
        // is not recognised.
        ASSERT_FALSE(dw::Expression::compile(c.text, store.live().columns, e));
        const auto equals = e.column_equals_text();
        ASSERT_EQ(equals.has_value(), c.recognised);
        if (equals) {
            // Counted from 0: lvprt is the third column, whichever side it stands on.
            EXPECT_EQ(equals->column, 2u);
            EXPECT_EQ(equals->text, "0101");
        }
    }
}

} // namespace
} // namespace rt
