// A group of HUD widgets that shows and hides together without being their parent, so that the
// widgets keep their place (and their paths) in the HUD: switching the group's object on shows
// every member, switching it off hides them. The tutorial brings the HUD in step by step this way.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class HudGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> members;

    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }
    void SetAsLastSibling() {
        for (auto& m : members)
            if (engine::GameObject* go = m.Get()) go->transform()->SetAsLastSibling();
    }

private:
    void Show(bool shown) {
        for (auto& m : members)
            if (engine::GameObject* go = m.Get()) go->SetActive(shown);
    }
};

}  // namespace game
