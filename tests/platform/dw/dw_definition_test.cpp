/*
 * Checks how DataWindow source text becomes objects, from the bottom up. The PropertyList tests
 * read one statement or value and compare names and values; the Definition tests put whole texts
 * through read_definition and look at the bands, columns and objects it builds; the Registry test
 * finds definitions by name. The readers return an optional error, so ASSERT_FALSE means success,
 * and pos moves past what was consumed.
 */
#include "dw_fixture.h"
#include "platform/dw/property_list.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(PropertyList, ReadsQuotedBareAndNestedValues) {
    // The statement must not end at the parenthesis that closes char(10), nor at those inside the
    // quoted x. Names come back in lower case (Font.Face as font.face), while values keep their
    // case and x keeps its tab.
    const std::string text =
        "  bitmap( band=foreground filename=\"ico/UP.gif\"  x=\"12\tInteger(describe('a.X'))\" "
        "type=char(10) text=\"say ~\"hi~\" ~~ it~'s\" Font.Face=Arial)";
    size_t pos = 0;
    dw::ObjectStatement statement;
    ASSERT_FALSE(dw::read_object_statement(text, pos, statement));
    EXPECT_EQ(pos, text.size());
    EXPECT_EQ(statement.kind, "bitmap");
    const struct {
        const char* name;
        const char* value;
    } kExpected[] = {
        {"band", "foreground"},
        {"filename", "ico/UP.gif"},
        {"x", "12\tInteger(describe('a.X'))"},
        {"type", "char(10)"},
        {"text", "say \"hi\" ~ it~'s"}, // ~' is left for the expression level
        {"font.face", "Arial"},
    };
    ASSERT_EQ(statement.properties.size(), std::size(kExpected));
    for (size_t i = 0; i < std::size(kExpected); ++i) {
        EXPECT_EQ(statement.properties[i].name, kExpected[i].name);
        EXPECT_EQ(statement.properties[i].value, kExpected[i].value);
    }
}

TEST(PropertyList, QuotingRoundTrips) {
    for (const std::string value : {"", "plain", "a\"b~c", "~'", "\xB4\x7E"}) {
        const std::string quoted = dw::quote_property_value(value);
        size_t pos = 0;
        std::string back;
        // Reading back must undo the quoting exactly. Left as it is, the quote in a"b~c would end
        // the value early, and the empty value must still count as a value.
        ASSERT_FALSE(dw::read_property_value(quoted, pos, back)) << quoted;
        EXPECT_EQ(back, value);
        EXPECT_EQ(pos, quoted.size());
    }
}

TEST(PropertyList, GbkTrailByteIsNotAnEscape) {
    // 0xB4 0x7E is one GBK character whose second byte is the tilde's code.
    const std::string text = "text(text=\"\xB4\x7E\")";
    // Read byte by byte, 0x7E and the closing quote would look like the escape ~" and the string
    // would never end.
    size_t pos = 0;
    dw::ObjectStatement statement;
    ASSERT_FALSE(dw::read_object_statement(text, pos, statement));
    EXPECT_EQ(statement.properties[0].value, "\xB4\x7E");
    // A lead byte before a byte that cannot trail stands alone and does not swallow the quote.
    const std::string lone = "text(text=\"a\xB4\")";
    // The first call left pos at the end of its own text. The statement is reused, so its first
    // property has to be the new one.
    pos = 0;
    ASSERT_FALSE(dw::read_object_statement(lone, pos, statement));
    EXPECT_EQ(statement.properties[0].value, "a\xB4");
}

TEST(PropertyList, MalformedStatementsAreErrors) {
    const char* kCases[] = {
        "",         "(x=1)",         "text",           "text(x=1",
        "text(x)",  "text(x=)",      "text(x=\"open)", "text(x=(1)",
        "text(=1)", "text(x=1 x=2)", "text(x=1\"",     "text(9=1)",
    };
    // In text(x=(1) the only closing parenthesis pairs with the inner one, so the statement stays
    // open; text(x=1 x=2) fails because it gives one property twice.
    for (const char* text : kCases) {
        SCOPED_TRACE(text);
        size_t pos = 0;
        dw::ObjectStatement statement;
        EXPECT_TRUE(dw::read_object_statement(text, pos, statement).has_value());
    }
}

TEST(Definition, ReadsBandsColumnsAndObjectsInOrder) {
    DwDefinition def;
    ASSERT_FALSE(read_definition(testing::kCategoriesText, def));
    EXPECT_EQ(def.header_height, 80);
    EXPECT_EQ(def.detail_height, 64);
    EXPECT_EQ(def.footer_height, 20);
    ASSERT_EQ(def.columns.size(), 4u);
    EXPECT_EQ(def.columns[0].name, "lvid");
    EXPECT_EQ(def.columns[3].type, DwType::Number);
    // Names match in any letter case, and column numbers count from 1: lvprt is columns[2] but
    // number 3.
    EXPECT_EQ(def.column_number("LVPRT"), 3);
    // One rectangle, four texts, four columns and one compute make ten; band and data statements
    // add no object.
    ASSERT_EQ(def.objects.size(), 10u);
    EXPECT_EQ(def.objects[0].name, "r_back");
    EXPECT_EQ(def.objects[0].band(), DwBand::Background);
    const DwObject* lvname = def.object("LvName");
    ASSERT_NE(lvname, nullptr);
    EXPECT_EQ(lvname->kind, DwKind::Column);
    EXPECT_EQ(lvname->column, 2);
    EXPECT_EQ(lvname->band(), DwBand::Detail);
    EXPECT_EQ(lvname->describe("font.height"), "-12");
    EXPECT_EQ(lvname->describe("border"), "0");        // the kind's initial value
    EXPECT_EQ(lvname->describe("text"), std::nullopt); // columns have no text
}

TEST(Definition, BadDefinitionsAreErrors) {
    const struct {
        const char* text;
        const char* message;
    } kCases[] = {
        {"data(name=a type=blob)", "unknown column type"},
        {"data(name=a)", "needs a name and a type"},
        {"data(name=a type=string) data(name=A type=long)", "defined twice"},
        {"column(name=a)", "names no data column"},
        {"text(name=t) text(name=T)", "exists already"},
        {"text(x=1)", "needs a name"},
        {"text(name=t band=middle)", "unknown band"},
        {"text(name=t x=abc)", "needs a number"},
        {"text(name=t x=\"1\tnosuch + 1\")", "unknown column"},
        {"text(name=t x=\"1\t'a'\")", "gives no number"},
        {"compute(name=c)", "needs an expression"},
        {"compute(name=c expression=\"1 +\")", "bad expression"},
        {"widget(name=w)", "unknown object kind"},
        {"header(height=-5)", "negative"},
        {"header(width=5)", "one property"},
        {"text(name=t type=column)", "cannot be set"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        DwDefinition def;
        // A failed read must leave the caller's definition alone; a reader that cleared def first
        // would lose this 7.
        def.header_height = 7;
        const auto error = read_definition(c.text, def);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
        EXPECT_EQ(def.header_height, 7); // unchanged
    }
}

TEST(Registry, FindsRegisteredDefinitionsByNameAnyCase) {
    testing::register_categories();
    const auto def = find_dataobject("T_DW_Categories");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->columns.size(), 4u);
    EXPECT_EQ(find_dataobject("t_dw_nosuch"), nullptr);
    // A text that does not parse is reported and leaves nothing under its name, so the lookup
    // below gives null.
    EXPECT_TRUE(register_dataobject("t_dw_broken", "text(").has_value());
    EXPECT_EQ(find_dataobject("t_dw_broken"), nullptr);
}

} // namespace
} // namespace rt
