#include "game/minigames/casino/HandFan.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void HandFan::LateUpdate() {
    auto* row = engine::RectTransform::Of(gameObject());
    if (!row) return;
    int used = 0, places = 0;
    for (engine::Transform* place : row->children()) {
        ++places;
        if (!place->children().empty()) ++used;
    }
    if (places == 0) return;
    // The row is centred on its anchor when full; shift it by the empty places' half width.
    row->anchoredPosition.x = step * static_cast<float>(places - (used > 0 ? used : 1)) * 0.5f;
}

}  // namespace game
