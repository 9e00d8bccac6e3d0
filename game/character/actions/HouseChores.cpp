// The mother's house chores: cleaning a spot with the vacuum cleaner or the broom (dust puffs
// every second), gardening along a watering or cutting route with the tool's particles, and
// serving coffee from the machine to the husband's sofa. Each ends by asking the launcher to
// complete the activity after its own delay, with nothing left in her hands.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/character/PlayerAIController.h"
#include "game/character/PlayerActionController.h"
#include "game/core/Reach.h"
#include "game/core/Reference.h"
#include "game/core/Seams.h"
#include "game/core/SoundNames.h"
#include "game/stats/UserPrefs.h"

namespace game {

// ---- Cleaning -------------------------------------------------------------------------------

void PlayerActionController::CleanHouse() {
    // Chooses the spot and leaves the cleaning itself to StartCleaning, which runs from the walk's
    // arrival callback.
    const bool tutorial = !UserPrefs::isTutorialFinished;
    // Cleared first so that the spot of an earlier cleaning is not reused when the list is empty.
    targetCleaningPosition = nullptr;
    if (!cleaningPositions.empty()) {
        // The tutorial's dirt lies at the first spot.
        const int index = tutorial ? 0 : engine::Random::Range(0, static_cast<int>(cleaningPositions.size()));
        targetCleaningPosition = cleaningPositions[static_cast<std::size_t>(index)];
    } else {
        engine::Log::Warning("CleanHouse: no cleaning spots; she cleans where she stands");
    }
    // An empty entry in the list gives no spot either. Her own position then stands in, so the
    // walk still arrives and the cleaning still starts.
    engine::Transform* spot = targetCleaningPosition.Get();
    const glm::vec3 at = spot ? spot->position() : transform()->position();
    WalkTo(
        at, [this] { StartCleaning(); }, /*willSpawn=*/true);
}

void PlayerActionController::StartCleaning() {
    SetPlayerPositionRotation(targetCleaningPosition.Get());
    const bool finished = UserPrefs::isTutorialFinished;
    // The upper bound of Range is exclusive, so this draws 0 or 1. During the tutorial the draw is
    // ignored and she takes the broom, whose 6 s match the time handed to CleanDirt below.
    const bool vacuum = engine::Random::Range(0, 2) == 1 && finished;
    float cleaningTime = kBroomTime;
    if (vacuum) {
        Play(SoundNames::VACUUMCLEANER);
        SetTrigger("VacuumCleaning");
        EnableHoldedObject(ObjectName::VacuumCleaner, 0.3f);
        cleaningTime = kVacuumTime;
    } else {
        SetTrigger("Brushing");
        EnableHoldedObject(ObjectName::Brush, 0.5f);
        // Without a dust parent in the scene the puffs appear at her own position.
        engine::Transform* dustParent = broomDustEffectParent ? broomDustEffectParent.Get() : transform();
        StartRoutine(DustRoutine(dustParent, 1.0f));
    }
    // The time must belong to the tool chosen above: 7.8 s for the vacuum cleaner, 6 s for the
    // broom.
    StartRoutine(StopCleaning(cleaningTime));
    if (!finished) Seams::CleanDirt(kBroomTime);
}

// With a delay of 1 s the puffs come at 1, 2, 3, 4 and 5 s, the last one a second before
// StopCleaning ends the broom's 6 s. More puffs or a longer delay would run on after the broom is
// put away.
engine::Routine PlayerActionController::DustRoutine(engine::Transform* t, float delay) {
    // Held as a Ref because the parent may be destroyed during the waits. The puff is then
    // skipped, while the sweeping sound still plays.
    engine::Ref<engine::Transform> parent(t);
    for (int puff = 0; puff < 5; ++puff) {
        co_await engine::WaitForSeconds(delay);
        Reference* ref = Reach(Reference::Instance);
        if (ref && parent) CopyEffectUnder(ref->DustEffect.Get(), parent.Get());
        Play(SoundNames::BROOMSWEEPING);
    }
}

engine::Routine PlayerActionController::StopCleaning(float time) {
    co_await engine::WaitForSeconds(time);
    StopLoop();
    DisableCurrentHoldedObject(0);
    // After the tutorial, vacuuming therefore completes 7.8 + 2 = 9.8 s after it starts and
    // brushing after 8 s. In the tutorial brushing takes 6 + 0.5 = 6.5 s.
    CompleteAfter(UserPrefs::isTutorialFinished ? 2.0f : 0.5f);
}

// ---- Gardening ------------------------------------------------------------------------------

void PlayerActionController::Gardening() {
    gardenpositionIndex = 0;
    // 0 waters and 1 cuts. The draw is kept in a field because OnReachGardenPosition reads it
    // again at each point of the route.
    waterOrCutting = engine::Random::Range(0, 2);
    const bool cutting = waterOrCutting == 1;
    SetBool(cutting ? "HoldPlantCutter" : "HoldWaterCane", true);
    const auto& routes = cutting ? gardenCutting : gardenWatering;
    // A single route is used without a draw.
    const int index = routes.size() > 1 ? engine::Random::Range(0, static_cast<int>(routes.size())) : 0;
    selectedGarden = routes.empty() ? engine::Ref<engine::Transform>() : routes[static_cast<std::size_t>(index)];
    if (!selectedGarden) engine::Log::Warning("Gardening: no garden route; she works where she stands");
    EnableHoldedObject(cutting ? ObjectName::PlantCutter : ObjectName::WateringCane, 0.1f);
    EnableUpperLayer();
    // Null when there is no route or the route has no children. She then walks to where she
    // stands, which still brings the arrival that starts the work.
    engine::Transform* first = GardenPoint(0);
    WalkTo(
        first ? first->position() : transform()->position(), [this] { OnReachGardenPosition(); }, false);
}

// Runs once per route point and arranges its own next call. With 3 points the index goes 0, 1, 2:
// the first two arrivals each work 5 s and queue the next walk, and the third raises the index to
// 3 and takes the ending below. With no points the first arrival goes straight to the ending.
void PlayerActionController::OnReachGardenPosition() {
    DisableUpperLayer();
    // Navigation stays off while she works, until MoveToNextGardenPoint or RestGardenAnimator
    // turns it on again.
    DisablePlayerAI();
    if (waterOrCutting == 1) {
        SetBool("PlantCutting", true);
        Play(SoundNames::GARDENING);
    } else {
        if (engine::ParticleSystem* water = ToolParticles()) water->Play();
        SetBool("Watering", true);
        Play(SoundNames::SHOWER);
    }
    const int points = GardenPointCount();
    if (gardenpositionIndex < points) SetPlayerPositionRotation(GardenPoint(gardenpositionIndex));
    ++gardenpositionIndex;
    if (gardenpositionIndex < points) {
        Invoke("MoveToNextGardenPoint", kGardenWorkTime, [this] { MoveToNextGardenPoint(); });
        // She keeps working: this walk's arrival waits until navigation is back on.
        WalkTo(
            GardenPoint(gardenpositionIndex)->position(), [this] { OnReachGardenPosition(); }, false);
        return;
    }
    // The way home needs no arrival callback, since the ending below runs on timers. It is set
    // while navigation is still off; RestGardenAnimator switches it on 3 s later.
    if (engine::Transform* home = playerDefaultPosition.Get()) {
        if (PlayerAIController* ai = Navigation(); ai && ai->gameObject() == gameObject())
            ai->SetPlayerTargetPosition(home->position());
    }
    // Putting the tool away, resting the animator and completing the activity share the same 3 s;
    // change them together.
    DisableCurrentHoldedObject(kGardenLastTime);
    Invoke("RestGardenAnimator", kGardenLastTime, [this] { RestGardenAnimator(); });
    CompleteAfter(kGardenLastTime);
}

// Turning navigation on is what lets the walk queued by OnReachGardenPosition arrive. The working
// flags go off, but the HoldWaterCane or HoldPlantCutter flag stays on because she carries the
// tool to the next point.
void PlayerActionController::MoveToNextGardenPoint() {
    EnablePlayerAI();
    EnableUpperLayer();
    if (engine::ParticleSystem* water = ToolParticles()) water->Stop();
    SetBool("Watering", false);
    SetBool("PlantCutting", false);
    StopLoop();
}

// Clears the flags of both kinds of work, so it needn't know which one was drawn.
void PlayerActionController::RestGardenAnimator() {
    EnablePlayerAI();
    SetBool("HoldWaterCane", false);
    SetBool("HoldPlantCutter", false);
    SetBool("Watering", false);
    SetBool("PlantCutting", false);
    DisableUpperLayer();
    StopLoop();
}

void PlayerActionController::StartCuttingSound() { Play(SoundNames::GARDENING); }
void PlayerActionController::PlayWateringSound() { Play(SoundNames::SHOWER); }
void PlayerActionController::StopSound() { StopLoop(); }

void PlayerActionController::CallAnimationEvent(const std::string& animEvent) {
    if (animEvent != "PlantCut") return;
    // Cut leaves fly from the cutter only while it is in her hand.
    if (engine::ParticleSystem* leaves = ToolParticles()) leaves->Emit(engine::Random::Range(1, 5));
}

void PlayerActionController::OnAnimationEvent(const engine::AnimationEvent& e) {
    // The function name selects the receiver and the string parameter the effect:
    // "CallAnimationEvent" with "PlantCut" throws leaves, and other events are ignored.
    if (e.functionName == "CallAnimationEvent") CallAnimationEvent(e.stringParameter);
}

// ---- Coffee ---------------------------------------------------------------------------------

void PlayerActionController::CoffeeCup() {
    Play(SoundNames::COFFEEMACHINE);
    StartRoutine(CoffeeRoutine());
}

engine::Routine PlayerActionController::CoffeeRoutine() {
    co_await engine::WaitForSeconds(2.0f);
    StopLoop();
    SetBool("HoldCup", true);
    EnableUpperLayer();
    // The machine's own cup is hidden just before the one in her hand appears, so that two cups
    // don't show at once.
    if (Reference* ref = Reach(Reference::Instance))
        if (engine::GameObject* cup = ref->coffeMakerCup.Get()) cup->SetActive(false);
    EnableHoldedObject(ObjectName::CoffeeCup, 0);
    engine::Transform* sofa = husbandSofaPosition.Get();
    if (!sofa) engine::Log::Warning("CoffeeCup: no sofa position; she serves where she stands");
    WalkTo(
        sofa ? sofa->position() : transform()->position(), [this] { CoffeeTable(); }, false);
}

void PlayerActionController::CoffeeTable() {
    SetPlayerPositionRotation(husbandSofaPosition.Get());
    DisableUpperLayer();
    SetBool("HoldCup", false);
    StartRoutine(EndCoffeeActivity());
}

engine::Routine PlayerActionController::EndCoffeeActivity() {
    co_await engine::WaitForSeconds(0.3f);
    // The cup now stands on the table, still remembered as the held prop.
    if (engine::GameObject* cup = currentHoldedObject1.Get()) {
        if (engine::Transform* table = tableCupPosition.Get()) {
            // Keeping the local values and then zeroing them puts the cup exactly at the table
            // position, whatever offset it had in her hand.
            cup->transform()->SetParent(table, false);
            cup->transform()->SetLocalPosition(glm::vec3(0.0f));
            cup->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
        }
    }
    co_await engine::WaitForSeconds(3.0f);
    CompleteAfter(0.5f);
    // Waits out the completion delay so the cup stays on the table until the activity completes.
    co_await engine::WaitForSeconds(0.5f);
    DisableCurrentHoldedObject(0);
}

}  // namespace game
