// The scene's registry of cameras, characters, spots, props and effects that many parts of the
// game reach for. Every field is wired by the scene builder. The first Reference registers; later
// ones stay alive unregistered; the slot empties when the registered one is destroyed.
#pragma once
#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

class Reference : public engine::Component {
public:
    static inline engine::ClassSlot<Reference> Instance;

    engine::Ref<engine::Transform> chattingPosition;

    // Cameras: the subsystems take their camera component from these objects.
    engine::Ref<engine::GameObject> MainCamera;
    engine::Ref<engine::GameObject> UICamera;
    engine::Ref<engine::GameObject> FurnitureCamera;
    engine::Ref<engine::GameObject> TutorialCamera;

    // Characters: the player's navigation controller and the two family members' controllers.
    engine::Ref<engine::GameObject> playerAI;
    engine::Ref<engine::GameObject> husband;
    engine::Ref<engine::GameObject> son;

    engine::Ref<engine::GameObject> showerDoor;
    engine::Ref<engine::GameObject> showerObstacle;
    engine::Ref<engine::GameObject> showerEffect;
    engine::Ref<engine::Transform> kidsBedChair;
    engine::Ref<engine::Transform> kidsBedChairForActivity;

    engine::Ref<engine::GameObject> coffeMakerCup;
    engine::Ref<engine::GameObject> ArrangeCelebrations;
    engine::Ref<engine::GameObject> ArrangeCelebrationsHusbandAnimator;
    engine::Ref<engine::GameObject> PutKidToSleep;
    engine::Ref<engine::GameObject> PutKidToSleepSonAnimator;

    engine::Ref<engine::GameObject> GroundTapEffect;
    engine::Ref<engine::GameObject> MomBodyBlurEffect;
    engine::Ref<engine::GameObject> DustEffect;
    engine::Ref<engine::GameObject> SleepingEffect;
    engine::Ref<engine::GameObject> BirthdayEffect;

    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance.Get() == this) Instance = nullptr;
    }
};

}  // namespace game
