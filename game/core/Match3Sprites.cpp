// The match-3 tile picture pickers of Constants.
#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/ui/Sprite.h"
#include "game/core/Constants.h"
#include "game/core/Seams.h"

namespace game {
namespace {
// Caller::Here() is filled in on this line, so the warning for an absent launcher names this
// helper, and the pickers below share a single warning.
std::string ActionName() { return Seams::ActionName(); }

// Asks the running level anew on each call, so a picture picked later follows the targets of that
// moment. The match is exact, case included. With no level the list is empty and no kind counts as
// a target.
bool IsLevelTarget(const std::string& kind) {
    const auto targets = Seams::LevelTargets();
    return std::find(targets.begin(), targets.end(), kind) != targets.end();
}
}  // namespace

// Both paths are built before the call, so the launcher is asked for its action name even when
// isTarget is false and the themed path goes unused.
std::shared_ptr<engine::Sprite> Constants::LoadSprite(const std::string& defaultPath, const std::string& targetPath,
                                                      bool isTarget) {
    if (isTarget) {
        // A missing themed picture is expected for many kinds: no warning, just the plain one.
        if (auto themed = engine::Resources::LoadAsset<engine::Sprite>(targetPath)) return themed;
    }
    return engine::Sprite::Load(defaultPath);
}

// For color "Red" and action "Bake" the plain path is "GameItems/Red/RedItem" and the themed one
// "GameItems/Red/Bake/RedItem".
std::shared_ptr<engine::Sprite> Constants::GetCandySprite(const std::string& color) {
    return LoadSprite("GameItems/" + color + "/" + color + "Item",
                      "GameItems/" + color + "/" + ActionName() + "/" + color + "Item", IsLevelTarget(color));
}

// The direction is glued straight onto the file name, so its spelling must match the asset. Only
// the color decides whether the candy is a target.
std::shared_ptr<engine::Sprite> Constants::GetCandyStripeSprite(const std::string& color,
                                                                const std::string& direction) {
    return LoadSprite("GameItems/" + color + "/" + color + "Item" + direction,
                      "GameItems/" + color + "/" + ActionName() + "/" + color + "Item" + direction,
                      IsLevelTarget(color));
}

std::shared_ptr<engine::Sprite> Constants::GetWrappedCandySprite(const std::string& color) {
    return LoadSprite("GameItems/" + color + "/" + color + "ItemWrapped",
                      "GameItems/" + color + "/" + ActionName() + "/" + color + "ItemWrapped", IsLevelTarget(color));
}

// Elements, special blocks and collectables have no folder per type: the action folder sits
// directly under the family folder.
std::shared_ptr<engine::Sprite> Constants::GetElementSprite(const std::string& type) {
    return LoadSprite("GameItems/Elements/" + type, "GameItems/Elements/" + ActionName() + "/" + type,
                      IsLevelTarget(type));
}

std::shared_ptr<engine::Sprite> Constants::GetSpecialBlockSprite(const std::string& type) {
    return LoadSprite("GameItems/SpecialBlocks/" + type, "GameItems/SpecialBlocks/" + ActionName() + "/" + type,
                      IsLevelTarget(type));
}

std::shared_ptr<engine::Sprite> Constants::GetCollectableSprite(const std::string& type) {
    return LoadSprite("GameItems/Collectables/" + type, "GameItems/Collectables/" + ActionName() + "/" + type,
                      IsLevelTarget(type));
}

// The two paths lie in different families: plain under SpecialBlocks, themed under Collectables.
// GetSpecialBlockSprite("Chocolate") looks under SpecialBlocks for both.
std::shared_ptr<engine::Sprite> Constants::chocolatesSprite() {
    return LoadSprite("GameItems/SpecialBlocks/Chocolate", "GameItems/Collectables/" + ActionName() + "/Chocolate",
                      IsLevelTarget("Chocolate"));
}

}  // namespace game
