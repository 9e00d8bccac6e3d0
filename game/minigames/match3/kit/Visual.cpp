/*
 * Turns timed tracks into the values a widget shows. Animate queues a track; Apply evaluates the
 * started ones, stores the results in the visual's own fields and copies those to the widget. The
 * fields hold the last value after a finished track is dropped, so nothing jumps back.
 */
#include "game/minigames/match3/kit/Visual.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game::match3kit {

void Visual::Animate(Track::What what, glm::vec2 from, glm::vec2 to, double start, double duration, engine::Ease ease) {
    // A new track of the same kind takes over from the old one.
    tracks.erase(std::remove_if(tracks.begin(), tracks.end(),
                                [&](const Track& t) { return t.what == what && t.start <= start; }),
                 tracks.end());
    // A later track of the same kind survives: with starts at 1.0 and 3.0, adding one at 2.0 drops
    // only the first.
    tracks.push_back({what, from, to, start, duration, ease});
}

bool Visual::Animating(double now) const {
    return std::any_of(tracks.begin(), tracks.end(), [&](const Track& t) { return now < t.start + t.duration; });
}

void Visual::Apply(double now, float cell) {
    for (auto it = tracks.begin(); it != tracks.end();) {
        if (now < it->start) {
            ++it;
            continue;
        }
        // A zero duration jumps straight to the end value and avoids dividing by zero.
        const float p = it->duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, (now - it->start) / it->duration));
        const float e = engine::EaseValue(it->ease, p);
        const glm::vec2 v = it->from + (it->to - it->from) * e;
        switch (it->what) {
            case Track::What::Position: at = v; break;
            case Track::What::Scale: scale = v.x; break;
            case Track::What::Alpha: alpha = v.x; break;
            case Track::What::Turn: turn = v.x; break;
        }
        it = p >= 1.0f ? tracks.erase(it) : it + 1;
    }
    engine::GameObject* g = go.Get();
    if (!g) return;
    auto* rt = engine::RectTransform::Of(g);
    // The axes swap because `at` is (row, column): (2, 3) with a cell of 100 gives x 350, y 250.
    rt->anchoredPosition = {(at.y + 0.5f) * cell, (at.x + 0.5f) * cell};
    rt->sizeDelta = size * cell;
    rt->SetLocalScale({scale, scale, 1.0f});
    rt->SetLocalEulerAngles({0, 0, turn});
    const float a = std::clamp(alpha, 0.0f, 1.0f) * baseAlpha;
    if (engine::Image* i = image.Get()) i->color.a = a;
    if (engine::Text* t = text.Get()) t->color.a = a;
    if (engine::CanvasGroup* cg = group.Get()) cg->alpha = a;
}

}  // namespace game::match3kit
