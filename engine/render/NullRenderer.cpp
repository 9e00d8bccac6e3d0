/*
 * Answers a headless screenshot request by logging the reason and returning that same text.
 */
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

std::string NullRenderer::Screenshot(const std::string& path) {
    std::string why = "Screenshot " + path + " not taken: this run has no renderer (headless)";
    Log::Error(why);
    return why;
}

}  // namespace engine
