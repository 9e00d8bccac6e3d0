// The second screen of roulette, made fresh for every turn and destroyed when the player goes
// back to the board: the wheel and ball on the 2D physics world (a table of its own, away from
// everything else), their pictures following them every frame, the stake and then the payout, and
// the pocket the ball stopped in ("Number : 17", "Number : 00"). "spin" starts wheel and ball
// (once per panel); "back" returns to the board without spinning (the bets stay for the next
// spin), "done" after the spin.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class RouletteMiniGameManager;
class wheel;
class ball;

class RouletteSpinnerPanel : public engine::Component {
public:
    engine::Ref<RouletteMiniGameManager> manager;
    engine::Ref<engine::GameObject> numberPanel;
    engine::Ref<engine::GameObject> sidePanel;
    engine::Ref<engine::GameObject> betTitle;
    engine::Ref<engine::GameObject> winTitle;
    engine::Ref<engine::Text> numberText;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Button> spinButton;
    engine::Ref<engine::Button> doneButton;
    engine::Ref<engine::Button> backButton;  // held once the ball is launched

    // The physics table and the pictures that show it: picture units per physics unit.
    engine::Ref<engine::GameObject> table;
    engine::Ref<wheel> wheelBody;
    engine::Ref<ball> ballBody;
    engine::Ref<engine::RectTransform> wheelPicture;
    engine::Ref<engine::RectTransform> ballPicture;
    float pictureScale = 1;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void BetPlaced(std::int32_t amount);
    void SetWin(std::int32_t amount);
    void BallStopped(int number);
    void OnButtonClicked(const std::string& text);
    void Spin();

    bool spun() const { return spun_; }
    int pocket() const { return pocket_; }

private:
    bool spun_ = false;
    int pocket_ = -1;
};

}  // namespace game
