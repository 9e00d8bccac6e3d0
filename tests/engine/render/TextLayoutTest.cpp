// Text layout on DejaVu Sans: measuring, wrapping, alignment, styled runs, UTF-8.
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {
// Lays out short strings with LayoutText() and checks lines, widths, pen positions and glyph
// styles, then packs sprites and glyphs into a UiAtlas. Plain() supplies the text as one white
// run, Box() the settings, and LineText() turns a laid-out line back into a string. Sizes are
// mostly compared between two layouts instead of with fixed pixel counts, so the checks depend
// little on exact font metrics. The layout tests need the fonts that the first test checks for.
std::vector<TextRun> Plain(const std::string& s, int size = 20, bool bold = false) {
    return {TextRun{s, Color(1), size, bold}};
}
// A width of 0 means no limit: such text breaks only at its newlines. The default height of 1000
// leaves ample room below the few lines used here.
TextLayoutSettings Box(float w, float h = 1000, TextAnchor a = TextAnchor::UpperLeft) {
    TextLayoutSettings s;
    s.box = {w, h};
    s.alignment = a;
    return s;
}
// Lines hold no text themselves; they point into the shared glyph array through firstGlyph and
// glyphCount. Each codepoint is narrowed to a char, so this works for ASCII text only.
std::string LineText(const TextLayoutResult& r, int line) {
    std::u32string out;
    for (int i = 0; i < r.lines[line].glyphCount; ++i) out += r.glyphs[r.lines[line].firstGlyph + i].codepoint;
    std::string s;
    for (char32_t c : out) s += static_cast<char>(c);
    return s;
}
}  // namespace

TEST(FontTest, DejaVuIsThereAndBoldIsWider) {
    ASSERT_TRUE(Font::Regular()->loaded()) << Font::RegularPath();
    ASSERT_TRUE(Font::Bold()->loaded()) << Font::BoldPath();
    const float regular = Font::Regular()->Metrics(U'W', 32).advance;
    EXPECT_GT(regular, 20.0f);
    EXPECT_LT(regular, 40.0f);
    EXPECT_GT(Font::Bold()->Metrics(U'W', 32).advance, regular);
    EXPECT_GT(Font::Regular()->Ascender(32), 0);
    // Measured from the baseline with up as positive, so the descender is negative.
    EXPECT_LT(Font::Regular()->Descender(32), 0);
}

TEST(TextLayoutTest, WidthGrowsWithTheTextAndTheSize) {
    float last = 0;
    // Each string is a prefix of the next, so every added piece must widen the line. Starting from
    // 0 also demands a positive width for the first.
    for (const char* s : {"H", "Ho", "Hom", "Home", "Home sweet home"}) {
        const auto r = LayoutText(Plain(s), Box(0));
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_GT(r.size.x, last) << s;
        last = r.size.x;
    }
    const auto small = LayoutText(Plain("Energy", 12), Box(0));
    const auto big = LayoutText(Plain("Energy", 24), Box(0));
    EXPECT_NEAR(big.size.x / small.size.x, 2.0f, 0.15f);
    EXPECT_GT(big.size.y, small.size.y * 1.8f);
    TextLayoutSettings scaled = Box(0);
    scaled.scale = 2;  // a canvas scale of 2 draws 12-unit text at 24 pixels
    EXPECT_NEAR(LayoutText(Plain("Energy", 12), scaled).size.x, big.size.x, 0.5f);
}

TEST(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    const std::string s = "the quick brown fox jumps over the lazy dog";
    const auto one = LayoutText(Plain(s), Box(0));
    // The unwrapped text is 3.2 box widths long, so three lines cannot hold it and at least four
    // are expected.
    const float width = one.size.x / 3.2f;
    const auto r = LayoutText(Plain(s), Box(width));
    ASSERT_GE(r.lines.size(), 4u);
    std::string joined;
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        EXPECT_LE(r.lines[i].width, width + 0.01f) << "line " << i;
        const std::string t = LineText(r, static_cast<int>(i));
        EXPECT_NE(t.front(), ' ');
        EXPECT_NE(t.back(), ' ');
        // The space at a break belongs to neither line, so putting one back between lines must
        // restore the original sentence exactly.
        joined += (i ? " " : "") + t;
        if (i) {
            EXPECT_GT(r.lines[i].baseline, r.lines[i - 1].baseline);
        }
    }
    EXPECT_EQ(joined, s) << "no word lost or split";
    EXPECT_NEAR(r.size.y, r.lines.size() * r.lines[0].height, 0.01f);
    // The box is still too narrow here, so a single line proves that the flag overrides the width.
    TextLayoutSettings noWrap = Box(width);
    noWrap.wrap = false;
    EXPECT_EQ(LayoutText(Plain(s), noWrap).lines.size(), 1u);
}

TEST(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenLetters) {
    const auto r = LayoutText(Plain("Supercalifragilistic"), Box(60));
    ASSERT_GT(r.lines.size(), 2u);
    for (const auto& l : r.lines) {
        EXPECT_LE(l.width, 60.01f);
        // Every line must take at least one letter, or breaking an overlong word would make no
        // progress.
        EXPECT_GT(l.glyphCount, 0);
    }
}

TEST(TextLayoutTest, HardBreaksAndEmptyLinesKeepTheirHeight) {
    const auto r = LayoutText(Plain("one\n\nthree\n"), Box(0));
    // The lines are "one", an empty one, "three" and another empty one, because a final newline
    // opens a new line. Wholly empty text, checked below, has no lines at all.
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[1].glyphCount, 0);
    EXPECT_EQ(LineText(r, 2), "three");
    EXPECT_NEAR(r.lines[1].height, r.lines[0].height, 0.01f);
    EXPECT_TRUE(LayoutText(Plain(""), Box(100)).lines.empty());
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    const auto left = LayoutText(Plain("Tavi"), Box(300, 100, TextAnchor::UpperLeft));
    const auto centre = LayoutText(Plain("Tavi"), Box(300, 100, TextAnchor::MiddleCenter));
    const auto right = LayoutText(Plain("Tavi"), Box(300, 100, TextAnchor::LowerRight));
    // The upper-left layout has no offset, so its width and height serve to predict the other two.
    const float w = left.lines[0].width, h = left.size.y;
    EXPECT_NEAR(left.glyphs[0].pen.x, 0, 0.01f);
    // Pens land on whole pixels: a text 41 wide would start at round(129.5) = 130.
    EXPECT_NEAR(centre.glyphs[0].pen.x, std::round((300 - w) / 2), 0.01f);
    EXPECT_NEAR(right.glyphs[0].pen.x, std::round(300 - w), 0.01f);
    EXPECT_NEAR(centre.lines[0].top, std::round((100 - h) / 2), 0.01f);
    // The top is rounded too, so the bottom edge may miss the box by up to a pixel.
    EXPECT_NEAR(right.lines[0].top + h, 100, 1.0f);
}

TEST(TextLayoutTest, RunsKeepTheirColourSizeAndWeight) {
    const Color gold{1, 0.8f, 0.2f, 1};
    std::vector<TextRun> runs{{"Coins ", Color(1), 16, false}, {"120", gold, 28, true}};
    const auto r = LayoutText(runs, Box(0));
    // Six glyphs from "Coins " and three from "120": a space keeps its place in the glyph list.
    // Index 0 is therefore in the first run and 8 in the second.
    ASSERT_EQ(r.glyphs.size(), 9u);
    EXPECT_EQ(r.glyphs[0].color, Color(1));
    EXPECT_EQ(r.glyphs[8].color, gold);
    EXPECT_TRUE(r.glyphs[8].bold);
    EXPECT_EQ(r.glyphs[8].pixelSize, 28);
    EXPECT_EQ(r.glyphs[0].pixelSize, 16);
    const auto smallOnly = LayoutText({runs[0]}, Box(0));
    EXPECT_GT(r.lines[0].height, smallOnly.lines[0].height) << "the line is as tall as its largest run";
}

TEST(TextLayoutTest, TruncationDropsLinesBelowTheBoxButKeepsTheFirst) {
    // Truncation is off, so the height of 0 drops nothing and this layout just supplies the line
    // height.
    const auto all = LayoutText(Plain("a\nb\nc\nd"), Box(100, 0));
    const float lh = all.lines[0].height;
    // Two lines end at 2.0 line heights and fit; the third would end at 3.0, past 2.2.
    TextLayoutSettings st = Box(100, lh * 2.2f);
    st.truncate = true;
    const auto cut = LayoutText(Plain("a\nb\nc\nd"), st);
    EXPECT_EQ(cut.lines.size(), 2u);
    EXPECT_TRUE(cut.truncated);
    // One pixel is too low for any line, yet the first is kept so that the text does not vanish.
    st.box.y = 1;
    EXPECT_EQ(LayoutText(Plain("a\nb"), st).lines.size(), 1u);
}

TEST(TextLayoutTest, Utf8IsDecodedAndBrokenBytesShowAsReplacement) {
    EXPECT_EQ(DecodeUtf8("Caf\xC3\xA9 \xE2\x82\xAC"), U"Caf\u00E9 \u20AC");
    // The literal is split because a hex escape takes every hex digit that follows, and would
    // swallow the b.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD") << "cut short";
    // C0 can never start a valid sequence and AF is then a stray continuation byte, so each
    // becomes its own replacement.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD") << "overlong";
    const auto r = LayoutText(Plain("Caf\xC3\xA9"), Box(0));
    // Five bytes but four characters, so glyphs are counted after decoding.
    EXPECT_EQ(r.glyphs.size(), 4u);
}

TEST(UiAtlasTest, SpritesArePackedWithAnExtrudedEdgeAndRepackedWhenChanged) {
    UiAtlas atlas(256);
    std::vector<std::uint8_t> px(4 * 4 * 4, 0);
    // Red encodes the position as (y * 4 + x) * 10, so the pixel at (3, 3) reads 150 and the one
    // at (0, 3) reads 120.
    for (int i = 0; i < 16; ++i) px[i * 4] = static_cast<std::uint8_t>(i * 10), px[i * 4 + 3] = 255;
    auto s = Sprite::FromPixels("S", 4, 4, px);
    const AtlasGlyph* p = atlas.Get(s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(atlas.Get(s), p);
    const Bitmap& b = atlas.texture()->bitmap;
    const glm::ivec2 at(p->uvMin * 256.0f);
    EXPECT_EQ(b.At(at.x, at.y).r, 0);
    EXPECT_EQ(b.At(at.x + 3, at.y + 3).r, 150);
    // Repeating the edge lets filtered sampling at the border pick up the sprite's own colour
    // instead of a neighbour's.
    EXPECT_EQ(b.At(at.x - 1, at.y + 3).r, 120) << "the left column repeated outside";
    EXPECT_EQ(b.At(at.x + 4, at.y + 3).r, 150) << "the right column repeated outside";
    px[0] = 77;
    s->SetPixels(4, 4, px);
    // The sprite object is the same, so the atlas must notice changed pixels and not just a new
    // pointer. The place is read afresh from the new entry.
    const AtlasGlyph* q = atlas.Get(s);
    ASSERT_NE(q, nullptr);
    const glm::ivec2 at2(q->uvMin * 256.0f);
    EXPECT_EQ(atlas.texture()->bitmap.At(at2.x, at2.y).r, 77);
    // Null is a normal answer, for a picture wider than the 256-pixel atlas and for a sprite
    // without pixels, so callers must check for it.
    EXPECT_EQ(atlas.Get(Sprite::FromPixels("Big", 300, 10, std::vector<std::uint8_t>(300 * 10 * 4))), nullptr);
    EXPECT_EQ(atlas.Get(Sprite::Named("NoPixels", 8, 8)), nullptr);
}

TEST(UiAtlasTest, GlyphsArePackedOnceAndAFullAtlasGrows) {
    // Starts small on purpose, so that 26 letters at size 30 cannot fit without growing.
    UiAtlas atlas(64);
    const AtlasGlyph* a = atlas.Get(U'A', 20, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(atlas.Get(U'A', 20, false), a);
    // Weight is part of a glyph's identity: bold and regular have separate entries.
    EXPECT_NE(atlas.Get(U'A', 20, true), a);
    EXPECT_EQ(atlas.Get(U' ', 20, false), nullptr) << "a space has no pixels";
    EXPECT_GT(a->uvMax.x, a->uvMin.x);
    const auto gen = atlas.generation();
    for (char32_t c = U'A'; c <= U'Z'; ++c) ASSERT_NE(atlas.Get(c, 30, false), nullptr);
    // UVs are fractions of the texture size, so growth changes what they mean. The white patch
    // below is therefore looked up again and scaled by the new width, not by 64.
    EXPECT_GT(atlas.generation(), gen);
    EXPECT_GT(atlas.texture()->width(), 64);
    // The white patch stays opaque white for plain-colour quads.
    const glm::vec2 w = atlas.whiteUv() * static_cast<float>(atlas.texture()->width());
    EXPECT_EQ(atlas.texture()->bitmap.At(static_cast<int>(w.x), static_cast<int>(w.y)), glm::u8vec4(255));
}
