// The mother with other people: the nearest neighbour comes to meet her for a chat, a phone
// call with the friend's picture on screen, and the birthday party with the family clapping.
// Chatting and phoning move her lips; each ends by asking the launcher to complete the
// activity after its own delay.
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/character/EffectCopy.h"
#include "game/character/PlayerAIController.h"
#include "game/character/PlayerActionController.h"
#include "game/character/PlayerLipSyncing.h"
#include "game/core/Reach.h"
#include "game/core/Reference.h"
#include "game/core/SoundNames.h"
#include "game/household/FamilyAI.h"
#include "game/household/NPCAI.h"

namespace game {
namespace {

// Turns `who` about the vertical axis to face `at`.
void Face(engine::Transform* who, glm::vec3 at) {
    if (!who) return;
    glm::vec3 d = at - who->position();
    // Height is dropped so that neither figure tilts when they stand on different levels.
    d.y = 0;
    // Closer than 0.001 units there is no usable direction, and normalizing a zero vector would
    // give an invalid rotation.
    if (glm::dot(d, d) < 1e-6f) return;
    who->SetRotation(engine::Transform::LookRotation(glm::normalize(d)));
}

// Seconds the party effect stays: the clapping and the moment after it.
constexpr float kBirthdayEffectLifetime = 6.0f;

}  // namespace

// ---- Chatting with a neighbour --------------------------------------------------------------

void PlayerActionController::SelectNeighbour() {
    NPCAI* nearest = nullptr;
    // Starting from infinity lets the first neighbour found become the nearest so far.
    float best = std::numeric_limits<float>::infinity();
    const glm::vec3 here = transform()->position();
    if (engine::World* w = engine::World::Current()) {
        for (NPCAI* npc : w->FindObjectsOfType<NPCAI>()) {
            const float d = glm::distance(here, npc->transform()->position());
            if (d < best) {  // the first one met keeps a tie
                best = d;
                nearest = npc;
            }
        }
    }
    // Assigned even when nothing was found, so a neighbour from an earlier chat is not kept.
    currentNeighbour = nearest;
    if (!nearest) {
        engine::Log::Warning("SelectNeighbour: no neighbour in the scene");
        return;
    }
    // The neighbour is told first, then her navigation target is tied to the neighbour's
    // transform. ChatWithNeighbour releases it again.
    nearest->SetChattingPosition();
    PlayerAIController* ai = Navigation();
    if (ai && ai->gameObject() == gameObject()) ai->ChangeTargetParent(nearest->transform());
    // She stops a step short of the neighbour, raised once until the chat ends.
    if (auto* agent = GetComponent<engine::NavMeshAgent>(); agent && !stoppingRaised_) {
        agent->stoppingDistance += 1.0f;
        stoppingRaised_ = true;
    }
}

// Reacts to any object whose name contains "NPC", not just the chosen neighbour. The component may
// sit on the collider's object or on a parent, so both are tried.
void PlayerActionController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    if (!go || go->name.find("NPC") == std::string::npos) return;
    NPCAI* npc = go->GetComponent<NPCAI>();
    if (!npc) npc = go->GetComponentInParent<NPCAI>();
    if (npc) npc->SetChattingPosition(transform()->position());
}

// Works with or without a chosen neighbour: her animation, her lips and the 8 s timer run either
// way, so the activity still completes.
void PlayerActionController::ChatWithNeighbour() {
    PlayerAIController* ai = Navigation();
    const bool ownNavigation = ai && ai->gameObject() == gameObject();
    if (ownNavigation) ai->ChangeTargetParent(nullptr);
    NPCAI* npc = currentNeighbour.Get();
    if (!npc) engine::Log::Warning("chatneighbours: no neighbour chosen; she talks on her own");
    if (npc) npc->StartChatting();
    Invoke("OnDoneChatting", kChatTime, [this] { OnDoneChatting(); });
    // Her own position becomes the target, which keeps her from walking on during the chat.
    if (ownNavigation) ai->SetPlayerTargetPosition(transform()->position());
    SetBool("Chatting", true);
    if (PlayerLipSyncing* lips = LipSync()) lips->StartLipSyncing();
    if (npc) {
        // Each turns towards the other. Turning her first doesn't affect the second call, as only
        // positions are read.
        Face(transform(), npc->transform()->position());
        Face(npc->transform(), transform()->position());
    }
}

// Undoes what selecting and chatting set up. It runs 8 s into the chat, and the activity completes
// at 8.5 s.
void PlayerActionController::OnDoneChatting() {
    CompleteAfter(0.5f);
    // The neighbour is read from the reference again, since it may have gone since the chat began.
    if (NPCAI* npc = currentNeighbour.Get()) npc->EndChatting();
    SetBool("Chatting", false);
    if (PlayerLipSyncing* lips = LipSync()) lips->StopLipSyncing();
    PlayerAIController* ai = Navigation();
    if (ai && ai->gameObject() == gameObject())
        if (engine::Transform* home = playerDefaultPosition.Get()) ai->SetPlayerTargetPosition(home->position());
    if (auto* agent = GetComponent<engine::NavMeshAgent>(); agent && stoppingRaised_) {
        agent->stoppingDistance -= 1.0f;
        stoppingRaised_ = false;
    }
}

// ---- Phoning a friend -----------------------------------------------------------------------

void PlayerActionController::PhoneCall() { StartRoutine(CallAFriend(kCallTime)); }

// The time counts from the moment the phone is in her hand, 1 s in. With 6 s the picture and the
// lips start at 3 s, run for 6 - 2 = 4 s, and end at 7 s; the activity completes at 9 s. The time
// must be at least 2 s.
engine::Routine PlayerActionController::CallAFriend(float time) {
    co_await engine::WaitForSeconds(1.0f);
    SetBool("PhoneCalling", true);
    EnableHoldedObject(ObjectName::Mobile, 0);
    co_await engine::WaitForSeconds(2.0f);
    if (engine::GameObject* friendPicture = friendOnCallSprite.Get()) friendPicture->SetActive(true);
    if (PlayerLipSyncing* lips = LipSync()) lips->StartLipSyncing();
    co_await engine::WaitForSeconds(time - 2.0f);
    // The lips are looked up again after the wait instead of keeping the earlier pointer.
    if (PlayerLipSyncing* lips = LipSync()) lips->StopLipSyncing();
    if (engine::GameObject* friendPicture = friendOnCallSprite.Get()) friendPicture->SetActive(false);
    DisableCurrentHoldedObject(0);
    SetBool("PhoneCalling", false);
    CompleteAfter(2.0f);
}

// ---- Birthday celebration -------------------------------------------------------------------

void PlayerActionController::ArrangeCelebrations() {
    if (Reference* ref = Reach(Reference::Instance))
        if (engine::GameObject* party = ref->ArrangeCelebrations.Get()) party->SetActive(true);
    // Husband and son are paused here and stay so until CelebrationRoutine resumes them. This step
    // requests no completion of its own.
    if (FamilyAI* husband = Family(true)) husband->PauseAI();
    if (FamilyAI* son = Family(false)) son->PauseAI();
}

namespace {
// This animator comes from a different reference than the husband whom Family(true) finds: that
// one is paused and resumed, this one claps.
engine::Animator* PartyHusband() {
    Reference* ref = Reach(Reference::Instance);
    engine::GameObject* go = ref ? ref->ArrangeCelebrationsHusbandAnimator.Get() : nullptr;
    return go ? go->GetComponent<engine::Animator>() : nullptr;
}
}  // namespace

// Navigation goes off before she is placed, and stays off until the clapping ends.
void PlayerActionController::StartCelebration() {
    DisablePlayerAI();
    SetPlayerPositionRotation(birthdayCelebrationPosition.Get());
    SetBool("Clapping", true);
    if (engine::Animator* husband = PartyHusband()) husband->SetBool("Clapping", true);
    // A copy is played at the effect's own place and rotation, so the scene's original remains for
    // the next party.
    if (Reference* ref = Reach(Reference::Instance))
        if (engine::GameObject* effect = ref->BirthdayEffect.Get())
            CopyEffect(effect, effect->transform()->position(), effect->transform()->rotation(),
                       kBirthdayEffectLifetime);
    StartRoutine(CelebrationRoutine());
    Play(SoundNames::BIRTHDAY);
    Play(SoundNames::CLAPPING);
}

// Clapping and sound end at 5 s, and completion is requested for 5.5 s.
engine::Routine PlayerActionController::CelebrationRoutine() {
    co_await engine::WaitForSeconds(kClapTime);
    StopLoop();
    SetBool("Clapping", false);
    if (engine::Animator* husband = PartyHusband()) husband->SetBool("Clapping", false);
    EnablePlayerAI();
    CompleteAfter(0.5f);
    // Waits out the completion delay, so the party set stays in view and the family stays paused
    // until the activity is due to complete.
    co_await engine::WaitForSeconds(0.5f);
    // Resumed even when the party was never arranged: both choose afresh either way.
    if (FamilyAI* husband = Family(true)) husband->ResumeAI();
    if (FamilyAI* son = Family(false)) son->ResumeAI();
    if (Reference* ref = Reach(Reference::Instance))
        if (engine::GameObject* party = ref->ArrangeCelebrations.Get()) party->SetActive(false);
}

}  // namespace game
