/*
 * Forwards presses and releases on a tray chip to the roulette manager, and ignores them when
 * there is none.
 */
#include "game/minigames/casino/ChipButton.h"

#include "game/minigames/casino/RouletteMiniGameManager.h"

namespace game {

void ChipButton::OnPointerDown(engine::PointerEventData&) {
    if (RouletteMiniGameManager* m = manager.Get()) m->OnChipsPointerDown(gameObject());
}

void ChipButton::OnPointerUp(engine::PointerEventData&) {
    if (RouletteMiniGameManager* m = manager.Get()) m->OnChipPointerUp();
}

}  // namespace game
