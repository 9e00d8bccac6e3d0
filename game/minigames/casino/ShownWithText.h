// Shows a decoration (the pill behind a blackjack side's points) only while its text has
// something to say: a hand not dealt yet shows no empty pill.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ShownWithText : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> decoration;

    void LateUpdate() override {
        engine::Image* d = decoration.Get();
        if (!d) return;
        const engine::Text* t = text.Get();
        const bool shown = t && !t->text.empty();
        if (d->enabled() != shown) d->SetEnabled(shown);
    }
};

}  // namespace game
