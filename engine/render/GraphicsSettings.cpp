/*
 * Keeps the quality choice as text in the preferences and turns it back into a level on reading,
 * while the current world's renderer, when one draws, answers for the level really in use.
 */
#include "engine/render/GraphicsSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Prefs.h"

namespace engine {

GraphicsQuality GraphicsSettings::SavedQuality() {
    const std::string text = Prefs::Engine().GetString(qualityKey, "auto");
    if (auto q = ParseGraphicsQuality(text)) return *q;
    Log::Warning(Log::Cat("Unknown graphics quality \"", text, "\" in the engine's preferences; using auto"));
    return GraphicsQuality::Auto;
}

void GraphicsSettings::SetQuality(GraphicsQuality q) {
    // Saved and flushed before the renderer is looked up, so the choice is kept even when no world
    // is current.
    Prefs::Engine().SetString(qualityKey, GraphicsQualityName(q));
    Prefs::Engine().Flush();
    if (World* w = World::Current())
        if (auto* rs = w->GetSystem<RenderSystem>()) rs->renderer().SetQuality(q);
}

GraphicsQuality GraphicsSettings::CurrentQuality() {
    if (World* w = World::Current())
        if (auto* rs = w->GetSystem<RenderSystem>(); rs && !rs->isNull()) return rs->renderer().quality();
    // Nothing draws (headless): the saved choice, auto taken as high.
    return SavedQuality() == GraphicsQuality::Low ? GraphicsQuality::Low : GraphicsQuality::High;
}

}  // namespace engine
