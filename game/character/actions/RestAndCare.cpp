// The mother rests and cares: sleeping in bed (her mesh eases into the lying pose and back to
// zero), reading in the armchair, the shower (undressed behind a blur, door and obstacle, water,
// dressed again) and the bedtime story at the son's bed. Each ends by asking the launcher to
// complete the activity after its own delay.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/tween/Tween.h"
#include "game/character/PlayerActionController.h"
#include "game/core/Reach.h"
#include "game/core/Reference.h"
#include "game/core/SoundNames.h"
#include "game/household/DoorControllerNew.h"
#include "game/household/FamilyAI.h"

namespace game {
namespace {

// An empty reference is passed over, so a scene may lack any of these effects or meshes.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

// Looked up afresh on each call instead of being cached, so a scene without the door or its
// controller simply yields null.
DoorControllerNew* ShowerDoor() {
    Reference* ref = Reach(Reference::Instance);
    engine::GameObject* go = ref ? ref->showerDoor.Get() : nullptr;
    return go ? go->GetComponent<DoorControllerNew>() : nullptr;
}

// Does nothing when the scene has no shower door; the rest of the shower runs on regardless.
void OpenShowerDoor(bool open) {
    if (DoorControllerNew* door = ShowerDoor()) open ? door->Open() : door->Close();
}

// The obstacle keeps walkers out of the cabin; switched off, she may walk in.
void ShowerObstacle(bool on) {
    Reference* ref = Reach(Reference::Instance);
    engine::GameObject* go = ref ? ref->showerObstacle.Get() : nullptr;
    if (!go) return;
    // The obstacle component is preferred, since switching it leaves the object itself visible. An
    // object without one is switched as a whole.
    if (auto* obstacle = go->GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(on);
    else go->SetActive(on);
}

}  // namespace

// ---- Sleeping -------------------------------------------------------------------------------

void PlayerActionController::Sleep() {
    SetPlayerPositionRotation(sleepingPosition.Get());
    StartRoutine(SleepForTime(kSleepTime));
}

// With 6 s of sleep she eases into the lying pose until 2 s, lies until 6 s, eases back until 8 s,
// and the activity completes at 9 s. A time under 2 s would start the way back while the first
// tweens still run.
engine::Routine PlayerActionController::SleepForTime(float time) {
    DisablePlayerAI();
    SetBool("Sleep", true);
    engine::Transform* mesh = playerMesh.Get();
    engine::Transform* pose = sleepingCharacterMeshPose.Get();
    if (mesh && pose) {
        // Both ends are local values, so the pose object has to be placed in the same parent space
        // as the mesh for her to end up lying where it shows.
        engine::Tween::Value(mesh->localPosition(), pose->localPosition(), 2.0f, [this](glm::vec3 p) {
            OnPositionUpdate(p);
        }).SetOwner(this);
        engine::Tween::Value(mesh->localEulerAngles(), pose->localEulerAngles(), 2.0f, [this](glm::vec3 r) {
            OnRotationUpdate(r);
        }).SetOwner(this);
    }
    Reference* ref = Reach(Reference::Instance);
    if (ref) Show(ref->SleepingEffect, true);
    co_await engine::WaitForSeconds(time);

    // The reference and the mesh are fetched again because either may have gone during the wait.
    if ((ref = Reach(Reference::Instance))) Show(ref->SleepingEffect, false);
    SetBool("Sleep", false);
    if ((mesh = playerMesh.Get())) {
        engine::Tween::Value(mesh->localPosition(), glm::vec3(0.0f), 2.0f, [this](glm::vec3 p) {
            OnPositionUpdate(p);
        }).SetOwner(this);
        engine::Tween::Value(mesh->localEulerAngles(), glm::vec3(0.0f), 2.0f, [this](glm::vec3 r) {
            OnRotationUpdate(r);
        }).SetOwner(this);
    }
    co_await engine::WaitForSeconds(2.0f);
    // Whatever the last tween step was, she stands up straight on her feet.
    OnPositionUpdate(glm::vec3(0.0f));
    OnRotationUpdate(glm::vec3(0.0f));
    // Navigation returns only after the mesh is back at zero, so she doesn't walk off while still
    // tilted.
    EnablePlayerAI();
    CompleteAfter(1.0f);
}

// ---- Reading --------------------------------------------------------------------------------

void PlayerActionController::ReadBook() {
    SetPlayerPositionRotation(bookReadingPosition.Get());
    StartRoutine(ReadBookForTime(kReadTime));
}

engine::Routine PlayerActionController::ReadBookForTime(float time) {
    DisablePlayerAI();
    SetBool("Sit", true);
    SetBool("BookReading", true);
    co_await engine::WaitForSeconds(2.5f);
    EnableHoldedObject(ObjectName::Book, 0);
    co_await engine::WaitForSeconds(time - 2.5f);
    DisableCurrentHoldedObject(0);
    SetBool("BookReading", false);
    SetBool("Sit", false);
    EnablePlayerAI();
    CompleteAfter(3.0f);
}

// ---- Shower ---------------------------------------------------------------------------------

void PlayerActionController::TakeShower() {
    // Switched off before the walk is requested and kept off until ShowerEndRoutine, so that the
    // cabin is open to her on the way in and out.
    ShowerObstacle(false);
    StartRoutine(TakeOffClothes());
}

// The blur is copied under her just before the meshes are swapped, so it covers the change.
// ShowerEndRoutine does the same in reverse.
engine::Routine PlayerActionController::TakeOffClothes() {
    co_await engine::WaitForSeconds(1.0f);
    Play(SoundNames::EFFECTBEFOREBATH);
    if (Reference* ref = Reach(Reference::Instance)) CopyEffectUnder(ref->MomBodyBlurEffect.Get(), transform());
    if (engine::Transform* mesh = playerMesh.Get()) mesh->gameObject()->SetActive(false);
    Show(playerBodyMesh, true);
    // The avatar is swapped along with the mesh so that the animator drives the one now shown.
    // Without a body avatar the current one is kept.
    if (engine::Animator* a = Anim(); a && momBodyAvatar) a->avatar = momBodyAvatar;
    co_await engine::WaitForSeconds(1.0f);
    OpenShowerDoor(true);
    engine::Transform* cabin = showerPosition.Get();
    if (!cabin) engine::Log::Warning("TakeShower: no shower position; she showers where she stands");
    // The fallback to her own position matters: the later steps, including the completion request,
    // hang on this arrival callback.
    WalkTo(
        cabin ? cabin->position() : transform()->position(), [this] { OnShowerPositionReached(); }, false);
}

// The door closes behind her and navigation goes off before she is set to the shower pose, so she
// stays put while the water runs.
void PlayerActionController::OnShowerPositionReached() {
    OpenShowerDoor(false);
    DisablePlayerAI();
    SetPlayerPositionRotation(showerPosition.Get());
    StartRoutine(StartShowerAnimation(kShowerTime));
}

// The water runs for 5 s, and the door opens 2 s after it stops, 7 s in all.
engine::Routine PlayerActionController::StartShowerAnimation(float time) {
    Reference* ref = Reach(Reference::Instance);
    if (ref) Show(ref->showerEffect, true);
    SetBool("TakeShower", true);
    Play(SoundNames::SHOWER);
    co_await engine::WaitForSeconds(time);
    StopLoop();
    SetBool("TakeShower", false);
    if ((ref = Reach(Reference::Instance))) Show(ref->showerEffect, false);
    co_await engine::WaitForSeconds(2.0f);
    OpenShowerDoor(true);
    // Navigation has to be on again before she can reach the door, because arrivals wait while it
    // is off.
    EnablePlayerAI();
    engine::Transform* door = showerDoorPosition.Get();
    WalkTo(
        door ? door->position() : transform()->position(), [this] { OnShowerEnd(); }, false);
}

void PlayerActionController::OnShowerEnd() { StartRoutine(ShowerEndRoutine()); }

// Runs once she stands outside: the door and the obstacle close the cabin again at once, she is
// dressed after 1 s, and the activity completes after 2 s.
engine::Routine PlayerActionController::ShowerEndRoutine() {
    OpenShowerDoor(false);
    ShowerObstacle(true);
    co_await engine::WaitForSeconds(1.0f);
    Play(SoundNames::EFFECTBEFOREBATH);
    if (Reference* ref = Reach(Reference::Instance)) CopyEffectUnder(ref->MomBodyBlurEffect.Get(), transform());
    if (engine::Transform* mesh = playerMesh.Get()) mesh->gameObject()->SetActive(true);
    Show(playerBodyMesh, false);
    if (engine::Animator* a = Anim(); a && momAvatar) a->avatar = momAvatar;
    CompleteAfter(1.0f);
}

// ---- Bedtime story --------------------------------------------------------------------------

void PlayerActionController::PutKidToSleep() {
    // Only prepares the scene and requests no completion. The pause and the bedtime set last until
    // KidSleepingActivity resumes him and hides the set.
    if (FamilyAI* son = Family(false)) son->PauseAI();
    if (Reference* ref = Reach(Reference::Instance)) Show(ref->PutKidToSleep, true);
}

void PlayerActionController::StartSleepingActivity() {
    SetPlayerPositionRotation(kidBedChairPosition.Get());
    StartRoutine(KidSleepingActivity());
}

// Borrows the chair for the story: its world pose is saved, the chair is moved to the story pose,
// and it is put back at the end. The Ref is kept across the waits, so a chair destroyed meanwhile
// is left alone.
engine::Routine PlayerActionController::KidSleepingActivity() {
    Reference* ref = Reach(Reference::Instance);
    engine::Ref<engine::Transform> chair = ref ? ref->kidsBedChair : engine::Ref<engine::Transform>();
    glm::vec3 chairPosition(0.0f), chairEuler(0.0f);
    if (engine::Transform* c = chair.Get()) {
        chairPosition = c->position();
        chairEuler = c->eulerAngles();
        if (engine::Transform* story = ref->kidsBedChairForActivity.Get()) {
            c->SetPosition(story->position());
            c->SetEulerAngles(story->eulerAngles());
        }
    }
    // Awaited to its end, which takes 7 s and has by then requested completion 3 s later. No
    // second request is made here; the son's falling asleep fills those same 3 s, 10 s in all.
    co_await ReadBookForTime(kReadTime);

    if ((ref = Reach(Reference::Instance)))
        if (engine::GameObject* set = ref->PutKidToSleepSonAnimator.Get())
            if (auto* sonAnimator = set->GetComponent<engine::Animator>()) sonAnimator->SetBool("Sleep", true);
    co_await engine::WaitForSeconds(3.0f);
    if (engine::Transform* c = chair.Get()) {
        c->SetPosition(chairPosition);
        c->SetEulerAngles(chairEuler);
    }
    if ((ref = Reach(Reference::Instance))) Show(ref->PutKidToSleep, false);
    // Resumed even when the set-up step never paused him: he chooses afresh either way.
    if (FamilyAI* son = Family(false)) son->ResumeAI();
}

}  // namespace game
