/*
 * Runs the tutorial as a state machine: currentTutorial holds the next step and OnNextButtonClick
 * is the one place that performs a step and moves on. The Next button, the end of a walk and the
 * tutorialNext seam all arrive there, so a step that waits for something simply returns and lets
 * the later call continue the script. StartTutorial takes over the family, the cameras and the HUD
 * groups, and OnEndTutorialClick gives them back. Between the two, LateUpdate moves the tutorial
 * camera after whatever FocusOn last named.
 */
#include "game/hud/TutorialManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/TouchCamera.h"
#include "engine/input/TouchInputController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/FBAnalyticsManager.h"
#include "game/analytics/GAManager.h"
#include "game/audio/SoundManager.h"
#include "game/character/PlayerAIController.h"
#include "game/core/Reach.h"
#include "game/core/Reference.h"
#include "game/core/Seams.h"
#include "game/events/EventManager.h"
#include "game/household/FamilyAI.h"
#include "game/hud/HUDManager.h"
#include "game/hud/HudGroup.h"
#include "game/hud/TypeWriter.h"
#include "game/stats/SpeedUpActivity.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
// Empty references are skipped, so the script keeps running in a scene where some widget was not
// wired.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
// The last sibling is drawn over the others, so a series of Front calls stacks its targets from
// bottom to top.
void Front(engine::Transform* t) {
    if (t) t->SetAsLastSibling();
}
void Front(const engine::Ref<engine::GameObject>& go) {
    if (engine::GameObject* g = go.Get()) g->transform()->SetAsLastSibling();
}
// A HUD group brings its members forward; any other object brings itself.
void FrontGroup(const engine::Ref<engine::GameObject>& go) {
    engine::GameObject* g = go.Get();
    if (!g) return;
    if (auto* group = g->GetComponent<HudGroup>()) group->SetAsLastSibling();
    else g->transform()->SetAsLastSibling();
}
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

engine::Camera* CameraOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Camera>() : nullptr; }
}  // namespace

// Text 0 is typed by StartTutorial, texts 1 to 6 by steps 0, 2, 6, 7, 8 and 11. Type picks them by
// index, so reordering this list changes what those steps say.
const std::array<std::string, 7>& TutorialManager::Texts() {
    static const std::array<std::string, 7> texts = {
        "Hi there!\nI just moved into this neighbourhood with my family!",
        "Welcome to my humble abode - Let me show you around!",
        "Oh dear, the kids sure have made a mess today!\nLet's clean this up, shall we?",
        "This coffee table could definitely use an upgrade.\nLet's choose a new one now.",
        "Press and hold the coffee table.",
        "Hmm. I feel dirty now. Time to go take a shower and freshen up.",
        "While we're at it, let's spice up my style as well! Help me find an outfit that absolutely slays.",
    };
    return texts;
}

// The seams are callbacks that let other code advance the script or start the dirt fade without a
// pointer to this object. They are set here so that they exist before Start runs the tutorial.
void TutorialManager::Awake() {
    Instance = this;
    engine::Ref<TutorialManager> self(this);
    Seams::tutorialNext = [self] {
        if (TutorialManager* t = self.Get()) t->OnNextButtonClick();
    };
    Seams::cleanDirt = [self](float duration) {
        if (TutorialManager* t = self.Get()) t->CleanDirt(duration);
    };
}

void TutorialManager::OnDestroy() {
    // When a newer manager has taken over Instance, the seams are its own, and clearing them here
    // would cut it off.
    if (Instance.Get() != this) return;
    Instance = nullptr;
    Seams::tutorialNext = nullptr;
    Seams::cleanDirt = nullptr;
}

void TutorialManager::Start() {
    // Leaving before StartTutorial keeps the family, cameras and HUD groups as the scene set them.
    // The bubble and popup are children of this object and go off with it.
    if (UserPrefs::isTutorialFinished) {
        gameObject()->SetActive(false);
        return;
    }
    StartTutorial();
}

// The first text is typed here and not by a step, so the first press of Next runs step 0, which
// already types text 1.
void TutorialManager::StartTutorial() {
    currentTutorial = 0;
    LogDesign("Tutorial:Start");
    PauseFamily(true);
    UseTutorialCamera(true);
    for (auto* group : {&tutorialGroup1, &tutorialGroup2, &tutorialGroup3, &tutorialGroup4}) Show(*group, false);
    if (engine::GameObject* dirt = dirtTexture.Get()) {
        // The material may still carry the faint value of an earlier fade, so it is made opaque
        // before the dirt shows.
        SetDirtOpacity(1.0f);
        dirt->SetActive(true);
    }
    FocusOn(_playerAI ? _playerAI->transform() : nullptr);
    LogDesign("Tutorial:StartingText1");
    Type(0);
}

// The index must be 0 to 6, as the array access does not check it.
void TutorialManager::Type(int text) {
    if (TypeWriter* t = typeWriter.Get()) t->WriteText(tutorialTexts[static_cast<std::size_t>(text)]);
}

// The arrival is what advances the script: the callback runs the next step when the walk ends.
// With no mother or no target, the next step runs inside this call, before it returns.
void TutorialManager::WalkTo(engine::Transform* to) {
    PlayerAIController* ai = _playerAI.Get();
    if (!ai || !to) {
        // Nobody to walk: the step that waits for the arrival would wait for ever.
        OnNextButtonClick();
        return;
    }
    engine::Ref<TutorialManager> self(this);
    ai->SetPlayerTargetPosition(
        to->position(),
        [self] {
            if (TutorialManager* t = self.Get()) t->OnNextButtonClick();
        },
        false);
}

void TutorialManager::SetBusy(bool busy) {
    if (PlayerAIController* ai = _playerAI.Get()) ai->SetPlayerBusy(busy);
}

// Each call hides the bubble first, so no old speech stays up during a step that only walks or
// points at a button.
void TutorialManager::OnNextButtonClick() {
    PlayEffect(SoundNames::BUTTONCLICK);
    Show(tutorialTextBg, false);
    // This blocks only presses of the button. A call through the seam or from a finished walk
    // still advances the script.
    auto setNextInteractable = [this](bool interactable) {
        if (engine::GameObject* next = nextButton.Get())
            if (auto* button = next->GetComponent<engine::Button>()) button->interactable = interactable;
    };
    // The step moves on before it acts: an action may call back at once (a walk with nobody to
    // walk, a seam), and that call belongs to the next step.
    const std::int32_t step = currentTutorial++;
    // For example, step 1 without a mother to walk: the counter is already 2 when WalkTo calls
    // back, so step 2 types its text. Incrementing after the switch would run step 1 again without
    // end.
    switch (step) {
        case 0:
            LogDesign("Tutorial:StartingText2");
            Type(1);
            break;
        case 1:
            LogDesign("Tutorial:CleaningPosition");
            WalkTo(cleaningPosition.Get());
            break;
        case 2:
            LogDesign("Tutorial:CleaningText");
            Type(2);
            break;
        case 3:
            LogDesign("Tutorial:FamilyActivityButton");
            Show(tutorialGroup1, true);
            Show(tutorialOverlay, true);
            Show(activityOverlay, true);
            PlaceHalo(haloAtCategories);
            // The order matters: the overlay goes over the whole HUD, then the arrow, the task
            // panel and the Family button are lifted above it. The other two category buttons stay
            // underneath, dimmed.
            Front(tutorialOverlay);
            Front(familyTaskTutorialArrowGlow);
            Front(activityPanel.Get());
            Front(familyTasksButton.Get());
            Show(familyTaskTutorialArrowGlow, true);
            break;
        case 4:
            // Only the pointer and the category group go here; both overlays stay up until step 5.
            Show(familyTaskTutorialArrowGlow, false);
            Show(tutorialGroup1, false);
            break;
        case 5:
            LogDesign("Tutorial:FurniturePosition");
            // The taught buttons are done with; the long press on the table must reach the house.
            Show(tutorialOverlay, false);
            Show(activityOverlay, false);
            // The fade stops at an opacity of 0.1, so the last trace has to be switched off.
            Show(dirtTexture, false);
            FocusOn(_playerAI ? _playerAI->transform() : nullptr);
            WalkTo(furniturePosition.Get());
            break;
        case 6:
            LogDesign("Tutorial:FurnitureText1");
            Type(3);
            break;
        case 7:
            LogDesign("Tutorial:FurnitureText2");
            Type(4);
            // Step 7 leaves three things for step 8 to undo: the disabled Next button, the arrow
            // over the table and the busy mother. Skipping step 8 would leave the button dead for
            // the rest of the script.
            setNextInteractable(false);
            Show(arrow, true);
            Show(tutorialGroup3, true);
            SetBusy(true);
            break;
        case 8:
            LogDesign("Tutorial:ShowerText");
            SetBusy(false);
            Show(tutorialGroup3, true);
            Show(arrow, false);
            Type(5);
            setNextInteractable(true);
            break;
        case 9:
            LogDesign("Tutorial:HealthActivityButton");
            Show(tutorialOverlay, true);
            Show(activityOverlay, true);
            PlaceHalo(haloAtCategories);
            // Raising the overlay again also covers the Family button that step 3 had lifted, so
            // this time Health is the category button above it.
            Front(tutorialOverlay);
            Front(healthTaskTutorialArrowGlow);
            Front(activityPanel.Get());
            Front(healthTasksButton.Get());
            Show(healthTaskTutorialArrowGlow, true);
            Show(tutorialGroup1, true);
            break;
        case 10:
            Show(healthTaskTutorialArrowGlow, false);
            Show(tutorialGroup1, false);
            break;
        case 11:
            LogDesign("Tutorial:DressUpText");
            Show(tutorialOverlay, false);
            Show(activityOverlay, false);
            Type(6);
            break;
        case 12:
            LogDesign("Tutorial:CustomizationButton");
            Show(tutorialGroup4, true);
            Show(tutorialOverlay, true);
            // The same halo object serves both places, so it has to be moved from the category
            // buttons before this step.
            PlaceHalo(haloAtEditor);
            Front(tutorialOverlay);
            Front(editCharTaskTutorialArrowGlow);
            Front(editCharacter.Get());
            Show(editCharTaskTutorialArrowGlow, true);
            FocusOn(furniturePosition.Get());
            break;
        case 13:
            LogDesign("Tutorial:EndPosition");
            Show(tutorialOverlay, false);
            // Two waits lie between this step and the next: the speed-up calls OnStartSpeedUp,
            // which sends the mother walking, and her arrival runs step 14.
            if (SpeedUpActivity* speedUp = speedUpObject.Get()) {
                engine::Ref<TutorialManager> self(this);
                speedUp->ShowSpeedupToturial([self] {
                    if (TutorialManager* t = self.Get()) t->OnStartSpeedUp();
                });
            } else {
                // If there is nobody to walk either, step 14 runs inside this call. The two lines
                // after it still fit, as they only hide what step 12 showed.
                OnStartSpeedUp();  // no speed-up in this scene: walk on at once
            }
            Show(editCharTaskTutorialArrowGlow, false);
            Show(tutorialGroup4, false);
            break;
        case 14:
            LogDesign("Tutorial:CompletePopup");
            if (SpeedUpActivity* speedUp = speedUpObject.Get()) {
                speedUp->NormalSpeed();
                speedUp->ToturialEnd();
            }
            // The finished flag is saved before the popup is answered, so quitting while it shows
            // does not bring the tutorial back.
            EndTutorial();
            Show(tutorialEndBg, true);
            break;
        // Calls after step 14 perform no step; they only play the click, hide the bubble and raise
        // the counter.
        default: break;
    }
}

void TutorialManager::OnStartSpeedUp() {
    // Step 12 had turned the camera to the furniture spot; it returns to the mother before she
    // sets off.
    FocusOn(_playerAI ? _playerAI->transform() : nullptr);
    WalkTo(furniturePosition.Get());
}

void TutorialManager::EndTutorial() {
    UserPrefs::isTutorialFinished = true;
    UserPrefs::Save();
    // The main camera is still disabled here. Focusing it now prepares its view for the moment
    // OnEndTutorialClick switches back to it.
    if (engine::GameObject* cam = mainCamera.Get())
        if (auto* touch = cam->GetComponent<engine::TouchCamera>(); touch && _playerAI)
            touch->FocusOn(_playerAI->transform());
}

void TutorialManager::OnEndTutorialClick() {
    PlayEffect(SoundNames::BUTTONCLICK);
    PauseFamily(false);
    for (auto* group : {&tutorialGroup1, &tutorialGroup2, &tutorialGroup3, &tutorialGroup4}) Show(*group, true);
    // The steps left the overlay and the task panel in front of most of the HUD. The category
    // buttons and the second group are lifted over them again.
    Front(happinessTasksButton.Get());
    Front(healthTasksButton.Get());
    Front(familyTasksButton.Get());
    FrontGroup(tutorialGroup2);
    Show(tutorialOverlay, false);
    Show(activityOverlay, false);
    UseTutorialCamera(false);
    if (FBAnalyticsManager* fb = Reach(FBAnalyticsManager::Instance)) fb->LogTutorialCompleteEvent();
    LogDesign("Tutorial:Complete");
    // The delayed calls belong to their own managers: this object is switched off below.
    if (HUDManager* hud = Reach(HUDManager::Instance))
        hud->Invoke("ActivateJobsTutorial", 10.0f, &HUDManager::ActivateJobsTutorial);
    if (EventManager* events = Reach(EventManager::Instance))
        events->Invoke("StartEventFiringRoutine", 40.0f, &EventManager::StartEventFiringRoutine);
    // This comes last and also closes the complete popup, which is a child of this object.
    gameObject()->SetActive(false);
}

void TutorialManager::CleanDirt(float duration) {
    // Two fades running together would set the opacity in turns, so a new call ends the old one
    // and starts again from fully opaque.
    if (dirtFade_.IsValid()) StopRoutine(dirtFade_);
    dirtFade_ = StartRoutine(CleanDirtRoutine(duration));
}

void TutorialManager::SetDirtOpacity(float opacity) {
    engine::GameObject* dirt = dirtTexture.Get();
    auto* renderer = dirt ? dirt->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer && renderer->sharedMaterial) renderer->sharedMaterial->SetColor({1, 1, 1, opacity});
}

engine::Routine TutorialManager::CleanDirtRoutine(float duration) {
    // Ten steps from fully there to a faint trace (1.0, 0.9, ... 0.1), each held a tenth of the time.
    for (int step = 10; step >= 1; --step) {
        SetDirtOpacity(static_cast<float>(step) / 10.0f);
        // With a duration of 2 seconds each step holds 0.2: opacity 1.0 at the start, 0.9 after
        // 0.2 seconds and 0.1 after 1.8. That last value stays when the routine ends.
        co_await engine::WaitForSeconds(duration / 10.0f);
    }
}

void TutorialManager::HideFamilyPointer() { Show(familyTaskTutorialArrowGlow, false); }
void TutorialManager::HideHealthPointer() { Show(healthTaskTutorialArrowGlow, false); }
void TutorialManager::HideEditCharacterPointer() { Show(editCharTaskTutorialArrowGlow, false); }

std::string TutorialManager::SpeechText() const {
    if (!Shown(tutorialTextBg) || !typeWriter) return "";
    return typeWriter->fullText();
}

std::vector<std::string> TutorialManager::ShownPointers() const {
    std::vector<std::string> out;
    if (Shown(familyTaskTutorialArrowGlow)) out.push_back("Family");
    if (Shown(healthTaskTutorialArrowGlow)) out.push_back("Health");
    if (Shown(editCharTaskTutorialArrowGlow)) out.push_back("EditCharacter");
    if (Shown(arrow)) out.push_back("Table");
    return out;
}

// Covers the husband and the son; the mother is steered by the script through _playerAI. A missing
// member, or one without a FamilyAI, is passed over.
void TutorialManager::PauseFamily(bool pause) {
    Reference* ref = Reach(Reference::Instance);
    if (!ref) return;
    for (engine::GameObject* member : {ref->husband.Get(), ref->son.Get()}) {
        FamilyAI* ai = member ? member->GetComponent<FamilyAI>() : nullptr;
        if (!ai) continue;
        pause ? ai->PauseAI() : ai->ResumeAI();
    }
}

void TutorialManager::UseTutorialCamera(bool use) {
    // Only the camera component is switched, so the main camera's object stays active and
    // EndTutorial can still reach its TouchCamera.
    if (engine::Camera* main = CameraOf(mainCamera.Get())) main->SetEnabled(!use);
    Reference* ref = Reach(Reference::Instance);
    if (engine::GameObject* tutorial = ref ? ref->TutorialCamera.Get() : nullptr) {
        tutorial->SetActive(use);
        if (engine::Camera* cam = CameraOf(tutorial)) cam->SetEnabled(use);
    }
}

// Only stores the target; LateUpdate does the moving. A null target leaves the camera where it
// stands.
void TutorialManager::FocusOn(engine::Transform* target) { focus_ = target; }

void TutorialManager::PlaceHalo(const HaloSpot& at) {
    engine::Transform* halo = overlayHalo.Get();
    auto* rt = halo ? engine::RectTransform::Of(halo->gameObject()) : nullptr;
    if (!rt) return;
    // With both anchors on one point, sizeDelta is the halo's real size and not a difference from
    // its parent's.
    rt->anchorMin = rt->anchorMax = at.anchor;
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = at.position;
    rt->sizeDelta = at.size;
}

// Runs after the frame's Update calls, so the camera follows where the target has got to in this
// frame.
void TutorialManager::LateUpdate() {
    Reference* ref = Reference::Instance.Get();
    engine::GameObject* cam = ref ? ref->TutorialCamera.Get() : nullptr;
    engine::Transform* target = focus_.Get();
    if (!cam || !target) return;
    engine::Transform* t = cam->transform();
    if (!hasCameraOffset_) {
        // Keep the view the scene gives the camera: the offset from the floor point it looks at.
        const glm::vec3 forward = t->forward();
        // Finds the distance along the view to the floor at y 0. From a height of 6 with forward.y
        // -0.6 it is 10, so the offset is 6 high again. A level or upward view never meets the
        // floor, and 10 is used instead of dividing by nearly zero.
        const float along = forward.y < -1e-3f ? -t->position().y / forward.y : 10.0f;
        cameraOffset_ = -forward * along;
        hasCameraOffset_ = true;
    }
    glm::vec3 ground = target->position();
    // Dropping the target's height keeps the camera at one level, whatever the height of the
    // object it follows.
    ground.y = 0;
    const glm::vec3 wanted = ground + cameraOffset_;
    // Each frame covers a share of the remaining distance: at 60 frames per second and speed 2.5
    // about 4 percent, so the camera slows as it nears. The cap at 1 stops it from overshooting
    // when a frame takes longer than 0.4 seconds.
    const float k = std::min(1.0f, engine::Time::deltaTime() * cameraFollowSpeed);
    const glm::vec3 now = t->position() + (wanted - t->position()) * k;
    if (now != t->position()) t->SetPosition(now);
}

}  // namespace game
