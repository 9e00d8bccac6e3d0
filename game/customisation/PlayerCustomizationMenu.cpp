/*
 * Drives the customisation menu from tab press to saved choice. OnCategorySelected swaps the
 * panels and selects the saved options again through Select, which takes the same OnObjectSelected
 * and OnColorSelected path as a player's press. Both end in OnSelected, which refreshes the lock
 * state, sets the unlock button, saves an unlocked option and puts it on the menu's character.
 * currentPCO, the last option selected, is the one the unlock button acts on. The flags
 * isFirstTime, firstTimeC and temp tell the menu's own selections from the player's, so that those
 * make no sound and do not move the tutorial on.
 */
#include "game/customisation/PlayerCustomizationMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/analytics/GAManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/customisation/PlayerCustomizationManager.h"
#include "game/customisation/PlayerCustomizationObject.h"
#include "game/dialogs/PopUp.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

// The frame goes under the option's button as its first child (drawn behind the button's face),
// keeping its own layout.
void MoveFrame(const engine::Ref<engine::GameObject>& frame, PlayerCustomizationObject* option) {
    engine::GameObject* f = frame.Get();
    if (!f || !option) return;
    f->transform()->SetParent(option->transform(), false);
    f->transform()->SetSiblingIndex(0);
    f->SetActive(true);
}
}  // namespace

void PlayerCustomizationMenu::Awake() { Instance = this; }

void PlayerCustomizationMenu::OnDestroy() {
    // The slot is cleared only while it still points here, so a newer menu that has already taken
    // it stays reachable.
    if (Instance.Get() == this) Instance = nullptr;
    if (engine::GameObject* s = stage.Get()) engine::World::Current()->Destroy(s);
    Seams::EnableHud(true);
}

void PlayerCustomizationMenu::Start() {
    LogDesign("PlayerCustomization:Start");
    Seams::EnableHud(false);  // the menu's own room shows where the HUD would be
    UpdateUI();
    // Opens the first tab through the normal path. In the tutorial its selection of a hair model
    // also uses up temp, so the next selection counts as the player's first.
    OnCategorySelected(0);
    Show(tutorialOverlay, !UserPrefs::isTutorialFinished);
    Show(hairTutorialGlowArrow, !UserPrefs::isTutorialFinished);
    if (PopUp* popUp = GetComponent<PopUp>()) {
        // The callback holds a Ref rather than this, so a call after the menu is gone finds
        // nothing. left_ lets only the first back press through; a second would move the tutorial
        // on twice.
        engine::Ref<PlayerCustomizationMenu> self(this);
        popUp->onBack = [self] {
            PlayerCustomizationMenu* menu = self.Get();
            if (!menu || menu->left_) return;
            menu->left_ = true;
            menu->OnBackButtonClick();
            if (PopUp* p = menu->GetComponent<PopUp>()) p->OnButtonPress(ButtonClickAction::Close);
        };
    }
}

PlayerCustomizationMenu::Options* PlayerCustomizationMenu::OptionsOf(PlayerCustomizationType type) {
    switch (type) {
        case PlayerCustomizationType::Hair: return &hairObjects;
        case PlayerCustomizationType::Skin: return &skinObjects;
        case PlayerCustomizationType::Dress: return &dressObjects;
        case PlayerCustomizationType::Shoes: return &shoesObjects;
        case PlayerCustomizationType::HairColor: return &hairColorObjects;
        case PlayerCustomizationType::DressColor: return &dressColorObjects;
        case PlayerCustomizationType::ShoesColor: return &shoesColorObjects;
        case PlayerCustomizationType::None: return nullptr;
    }
    // Reached only by a value that matches none of the cases.
    return nullptr;
}

void PlayerCustomizationMenu::OnCategorySelected(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(customizationPanelObjects.size())) return;
    const CustomizationPanelObject& tab = customizationPanelObjects[static_cast<std::size_t>(index)];
    if (isFirstTime) {
        isFirstTime = false;  // the opening's own call is silent
    } else {
        PlayEffect(SoundNames::BUTTONCLICK);
        LogDesign("PlayerCustomization:" + PlayerCustomizationTypeName(tab.playerCustomizationType));
    }
    // Stays true while the saved options are selected again below, so switching tabs plays neither
    // the sound nor the particles of a real choice.
    firstTimeC = true;
    // The old tab is released before the new one is pressed. When both are the same, as at opening
    // (0 and 0), the panel is hidden and then shown; the other order would leave it hidden.
    if (currentCategory >= 0 && currentCategory < static_cast<std::int32_t>(customizationPanelObjects.size())) {
        CustomizationPanelObject& old = customizationPanelObjects[static_cast<std::size_t>(currentCategory)];
        if (old.categoryPanelButton)
            if (auto* image = old.categoryPanelButton->GetComponent<engine::Image>())
                image->sprite = old.categoryPanelButtonsUpSprite;
        Show(old.categoryPanel, false);
    }
    currentCategory = index;
    if (tab.categoryPanelButton)
        if (auto* image = tab.categoryPanelButton->GetComponent<engine::Image>())
            image->sprite = tab.categoryPanelButtonsPressedSprite;
    Show(tab.categoryPanel, true);
    SetCurrentCategoryData(tab.playerCustomizationType, tab.colorCustomizationType, tab.defaultUnlockedIndex);
    firstTimeC = false;
    // A preview of a locked option goes: the menu's character wears the saved look again.
    if (PlayerCustomizationManager* character = _playerCustomizationManager.Get())
        character->SetCharacterCustomizationData();
}

void PlayerCustomizationMenu::Select(Options& list, std::int32_t index, bool asColor) {
    // A saved index beyond the list, or an empty slot in it, selects nothing: the frame, the
    // unlock button and currentPCO stay as they were.
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return;
    PlayerCustomizationObject* option = list[static_cast<std::size_t>(index)].Get();
    if (!option) return;
    asColor ? OnColorSelected(option) : OnObjectSelected(option);
}

// Selects what is saved for the tab. Hair and dress tabs select a model and then a colour, so
// currentPCO and the unlock button end up with the colour option when there is one.
void PlayerCustomizationMenu::SetCurrentCategoryData(PlayerCustomizationType pCT, PlayerCustomizationType cCT,
                                                     std::int32_t defaultIndex) {
    auto saved = [defaultIndex](PlayerCustomizationType type) {
        return GetCurrentSelectedObjectIndex(type, defaultIndex);
    };
    // A colour list shown with its models defaults as its own tab does, when it has one: the
    // models' default index says nothing about colours.
    auto savedColour = [this, defaultIndex](PlayerCustomizationType type) {
        // If the hair tab's default is 2 and the hair colour tab's is 0, an unsaved hair colour
        // gives 0, not 2. With no tab for the colour type, the default passed in is used.
        std::int32_t fallback = defaultIndex;
        for (const CustomizationPanelObject& tab : customizationPanelObjects)
            if (tab.playerCustomizationType == type) fallback = tab.defaultUnlockedIndex;
        return GetCurrentSelectedObjectIndex(type, fallback);
    };
    switch (pCT) {
        case PlayerCustomizationType::Hair:
            Select(hairObjects, saved(PlayerCustomizationType::Hair), false);
            Select(hairColorObjects, savedColour(cCT), true);
            break;
        case PlayerCustomizationType::Skin: Select(skinObjects, saved(PlayerCustomizationType::Skin), false); break;
        case PlayerCustomizationType::Dress:
            Select(dressObjects, saved(PlayerCustomizationType::Dress), false);
            Select(dressColorObjects, savedColour(cCT), true);
            break;
        case PlayerCustomizationType::Shoes: Select(shoesObjects, saved(PlayerCustomizationType::Shoes), false); break;
        // The colour tabs of their own: the colour list alone.
        case PlayerCustomizationType::HairColor:
            Select(hairColorObjects, saved(PlayerCustomizationType::HairColor), true);
            break;
        case PlayerCustomizationType::DressColor:
            Select(dressColorObjects, saved(PlayerCustomizationType::DressColor), true);
            break;
        case PlayerCustomizationType::ShoesColor:
        case PlayerCustomizationType::None: break;
    }
}

void PlayerCustomizationMenu::PlayEffectFor(PlayerCustomizationType type) {
    engine::GameObject* effect = nullptr;
    switch (type) {
        case PlayerCustomizationType::Hair:
        case PlayerCustomizationType::HairColor: effect = hairCustomizationEffect.Get(); break;
        case PlayerCustomizationType::Skin: effect = skinCustomizationEffect.Get(); break;
        case PlayerCustomizationType::Dress:
        case PlayerCustomizationType::DressColor: effect = dressCustomizationEffect.Get(); break;
        // Types not named above, shoes among them, play the shoes effect.
        default: effect = shoesCustomizationEffect.Get(); break;
    }
    if (effect)
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
}

// Handles a chosen model, whether pressed by the player, selected by a tab or just unlocked.
// Sound, particles and tutorial arrows depend on who made the selection; the frame, the lock state
// and the preview follow in each case.
void PlayerCustomizationMenu::OnObjectSelected(PlayerCustomizationObject* pCO) {
    if (!pCO) return;
    // The gesture is asked for only from a state tagged Idle, so presses while another animation
    // plays do not ask for it again.
    if (PlayerCustomizationManager* character = _playerCustomizationManager.Get())
        if (auto* animator = character->GetComponentInParent<engine::Animator>())
            if (animator->GetCurrentAnimatorStateInfo(0).IsTag("Idle")) animator->SetTrigger("Customize");
    if (!firstTimeC) {
        PlayEffect(SoundNames::CUSTOMIZATIONDONE);
        PlayEffectFor(pCO->customizationType);
    }
    // The first selection in the tutorial is the opening's own and only sets temp. From the next
    // one on the hair arrow goes: a locked option points the arrow at the unlock button, and an
    // unlocked one ends the guidance. An option that has just been unlocked is pressed again by
    // UnlockObject, so it comes back here and clears the arrow and the overlay.
    if (!UserPrefs::isTutorialFinished) {
        if (!temp) {
            temp = true;
        } else {
            Show(hairTutorialGlowArrow, false);
            if (pCO->isUnlocked) {
                Show(unlockTutorialGlowArrow, false);
                Show(tutorialOverlay, false);
            } else {
                Show(unlockTutorialGlowArrow, true);
            }
        }
    }
    MoveFrame(objectSelection, pCO);
    OnSelected(pCO);
    // Other kinds of model leave the tint as the last dress set it.
    if (pCO->customizationType == PlayerCustomizationType::Dress)
        if (PlayerCustomizationObject* tinted = colorChangingScene.Get())
            tinted->SetColor(pCO->index == 0 || pCO->index == 4 ? engine::Color{1.0f, 0.92f, 0.016f, 1.0f}
                                                                : engine::Color{1, 1, 1, 1});
}

// A colour has a frame of its own, so the chosen model and the chosen colour can be marked at the
// same time. It starts no gesture or particles and leaves the tutorial arrows alone.
void PlayerCustomizationMenu::OnColorSelected(PlayerCustomizationObject* pCO) {
    if (!pCO) return;
    if (!firstTimeC) PlayEffect(SoundNames::CUSTOMIZATIONDONE);
    MoveFrame(colorSelection, pCO);
    OnSelected(pCO);
}

void PlayerCustomizationMenu::OnSelected(PlayerCustomizationObject* pCO) {
    // Comes first, because the unlock button and the saving below both go by isUnlocked.
    pCO->UpdateData();
    currentPCO = pCO;
    SetUnlockButton(pCO);
    // A locked option is not saved but still goes on the character below. That preview lasts until
    // a refit reads the saved indices again, on a tab change or on leaving.
    if (pCO->isUnlocked) SetCurrentSelectedObjectIndex(pCO->customizationType, pCO->index);
    SetObject(pCO);
}

void PlayerCustomizationMenu::SetObject(PlayerCustomizationObject* pCO) {
    PlayerCustomizationManager* character = _playerCustomizationManager.Get();
    if (!character) return;
    switch (pCO->customizationType) {
        case PlayerCustomizationType::Hair: character->SetHair(pCO->index); break;
        case PlayerCustomizationType::Skin: character->SetSkin(pCO->index); break;
        case PlayerCustomizationType::Dress: character->SetDress(pCO->index); break;
        case PlayerCustomizationType::Shoes: character->SetShoes(pCO->index); break;
        case PlayerCustomizationType::HairColor: character->SetHairColor(pCO->index); break;
        case PlayerCustomizationType::DressColor: character->SetDressColor(pCO->index); break;
        case PlayerCustomizationType::ShoesColor:
        case PlayerCustomizationType::None: break;
    }
}

void PlayerCustomizationMenu::SetUnlockButton(PlayerCustomizationObject* pCO) {
    if (pCO->isUnlocked) {
        Show(unlockButton, false);
        return;
    }
    Show(unlockButton, true);
    engine::Image* icon = unlockTypeImage.Get();
    engine::Text* price = unlockPrice.Get();
    // Only gems and coins have a number to show. For other types the price text is switched off,
    // which also hides the number left by the option before, and the icon is the video one.
    const bool paid = pCO->unlockType == UnlockType::Gems || pCO->unlockType == UnlockType::Coins;
    if (icon)
        icon->sprite = pCO->unlockType == UnlockType::Gems    ? unlockWithGemsSprite
                       : pCO->unlockType == UnlockType::Coins ? unlockWithCoinsSprite
                                                              : unlockWithVideoSprite;
    if (price) {
        price->gameObject()->SetActive(paid);
        if (paid) price->text = std::to_string(pCO->price);
    }
}

void PlayerCustomizationMenu::OnUnlockButtonClick() {
    if (!UserPrefs::isTutorialFinished && firstTime) {
        firstTime = false;
        if (PlayerCustomizationObject* gift = tutorialObjectUnlock.Get()) {
            gift->OnButtonClicked();
            gift->OnUnlockButtonClick(true);
        }
        Show(tutorialOverlay, false);
    }
    PlayEffect(SoundNames::BUTTONCLICK);
    if (PlayerCustomizationObject* option = currentPCO.Get()) option->OnUnlockButtonClick(false);
}

void PlayerCustomizationMenu::OnBackButtonClick() {
    // Previewed colours were written to shared materials and may show on characters outside the
    // menu. Refitting each one writes the saved colours back and picks up new choices of model.
    if (engine::World* w = engine::World::Current())
        for (PlayerCustomizationManager* character : w->FindObjectsOfType<PlayerCustomizationManager>(true))
            character->SetCharacterCustomizationData();
    if (!UserPrefs::isTutorialFinished) Seams::TutorialNext();
}

// Runs at opening and again after an option's unlock press, when the balance may have changed.
// Without stats the texts keep what they show.
void PlayerCustomizationMenu::UpdateUI() {
    PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
    if (!stats) return;
    if (engine::Text* t = coinsText.Get()) t->text = std::to_string(stats->coins());
    if (engine::Text* t = gemsText.Get()) t->text = std::to_string(stats->gems());
}

// The key is the type's name, the same one PlayerCustomizationManager reads, so an index saved by
// the menu reaches every character at its next refit.
std::int32_t PlayerCustomizationMenu::GetCurrentSelectedObjectIndex(PlayerCustomizationType type,
                                                                    std::int32_t defaultIndex) {
    return UserPrefs::GetCurrentCustomizationObjectIndex(PlayerCustomizationTypeName(type), defaultIndex);
}

void PlayerCustomizationMenu::SetCurrentSelectedObjectIndex(PlayerCustomizationType type, std::int32_t index) {
    UserPrefs::SetCurrentCustomizationObjectIndex(PlayerCustomizationTypeName(type), index);
}

}  // namespace game
