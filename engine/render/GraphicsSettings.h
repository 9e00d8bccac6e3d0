// The player's graphics-quality choice, kept in the engine's preferences ("graphics_quality":
// "auto", "low" or "high"; auto until the player picks one) and applied at once to the renderer
// of the current world. The settings dialog and the start-up read and write it here.
#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class GraphicsSettings {
public:
    static constexpr const char* qualityKey = "graphics_quality";
    // The saved choice; Auto when none is saved or the saved text is not a known level.
    static GraphicsQuality SavedQuality();
    // Saves the choice (flushing the engine's preferences) and gives it to the current renderer.
    static void SetQuality(GraphicsQuality q);
    // What the current renderer draws at (Auto resolved); without one that draws, the saved
    // choice (Auto as High).
    static GraphicsQuality CurrentQuality();
};

}  // namespace engine
