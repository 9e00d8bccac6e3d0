/*
 * Adds a provider that, when called, reads the mother's controller, her hands, meshes and animator
 * and the shared scene references, and gathers them in one JSON object under the key "actions". It
 * only reads, so asking for the state changes nothing in the scene. With no controller the key is
 * not written.
 */
#include "game/character/actions/ActionsAutomation.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/automation/AutomationHooks.h"
#include "engine/core/GameObject.h"
#include "game/character/PlayerActionController.h"
#include "game/character/PlayerLipSyncing.h"
#include "game/core/Reference.h"

namespace game {
namespace {
using nlohmann::json;

// Compares the hand's direct children by exact name, without asking whether they are active; an
// unset hand gives an empty array. A new prop must be added to this list to be reported.
json Held(const engine::Ref<engine::Transform>& hand) {
    json names = json::array();
    if (engine::Transform* h = hand.Get())
        for (engine::Transform* c : h->children())
            for (const char* prop : {"Book", "CoffeeCup", "Mobile", "Brush", "VacuumCleaner", "PlantCutterLeft",
                                     "PlantCutterRight", "WateringCane"})
                if (c->gameObject()->name == prop) names.push_back(prop);
    return names;
}

void FillState(json& state) {
    PlayerActionController* p = PlayerActionController::Instance;
    if (!p) return;
    json acts = {{"rightHand", Held(p->rightHandObjectHolder)},
                 {"leftHand", Held(p->leftHandObjectHolder)},
                 {"holding", static_cast<bool>(p->currentHoldedObject1) || static_cast<bool>(p->currentHoldedObject2)}};
    // The entries for lips, meshes and scene sets are left out when their source is missing, so an
    // absent key is not the same as false.
    if (auto* lips = p->GetComponent<PlayerLipSyncing>()) acts["lipSyncing"] = lips->shouldExecute;
    if (engine::Transform* mesh = p->playerMesh.Get()) acts["dressed"] = mesh->gameObject()->activeSelf();
    if (engine::GameObject* body = p->playerBodyMesh.Get()) acts["undressed"] = body->activeSelf();
    json flags = json::array();
    // HasParameter is asked first, so a flag this animator lacks is skipped instead of read.
    if (auto* anim = p->GetComponent<engine::Animator>())
        for (const char* b : {"Sleep", "Sit", "BookReading", "TakeShower", "Chatting", "PhoneCalling", "Clapping",
                              "Watering", "PlantCutting", "HoldPlantCutter", "HoldWaterCane", "HoldCup"})
            if (anim->HasParameter(b) && anim->GetBool(b)) flags.push_back(b);
    acts["animator"] = flags;
    if (Reference* ref = Reference::Instance) {
        if (engine::GameObject* set = ref->ArrangeCelebrations.Get()) acts["partySet"] = set->activeSelf();
        if (engine::GameObject* set = ref->PutKidToSleep.Get()) acts["sonInBedSet"] = set->activeSelf();
    }
    state["actions"] = acts;
}
}  // namespace

void RegisterActionsAutomation() { engine::AutomationHooks::AddStateProvider("actions", FillState); }

}  // namespace game
