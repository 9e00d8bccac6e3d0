// The mother's action dispatcher: the launcher tells it when an activity's action starts and
// ends; in between it walks her along the action's path (and back), runs the named actions the
// scene's action records ask for, and lends the actions their shared helpers (props in the
// hands, the upper-body layer, navigation on and off, teleporting to a pose). An action name
// that has no choreography is not an error: the activity completes 0.5 s later, so the game
// never waits for one. She is busy from action start to action end.
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace game {

struct ActivityActions;
class PlayerAIController;

class PlayerActionController : public engine::Component {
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
