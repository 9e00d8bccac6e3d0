/*
 * Runs a dialog from opening to destruction. Start fills in what depends on MenuType, and
 * OnButtonPress turns a ButtonClickAction into a handler; handlers that leave the dialog destroy
 * it as their last step, many after setting the game's next mode. The back key and the cross both
 * enter through BackButton, which picks the action that suits the mode unless onBack takes over.
 * The reward for a watched video arrives separately, through the AdsManager::rewardUser event.
 * Managers are fetched when needed and tested for null, so a dialog still answers when one is
 * absent.
 */
#include "game/dialogs/PopUp.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
// Without a game manager this gives NONE, so a dialog with a real mode then ignores the back key
// in Update.
GameState CurrentMode() {
    const GameManager* gm = Reach(GameManager::Instance);
    return gm ? gm->currentState : GameState::NONE;
}
}  // namespace

void PopUp::OnEnable() {
    engine::Ref<PopUp> self(this);
    // The event is static and can outlive this dialog, hence the Ref in the listener and the token
    // kept for OnDisable. While disabled, a dialog hears of no reward.
    rewardToken_ = AdsManager::rewardUser.Subscribe([self](RewardType type) {
        if (PopUp* me = self.Get()) me->RewardUser(type);
    });
}

void PopUp::OnDisable() {
    AdsManager::rewardUser.Unsubscribe(rewardToken_);
    rewardToken_ = 0;
}

// Does the setup that needs the final MenuType and references, which the builder assigns after
// adding the component.
void PopUp::Start() {
    LogDesign(engine::World::Current()->scenes().ActiveSceneName() + ":PanelShown:" + GameStateName(CurrentMode()));
    enableProgressFill = false;
    if (MenuType == GameState::PAUSED) SetToggleImages();
    if (MenuType == GameState::SETTINGS) {
        LogDesign("Settings:Start");
        SetToggleImages();
        if (versionText) versionText->text = "Version " + engine::Application::version();
    }
    if (MenuType == GameState::IMPROVEENERGY) {
        LogDesign("ImproveEnergy:Start");
        if (gemsTextForEnergy) gemsTextForEnergy->text = std::to_string(Constants::gemsPer100Energy());
        if (coinsTextForEnergy) coinsTextForEnergy->text = std::to_string(Constants::coinsPer70Energy());
        PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
        // Energy must be strictly below the maximum for the offers to show. At the maximum, or
        // with no stats manager, the "already full" notice appears instead, so nobody can pay for
        // energy that would not fit.
        const bool canRefill = stats && stats->energy() < Constants::maxEnergy();
        if (improveEnergy) improveEnergy->SetActive(canRefill);
        if (dontImproveEnergy) dontImproveEnergy->SetActive(!canRefill);
    }
    // Overlay canvases need no camera of their own; the furniture dialog keeps its own setup.
    if (MenuType == GameState::FURNITUREUIMANAGER) return;
    if (MenuType == GameState::LevelUp) {
        PlayEffect(SoundNames::LEVELUP);
        // LevelUp has no case of its own in BackButton, so after three seconds the dialog closes
        // as if the back key had been pressed.
        Invoke("BackButton", 3.0f, &PopUp::BackButton);
    }
}

// These checks guard the key alone. The cross calls BackButton directly and works whatever the
// current mode is.
void PopUp::Update() {
    if (CurrentMode() != MenuType) return;
    if (!engine::Input::GetKeyUp(engine::Key::Back)) return;
    if (engine::Toast::Instance().IsBusyIndicatorShowing()) return;
    BackButton();
}

void PopUp::SetPicture(engine::GameObject* toggle, const std::shared_ptr<engine::Sprite>& picture) {
    if (!toggle) return;
    // The toggle's picture is its icon when it has one, else its own image.
    engine::Image* image = nullptr;
    if (engine::Transform* icon = toggle->transform()->Find("Icon"))
        image = icon->gameObject()->GetComponent<engine::Image>();
    if (!image) image = toggle->GetComponent<engine::Image>();
    // When the new picture is null, the old one stays in place rather than leaving the toggle
    // blank.
    if (image && picture) image->sprite = picture;
}

void PopUp::SetToggleImages() {
    SetPicture(Sound.Get(), UserPrefs::isSound ? SoundEnable : SoundDisable);
    SetPicture(Music.Get(), UserPrefs::isMusic ? MusicEnable : MusicDisable);
}

// The click sound comes first for every action. BackButton passes through here too, so the back
// key clicks like a button, except when onBack handles it.
void PopUp::OnButtonPress(ButtonClickAction _state) {
    PlayEffect(SoundNames::BUTTONCLICK);
    switch (_state) {
        case ButtonClickAction::Sound: _Sound(); break;
        case ButtonClickAction::Music: _Music(); break;
        case ButtonClickAction::Close: _Close(); break;
        case ButtonClickAction::Enjoying: _Enjoying(); break;
        case ButtonClickAction::EnjoyingClose: _EnjoyingClose(); break;
        case ButtonClickAction::WatchVideo: _WatchVideo(); break;
        case ButtonClickAction::Policy: _Policy(); break;
        case ButtonClickAction::JobMenu: break;
        case ButtonClickAction::Feedback: _feedback(); break;
        case ButtonClickAction::ImproveEnergyVideo:
            LogDesign("ImproveEnergy:Video");
            OnImproveEnergyPressed(UnlockType::Video);
            break;
        case ButtonClickAction::ImproveEnergyCoins:
            LogDesign("ImproveEnergy:Coins");
            OnImproveEnergyPressed(UnlockType::Coins);
            break;
        case ButtonClickAction::ImproveEnergyGems:
            LogDesign("ImproveEnergy:Gems");
            OnImproveEnergyPressed(UnlockType::Gems);
            break;
        case ButtonClickAction::ReviewLater: _ReviewLater(); break;
        case ButtonClickAction::ReviewConfirm: _ReviewConfirm(); break;
    }
}

void PopUp::BackButton() {
    if (onBack) {
        onBack();
        return;
    }
    // Dismissing a rating question has to count as an answer, so RATEUS and ENJOYING map to their
    // "no" actions; those log the choice and return to GAMEPLAY. The other modes use the plain
    // Close.
    switch (MenuType) {
        case GameState::RATEUS: OnButtonPress(ButtonClickAction::ReviewLater); break;
        case GameState::SETTINGS:
            // Logged for the back key as well as the cross, since both arrive here.
            LogDesign("Settings:CrossButton");
            OnButtonPress(ButtonClickAction::Close);
            break;
        case GameState::ENJOYING: OnButtonPress(ButtonClickAction::EnjoyingClose); break;
        case GameState::IMPROVEENERGY:
            LogDesign("ImproveEnergy:CrossButton");
            OnButtonPress(ButtonClickAction::Close);
            break;
        default: OnButtonPress(ButtonClickAction::Close); break;
    }
}

// Flips the saved preference, then brings the picture and the running sound into line with it. The
// preference is stored even when there is no sound manager to mute.
void PopUp::_Sound() {
    SoundManager* sound = Reach(SoundManager::Instance);
    if (UserPrefs::isSound) {
        LogDesign("Settings:SoundOff");
        UserPrefs::isSound = false;
        UserPrefs::Save();
        SetPicture(Sound.Get(), SoundDisable);
        if (sound) sound->MuteSound();
    } else {
        LogDesign("Settings:SoundOn");
        UserPrefs::isSound = true;
        UserPrefs::Save();
        SetPicture(Sound.Get(), SoundEnable);
        if (sound) sound->UnMuteSound();
    }
}

// Works like _Sound but on its own preference, so music and effects can be switched separately.
void PopUp::_Music() {
    SoundManager* sound = Reach(SoundManager::Instance);
    if (UserPrefs::isMusic) {
        LogDesign("Settings:MusicOff");
        UserPrefs::isMusic = false;
        UserPrefs::Save();
        SetPicture(Music.Get(), MusicDisable);
        if (sound) sound->MuteMusic();
    } else {
        LogDesign("Settings:MusicOn");
        UserPrefs::isMusic = true;
        UserPrefs::Save();
        SetPicture(Music.Get(), MusicEnable);
        if (sound) sound->UnMuteMusic();
    }
}

void PopUp::_Policy() {
    LogDesign("Settings:PrivacyPolicy");
    engine::OpenUrl(Constants::Privacy_Policy_Link_Android());
}

// Where the game goes next depends on the entry this dialog was opened for: a Custom entry names
// its return mode, for example a mode other than the one that was active before. Otherwise, or
// with no entry, the game manager's own back handling decides. The dialog is destroyed in either
// case.
void PopUp::_Close() {
    if (GameManager* gm = Reach(GameManager::Instance)) {
        if (currentMenu && currentMenu->PreviousStateType == SubMenu::PreviosStateType::Custom)
            gm->SetGameState(currentMenu->PreviousState);
        else gm->OnClickBackButton();
    }
    DestroyThisObject(true);
}

void PopUp::_Enjoying() {
    LogDesign("RateUs:Yes");
    EnterMode(GameState::RATEUS);
    DestroyThisObject(true);
}

void PopUp::_EnjoyingClose() {
    EnterMode(GameState::GAMEPLAY);
    LogDesign("RateUs:No");
    DestroyThisObject(true);
}

// Turns showRateUs off and saves it. _ReviewLater leaves that preference as it was, which is the
// lasting difference between the two answers.
void PopUp::_ReviewConfirm() {
    LogDesign("GamePlay:Review:RateUS");
    EnterMode(GameState::GAMEPLAY);
    engine::OpenUrl(UserPrefs::isAmazonBuild ? Constants::AMAZON_RATEUS_LINK() : Constants::ANDROID_RATEUS_LINK());
    UserPrefs::showRateUs = false;
    UserPrefs::Save();
    DestroyThisObject(true);
}

void PopUp::_ReviewLater() {
    LogDesign("GamePlay:Review:Later");
    EnterMode(GameState::GAMEPLAY);
    DestroyThisObject(true);
}

void PopUp::_feedback() {
    LogDesign("GamePlay:Review");
    PlayEffect(SoundNames::BUTTONCLICK);
    EnterMode(GameState::RATEUS);
}

void PopUp::_WatchVideo() {
    LogDesign("LevelSelection:RewardedVideo");
    // Asks for the video with reward type NONE, which RewardUser ignores, so this path never pays
    // energy.
    if (auto* found = Reach(AdsManager::Instance)) found->ShowRewardedVideo(RewardType::NONE);
    if (auto* found = Reach(GameManager::Instance)) found->OnClickBackButton();
    if (currentMenu && currentMenu->AutoDestroyOnNext) DestroyThisObject(true);
}

// Gems and coins are settled at once: the price is taken and the energy added only if the balance
// covers it. A balance equal to the price is enough; with a price of 10, a player holding 9 is
// charged nothing and gets nothing.
void PopUp::OnImproveEnergyPressed(UnlockType unlockType) {
    PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
    switch (unlockType) {
        case UnlockType::Gems:
            if (stats && stats->gems() >= Constants::gemsPer100Energy()) {
                PlayEffect(SoundNames::ENERGYBARREFILL);
                LogDesign("ImproveEnergy:GemsSuccess");
                // The same Constants value is used for the check, the charge and the price shown
                // by Start, so the player pays what the tile says.
                stats->IncreaseDecreaseGems(-Constants::gemsPer100Energy());
                stats->IncreaseEnergyPercentage(100);
            }
            DestroyThisObject(true);
            break;
        case UnlockType::Coins:
            if (stats && stats->coins() >= Constants::coinsPer70Energy()) {
                PlayEffect(SoundNames::ENERGYBARREFILL);
                LogDesign("ImproveEnergy:CoinsSuccess");
                stats->IncreaseDecreaseCoins(-Constants::coinsPer70Energy());
                stats->IncreaseEnergyPercentage(70);
            }
            DestroyThisObject(true);
            break;
        case UnlockType::Video:
            // Pays nothing yet. The dialog has to stay alive and enabled while the video plays,
            // because RewardUser on this same object adds the energy and closes it.
            if (auto* found = Reach(AdsManager::Instance)) found->ShowRewardedVideo(RewardType::EnergyOnVideo);
            break;
        default: break;
    }
}

void PopUp::RewardUser(RewardType type) {
    // Only the energy offer pays this reward: any other dialog alive at the time would pay it a
    // second time.
    if (type != RewardType::EnergyOnVideo || MenuType != GameState::IMPROVEENERGY) return;
    PlayEffect(SoundNames::ENERGYBARREFILL);
    LogDesign("ImproveEnergy:VideoSuccess");
    // The amount promised by the "+20%" caption of the video offer.
    if (PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance)) stats->IncreaseEnergyPercentage(20);
    DestroyThisObject(true);
}

// Takes down the whole dialog, since this component sits on its root. Callers here make it their
// last step and touch nothing of the dialog afterwards.
void PopUp::DestroyThisObject(bool _destroy) {
    if (_destroy) engine::World::Current()->Destroy(gameObject());
}

void PopUp::OnEnableProgressFill() {
    enableProgressFill = true;
    if (auto* found = Reach(SoundManager::Instance)) found->PlaySoundOnPopupSource(SoundNames::NONE);
}

}  // namespace game
