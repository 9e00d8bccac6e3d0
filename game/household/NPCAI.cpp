/*
 * Walks a character between two patrol ends and lets a chat interrupt him. currentTargetPosition
 * holds the patrol end throughout, and chat spots go only to the agent, so EndChatting can resume
 * the patrol from it. A chat runs in order: SetChattingPosition sends him off, StartChatting halts
 * him and EndChatting releases him.
 */
#include "game/household/NPCAI.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

void NPCAI::Start() {
    if (!agent) agent = GetComponentInChildren<engine::NavMeshAgent>();
    if (!character) character = GetComponentInChildren<engine::ThirdPersonCharacter>();
    if (!anim) anim = GetComponentInChildren<engine::Animator>();
    // Gives 0 or 1: 1 means he is heading for Position1, 0 for Position2.
    destinationIndex = engine::Random::Range(0, 2);
    engine::Transform* end = destinationIndex == 1 ? Position1.Get() : Position2.Get();
    if (!end) return;
    currentTargetPosition = end->position();
    WalkTo(currentTargetPosition);
}

void NPCAI::WalkTo(glm::vec3 position) {
    engine::NavMeshAgent* a = agent.Get();
    if (a && a->isActiveAndEnabled()) a->SetDestination(position);
}

void NPCAI::Update() {
    engine::NavMeshAgent* a = agent.Get();
    if (!a || !a->isActiveAndEnabled()) return;
    // Measured to the patrol end and not by the agent's remaining distance, so arriving at a chat
    // spot elsewhere does not switch ends.
    if (glm::distance(transform()->position(), currentTargetPosition) <= a->stoppingDistance) {
        engine::Transform* next = destinationIndex == 1 ? Position2.Get() : Position1.Get();
        destinationIndex = destinationIndex == 1 ? 0 : 1;
        if (next) {
            currentTargetPosition = next->position();
            // While he chats he stays put; the patrol takes the new end up when he is released.
            if (!isChatting) WalkTo(currentTargetPosition);
        }
    }
    engine::ThirdPersonCharacter* body = character.Get();
    // Here the agent's own distance counts, so the body also walks to a chat spot and stops there.
    if (a->remainingDistance() > a->stoppingDistance) {
        if (engine::Animator* animator = anim.Get()) a->SetVelocity(animator->velocity());
        if (body) body->Move(a->desiredVelocity(), false, false);
    } else if (body) {
        body->Move(glm::vec3(0.0f), false, false);
    }
}

void NPCAI::SetChattingPosition() {
    if (engine::Transform* spot = chattingPosition.Get()) WalkTo(spot->position());
    isChatting = true;
}

void NPCAI::SetChattingPosition(glm::vec3 position) {
    // Only redirects a chat already begun by the overload without arguments; otherwise the patrol
    // goes on undisturbed.
    if (isChatting) WalkTo(position);
}

void NPCAI::StartChatting() {
    if (engine::NavMeshAgent* a = agent.Get()) a->isStopped = true;
    SetChatting(true);
}

void NPCAI::EndChatting() {
    isChatting = false;
    WalkTo(currentTargetPosition);
    if (engine::NavMeshAgent* a = agent.Get()) a->isStopped = false;
    SetChatting(false);
}

void NPCAI::SetChatting(bool value) {
    engine::Animator* animator = anim.Get();
    if (animator && animator->HasParameter("Chatting")) animator->SetBool("Chatting", value);
}

}  // namespace game
