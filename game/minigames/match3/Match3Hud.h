// The puzzle screen's own interface beside the board: the level's number and name, the moves or
// time left, the score with a bar that fills towards the third star (its three stars light up
// as their scores are reached) and the goals still to collect.
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/match3/Board.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/match3/GoalsPanel.h"

namespace game {

class Match3Hud : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> limitLabel;
    engine::Ref<engine::Text> limitValue;
    engine::Ref<engine::Text> scoreValue;
    engine::Ref<engine::Image> starFill;
    std::array<engine::Ref<engine::Image>, 3> stars;
    engine::Ref<GoalsPanel> goals;

    void Setup(const engine::match3::Level& level, int levelNumber, const std::string& title,
               const match3kit::BoardPictures& pictures);
    void Refresh(const engine::match3::Board* board, const engine::match3::GoalCounters& counters);

private:
    engine::match3::Level level_;
};

// "0:45" for a time limit, the number for moves.
std::string LimitText(const engine::match3::Board& board);

}  // namespace game
