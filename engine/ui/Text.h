// A text in a rect: font name, size, style, colour, one of nine alignments, wrapping and
// overflow hints, and rich-text markup (see RichText.h) when richText is on. The UI does not
// shape glyphs: the renderer reads Runs() and the rect and lays the lines out; tests read
// plainText() for what the player sees.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool bestFit = false;  // shrink to fit between the two sizes (the renderer measures)
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // The styled runs to draw (colours before tint and group opacity); valid until the next edit.
    const std::vector<TextRun>& Runs() const;
    std::string plainText() const;
    // Glyphs are the renderer's business: it lays the runs out in the rect.
    using Graphic::PopulateMesh;
    void PopulateMesh(UiMesh&, const RectGeometry&, Color) const override {}

private:
    mutable std::vector<TextRun> runs_;
    mutable std::string cachedText_;
    mutable TextStyle cachedStyle_;
    mutable bool cachedRich_ = false;
    mutable bool cached_ = false;
};

}  // namespace engine
