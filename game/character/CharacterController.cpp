/*
 * Turns a release of the primary button into a walking order by casting a ray from the main camera
 * through the pointer and sending the agent to the point it hits.
 */
#include "game/character/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/Reach.h"
#include "game/core/Reference.h"

namespace game {

void CharacterController::Update() {
    if (!engine::Input::GetMouseButtonUp(0) || !shouldMove) return;
    Reference* ref = Reach(Reference::Instance);
    engine::GameObject* camObject = ref ? ref->MainCamera.Get() : nullptr;
    engine::Camera* cam = camObject ? camObject->GetComponent<engine::Camera>() : nullptr;
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), &hit, kRayLength,
                                  layersToDetect))
        return;
    engine::NavMeshAgent* agent = _navAgent.Get();
    // A tap that finds no usable agent is dropped, not kept for a later frame.
    if (!agent || !agent->isActiveAndEnabled()) return;
    agent->SetDestination(hit.point);
    // Lifts an earlier stop, which would otherwise hold her despite the new destination.
    agent->isStopped = false;
}

}  // namespace game
