/*
 * Climbs from a screen to the topmost ancestor of its hierarchy to find the menu that hosts it,
 * and keeps that link for ending the activity.
 */
#include "game/activities/MiniActivity.h"

#include "engine/core/GameObject.h"
#include "game/activities/ActivityMenuSystem.h"

namespace game {

bool MiniActivity::LinkHost() {
    engine::Transform* root = transform();
    while (root->parent()) root = root->parent();
    auto* host = root->gameObject()->GetComponent<ActivityMenuSystem>();
    // A failed lookup leaves both links as they were.
    if (!host) return false;
    menuSystem = host;
    completionData = host->completionData;
    return true;
}

void MiniActivity::Start() { LinkHost(); }

void MiniActivity::OnEndActivity() {
    if (ActivityMenuSystem* host = menuSystem.Get()) host->Next(0);
}

}  // namespace game
