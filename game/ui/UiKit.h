// The game's widget kit: one warm palette and the few shapes every screen is made of (rounded
// panels, pills, round badges, icon buttons, fill bars, labels), built from the pictures under
// assets/ui. Screens built with it look alike at every window size: canvases follow CanvasFit.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace game::ui {

namespace palette {
inline constexpr engine::Color Cream{1.0f, 0.965f, 0.914f, 1.0f};      // panels
inline constexpr engine::Color Sand{0.957f, 0.871f, 0.741f, 1.0f};     // bar tracks, rows
inline constexpr engine::Color Brown{0.545f, 0.353f, 0.235f, 1.0f};    // header, frames
inline constexpr engine::Color DarkBrown{0.29f, 0.18f, 0.11f, 1.0f};   // text on light
inline constexpr engine::Color HeaderBar{0.42f, 0.26f, 0.16f, 0.88f};  // the HUD's top strip
inline constexpr engine::Color Orange{1.0f, 0.6f, 0.235f, 1.0f};       // main actions
inline constexpr engine::Color Green{0.36f, 0.72f, 0.36f, 1.0f};       // confirm
inline constexpr engine::Color Teal{0.18f, 0.65f, 0.72f, 1.0f};        // gems, video
inline constexpr engine::Color Red{0.88f, 0.27f, 0.25f, 1.0f};         // badges, close
inline constexpr engine::Color Energy{0.96f, 0.71f, 0.16f, 1.0f};
inline constexpr engine::Color Health{0.937f, 0.361f, 0.549f, 1.0f};  // EF5C8C
inline constexpr engine::Color Happiness{1.0f, 0.486f, 0.0f, 1.0f};   // FF7C00
inline constexpr engine::Color Family{0.0f, 0.584f, 0.929f, 1.0f};    // 0095ED
inline constexpr engine::Color Xp{0.56f, 0.42f, 0.85f, 1.0f};
inline constexpr engine::Color White{1, 1, 1, 1};
inline constexpr engine::Color Backdrop{0.12f, 0.07f, 0.04f, 0.6f};
inline constexpr engine::Color Clear{0, 0, 0, 0};
}  // namespace palette

// A picture under assets/ by resource path ("ui/panel"), with a 9-slice border in the pixels of
// the picture as authored (`size`: its authored width; a larger rasterisation scales the border).
// Without a picture maker (headless runs) a named stand-in of the same size is returned, so the
// layout and the tests see the same widgets.
std::shared_ptr<engine::Sprite> Picture(const std::string& path, float border = 0, int size = 64);

// A widget object (RectTransform) under `parent`.
engine::GameObject* Node(engine::World& w, const std::string& name, engine::Transform* parent);
engine::RectTransform* Rect(engine::GameObject* go);

// Pins a widget at one anchor point of its parent: `pivot` is the widget's own point that sits
// at the anchor, `pos` is the offset from it (y down), `size` its size in canvas units.
void Place(engine::GameObject* go, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size);
// Fills the parent, keeping `inset` free on each side.
void Fill(engine::GameObject* go, const engine::Padding& inset = {});

// A rounded panel ("ui/panel", "ui/pill", "ui/button", "ui/circle", ...) in a colour.
engine::Image* Panel(engine::GameObject* go, engine::Color color, const std::string& shape = "ui/panel");
// A picture kept in its aspect.
engine::Image* Icon(engine::GameObject* go, const std::string& path, engine::Color tint = palette::White);
engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, bool bold = false);

// A child label filling its parent (inset by `inset`).
engine::Text* AddLabel(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& text,
                       int size, engine::Color color, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                       bool bold = false, const engine::Padding& inset = {});

// A rounded button with an optional icon on the left and a caption; its object carries the
// Button and the background image (the tint target).
struct ButtonParts {
    engine::GameObject* go = nullptr;
    engine::Button* button = nullptr;
    engine::Image* background = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* caption = nullptr;
};
ButtonParts MakeButton(engine::World& w, engine::Transform* parent, const std::string& name, const std::string& caption,
                       engine::Color color, const std::string& iconPath = "", int fontSize = 22);
// A round icon-only button (settings, pause, close).
ButtonParts MakeIconButton(engine::World& w, engine::Transform* parent, const std::string& name,
                           const std::string& iconPath, engine::Color color);

// A horizontal bar: a rounded track and a filled image in the bar's colour (returned), 0..1.
engine::Image* MakeBar(engine::World& w, engine::GameObject* parent, const std::string& name, engine::Color color,
                       engine::Color track = palette::Sand);

// Keeps a canvas at least as large as its scaler's reference layout in both directions, on any
// window shape: wide screens match the height, tall ones the width (checked every frame, so a
// resized window is followed at once).
class CanvasFit : public engine::Component {
public:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

// A root canvas filling the screen, with the kit's scaler (reference 1280 × 720).
engine::GameObject* MakeCanvas(engine::World& w, const std::string& name, int sortingOrder,
                               engine::Transform* parent = nullptr);

}  // namespace game::ui
