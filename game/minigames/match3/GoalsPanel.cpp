/*
 * Turns a list of goals into cards and keeps their numbers current. Build throws away the old
 * cards, stores its own copy of the goals and makes one named card per goal; Refresh later walks
 * that copy and finds the cards again by name, so Build has to run first. No pointers to the cards
 * are kept: the names given in Build are the link, and a name changed there must change in Refresh
 * too, or that part of the card stops updating.
 */
#include "game/minigames/match3/GoalsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {
using namespace engine::match3;
using namespace game::ui;

// Fills in a sample Piece so that the board's own lookup picks the picture. Score and element
// goals return early: the first has a fixed star, and BoardPictures::Of has no case for elements.
// With no element loader set the picture is null.
match3kit::SpritePtr PictureFor(const Goal& g, const match3kit::BoardPictures& p) {
    Piece piece;
    switch (g.type) {
        case GoalType::ReachScore: return Picture("ui/star");
        case GoalType::CollectCandy:
            piece.kind = PieceKind::Candy;
            piece.color = g.color;
            break;
        case GoalType::CollectElement: return p.element ? p.element(g.element) : nullptr;
        case GoalType::CollectSpecialBlock:
            piece.kind = PieceKind::Block;
            piece.block = g.block;
            piece.hits = 2;
            break;
        case GoalType::CollectCollectable:
            piece.kind = PieceKind::Collectable;
            piece.collectable = g.collectable;
            break;
        case GoalType::DestroyAllChocolate: piece.kind = PieceKind::Chocolate; break;
    }
    return p.Of(piece);
}
}  // namespace

void GoalsPanel::Build(const std::vector<Goal>& goals, const match3kit::BoardPictures& pictures) {
    engine::World& w = *engine::World::Current();
    // Detaching the child is what lowers childCount and ends the loop, whatever moment Destroy
    // takes effect. It also keeps a later Find from meeting an old "Goal0" instead of the new one.
    while (transform()->childCount() > 0) {
        engine::GameObject* child = transform()->GetChild(0)->gameObject();
        child->transform()->SetParent(nullptr);
        w.Destroy(child);
    }
    goals_ = goals;
    if (vertical) {
        // A rebuild reuses the layout group already on the object, so calling Build again does not
        // add a second one of this kind.
        auto* layout = gameObject()->GetComponent<engine::VerticalLayoutGroup>();
        if (!layout) layout = gameObject()->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = 8;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
    } else {
        auto* layout = gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
        if (!layout) layout = gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 10;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
    }
    for (std::size_t i = 0; i < goals.size(); ++i) {
        engine::GameObject* card = Node(w, "Goal" + std::to_string(i), transform());
        // With the default cardSize of 64 a row card is 80 by 96 and a column card 166.4 by 64.
        Rect(card)->sizeDelta =
            vertical ? glm::vec2{cardSize * 2.6f, cardSize} : glm::vec2{cardSize * 1.25f, cardSize * 1.5f};
        Panel(card, {1, 1, 1, 0.55f}, "ui/panel")->raycastTarget = false;
        engine::GameObject* icon = Node(w, "Icon", card->transform());
        if (vertical) Place(icon, {0, 0.5f}, {0, 0.5f}, {6, 0}, {cardSize - 10, cardSize - 10});
        else Place(icon, {0.5f, 0}, {0.5f, 0}, {0, 4}, {cardSize - 12, cardSize - 12});
        auto* image = icon->AddComponent<engine::Image>();
        image->sprite = PictureFor(goals[i], pictures);
        image->preserveAspect = true;
        image->raycastTarget = false;
        engine::GameObject* count = Node(w, "Count", card->transform());
        if (vertical) Place(count, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {cardSize * 1.5f, cardSize});
        else Place(count, {0.5f, 1}, {0.5f, 1}, {0, -2}, {cardSize * 1.25f, cardSize * 0.5f});
        Label(count, "", fontSize, palette::DarkBrown,
              vertical ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleCenter, true)
            ->raycastTarget = false;
        // Sits at the same edge as the count, because Refresh shows one or the other.
        engine::GameObject* done = Node(w, "Done", card->transform());
        if (vertical) Place(done, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {cardSize * 0.6f, cardSize * 0.6f});
        else Place(done, {0.5f, 1}, {0.5f, 1}, {0, -2}, {cardSize * 0.5f, cardSize * 0.5f});
        Panel(done, palette::Green, "ui/circle")->raycastTarget = false;
        AddLabel(w, done, "Tick", "\u2713", fontSize, palette::White, engine::TextAnchor::MiddleCenter, true)
            ->raycastTarget = false;
        done->SetActive(false);
    }
}

void GoalsPanel::Refresh(const GoalCounters& counters, const Board* board) {
    for (std::size_t i = 0; i < goals_.size(); ++i) {
        engine::Transform* card = transform()->Find("Goal" + std::to_string(i));
        if (!card) continue;
        const Goal& g = goals_[i];
        const bool complete = g.IsComplete(counters);
        int left = g.Remaining(counters);
        // The chocolate number comes from the board, while the tick still follows the counters;
        // without a board the goal's own Remaining is shown.
        if (g.type == GoalType::DestroyAllChocolate && board) left = board->ChocolateCount();
        if (engine::Transform* count = card->Find("Count")) {
            count->gameObject()->SetActive(!complete);
            if (auto* t = count->gameObject()->GetComponent<engine::Text>())
                t->text = std::to_string(std::max(0, left));
        }
        if (engine::Transform* done = card->Find("Done")) done->gameObject()->SetActive(complete);
    }
}

}  // namespace game
