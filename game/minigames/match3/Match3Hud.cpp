/*
 * Writes the level and the running score into the interface's texts and images. Setup fills in
 * what stays fixed for a level and keeps a copy of it; Refresh then redraws what changes and reads
 * the star scores from that copy, so Setup comes first. Each widget is optional and is skipped
 * when its reference is empty.
 */
#include "game/minigames/match3/Match3Hud.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/ui/UiKit.h"

namespace game {
using namespace engine::match3;

std::string LimitText(const Board& board) {
    const int left = std::max(0, board.LimitLeft());
    if (board.limit() == LimitType::Moves) return std::to_string(left);
    // Pads the seconds by hand: 65 becomes "1:05" and 75 becomes "1:15".
    const int seconds = left % 60;
    return std::to_string(left / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

void Match3Hud::Setup(const Level& level, int levelNumber, const std::string& title,
                      const match3kit::BoardPictures& pictures) {
    level_ = level;
    if (engine::Text* t = levelText.Get()) t->text = "LEVEL " + std::to_string(levelNumber);
    if (engine::Text* t = nameText.Get()) t->text = title.empty() ? level.name : title + " \u00b7 " + level.name;
    if (engine::Text* t = limitLabel.Get()) t->text = level.limit == LimitType::Moves ? "MOVES" : "TIME";
    // Star markers sit where their scores fall on the bar (the third at its end).
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::Image* s = stars[i].Get()) {
            auto* rt = engine::RectTransform::Of(s->gameObject());
            // Star scores of 100, 250 and 500 give anchors of 0.2, 0.5 and 1, the same scale as
            // the fill in Refresh.
            const float at = static_cast<float>(level.stars[i]) / static_cast<float>(level.stars[2]);
            rt->SetAnchors({at, 0.5f}, {at, 0.5f});
        }
    if (GoalsPanel* g = goals.Get()) g->Build(level.goals, pictures);
}

void Match3Hud::Refresh(const Board* board, const GoalCounters& counters) {
    const int score = counters.Score();
    if (engine::Text* t = scoreValue.Get()) t->text = std::to_string(score);
    if (engine::Text* t = limitValue.Get(); t && board) {
        t->text = LimitText(*board);
        // The last few moves or seconds in red.
        const bool low = board->LimitLeft() <= (board->limit() == LimitType::Moves ? 3 : 10);
        t->color = low ? game::ui::palette::Red : game::ui::palette::DarkBrown;
    }
    // Held at 1 once the score passes the third star; the divisor is at least 1, so a third star
    // score of zero cannot divide by zero.
    if (engine::Image* f = starFill.Get())
        f->fillAmount = std::min(1.0f, static_cast<float>(score) / static_cast<float>(std::max(1, level_.stars[2])));
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::Image* s = stars[i].Get())
            s->color = score >= level_.stars[i] ? engine::Color{1, 1, 1, 1} : engine::Color{0.45f, 0.4f, 0.36f, 0.9f};
    if (GoalsPanel* g = goals.Get()) g->Refresh(counters, board);
}

}  // namespace game
