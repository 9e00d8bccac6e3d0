// The shower of coins and confetti over a casino table after a win: switched on, it drops a
// handful of pieces from the top of its rect that tumble down and fade; switched off (or once
// they have fallen) nothing of it shows. Pieces are children made once and reused.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class WinEffect : public engine::Component {
public:
    int pieces = 28;
    float duration = 2.2f;

    void OnEnable() override;
    void Update() override;

private:
    struct Piece {
        engine::Ref<engine::RectTransform> rect;
        glm::vec2 start{0};
        glm::vec2 velocity{0};
        float spin = 0;
        float delay = 0;
    };
    void Build();
    std::vector<Piece> pieces_;
    float age_ = 0;
};

}  // namespace game
