// A level's goals as a row of small cards: the picture of the kind each goal asks for (the same
// picture the board shows, themed for the job when it has one), what is still to collect, and a
// tick once a goal is met. Cards are named "Goal<n>" in goal order with their "Icon", "Count"
// and "Done"; the score goal shows a star and the score still to reach, the chocolate goal the
// chocolate left on the board.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/match3/Board.h"
#include "game/minigames/match3/kit/BoardPictures.h"

namespace game {

class GoalsPanel : public engine::Component {
public:
    float cardSize = 64;
    int fontSize = 22;
    bool vertical = false;  // a column of cards instead of a row

    void Build(const std::vector<engine::match3::Goal>& goals, const match3kit::BoardPictures& pictures);
    // Shows what is left against these counters (and the board, for the chocolate left).
    void Refresh(const engine::match3::GoalCounters& counters, const engine::match3::Board* board);

private:
    std::vector<engine::match3::Goal> goals_;
};

}  // namespace game
