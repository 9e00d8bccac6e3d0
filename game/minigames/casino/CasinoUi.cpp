/*
 * Builds the casino's widgets in layers: Box creates and places a node, and the other helpers put
 * images, panels, labels or a click handler on such nodes. Decoration is kept from taking touches,
 * so these reach whatever lies behind it. CasinoCanvas makes the root that the screens hang under
 * and pairs its CanvasScaler with a CasinoScaler, which keeps choosing the side to scale by as the
 * window changes shape.
 */
#include "game/minigames/casino/CasinoUi.h"

#include "engine/core/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "game/minigames/casino/CasinoPictures.h"

namespace game::casino {
using namespace game::ui;

engine::GameObject* Box(engine::World& w, engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject* go = Node(w, name, parent);
    Place(go, anchor, pivot, pos, size);
    return go;
}

// CasinoPicture gives null for an unknown name; the image is added all the same, without a sprite,
// so callers still get a widget back.
engine::Image* PictureOf(engine::GameObject* go, const std::string& picture, bool keepAspect) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = CasinoPicture(picture);
    image->preserveAspect = keepAspect;
    image->raycastTarget = false;
    return image;
}

engine::Image* Solid(engine::GameObject* go, engine::Color color, bool takesTouches) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = takesTouches;
    return image;
}

// The rim is the part of the gold frame that the inner panel leaves uncovered: a 200 x 100 panel
// with a rim of 4 has a fill of 192 x 92. The frame is returned, not the inner panel, so children
// added to it later come after "Inner" in the hierarchy.
engine::GameObject* FramedPanel(engine::World& w, engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 pivot, glm::vec2 pos, glm::vec2 size, engine::Color fill, float rim) {
    engine::GameObject* frame = Box(w, parent, name, anchor, pivot, pos, size);
    // The frame takes touches and the inner panel does not, so a press on the fill lands on the
    // frame too.
    Panel(frame, look::Gold, "ui/panel")->raycastTarget = true;
    engine::GameObject* inner = Node(w, "Inner", frame->transform());
    Fill(inner, {rim, rim, rim, rim});
    Panel(inner, fill, "ui/panel")->raycastTarget = false;
    return frame;
}

engine::Text* ValuePill(engine::World& w, engine::Transform* parent, const std::string& name,
                        const std::string& caption, const std::string& icon, glm::vec2 anchor, glm::vec2 pivot,
                        glm::vec2 pos, glm::vec2 size) {
    engine::GameObject* pill = Box(w, parent, name, anchor, pivot, pos, size);
    Panel(pill, engine::Color(0, 0, 0, 0.45f), "ui/pill")->raycastTarget = false;
    // Without an icon the text starts 14 units in. With one it clears the icon by 8 units: in a
    // pill 48 high the icon is 34 wide and runs from 8 to 42, and the text starts at 50.
    float left = 14;
    if (!icon.empty()) {
        engine::GameObject* i =
            Box(w, pill->transform(), "Icon", {0, 0.5f}, {0, 0.5f}, {8, 0}, {size.y - 14, size.y - 14});
        Icon(i, icon);
        left = size.y + 2;
    }
    AddLabel(w, pill, "Caption", caption, 13, look::Gold, engine::TextAnchor::UpperLeft, true, {left, 4, 4, 0});
    // The value starts empty; the caller fills it in through the returned text.
    return AddLabel(w, pill, "Value", "", 22, palette::White, engine::TextAnchor::LowerLeft, true, {left, 4, 4, 3});
}

ButtonParts TextButton(engine::World& w, engine::Transform* parent, const std::string& name, const std::string& caption,
                       engine::Color color, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size,
                       const std::function<void(const std::string&)>& onClick, int fontSize) {
    ButtonParts b = MakeButton(w, parent, name, caption, color, "", fontSize);
    Place(b.go, anchor, pivot, pos, size);
    // Handler and name are captured by value, since the arguments are gone by the time of a click.
    // An empty handler is not subscribed, as calling it would throw.
    if (onClick) b.button->onClick.Subscribe([onClick, name] { onClick(name); });
    return b;
}

void CasinoScaler::Apply() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // A window can have no size, for instance while minimized; leaving here keeps the last setting
    // and avoids dividing by zero.
    if (!scaler || width <= 0 || height <= 0) return;
    // 1 matches the height and 0 the width. A 1920 x 1080 screen has 0.5625 and goes by width, as
    // does the 1280 x 720 reference shape; 2400 x 1080 has 0.45 and goes by height, so the
    // layout's full height still fits.
    scaler->matchWidthOrHeight = static_cast<float>(height) / static_cast<float>(width) < 0.56f ? 1.0f : 0.0f;
}

engine::GameObject* CasinoCanvas(engine::World& w, const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = Node(w, name, parent);
    go->AddComponent<engine::Canvas>()->sortingOrder = 400;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // Apply looks for the CanvasScaler on this same object and does nothing without it, so that
    // one is added first.
    go->AddComponent<CasinoScaler>();
    return go;
}

}  // namespace game::casino
