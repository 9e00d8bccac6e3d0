/*
 * Copies the scene's present state into whichever texts, stars and goal cards a popup has. Fill
 * first does the parts shared by all kinds, then the switch adds what one kind needs. It takes a
 * snapshot and does not follow later changes, so the scene's counters and earnedStars must be up
 * to date before the call.
 */
#include "game/minigames/match3/Match3Popup.h"

#include "engine/core/GameObject.h"
#include "game/activities/ActivityActionManager.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/Match3Hud.h"

namespace game {
using namespace engine::match3;

void Match3Popup::Fill(GameScene& scene) {
    const Level& level = scene.level;
    const Board* board = scene.board ? scene.board->board() : nullptr;
    if (engine::Text* t = levelText.Get()) t->text = "LEVEL " + std::to_string(scene.levelNumber);
    if (engine::Text* t = scoreText.Get()) t->text = "Score " + std::to_string(scene.counters.score);
    if (GoalsPanel* g = goals.Get()) {
        // Build comes before Refresh, which fills in the cards that Build has made. Without a
        // board view the plain pictures are used and Refresh gets a null board.
        g->Build(level.goals, scene.board ? scene.board->pictures : match3kit::BoardPictures::Plain());
        g->Refresh(scene.counters, board);
    }
    switch (kind) {
        case Kind::LevelGoals:
            if (engine::Text* t = titleText.Get()) t->text = level.name;
            if (engine::Text* t = detailText.Get())
                t->text = level.limit == LimitType::Moves
                              ? "Reach the goals in " + std::to_string(level.moves) + " moves"
                              : "Reach the goals in " + std::to_string(level.seconds) + " seconds";
            break;
        case Kind::Win: {
            // With earnedStars at 2, indexes 0 and 1 are lit and index 2 is dimmed.
            for (std::size_t i = 0; i < stars.size(); ++i)
                if (engine::Image* s = stars[i].Get())
                    s->color = static_cast<int>(i) < scene.earnedStars ? engine::Color{1, 1, 1, 1}
                                                                       : engine::Color{0.42f, 0.38f, 0.35f, 0.45f};
            const ActivityActionManager* launcher = ActivityActionManager::Instance.Get();
            // The pay is per star: 2 stars at 50 read as 100 coins. Without a launcher, or with no
            // reward, the line is hidden.
            const int perStar = launcher ? launcher->currentJob().Reward : 0;
            if (engine::Text* t = rewardText.Get()) {
                t->gameObject()->SetActive(perStar > 0);
                t->text = std::to_string(scene.earnedStars) + (scene.earnedStars == 1 ? " star" : " stars") +
                          " \u00d7 " + std::to_string(perStar) + " = " + std::to_string(scene.earnedStars * perStar) +
                          " coins";
            }
            break;
        }
        case Kind::NoMovesOrTime:
            if (engine::Text* t = titleText.Get())
                t->text = level.limit == LimitType::Moves ? "OUT OF MOVES!" : "OUT OF TIME!";
            // Limit still left means the level stopped for want of a possible move, so that is
            // tested before the kind of limit.
            if (engine::Text* t = detailText.Get())
                t->text = board && board->LimitLeft() > 0   ? "No move is left on the board."
                          : level.limit == LimitType::Moves ? "Play on with five more moves?"
                                                            : "Play on with fifteen more seconds?";
            if (engine::GameObject* b = playOnButton.Get()) b->SetActive(scene.CanPlayOn());
            break;
        case Kind::Lose:
        case Kind::InGameSettings: break;
    }
}

}  // namespace game
