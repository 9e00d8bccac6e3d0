// The mother's action dispatcher: the launcher tells it when an activity's action starts and
// ends; in between it walks her along the action's path (and back), runs the named actions the
// scene's action records ask for, and lends the actions their shared helpers (props in the
// hands, the upper-body layer, navigation on and off, teleporting to a pose). An action name
// that has no choreography is not an error: the activity completes 0.5 s later, so the game
// never waits for one. She is busy from action start to action end.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Avatar.h"
#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

struct ActivityActions;
class PlayerAIController;
class NPCAI;
class FamilyAI;
class PlayerLipSyncing;
enum class SoundNames : std::int32_t;

class PlayerActionController : public engine::Component, public engine::AnimationEventReceiver {
public:
    enum class ObjectName : std::int32_t {
        Book = 0,
        CoffeeCup = 1,
        Mobile = 2,
        Brush = 3,
        VacuumCleaner = 4,
        PlantCutter = 5,
        WateringCane = 6,
    };

    // The last one created wins.
    static inline engine::ClassSlot<PlayerActionController> Instance;

    // Scene content.
    engine::Ref<engine::Transform> playerMesh;
    engine::Ref<engine::GameObject> playerBodyMesh;
    engine::AvatarPtr momAvatar, momBodyAvatar;
    engine::Ref<engine::GameObject> healEffect;
    engine::Ref<engine::Transform> playerDefaultPosition;
    engine::Ref<engine::Transform> sleepingPosition, bookReadingPosition, showerPosition, showerDoorPosition,
        kidBedChairPosition, husbandSofaPosition, birthdayCelebrationPosition;
    engine::Ref<engine::Transform> sleepingCharacterMeshPose;
    engine::Ref<engine::Transform> tableCupPosition;
    std::vector<engine::Ref<engine::Transform>> cleaningPositions;
    engine::Ref<engine::Transform> broomDustEffectParent;
    std::vector<engine::Ref<engine::Transform>> gardenWatering, gardenCutting;
    engine::Ref<engine::Transform> leftHandObjectHolder, rightHandObjectHolder;
    // Prop templates, by ObjectName; PlantCutter uses the two cutter templates instead.
    std::vector<engine::Ref<engine::GameObject>> propTemplates;
    engine::Ref<engine::GameObject> WateringCane, PlantCutterLeft, PlantCutterRight;
    engine::Ref<engine::GameObject> friendOnCallSprite;

    // Run-time state.
    const ActivityActions* currentAction = nullptr;
    std::int32_t positionIndex = 0;
    engine::Ref<engine::GameObject> currentHoldedObject1;
    engine::Ref<engine::GameObject> currentHoldedObject2;
    engine::Ref<engine::Transform> targetCleaningPosition;
    engine::Ref<engine::Transform> selectedGarden;
    std::int32_t gardenpositionIndex = 0;
    std::int32_t waterOrCutting = 0;
    engine::Ref<NPCAI> currentNeighbour;
    // The busy flag as last set here; the navigation controller holds the one the game reads
    // (this one stands in for it in a scene without her navigation).
    bool playerBusy = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The dispatcher; names are compared exactly.
    void CheckActionReach(const std::string& ActionName);
    void OnActionStart(const ActivityActions* action);
    void OnActionEnd(const ActivityActions* action);

    void OnPositionUpdate(glm::vec3 position);
    void OnRotationUpdate(glm::vec3 rotation);
    void CallAnimationEvent(const std::string& animEvent);
    // The animator's events that name CallAnimationEvent reach it here.
    void OnAnimationEvent(const engine::AnimationEvent& e) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The choreographies, one family per file under game/character/actions/.
    // House chores.
    void CleanHouse();
    void StartCleaning();
    void Gardening();
    void OnReachGardenPosition();
    void MoveToNextGardenPoint();
    void RestGardenAnimator();
    void StartCuttingSound();
    void PlayWateringSound();
    void StopSound();
    void CoffeeCup();
    void CoffeeTable();
    // Rest and care.
    void Sleep();
    void ReadBook();
    void TakeShower();
    void OnShowerPositionReached();
    void OnShowerEnd();
    void PutKidToSleep();
    void StartSleepingActivity();
    // Social actions.
    void SelectNeighbour();
    void ChatWithNeighbour();
    void OnDoneChatting();
    void PhoneCall();
    void ArrangeCelebrations();
    void StartCelebration();

    // Acted seconds of the fixed parts of the choreographies.
    static constexpr float kVacuumTime = 7.8f, kBroomTime = 6.0f;
    static constexpr float kGardenWorkTime = 5.0f, kGardenLastTime = 3.0f;
    static constexpr float kSleepTime = 6.0f, kReadTime = 7.0f, kShowerTime = 5.0f;
    static constexpr float kChatTime = 8.0f, kCallTime = 6.0f, kClapTime = 5.0f;

    // Shared helpers of the actions.
    void EnableHoldedObject(ObjectName objectName, float delay);
    void DisableCurrentHoldedObject(float delay);
    void EnableUpperLayer();
    void DisableUpperLayer();
    void EnablePlayerAI();
    void DisablePlayerAI();
    void SetPlayerPositionRotation(engine::Transform* t);
    void EnableHealEffect();
    void SetPlayerBusy(bool busy);

    // Completion delay for a name that has no choreography yet.
    static constexpr float kUnactedCompletionDelay = 0.5f;
    // Names that only prepare a scene; the name that follows them completes the activity.
    static bool IsSetUpAction(const std::string& ActionName);

private:
    // Choreography routines.
    engine::Routine DustRoutine(engine::Transform* t, float delay);
    engine::Routine StopCleaning(float time);
    engine::Routine CoffeeRoutine();
    engine::Routine EndCoffeeActivity();
    engine::Routine SleepForTime(float time);
    engine::Routine ReadBookForTime(float time);
    engine::Routine TakeOffClothes();
    engine::Routine StartShowerAnimation(float time);
    engine::Routine ShowerEndRoutine();
    engine::Routine KidSleepingActivity();
    engine::Routine CallAFriend(float time);
    engine::Routine CelebrationRoutine();

    // Small tools the choreographies share.
    engine::Animator* Anim() const { return GetComponent<engine::Animator>(); }
    void SetBool(const char* name, bool value);
    void SetTrigger(const char* name);
    static void Play(SoundNames sound);
    static void StopLoop();
    PlayerLipSyncing* LipSync() const;
    FamilyAI* Family(bool husband) const;
    engine::Transform* GardenPoint(int index) const;
    int GardenPointCount() const;
    engine::ParticleSystem* ToolParticles() const;
    // Copies a scene effect as a child of `parent`.
    static void CopyEffectUnder(engine::GameObject* effect, engine::Transform* parent);
    // A coded walk with an arrival callback through her navigation; without one she steps
    // there after the same half second, once navigation is on.
    void WalkTo(glm::vec3 position, std::function<void()> onReach, bool willSpawn);
    engine::Routine StepWithoutNavigation(glm::vec3 position, std::function<void()> onReach, std::uint32_t walk);
    bool navigationOff_ = false;
    bool stoppingRaised_ = false;
    std::uint32_t steppedWalk_ = 0;  // the walk without navigation that may still arrive

    engine::Routine MovePlayerAtPath(std::vector<glm::vec3> allPositions);
    engine::Routine CallBackPlayer();
    engine::Routine EnableHoldedObjectWithDelay(ObjectName objectName, float delay);
    engine::Routine DisableCurrentHoldedObjectWithDelay(float delay);
    void OnReachAtDestination();
    void CallBackReached();
    void SetTarget(glm::vec3 position);
    bool Arrived(float within) const;
    void CompleteAfter(float delay);
    PlayerAIController* Navigation() const;

    engine::EventToken startToken_ = 0;
    engine::EventToken endToken_ = 0;
    bool subscribed_ = false;
    engine::Routine walk_;
};

}  // namespace game
