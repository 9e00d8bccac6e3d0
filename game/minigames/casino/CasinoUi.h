// The pieces the casino's screens are built from, on top of the game's widget kit: the casino's
// colours (felt, wood, gold, velvet), a casino picture in a widget, a framed panel, a label with a
// value (wallet, stake), a button whose clicks pass one text to a handler, and the menu's root
// canvas, whose scaler follows the screen's shape (height on wide screens, width otherwise).
#pragma once
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/ui/UiKit.h"

namespace game::casino {

namespace look {
inline constexpr engine::Color Felt{0.11f, 0.42f, 0.24f, 1};
inline constexpr engine::Color FeltDark{0.06f, 0.27f, 0.15f, 1};
inline constexpr engine::Color Wood{0.36f, 0.21f, 0.1f, 1};
inline constexpr engine::Color Gold{0.96f, 0.77f, 0.27f, 1};
inline constexpr engine::Color Velvet{0.45f, 0.07f, 0.13f, 1};
inline constexpr engine::Color Night{0.1f, 0.05f, 0.09f, 1};
inline constexpr engine::Color Line{0.96f, 0.94f, 0.88f, 1};
inline constexpr engine::Color Red{0.78f, 0.16f, 0.16f, 1};
inline constexpr engine::Color Black{0.13f, 0.13f, 0.13f, 1};
inline constexpr engine::Color Cream{1.0f, 0.965f, 0.914f, 1};
}  // namespace look

// A widget placed as Place() does.
engine::GameObject* Box(engine::World& w, engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 pivot, glm::vec2 pos, glm::vec2 size);
// A casino picture (CasinoPictures) filling the widget; it does not take touches.
engine::Image* PictureOf(engine::GameObject* go, const std::string& picture, bool keepAspect = true);
// A plain colour filling the widget.
engine::Image* Solid(engine::GameObject* go, engine::Color color, bool takesTouches = false);
// A rounded panel with a gold rim of `rim` units round it.
engine::GameObject* FramedPanel(engine::World& w, engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 pivot, glm::vec2 pos, glm::vec2 size, engine::Color fill, float rim = 4);
// A small caption over a value in a pill ("STAKE" / "150"); returns the value's text.
engine::Text* ValuePill(engine::World& w, engine::Transform* parent, const std::string& name,
                        const std::string& caption, const std::string& icon, glm::vec2 anchor, glm::vec2 pivot,
                        glm::vec2 pos, glm::vec2 size);
// A rounded button named `name` that calls `onClick(name)`.
ui::ButtonParts TextButton(engine::World& w, engine::Transform* parent, const std::string& name,
                           const std::string& caption, engine::Color color, glm::vec2 anchor, glm::vec2 pivot,
                           glm::vec2 pos, glm::vec2 size, const std::function<void(const std::string&)>& onClick,
                           int fontSize = 22);

// Keeps a menu canvas's scaler matched to the screen height when height / width < 0.56 and to
// the width otherwise, every frame (a resized window is followed at once).
class CasinoScaler : public engine::Component {
public:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

// The casino menu's root: a canvas above the HUD named `name`, with the scaler above.
engine::GameObject* CasinoCanvas(engine::World& w, const std::string& name, engine::Transform* parent);

}  // namespace game::casino
