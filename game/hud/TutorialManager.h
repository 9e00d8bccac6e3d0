// The first-run tutorial: a fifteen-step script advanced by its Next button and by the features
// it teaches (the mother arriving where she was sent, an activity started from its row, an
// activity-complete popup closed, a new coffee table accepted, the character editor left, the
// speed-up gesture). Tavi introduces herself in typed speech, cleans up a mess (the dirt fades
// while she sweeps), picks a new coffee table, takes a shower, changes her look and tries the
// speed-up; the tutorial-complete popup then hands over to the normal game: the family goes back
// to its routine, the jobs pointer shows 10 s and the event schedule starts 40 s later.
// The step is not saved: a tutorial interrupted by quitting starts again from step 0; a finished
// one ("isTutorialFinished") switches this object off before its first frame and never shows.
// During the tutorial the tutorial camera stands in for the main camera and keeps the mother
// (or the spot the script looks at) in view.
#pragma once
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace game {

class TypeWriter;
class PlayerAIController;
class SpeedUpActivity;

enum class TutorialType : std::int32_t { NONE = 0 };

class TutorialManager : public engine::Component {
public:
    // The last one created wins.
    static inline engine::ClassSlot<TutorialManager> Instance;

    static constexpr int kLastStep = 14;
    // The speech texts, in the order the steps type them.
    static const std::array<std::string, 7>& Texts();

    engine::Ref<engine::GameObject> tutorialGroup1, tutorialGroup2, tutorialGroup3, tutorialGroup4;
    engine::Ref<engine::GameObject> mainCamera;  // its camera is off during the tutorial
    engine::Ref<TypeWriter> typeWriter;
    engine::Ref<engine::GameObject> tutorialTextBg;
    engine::Ref<engine::Transform> cleaningPosition, furniturePosition;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<PlayerAIController> _playerAI;
    engine::Ref<engine::GameObject> tutorialOverlay, activityOverlay;
    engine::Ref<engine::Transform> healthTasksButton, happinessTasksButton, familyTasksButton, activityPanel,
        editCharacter;
    engine::Ref<engine::GameObject> familyTaskTutorialArrowGlow, healthTaskTutorialArrowGlow,
        editCharTaskTutorialArrowGlow;
    engine::Ref<engine::GameObject> arrow;  // over the coffee table
    engine::Ref<engine::GameObject> tutorialEndBg;
    engine::Ref<engine::GameObject> dirtTexture;
    engine::Ref<SpeedUpActivity> speedUpObject;
    std::int32_t currentTutorial = 0;
    std::array<std::string, 7> tutorialTexts = Texts();

    // The overlay's soft light behind the taught buttons: where it stands for the category
    // buttons and for the character editor (an anchor of the screen and an offset from it).
    struct HaloSpot {
        glm::vec2 anchor{0.0f};
        glm::vec2 position{0.0f};
        glm::vec2 size{0.0f};
    };
    engine::Ref<engine::Transform> overlayHalo;
    HaloSpot haloAtCategories, haloAtEditor;
    // How the tutorial camera follows what the script looks at (metres per second of lag).
    float cameraFollowSpeed = 2.5f;

    void StartTutorial();
    void OnNextButtonClick();
    void CleanDirt(float duration);
    void OnStartSpeedUp();
    void EndTutorial();
    void OnEndTutorialClick();

    // The pointers the HUD hides when their button is pressed.
    void HideFamilyPointer();
    void HideHealthPointer();
    void HideEditCharacterPointer();

    // For the console: the text in the speech bubble (empty while none shows) and the pointers
    // that show ("Family", "Health", "EditCharacter", "Table").
    std::string SpeechText() const;
    std::vector<std::string> ShownPointers() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine CleanDirtRoutine(float duration);
    void WalkTo(engine::Transform* to);
    void Type(int text);
    void SetBusy(bool busy);
    void PauseFamily(bool pause);
    void UseTutorialCamera(bool use);
    void FocusOn(engine::Transform* target);
    void SetDirtOpacity(float opacity);
    void PlaceHalo(const HaloSpot& at);

    engine::Ref<engine::Transform> focus_;
    glm::vec3 cameraOffset_{0.0f};
    bool hasCameraOffset_ = false;
    engine::Routine dirtFade_;
};

}  // namespace game
