// Lays styled text runs out in a box: UTF-8 decoding, per-run size, boldness and colour, kerning,
// greedy word wrapping at spaces (a word longer than the line breaks between letters), hard line
// breaks, line spacing, the nine alignments, and optional truncation of lines that fall below the
// box. Positions are pixels from the box's top-left corner (y down); pen positions sit on the
// baseline. Pure CPU work, used for drawing and for measuring in headless runs alike.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/RichText.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Font;

struct TextLayoutSettings {
    glm::vec2 box{0.0f};  // pixels; width <= 0 never wraps
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = false;  // drop lines that do not fit the box's height (the first stays)
    float lineSpacing = 1.0f;
    float scale = 1.0f;  // pixels per size unit (the canvas scale)
};

struct LaidGlyph {
    char32_t codepoint = 0;
    int pixelSize = 0;
    bool bold = false;
    glm::vec2 pen{0.0f};  // baseline start of the glyph
    Color color{1.0f};
};

struct LaidLine {
    float width = 0;     // without trailing spaces
    float top = 0;       // y of the line's top
    float height = 0;    // line advance (line spacing applied)
    float baseline = 0;  // y of the baseline
    int firstGlyph = 0;
    int glyphCount = 0;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    glm::vec2 size{0.0f};  // widest line, total height of the kept lines
    bool truncated = false;
};

std::u32string DecodeUtf8(const std::string& text);  // invalid bytes become U+FFFD
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings);
Font& FontFor(bool bold);

}  // namespace engine
