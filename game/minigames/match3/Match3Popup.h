// The puzzle's popups, one controller each, filled from the screen when they open: the goals
// popup before play (level, name, goals, the limit; "Play"), the win popup (level, score, the
// stars earned, the goals, what the job pays; its "Collect" ends the job level as won), the
// popup when moves or time run out ("PlayOn" with an extra-moves booster, "GiveUp"), the lose
// popup (its "Close" ends the job level as lost) and the pause popup ("Resume", "Restart",
// "Quit", which ends the job level as lost). Buttons are wired by the popups' templates.
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/match3/GoalsPanel.h"

namespace game {

class GameScene;

class Match3Popup : public engine::Component {
public:
    enum class Kind { LevelGoals, Win, Lose, NoMovesOrTime, InGameSettings };
    Kind kind = Kind::LevelGoals;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> detailText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> rewardText;
    std::array<engine::Ref<engine::Image>, 3> stars;
    engine::Ref<GoalsPanel> goals;
    engine::Ref<engine::GameObject> playOnButton;

    void Fill(GameScene& scene);
};

}  // namespace game
