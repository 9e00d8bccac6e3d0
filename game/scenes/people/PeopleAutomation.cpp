/*
 * Reports what the people are doing as JSON for the automation console. RegisterPeopleAutomation
 * hands FillState to the hooks, and FillState reads the live objects afresh whenever it is called,
 * so nothing is cached here. The mother comes from her controller's singleton, while the family
 * and the neighbours are looked up in the current world.
 */
#include "game/scenes/people/PeopleAutomation.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/character/PlayerAIController.h"
#include "game/household/FamilyAI.h"
#include "game/household/NPCAI.h"

namespace game {
namespace {
using nlohmann::json;

json Vec(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

json Member(const FamilyAI& ai) {
    json counts = json::object(), fresh = json::object();
    // The index is both the state's enum value and its slot in the two count arrays, so the bound
    // of 6 must stay in step with the enum and with both arrays.
    for (int i = 0; i < 6; ++i) {
        const auto s = static_cast<FamilyAI::AIStates>(i);
        counts[FamilyAI::StateName(s)] = ai.choices().all[static_cast<std::size_t>(i)];
        fresh[FamilyAI::StateName(s)] = ai.choices().fresh[static_cast<std::size_t>(i)];
    }
    return {{"state", FamilyAI::StateName(ai.currentAIState)},
            {"position", Vec(ai.transform()->position())},
            {"moving", ai.isMoving},
            {"paused", ai.isBusy},
            {"doingActivity", ai.isDoingActivity},
            {"choices", counts},
            {"freshChoices", fresh},
            {"sittingAfterSitting", ai.choices().sittingAfterSitting}};
}

// Whatever does not exist is left out: no mother key without her controller, and no family or
// neighbours without a world. The people key itself is written in each case.
void FillState(json& state) {
    json people = json::object();
    if (PlayerAIController* ai = PlayerAIController::Instance) {
        json mother = {{"position", Vec(ai->transform()->position())},
                       {"busy", ai->isBusy()},
                       {"walkPending", ai->HasPendingWalk()},
                       {"remainingDistance", ai->RemainingDistance()}};
        if (engine::Transform* t = ai->target.Get()) mother["target"] = Vec(t->position());
        if (engine::NavMeshAgent* a = ai->agent.Get()) mother["stoppingDistance"] = a->stoppingDistance;
        people["mother"] = mother;
    }
    if (engine::World* w = engine::World::Current()) {
        // Whoever is not the husband is filed as the son, so a second member of that kind would
        // overwrite the first.
        for (FamilyAI* ai : w->FindObjectsOfType<FamilyAI>(true))
            people[ai->familyAIType == FamilyAI::FamilyAIType::Husband ? "husband" : "son"] = Member(*ai);
        json neighbours = json::array();
        for (NPCAI* npc : w->FindObjectsOfType<NPCAI>(true))
            neighbours.push_back({{"name", npc->gameObject()->name},
                                  {"position", Vec(npc->transform()->position())},
                                  {"heading", Vec(npc->currentTargetPosition)},
                                  {"chatting", npc->isChatting}});
        people["neighbours"] = neighbours;
    }
    state["people"] = people;
}
}  // namespace

void RegisterPeopleAutomation() { engine::AutomationHooks::AddStateProvider("people", FillState); }

}  // namespace game
