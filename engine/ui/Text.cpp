/*
 * Builds the styled runs on demand and keeps them until an input changes.
 */
#include "engine/ui/Text.h"

namespace engine {

const std::vector<TextRun>& Text::Runs() const {
    const TextStyle style{color, fontSize, fontStyle == FontStyle::Bold};
    // The fields are public and edited without notice, so the inputs are compared by value.
    // Anything new that affects the runs must join this check.
    if (cached_ && cachedText_ == text && cachedStyle_ == style && cachedRich_ == richText) return runs_;
    if (richText) {
        runs_ = ParseRichText(text, style);
    } else {
        runs_.clear();
        if (!text.empty()) runs_.push_back({text, style.color, style.size, style.bold});
    }
    cachedText_ = text;
    cachedStyle_ = style;
    cachedRich_ = richText;
    cached_ = true;
    return runs_;
}

std::string Text::plainText() const {
    std::string out;
    for (const TextRun& r : Runs()) out += r.text;
    return out;
}

}  // namespace engine
