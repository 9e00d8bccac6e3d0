/*
 * Folds the settings of the enabled groups met on the way up from an object into one value. The
 * three queries differ only in what they combine, and a null object or one without groups gives
 * the neutral 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ExactComponent.h"

namespace engine {
namespace {
// Visits the enabled groups from `go` upward, stopping after one that ignores its parents.
template <typename Fn>
void ForEachGroup(const GameObject* go, Fn&& fn) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            const CanvasGroup* g = AsExact<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            fn(*g);
            // The climb stops only after the whole object is done, so other groups beside an
            // ignoring one still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1;
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
