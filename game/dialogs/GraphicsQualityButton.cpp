/*
 * Keeps no copy of the quality: Toggle and Show read it from engine::GraphicsSettings each time,
 * so the caption cannot drift from the setting.
 */
#include "game/dialogs/GraphicsQualityButton.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsSettings.h"

namespace game {

std::string GraphicsQualityButton::CaptionFor(bool low) { return low ? "Graphics: Low" : "Graphics: High"; }

void GraphicsQualityButton::OnEnable() {
    // Enabling again must not add a second listener, or one click would switch twice. With no
    // button set yet the flag stays false, and the next enable tries again.
    if (!subscribed_) {
        if (engine::Button* b = button.Get()) {
            subscribed_ = true;
            engine::Ref<GraphicsQualityButton> self(this);
            b->onClick.Subscribe([self] {
                if (GraphicsQualityButton* g = self.Get()) g->Toggle();
            });
        }
    }
    Show();
}

void GraphicsQualityButton::Toggle() {
    const bool low = engine::GraphicsSettings::CurrentQuality() == engine::GraphicsQuality::Low;
    engine::GraphicsSettings::SetQuality(low ? engine::GraphicsQuality::High : engine::GraphicsQuality::Low);
    engine::Log::Info(low ? "Graphics quality: high" : "Graphics quality: low");
    Show();
}

void GraphicsQualityButton::Show() {
    if (engine::Text* t = caption.Get())
        t->text = CaptionFor(engine::GraphicsSettings::CurrentQuality() == engine::GraphicsQuality::Low);
}

}  // namespace game
