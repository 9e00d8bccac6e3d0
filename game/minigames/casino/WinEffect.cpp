/*
 * Animates falling coins and confetti from a formula of age, not by adding up steps. OnEnable
 * makes the pieces on first use, then gives each a new start, speed, spin and delay and resets the
 * shared age. Update places every live piece from those values and hides it when its time is over,
 * so switching the object off and on replays the shower with the same children.
 */
#include "game/minigames/casino/WinEffect.h"

#include <array>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {
constexpr std::array<engine::Color, 5> kConfetti = {
    engine::Color(1.0f, 0.72f, 0.0f, 1), engine::Color(0.9f, 0.22f, 0.21f, 1), engine::Color(0.26f, 0.63f, 0.28f, 1),
    engine::Color(0.12f, 0.53f, 0.9f, 1), engine::Color(1, 1, 1, 1)};
// The pieces' own dice: a show of confetti must not move the game's random draws.
float Roll(float min, float max) {
    // One generator serves all effects, and its fixed seed gives the same sequence in every run.
    static std::minstd_rand dice(20261223);
    return std::uniform_real_distribution<float>(min, max)(dice);
}
}  // namespace

void WinEffect::Build() {
    engine::World* world = engine::World::Current();
    auto coin = ui::Picture("ui/coin");
    for (int i = 0; i < pieces; ++i) {
        engine::GameObject* go = engine::CreateUiObject(*world, "Piece", transform());
        auto* rt = engine::RectTransform::Of(go);
        // Anchored to the top left corner, so positions count from there, with y growing
        // downwards.
        rt->anchorMin = rt->anchorMax = {0, 0};
        // Every third piece is a coin: of 28 pieces, 10 are coins and 18 confetti.
        const bool isCoin = i % 3 == 0;
        rt->sizeDelta = isCoin ? glm::vec2(34, 34) : glm::vec2(12, 18);
        auto* img = go->AddComponent<engine::Image>();
        img->raycastTarget = false;
        if (isCoin) img->sprite = coin;
        else img->color = kConfetti[static_cast<std::size_t>(i) % kConfetti.size()];
        pieces_.push_back({rt});
    }
}

void WinEffect::OnEnable() {
    if (pieces_.empty()) Build();
    age_ = 0;
    auto* self = engine::RectTransform::Of(gameObject());
    const glm::vec2 size = self ? self->rect().size() : glm::vec2(1280, 720);
    for (Piece& p : pieces_) {
        // Spread over the width, starting a little above the top edge.
        p.start = {Roll(0.05f, 0.95f) * size.x, -Roll(10.0f, 120.0f)};
        p.velocity = {Roll(-60.0f, 60.0f), Roll(260.0f, 420.0f)};
        p.spin = Roll(-240.0f, 240.0f);
        p.delay = Roll(0.0f, 0.6f);
        if (engine::RectTransform* rt = p.rect.Get()) {
            rt->anchoredPosition = p.start;
            rt->gameObject()->SetActive(false);
        }
    }
}

void WinEffect::Update() {
    // Unscaled time keeps the pieces falling when game time is slowed or stopped.
    age_ += engine::Time::unscaledDeltaTime();
    for (Piece& p : pieces_) {
        engine::RectTransform* rt = p.rect.Get();
        if (!rt) continue;
        const float t = age_ - p.delay;
        // Each piece lives for duration after its own delay, so with delays up to 0.6 the last is
        // gone by 2.8 seconds.
        const bool live = t >= 0 && t < duration;
        if (rt->gameObject()->activeSelf() != live) rt->gameObject()->SetActive(live);
        if (!live) continue;
        // The squared term is a pull of 240 units per second squared: a start speed of 300 gives
        // 300 + 120 = 420 after one second.
        rt->anchoredPosition = p.start + p.velocity * t + glm::vec2(0, 120.0f) * t * t;
        rt->SetLocalEulerAngles({0, 0, p.spin * t});
        // Fades over the last half second: at t = 1.95 of 2.2 the alpha is 0.5.
        if (auto* img = rt->gameObject()->GetComponent<engine::Image>())
            img->color.a = t > duration - 0.5f ? (duration - t) / 0.5f : 1.0f;
    }
}

}  // namespace game
