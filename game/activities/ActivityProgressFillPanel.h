// The progress-bar screen of an activity menu: a bar that fills over 2.5 s of game time (through
// an easing curve) with a percentage, under the activity's progress text or, for the library, a
// quotation from the chosen shelf; one second after it is full the host moves on by outcome 0.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ActivityMenuSystem;

class ActivityProgressFillPanel : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::Text> detailText;
    engine::Ref<engine::Text> libraryText;
    engine::Ref<engine::Text> progressText;
    // Progress 0..1 to fill 0..1.
    std::function<float(float)> timeCurve = [](float t) { return t; };
    engine::Ref<ActivityMenuSystem> menuSystem;
    bool isDone = false;
    float fillAmount = 0;
    // Rows: History, Literature, Science; two quotations each.
    std::array<std::array<std::string, 2>, 3> libraryTexts;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Next();

private:
    void ShowFill();
};

}  // namespace game
