// The controller on the root of every dialog (settings, pause, energy offer, level-up, the two
// rating questions, the no-video notice). The sub-menu manager instantiates the dialog for its
// mode and hands it its entry; the dialog sets itself up for that mode before its first frame,
// answers its buttons and the back key (only while the game is in its own mode, and not while
// the toast's busy indicator shows), and closes itself by returning the game to a previous mode.
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardType.h"
#include "game/core/GameState.h"
#include "game/core/SubMenu.h"
#include "game/core/UnlockType.h"
#include "game/dialogs/ButtonClickAction.h"

namespace game {

class PopUp : public engine::Component {
public:
    GameState MenuType = GameState::NONE;

    engine::Ref<engine::GameObject> Sound;
    engine::Ref<engine::GameObject> Music;
    std::shared_ptr<engine::Sprite> SoundEnable, SoundDisable, MusicEnable, MusicDisable;
    engine::Ref<engine::Text> versionText;
    engine::Ref<engine::Text> gemsTextForEnergy;
    engine::Ref<engine::Text> coinsTextForEnergy;
    engine::Ref<engine::GameObject> improveEnergy;
    engine::Ref<engine::GameObject> dontImproveEnergy;

    // The entry the sub-menu manager opened this dialog for (none when opened some other way).
    std::optional<SubMenu> currentMenu;
    bool enableProgressFill = false;
    // A screen that owns its own leaving (the furniture panel, the character menu) sets this; the
    // back key and the cross then call it instead of closing the dialog.
    std::function<void()> onBack;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnButtonPress(ButtonClickAction _state);
    void BackButton();

    void _Sound();
    void _Music();
    void _Close();
    void _Enjoying();
    void _EnjoyingClose();
    void _WatchVideo();
    void _Policy();
    void _feedback();
    void _ReviewLater();
    void _ReviewConfirm();

    void OnImproveEnergyPressed(UnlockType unlockType);
    void RewardUser(RewardType type);
    void DestroyThisObject(bool _destroy);
    void OnEnableProgressFill();

private:
    void SetToggleImages();
    static void SetPicture(engine::GameObject* toggle, const std::shared_ptr<engine::Sprite>& picture);
    engine::EventToken rewardToken_ = 0;
};

}  // namespace game
