/*
 * Runs one turn's spin on screen, between the physics bodies and the board manager. Spin starts
 * wheel and ball, LateUpdate copies their positions into the pictures, and BallStopped shows the
 * pocket, unlocks "done" and passes the number to the manager. The parts are held as references
 * and tested before use, so one that is gone only skips its own step.
 */
#include "game/minigames/casino/RouletteSpinnerPanel.h"

#include "engine/core/World.h"
#include "game/audio/SoundManager.h"
#include "game/core/Reach.h"
#include "game/minigames/casino/RouletteBall.h"
#include "game/minigames/casino/RouletteMiniGameManager.h"
#include "game/minigames/casino/RouletteRules.h"
#include "game/minigames/casino/RouletteWheel.h"

namespace game {

void RouletteSpinnerPanel::Start() {
    if (engine::GameObject* panel = numberPanel.Get()) panel->SetActive(false);
    if (engine::GameObject* title = winTitle.Get()) title->SetActive(false);
    if (engine::Button* done = doneButton.Get()) done->interactable = false;
    // Puts the pictures in place at once, without waiting for the first frame's update.
    LateUpdate();
}

void RouletteSpinnerPanel::OnDestroy() {
    if (wheel* w = wheelBody.Get()) w->Reset();
    // The table is a root object of its own, not a child of the panel, so it would outlive the
    // panel if it were not destroyed here.
    if (engine::GameObject* rig = table.Get()) engine::World::Current()->Destroy(rig);
}

void RouletteSpinnerPanel::LateUpdate() {
    wheel* w = wheelBody.Get();
    engine::RectTransform* picture = wheelPicture.Get();
    if (w && picture) picture->SetLocalEulerAngles({0, 0, w->angle()});
    ball* b = ballBody.Get();
    engine::RectTransform* dot = ballPicture.Get();
    if (w && b && dot) {
        // Physics y runs up, the screen's down.
        const glm::vec2 offset = glm::vec2(b->transform()->position()) - glm::vec2(w->transform()->position());
        // Taking the offset from the wheel cancels the table's far-off origin. A ball at its
        // start, 268 above the hub, gives (0, -268) at scale 1.
        dot->anchoredPosition = glm::vec2(offset.x, -offset.y) * pictureScale;
    }
}

void RouletteSpinnerPanel::BetPlaced(std::int32_t amount) {
    if (engine::Text* t = amountText.Get()) t->text = std::to_string(amount);
}

void RouletteSpinnerPanel::SetWin(std::int32_t amount) {
    if (engine::GameObject* title = betTitle.Get()) title->SetActive(false);
    if (engine::GameObject* title = winTitle.Get()) title->SetActive(true);
    if (engine::Text* t = amountText.Get()) t->text = std::to_string(amount);
}

void RouletteSpinnerPanel::BallStopped(int number) {
    pocket_ = number;
    if (SoundManager* sound = Reach(SoundManager::Instance)) sound->StopLoopingSound();
    if (engine::GameObject* panel = numberPanel.Get()) panel->SetActive(true);
    if (engine::Text* t = numberText.Get())
        t->text = "Number : " + (number > 36 ? std::string("00") : std::to_string(number));
    if (engine::Button* done = doneButton.Get()) done->interactable = true;
    // Told last, when pocket() and the result display are already up to date.
    if (RouletteMiniGameManager* m = manager.Get()) m->BallStopped(number);
}

void RouletteSpinnerPanel::Spin() {
    if (spun_) return;  // the ball has one launch per panel
    spun_ = true;
    if (engine::Button* spin = spinButton.Get()) spin->interactable = false;
    if (engine::Button* back = backButton.Get()) back->interactable = false;
    if (wheel* w = wheelBody.Get()) w->StartSpinning();
    if (ball* b = ballBody.Get()) b->StartSpinning();
}

// Translates the panel's button names into the manager's commands. The spin button does not come
// through here; it calls Spin directly.
void RouletteSpinnerPanel::OnButtonClicked(const std::string& text) {
    RouletteMiniGameManager* m = manager.Get();
    if (text == "back") {
        if (engine::GameObject* side = sidePanel.Get()) side->SetActive(false);
        if (m) m->OnButtonClicked("spinnerBack");
    } else if (text == "done") {
        if (m) m->OnButtonClicked("closeResults");
    }
}

}  // namespace game
