// Names of the graphics-quality levels (as saved in the engine's preferences and given on the
// command line) and the test that tells a software rasteriser from a graphics card.
#include <algorithm>
#include <cctype>

#include "engine/render/Renderer.h"

namespace engine {

const char* GraphicsQualityName(GraphicsQuality q) {
    switch (q) {
        case GraphicsQuality::Low: return "low";
        case GraphicsQuality::High: return "high";
        default: return "auto";
    }
}

std::optional<GraphicsQuality> ParseGraphicsQuality(const std::string& text) {
    std::string t = text;
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "low") return GraphicsQuality::Low;
    if (t == "high") return GraphicsQuality::High;
    if (t == "auto") return GraphicsQuality::Auto;
    return std::nullopt;
}

bool IsSoftwareRenderer(const std::string& glRenderer) {
    std::string r = glRenderer;
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace engine
