// Turns the icon indices stored in the content database into pictures. The four picture lists are
// filled by the scene in the order of the indices; an index at or past the end of a list gives
// the list's first picture (and nothing when the list is empty).
#pragma once
#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/core/SingletonForScripts.h"

namespace game {

class IconsManager : public SingletonForScripts<IconsManager> {
public:
    std::vector<std::shared_ptr<engine::Sprite>> activitiesIcons;
    std::vector<std::shared_ptr<engine::Sprite>> eventsIconsLarge;
    std::vector<std::shared_ptr<engine::Sprite>> eventsIconsSmall;
    std::vector<std::shared_ptr<engine::Sprite>> jobIcons;

    std::shared_ptr<engine::Sprite> GetActivityIcon(int index) const { return Pick(activitiesIcons, index); }
    std::shared_ptr<engine::Sprite> GetEventIconLarge(int index) const { return Pick(eventsIconsLarge, index); }
    std::shared_ptr<engine::Sprite> GetEventIconSmall(int index) const { return Pick(eventsIconsSmall, index); }
    std::shared_ptr<engine::Sprite> GetJobIcon(int index) const { return Pick(jobIcons, index); }

private:
    static std::shared_ptr<engine::Sprite> Pick(const std::vector<std::shared_ptr<engine::Sprite>>& icons, int index) {
        if (icons.empty()) return nullptr;
        // A negative index is never passed by the game; treat it like one past the end.
        if (index < 0 || static_cast<std::size_t>(index) >= icons.size()) return icons.front();
        return icons[static_cast<std::size_t>(index)];
    }
};

}  // namespace game
