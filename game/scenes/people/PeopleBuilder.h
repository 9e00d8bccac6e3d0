// Builds the house's people into the gameplay scene: the mother (dressed and undressed meshes on
// one animator, a target marker, her navigation and action controllers), the husband and the
// son with their own routine, and the neighbours patrolling outside. Call it after the house
// (the floor and the navigation mesh sources) and the Reference object exist; it registers the
// characters in Reference and returns what the house still wires (activity markers, props).
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/scenes/house/HouseLayout.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class PlayerAIController;
class PlayerActionController;
class FamilyAI;
class NPCAI;

struct People {
    engine::GameObject* root = nullptr;    // "People"
    engine::GameObject* mother = nullptr;  // "People/Mother", tagged "Player"
    engine::GameObject* dressedMesh = nullptr;
    engine::GameObject* bodyMesh = nullptr;        // hidden until an action undresses her
    engine::SkinnedMeshRenderer* mouth = nullptr;  // the dressed mesh's talking shapes
    engine::Transform* target = nullptr;           // "PlayerTarget"
    PlayerAIController* playerAI = nullptr;
    PlayerActionController* actions = nullptr;
    engine::GameObject* husband = nullptr;
    engine::GameObject* son = nullptr;
    FamilyAI* husbandAI = nullptr;
    FamilyAI* sonAI = nullptr;
    std::vector<NPCAI*> neighbours;
    engine::Transform* markers = nullptr;  // "People/Markers"
};

// Navigation of the people: stopping distances and walking speeds.
constexpr float kMotherStoppingDistance = 0.3f;
constexpr float kFamilyStoppingDistance = 0.35f;
constexpr float kNeighbourStoppingDistance = 0.5f;

People BuildPeople(engine::World& w, const HouseLayout& layout);

}  // namespace game
