/*
 * Lays out the hidden hint and creates the activity that refers to it, returning the activity
 * already wired.
 */
#include "game/hud/SpeedUpBuilder.h"

#include "game/stats/SpeedUpActivity.h"
#include "game/ui/UiKit.h"

namespace game {

SpeedUpActivity* BuildSpeedUp(engine::World& w) {
    using namespace game::ui;
    engine::GameObject* hint = MakeCanvas(w, "SpeedUpHint", 40);
    engine::GameObject* pill = Node(w, "Pill", hint->transform());
    // Anchor y runs down the screen, so 1 is the bottom edge and -150 lifts the pill off it: with
    // its height of 86 it spans 150 to 236 units above the edge.
    Place(pill, {0.5f, 1}, {0.5f, 1}, {0, -150}, {560, 86});
    Panel(pill, {0.18f, 0.55f, 0.62f, 0.94f}, "ui/pill")->raycastTarget = false;
    engine::GameObject* hand = Node(w, "Icon", pill->transform());
    Place(hand, {0, 0.5f}, {0, 0.5f}, {18, 0}, {62, 62});
    Icon(hand, "ui/hold");
    engine::GameObject* fast = Node(w, "Fast", pill->transform());
    Place(fast, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {48, 48});
    Icon(fast, "ui/fast");
    AddLabel(w, pill, "Text", "Press and hold anywhere to speed up time", 22, palette::White,
             engine::TextAnchor::MiddleCenter, true, {90, 6, 76, 6});
    hint->SetActive(false);

    auto* speedUp = w.CreateObject("SpeedUpActivity")->AddComponent<SpeedUpActivity>();
    speedUp->speedUpToturial = hint;
    return speedUp;
}

}  // namespace game
