// Rich-text runs: the tags the game writes, and malformed markup shown as typed.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

const Color kBase{0.2f, 0.2f, 0.2f, 1};
const Color kGold{1.0f, 0xB7 / 255.0f, 0, 1};
const Color kRed{1, 0, 0, 1};
const Color kHalfBlue{0, 0, 1, 0x80 / 255.0f};

// Text in the base style passed to the parser. The size 14 here and in Styled() has to match the
// TextStyle built in the first test.
TextRun Plain(std::string t) { return {std::move(t), kBase, 14, false}; }
TextRun Styled(std::string t, Color c, int size = 14, bool bold = false) { return {std::move(t), c, size, bold}; }

struct Case {
    const char* markup;
    std::vector<TextRun> runs;
};

// Spells out the runs for the failure message, so a mismatch shows which text, size or colour came
// out.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string s;
    for (const auto& r : runs)
        s += "[" + r.text + " size " + std::to_string(r.size) + (r.bold ? " bold" : "") + " rgba " +
             std::to_string(r.color.r) + "," + std::to_string(r.color.g) + "," + std::to_string(r.color.b) + "," +
             std::to_string(r.color.a) + "]";
    return s;
}

}  // namespace

TEST(RichTextTest, ParsesTagsIntoRunsAndShowsBadMarkupLiterally) {
    // A tag counts only if it is known, has a valid value and is closed in proper nesting;
    // otherwise its characters stay in the text. In the "crossed" case the colour pair closes
    // first, so the </b> inside it is plain text, and the opening <b> is left without a partner
    // and is shown too. Text that keeps one style comes back as a single run, and tags around
    // nothing produce no run.
    const Case cases[] = {
        {"", {}},
        {"Plain text", {Plain("Plain text")}},
        {"Jackpot!\nYou Won <color=#FFB700>250 Coins</color>",
         {Plain("Jackpot!\nYou Won "), Styled("250 Coins", kGold)}},
        {"Correct Answer is\n\n<size=42>Mars</size>", {Plain("Correct Answer is\n\n"), Styled("Mars", kBase, 42)}},
        {"<b>Bold</b> then plain", {Styled("Bold", kBase, 14, true), Plain(" then plain")}},
        {"<color=#0000FF80>see-through</color>", {Styled("see-through", kHalfBlue)}},
        {"<color=#ff0000>lower-case hex</color>", {Styled("lower-case hex", kRed)}},
        {"<b><color=#FF0000><size=20>all</size> two</color> one</b>",
         {Styled("all", kRed, 20, true), Styled(" two", kRed, 14, true), Styled(" one", kBase, 14, true)}},
        {"<b></b>empty tags leave nothing", {Plain("empty tags leave nothing")}},
        // Malformed input.
        {"<i>unknown</i>", {Plain("<i>unknown</i>")}},
        {"<b>never closed", {Plain("<b>never closed")}},
        {"closed </b> never opened", {Plain("closed </b> never opened")}},
        {"<color=red>named</color>", {Plain("<color=red>named</color>")}},
        {"<color=#12345>short</color>", {Plain("<color=#12345>short</color>")}},
        {"<color=#GGGGGG>not hex</color>", {Plain("<color=#GGGGGG>not hex</color>")}},
        {"<size=-3>neg</size><size=0>zero</size><size=abc>word</size><size=99999>huge</size>",
         {Plain("<size=-3>neg</size><size=0>zero</size><size=abc>word</size><size=99999>huge</size>")}},
        {"<b><color=#FF0000>crossed</b></color>", {Plain("<b>"), Styled("crossed</b>", kRed)}},
        {"a < b and c > d", {Plain("a < b and c > d")}},
        {"trailing <", {Plain("trailing <")}},
        {"<<b>x</b>>", {Plain("<"), Styled("x", kBase, 14, true), Plain(">")}},
        {"<B>upper</B>", {Plain("<B>upper</B>")}},
        {"<>", {Plain("<>")}},
    };
    const TextStyle base{kBase, 14, false};
    for (const Case& c : cases) {
        const auto runs = ParseRichText(c.markup, base);
        EXPECT_EQ(runs, c.runs) << "markup: " << c.markup << "\n got: " << Describe(runs);
    }
}

TEST(RichTextTest, PlainTextDropsOnlyWellFormedTags) {
    // The colour pair disappears, but the unclosed <b> is kept, by the same rule the parser
    // follows.
    EXPECT_EQ(StripRichText("You Won <color=#FFB700>250</color> <b>Coins"), "You Won 250 <b>Coins");
    Text t;
    t.text = "<size=30>LVL:</size>5";
    EXPECT_EQ(t.plainText(), "LVL:5");
    // Now the same string must come through untouched, as a single run.
    t.richText = false;
    EXPECT_EQ(t.plainText(), "<size=30>LVL:</size>5") << "markup is text when rich text is off";
    ASSERT_EQ(t.Runs().size(), 1u);
}

TEST(RichTextTest, TextRunsFollowEditsToTextAndStyle) {
    Text t;
    t.text = "<b>7</b>";
    t.fontSize = 20;
    t.color = kRed;
    ASSERT_EQ(t.Runs().size(), 1u);
    EXPECT_EQ(t.Runs()[0], Styled("7", kRed, 20, true));
    // Edits the text and style after Runs() has already been read, with no refresh call, so runs
    // kept from the first reading would be noticed. Bold now comes from fontStyle and no longer
    // from a tag.
    t.text = "07";
    t.fontStyle = FontStyle::Bold;
    t.fontSize = 22;
    EXPECT_EQ(t.Runs(), (std::vector<TextRun>{Styled("07", kRed, 22, true)}));
}

TEST(RichTextTest, LongAndHostileInputNeverBreaksTheParser) {
    std::string deep;
    // Nesting 5000 levels deep would strain a parser that calls itself once per tag. Only the x
    // carries text, so a single run is expected.
    for (int i = 0; i < 5000; ++i) deep += "<b>";
    deep += "x";
    for (int i = 0; i < 5000; ++i) deep += "</b>";
    const auto runs = ParseRichText(deep, {});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "x");
    EXPECT_TRUE(runs[0].bold);

    std::string junk;
    // Nothing in this pattern forms a complete valid tag: the size has no number, and <b runs into
    // the next < before it is closed. Stripping must therefore return every character unchanged.
    for (int i = 0; i < 2000; ++i) junk += "<</color=#<size=>><b";
    EXPECT_EQ(StripRichText(junk), junk);
}

}  // namespace engine::testing
