// Rich-text markup as the game writes it: <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N> and <b>,
// each closed by </color>, </size>, </b>, nested properly. Anything else — unknown tags, bad
// values, a closing tag without its opening one, an opening tag never closed, crossed nesting —
// is shown literally. Parsing never fails and never throws; the result is a list of runs of
// text with one style each (neighbouring runs of the same style are merged).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace engine {

struct TextStyle {
    Color color{1};
    int size = 14;
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    Color color{1};
    int size = 14;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// The text without its (well-formed) tags: what the player reads.
std::string StripRichText(std::string_view text);

}  // namespace engine
