// The settings dialog's graphics row: a button showing "Graphics: Low" or "Graphics: High" that
// switches between the two. The choice is saved in the engine's preferences and the picture
// changes at once (engine::GraphicsSettings).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class GraphicsQualityButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> caption;

    void OnEnable() override;
    void Toggle();
    static std::string CaptionFor(bool low);

private:
    void Show();
    bool subscribed_ = false;
};

}  // namespace game
