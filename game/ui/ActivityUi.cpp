/*
 * Composes UiKit's nodes, panels, icons and labels into the shapes that activity screens share.
 * Each builder creates its objects under the given parent and returns the one part the caller goes
 * on to fill. Vertical positions count downwards here: anchor y 0 is the parent's top edge and 1
 * its bottom.
 */
#include "game/ui/ActivityUi.h"

#include "game/ui/UiKit.h"

namespace game::activityui {
using namespace game::ui;

// Returns the empty value text for the caller to fill. The icon starts at 3 and is 24 wide, so the
// label's left inset of 27 begins where it ends.
engine::Text* AmountChip(engine::World& w, engine::Transform* parent, const std::string& name,
                         const std::string& iconPath, engine::Color color, float width, int fontSize) {
    engine::GameObject* chip = Node(w, name, parent);
    Rect(chip)->sizeDelta = {width, 32};
    engine::Image* bg = Panel(chip, engine::Color(color.r, color.g, color.b, 0.16f), "ui/pill");
    // Icon and Label switch this off too, so the whole chip lets pointer input through.
    bg->raycastTarget = false;
    engine::GameObject* icon = Node(w, "Icon", chip->transform());
    Place(icon, {0, 0.5f}, {0, 0.5f}, {3, 0}, {24, 24});
    Icon(icon, iconPath, color);
    return AddLabel(w, chip, "Value", "", fontSize, palette::DarkBrown, engine::TextAnchor::MiddleCenter, true,
                    {27, 4, 2, 2});
}

// The backdrop is the card's sibling, so hiding the returned card alone leaves the screen dimmed;
// show and hide both through `parent`.
engine::GameObject* PopupCard(engine::World& w, engine::Transform* parent, glm::vec2 size) {
    engine::GameObject* backdrop = Node(w, "Backdrop", parent);
    Fill(backdrop);
    auto* dim = backdrop->AddComponent<engine::Image>();
    dim->color = palette::Backdrop;
    engine::GameObject* card = Node(w, "Card", parent);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Panel(card, palette::Cream, "ui/panel_framed");
    return card;
}

// Band(go, 108, 8, 146, 30) in a row 600 wide covers x 108 to 454 and y 8 to 38; a wider row
// stretches only the band's width.
void Band(engine::GameObject* go, float left, float top, float right, float height) {
    engine::RectTransform* rt = Rect(go);
    rt->SetAnchors({0, 0}, {1, 0});
    rt->pivot = {0, 0};
    rt->SetOffsetMin({left, top});
    rt->SetOffsetMax({-right, top + height});
}

// The offsets are negative because they run up from the bottom edge: bottom 8 and height 32 give
// -40 to -8.
void BandBottom(engine::GameObject* go, float left, float bottom, float right, float height) {
    engine::RectTransform* rt = Rect(go);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->pivot = {0, 1};
    rt->SetOffsetMin({left, -bottom - height});
    rt->SetOffsetMax({-right, -bottom});
}

// Any type outside 0 to 2, negative ones included, gets brown.
engine::Color CategoryColor(int activityType) {
    switch (activityType) {
        case 0: return palette::Happiness;
        case 1: return palette::Health;
        case 2: return palette::Family;
        default: return palette::Brown;
    }
}

engine::GameObject* MenuCanvas(engine::World& w, const std::string& name, engine::Transform* parent) {
    return MakeCanvas(w, name, 400, parent);
}

}  // namespace game::activityui
