// A chip of the roulette board's tray: pressing it chooses its value (and lets the drag
// controller pick a chip up), releasing it tells the controller; the button's name is the chip's
// index into the board's chip values.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace game {

class RouletteMiniGameManager;

class ChipButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<RouletteMiniGameManager> manager;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
};

}  // namespace game
