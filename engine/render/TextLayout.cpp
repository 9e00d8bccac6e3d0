/*
 * Turns styled runs into positioned glyphs in stages that share one flat list of items. Runs are
 * decoded to one item per character with its advance, neighbouring items get their kerning, the
 * list is cut into index ranges for lines, and each range is measured and placed below the one
 * before. Pen positions are relative to the line's start until the last stage shifts lines and
 * glyphs together. Breaking needs the advances and kerning, and alignment needs the final widths
 * and total height, so the stages cannot be swapped.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {

// The lead byte's top bits give the length, then each following byte adds six bits: E2 82 AC gives
// 2, 0x82, then 0x20AC. A bad sequence yields one U+FFFD and skips a single byte, so a valid
// character right after it survives: C3 41 gives U+FFFD and 'A'.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Values written with more bytes than they need are refused, such as C0 80 for zero.
        const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
        if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

Font& FontFor(bool bold) { return bold ? *Font::Bold() : *Font::Regular(); }

namespace {

struct Item {
    char32_t cp;
    int px;
    bool bold;
    Color color;
    float advance;
    float kern;  // against the previous item on the same line, when fonts match
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& st) {
    TextLayoutResult out;
    std::vector<Item> items;
    int lastPx = 0;
    bool lastBold = false;
    for (const TextRun& r : runs) {
        const int px = std::max(1, static_cast<int>(std::lround(r.size * st.scale)));
        lastPx = px;
        lastBold = r.bold;
        for (char32_t cp : DecodeUtf8(r.text)) {
            if (cp == U'\r') continue;
            if (cp == U'\t') cp = U' ';
            if (cp < 0x20 && cp != U'\n') continue;
            Font& f = FontFor(r.bold);
            const float adv = cp == U'\n' ? 0.0f : f.Metrics(cp, px).advance;
            items.push_back({cp, px, r.bold, r.color, adv, 0.0f});
        }
    }
    if (items.empty()) return out;
    // A line's first item ignores its kerning in the wrap test, in widthOf and in pen placement;
    // the three must agree or widths would not match the glyphs.
    for (std::size_t i = 1; i < items.size(); ++i) {
        const Item &a = items[i - 1], &b = items[i];
        if (a.px == b.px && a.bold == b.bold && a.cp != U'\n' && b.cp != U'\n')
            items[i].kern = FontFor(b.bold).Kerning(a.cp, b.cp, b.px);
    }

    // Break into lines: [start, end) item ranges, '\n' excluded.
    const bool wrap = st.wrap && st.box.x > 0;
    const float maxW = st.box.x;
    std::vector<std::pair<int, int>> ranges;
    const int n = static_cast<int>(items.size());
    int lineStart = 0, lastSpace = -1, i = 0;
    float x = 0;
    auto widthOf = [&](int a, int b) {
        float w = 0;
        for (int k = a; k < b; ++k) w += items[k].advance + (k > a ? items[k].kern : 0.0f);
        return w;
    };
    // With advances of 10 and a box 50 wide, "aaa bbb" overflows at the second b: the line [0, 3)
    // is stored, x restarts at 10 for the first b, and the same item is tested again.
    while (i < n) {
        const Item& it = items[i];
        if (it.cp == U'\n') {
            ranges.push_back({lineStart, i});
            lineStart = ++i;
            x = 0;
            lastSpace = -1;
            continue;
        }
        const float w = it.advance + (i > lineStart ? it.kern : 0.0f);
        // Spaces may hang past the edge, and a line's first item is accepted at any width, so a
        // very narrow box still makes progress.
        if (wrap && x + w > maxW + 0.01f && i > lineStart && !IsSpace(it.cp)) {
            if (lastSpace >= lineStart) {
                ranges.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
                while (lineStart < i && IsSpace(items[lineStart].cp)) ++lineStart;
                lastSpace = -1;
                x = widthOf(lineStart, i);
                continue;
            }
            ranges.push_back({lineStart, i});
            lineStart = i;
            x = 0;
            continue;
        }
        if (IsSpace(it.cp)) lastSpace = i;
        x += w;
        ++i;
    }
    // Stored even when empty, so text ending in a line break gets a last blank line.
    ranges.push_back({lineStart, n});

    // Measure lines; an empty line takes the size of the item that ended it (or the last run).
    float y = 0;
    for (auto [a, b] : ranges) {
        int end = b;
        while (end > a && IsSpace(items[end - 1].cp)) --end;
        LaidLine line;
        float asc = 0, desc = 0, lh = 0;
        auto account = [&](int px, bool bold) {
            Font& f = FontFor(bold);
            asc = std::max(asc, f.Ascender(px));
            desc = std::min(desc, f.Descender(px));
            lh = std::max(lh, f.LineHeight(px));
        };
        for (int k = a; k < end; ++k) account(items[k].px, items[k].bold);
        if (end == a) {
            if (b < n) account(items[b].px, items[b].bold);
            else if (a > 0) account(items[a - 1].px, items[a - 1].bold);
            else account(lastPx, lastBold);
        }
        line.width = widthOf(a, end);
        line.top = y;
        // Spacing stretches only the advance, not the ascent: ascent 12, descent -4, line height
        // 18 and spacing 1.5 give height 27 with the baseline still 12 below the top.
        line.height = std::max(lh, asc - desc) * st.lineSpacing;
        line.baseline = y + asc;
        // A line is dropped once its middle falls below the box: with lines of 20, a box of 50
        // keeps three and a box of 45 keeps two.
        if (st.truncate && !out.lines.empty() && st.box.y > 0 && y + line.height * 0.5f > st.box.y + 0.01f) {
            out.truncated = true;
            break;
        }
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        float pen = 0;
        for (int k = a; k < end; ++k) {
            const Item& it = items[k];
            if (k > a) pen += it.kern;
            out.glyphs.push_back({it.cp, it.px, it.bold, {pen, line.baseline}, it.color});
            pen += it.advance;
        }
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
        out.lines.push_back(line);
        out.size.x = std::max(out.size.x, line.width);
        y += line.height;
    }
    out.size.y = y;

    // Align.
    const glm::vec2 frac = AnchorFraction(st.alignment);
    // Negative when the text is taller than the box, so centred text overhangs both ends; whole
    // pixels keep the spacing between glyphs unchanged.
    const float dy = std::round((st.box.y - out.size.y) * frac.y);
    for (LaidLine& line : out.lines) {
        const float dx = std::round((st.box.x - line.width) * frac.x);
        line.top += dy;
        line.baseline += dy;
        for (int k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k) {
            out.glyphs[k].pen.x += dx;
            out.glyphs[k].pen.y += dy;
        }
    }
    return out;
}

}  // namespace engine
