// The small tools every choreography of the mother uses: animator parameters, sounds, the
// family and the lip sync on the scene, garden route points, effects copied under a parent and
// coded walks that still arrive when the scene has no navigation for her.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/audio/SoundManager.h"
#include "game/character/EffectCopy.h"
#include "game/character/PlayerAIController.h"
#include "game/character/PlayerActionController.h"
#include "game/character/PlayerLipSyncing.h"
#include "game/core/Reach.h"
#include "game/core/Reference.h"
#include "game/household/FamilyAI.h"

namespace game {

void PlayerActionController::SetBool(const char* name, bool value) {
    if (engine::Animator* a = Anim()) a->SetBool(name, value);
}

void PlayerActionController::SetTrigger(const char* name) {
    if (engine::Animator* a = Anim()) a->SetTrigger(name);
}

void PlayerActionController::Play(SoundNames sound) {
    if (SoundManager* s = Reach(SoundManager::Instance)) s->PlaySoundEffects(sound);
}

void PlayerActionController::StopLoop() {
    if (SoundManager* s = Reach(SoundManager::Instance)) s->StopLoopingSound();
}

PlayerLipSyncing* PlayerActionController::LipSync() const {
    if (auto* own = GetComponent<PlayerLipSyncing>()) return own;
    return GetComponentInChildren<PlayerLipSyncing>();
}

FamilyAI* PlayerActionController::Family(bool husband) const {
    Reference* ref = Reach(Reference::Instance);
    if (!ref) return nullptr;
    engine::GameObject* member = husband ? ref->husband.Get() : ref->son.Get();
    return member ? member->GetComponent<FamilyAI>() : nullptr;
}

int PlayerActionController::GardenPointCount() const {
    engine::Transform* route = selectedGarden.Get();
    return route ? route->childCount() : 0;
}

engine::Transform* PlayerActionController::GardenPoint(int index) const {
    engine::Transform* route = selectedGarden.Get();
    if (!route || index < 0 || index >= route->childCount()) return nullptr;
    return route->GetChild(index);
}

engine::ParticleSystem* PlayerActionController::ToolParticles() const {
    // The tool in the right hand carries its particles on its first child.
    engine::GameObject* tool = currentHoldedObject1.Get();
    if (!tool || tool->transform()->childCount() == 0) return nullptr;
    return tool->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
}

void PlayerActionController::CopyEffectUnder(engine::GameObject* effect, engine::Transform* parent) {
    if (!effect || !parent) return;
    if (engine::GameObject* copy = CopyEffect(effect, parent->position(), parent->rotation()))
        copy->transform()->SetParent(parent, true);
}

void PlayerActionController::WalkTo(glm::vec3 position, std::function<void()> onReach, bool willSpawn) {
    if (PlayerAIController* ai = Navigation(); ai && ai->gameObject() == gameObject()) {
        ai->SetPlayerTargetPosition(position, std::move(onReach), willSpawn);
        return;
    }
    if (willSpawn) transform()->SetPosition(position);
    // A newer walk replaces a pending one, as her navigation's coded walks do.
    StartRoutine(StepWithoutNavigation(position, std::move(onReach), ++steppedWalk_));
}

engine::Routine PlayerActionController::StepWithoutNavigation(glm::vec3 position, std::function<void()> onReach,
                                                              std::uint32_t walk) {
    co_await engine::WaitForSeconds(PlayerAIController::kArrivalGrace);
    // Like her navigation's arrival test, this one waits while an action holds her still.
    co_await engine::WaitUntil([this] { return !navigationOff_; });
    if (walk != steppedWalk_) co_return;
    transform()->SetPosition(position);
    if (onReach) onReach();
}

}  // namespace game
