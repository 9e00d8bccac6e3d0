/*
 * Creates the household and the neighbours as game objects and wires their parts together. Each
 * person gets a visible figure, then the walking components from Walker, then a behaviour
 * component that is handed the agent, character and animator just added, so that order has to
 * hold. Places to go are separate marker objects gathered under one parent. The mother differs in
 * having two figures, dressed and towelled, on one walking object. At the end the characters are
 * entered in Reference, if there is one, and the pointers are returned.
 */
#include "game/scenes/people/PeopleBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/anim/ThirdPersonCharacter.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/PlayerAIController.h"
#include "game/character/PlayerActionController.h"
#include "game/character/PlayerLipSyncing.h"
#include "game/core/Reference.h"
#include "game/household/FamilyAI.h"
#include "game/household/NPCAI.h"
#include "game/scenes/people/HumanoidFigure.h"
#include "game/scenes/people/PeopleAnimators.h"
#include "game/scenes/people/Wardrobe.h"

namespace game {
namespace {

// Markers have no mesh or component; behaviours read their place and facing from the transform.
engine::Transform* Marker(engine::World& w, engine::Transform* parent, const std::string& name, glm::vec3 p,
                          float yaw = 0) {
    engine::GameObject* go = w.CreateObject(name, parent);
    go->transform()->SetPosition(p);
    go->transform()->SetEulerAngles({0, yaw, 0});
    return go->transform();
}

// The parts every walking person shares: a rig bound to the given skeleton, the animator, the
// body controller fed by a navigation agent, and a capsule that doors notice.
engine::NavMeshAgent* Walker(engine::GameObject* go, const FigureParts& figure, float height,
                             engine::ControllerPtr controller, float speed, float stopping) {
    // The rig sits on the walking object, while the skeleton it binds to belongs to the figure
    // below it. The figure therefore has to be built before Walker is called.
    auto* rig = go->AddComponent<engine::HumanoidRig>();
    rig->height = height;
    rig->Bind(*figure.avatar);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->controller = std::move(controller);
    animator->avatar = figure.avatar;
    animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;  // no bones posed unseen
    auto* body = go->AddComponent<engine::ThirdPersonCharacter>();
    body->applyMovement = false;  // the agent carries the body; the character turns and animates it
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->speed = speed;
    agent->stoppingDistance = stopping;
    // Grows with height but keeps a fixed 0.05 margin: 0.30 for a height of 1.7, about 0.23 for
    // the son (1.2) and 0.32 for the husband (1.86).
    agent->radius = 0.25f * height / 1.7f + 0.05f;
    agent->height = height;
    // Turning is left to ThirdPersonCharacter; with both turning the body they would work against
    // each other.
    agent->updateRotation = false;
    agent->acceleration = 6.0f;
    // A handful of walkers in a house: medium avoidance steers them round each other as well as
    // the finest setting does, at a fraction of its sampling.
    agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::Medium;
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    // Scaled like the agent but without the margin, so the collider is slimmer than the agent's
    // radius: 0.22 against 0.30 at a height of 1.7.
    capsule->SetRadius(0.22f * height / 1.7f);
    capsule->SetHeight(height);
    // Half the height up, so that the capsule's lower end rests at the object's origin, between
    // the feet.
    capsule->SetCenter({0, height / 2, 0});
    return agent;
}

// The bare object that moves through the house. Its figure and components are added by the
// callers, and its name is also the prefix of the bone and marker names for the family and the
// neighbours.
engine::GameObject* Person(engine::World& w, engine::Transform* parent, const std::string& name, HouseSpot at) {
    engine::GameObject* go = w.CreateObject(name, parent);
    go->transform()->SetPosition(at.position);
    go->transform()->SetEulerAngles({0, at.yaw, 0});
    return go;
}

FigureLook MotherLook() {
    FigureLook look;
    look.height = 1.66f;
    look.width = 0.9f;
    look.skin = {0.96f, 0.8f, 0.68f, 1};
    look.hair = {0.55f, 0.24f, 0.13f, 1};  // auburn
    look.hairStyle = HairStyle::Long;
    look.top = {0.86f, 0.36f, 0.42f, 1};  // raspberry dress
    look.bottom = {0.86f, 0.36f, 0.42f, 1};
    look.bottoms = Bottoms::Skirt;
    look.shoes = {0.95f, 0.86f, 0.72f, 1};
    look.withMouth = true;
    return look;
}

// Starts from the dressed look so that height and width stay equal; both figures hang under the
// same object and must line up when one replaces the other. The mouth is left out because the lip
// movement is wired to the dressed figure alone.
FigureLook MotherBodyLook() {
    FigureLook look = MotherLook();
    look.top = {0.97f, 0.95f, 0.9f, 1};  // a bath towel
    look.bottom = look.top;
    look.bottoms = Bottoms::Towel;
    look.shoes = look.skin;
    look.withMouth = false;
    return look;
}

FigureLook HusbandLook() {
    FigureLook look;
    look.height = 1.86f;
    look.width = 1.18f;
    look.skin = {0.86f, 0.66f, 0.5f, 1};
    look.hair = {0.16f, 0.12f, 0.1f, 1};
    look.hairStyle = HairStyle::Short;
    look.beard = true;
    look.top = {0.3f, 0.52f, 0.45f, 1};  // sage shirt
    look.longSleeves = true;
    look.bottom = {0.45f, 0.36f, 0.28f, 1};  // brown trousers
    look.shoes = {0.2f, 0.16f, 0.13f, 1};
    return look;
}

FigureLook SonLook() {
    FigureLook look;
    look.height = 1.2f;
    look.width = 0.95f;
    look.skin = {0.97f, 0.82f, 0.7f, 1};
    look.hair = {0.93f, 0.76f, 0.38f, 1};  // blond
    look.hairStyle = HairStyle::Spiky;
    look.top = {0.98f, 0.74f, 0.22f, 1};     // sunflower T-shirt
    look.bottom = {0.28f, 0.45f, 0.72f, 1};  // blue shorts
    look.bottoms = Bottoms::Shorts;
    look.shoes = {0.85f, 0.3f, 0.25f, 1};
    return look;
}

// Looks alternate by parity: indices 0 and 2 get the cap and jacket, 1 and 3 the bun and cardigan.
// A longer list of routes therefore repeats these two looks and needs no change here.
FigureLook NeighbourLook(int index) {
    FigureLook look;
    if (index % 2 == 0) {
        look.height = 1.74f;
        look.width = 1.08f;
        look.skin = {0.62f, 0.44f, 0.32f, 1};
        look.hair = {0.1f, 0.09f, 0.08f, 1};
        look.hairStyle = HairStyle::Cap;
        look.top = {0.42f, 0.5f, 0.72f, 1};  // cap and jacket in denim blue
        look.bottom = {0.3f, 0.3f, 0.32f, 1};
    } else {
        look.height = 1.62f;
        look.width = 0.92f;
        look.skin = {0.9f, 0.72f, 0.58f, 1};
        look.hair = {0.78f, 0.78f, 0.76f, 1};  // grey bun
        look.hairStyle = HairStyle::Bun;
        look.top = {0.55f, 0.42f, 0.66f, 1};  // lavender cardigan
        look.longSleeves = true;
        look.bottom = {0.4f, 0.32f, 0.45f, 1};
        look.bottoms = Bottoms::Skirt;
    }
    look.shoes = {0.22f, 0.18f, 0.16f, 1};
    return look;
}

// Names count from 1, so the son's first standing point is "SonStanding1". No points give an empty
// list. The order of the points is kept.
std::vector<engine::Ref<engine::Transform>> Markers(engine::World& w, engine::Transform* parent,
                                                    const std::string& prefix, const std::vector<glm::vec3>& points) {
    std::vector<engine::Ref<engine::Transform>> out;
    for (std::size_t i = 0; i < points.size(); ++i)
        out.emplace_back(Marker(w, parent, prefix + std::to_string(i + 1), points[i]));
    return out;
}

// Builds the husband or the son from a look and his spots in the house. It reads people.root and
// people.markers, which must be set before the call.
FamilyAI* FamilyMember(engine::World& w, People& people, const std::string& name, FamilyAI::FamilyAIType type,
                       const FigureLook& look, HouseSpot start, HouseSpot sitting, HouseSpot sleeping,
                       const std::vector<glm::vec3>& standing, const std::vector<glm::vec3>& outside) {
    engine::GameObject* go = Person(w, people.root->transform(), name, start);
    // The person's name goes in front of the bone names, so that the husband's and the son's
    // skeletons can be told apart.
    const FigureParts figure = BuildFigure(w, go->transform(), "Mesh", name + "_", look);
    engine::NavMeshAgent* agent =
        Walker(go, figure, look.height, FamilyAnimatorController(), 1.4f, kFamilyStoppingDistance);
    auto* obstacle = go->AddComponent<engine::NavMeshObstacle>();
    obstacle->shape = engine::NavMeshObstacleShape::Capsule;
    // The same radius as the agent's, so the hole cut in the floor is as wide as the space he
    // takes while walking.
    obstacle->radius = agent->radius;
    obstacle->height = look.height;
    obstacle->center = {0, look.height / 2, 0};
    // Carved out of the floor while he stays, so that paths lead round him: a stand-in walker
    // would only be steered round, and can wedge the mother in a gap beside a seat.
    obstacle->carving = true;
    // Off at the start, because he begins as a walker: an active carving obstacle would cut away
    // the floor his own agent stands on. FamilyAI receives both the agent and the obstacle.
    obstacle->SetEnabled(false);

    auto* ai = go->AddComponent<FamilyAI>();
    ai->familyAIType = type;
    ai->_navMeshAgent = agent;
    ai->_obstacle = obstacle;
    // Walker returns only the agent, so the animator and the character are looked up on the
    // object. They exist because Walker has already run.
    ai->_animator = go->GetComponent<engine::Animator>();
    ai->_thirdPersonCharacter = go->GetComponent<engine::ThirdPersonCharacter>();
    // These hang under the common markers object and not under the person, who would otherwise
    // carry his own destinations along as he walks.
    engine::Transform* m = people.markers;
    ai->sittingPosition = Marker(w, m, name + "Sitting", sitting.position, sitting.yaw);
    ai->sleepingPosition = Marker(w, m, name + "Sleeping", sleeping.position, sleeping.yaw);
    ai->randomStandingPositions = Markers(w, m, name + "Standing", standing);
    ai->randomOutsidePositions = Markers(w, m, name + "Outside", outside);
    return ai;
}

}  // namespace

People BuildPeople(engine::World& w, const HouseLayout& layout) {
    People people;
    // Both parents come first, since everything below hangs people or markers under them.
    people.root = w.CreateObject("People");
    people.markers = w.CreateObject("Markers", people.root->transform())->transform();

    // The mother.
    engine::GameObject* mother = Person(w, people.root->transform(), "Mother", layout.playerStart);
    mother->tag = "Player";
    people.mother = mother;
    // She wears her wardrobe (Wardrobe.h): the look the player picks in the customisation menu.
    const FigureLook dressedLook = MotherLook();
    FigureParts dressed, body;
    // The two skeletons carry different bone prefixes, "Dressed_" and "Body_", because they live
    // under the same object and a search by name must tell them apart. The flag before the last
    // argument asks for hair only, with a towel in place of dresses and shoes.
    BuildWardrobeFigure(w, mother->transform(), "DressedMesh", "Dressed_", dressedLook, false, &dressed);
    BuildWardrobeFigure(w, mother->transform(), "BodyMesh", "Body_", MotherBodyLook(), true, &body);
    // Hidden after it is fully built, so its avatar is ready to be handed to the action controller
    // below.
    body.root->SetActive(false);
    people.dressedMesh = dressed.root;
    people.bodyMesh = body.root;
    people.mouth = dressed.mouth;
    // The animator starts on the dressed avatar, matching the figure that is visible. The action
    // controller gets both avatars.
    engine::NavMeshAgent* agent =
        Walker(mother, dressed, dressedLook.height, MotherAnimatorController(), 1.6f, kMotherStoppingDistance);

    // Created without a parent, so that it stays where it is put while the mother walks. It begins
    // at her own starting position, which gives her nowhere to go at first.
    engine::GameObject* target = w.CreateObject("PlayerTarget");
    target->transform()->SetPosition(layout.playerStart.position);
    people.target = target->transform();

    auto* ai = mother->AddComponent<PlayerAIController>();
    ai->agent = agent;
    ai->character = mother->GetComponent<engine::ThirdPersonCharacter>();
    ai->animator = mother->GetComponent<engine::Animator>();
    ai->target = target->transform();
    // A mask with the floor's layer alone, so that other layers do not count.
    ai->layerMask = engine::LayerMask::Bit(layout.floorLayer);
    ai->defaultPosition = Marker(w, people.markers, "PlayerDefaultPosition", layout.playerDefaultPosition.position,
                                 layout.playerDefaultPosition.yaw);
    people.playerAI = ai;

    auto* actions = mother->AddComponent<PlayerActionController>();
    actions->playerMesh = dressed.root->transform();
    actions->playerBodyMesh = body.root;
    // Reuses the marker made for the AI, so both controllers agree on her resting place; the AI
    // must be filled in first.
    actions->playerDefaultPosition = ai->defaultPosition;
    // Hand holders come from the dressed skeleton, so a prop hung there is hidden whenever the
    // dressed figure is.
    actions->leftHandObjectHolder = dressed.leftHand;
    actions->rightHandObjectHolder = dressed.rightHand;
    actions->momAvatar = dressed.avatar;
    actions->momBodyAvatar = body.avatar;
    auto* lips = mother->AddComponent<PlayerLipSyncing>();
    lips->_playerMesh = dressed.mouth;
    // These are morph-target indices and must match the mouth that BuildFigure makes for a look
    // with withMouth set.
    lips->saySmallIndex = kSaySmallIndex;
    lips->sayMediumIndex = kSayMediumIndex;
    lips->sayLargeIndex = kSayLargeIndex;
    // One syllable: the mouth opens quickly and closes a little more slowly.
    lips->speedCurve = [](float t) { return t < 0.35f ? t / 0.35f : (1.0f - t) / 0.65f; };
    people.actions = actions;

    // The family.
    people.husbandAI =
        FamilyMember(w, people, "Husband", FamilyAI::FamilyAIType::Husband, HusbandLook(), layout.husbandStart,
                     layout.husbandSitting, layout.husbandSleeping, layout.husbandStanding, layout.outside);
    // Both family members draw on the same outside points, but each gets markers of his own, such
    // as "HusbandOutside1" and "SonOutside1".
    people.sonAI = FamilyMember(w, people, "Son", FamilyAI::FamilyAIType::Son, SonLook(), layout.sonStart,
                                layout.sonSitting, layout.sonSleeping, layout.sonStanding, layout.outside);
    people.husband = people.husbandAI->gameObject();
    people.son = people.sonAI->gameObject();

    // The neighbours.
    for (std::size_t i = 0; i < layout.neighbours.size(); ++i) {
        const NeighbourRoute& route = layout.neighbours[i];
        const std::string name = "NPC_Neighbour" + std::to_string(i + 1);
        // A neighbour starts on the first end of the route, facing yaw 0. Numbering starts at 1,
        // so route 0 belongs to "NPC_Neighbour1".
        engine::GameObject* go = Person(w, people.root->transform(), name, {route.end1, 0});
        const FigureLook look = NeighbourLook(static_cast<int>(i));
        const FigureParts figure = BuildFigure(w, go->transform(), "Mesh", name + "_", look);
        engine::NavMeshAgent* npcAgent =
            Walker(go, figure, look.height, NeighbourAnimatorController(), 1.2f, kNeighbourStoppingDistance);
        auto* npc = go->AddComponent<NPCAI>();
        npc->agent = npcAgent;
        npc->character = go->GetComponent<engine::ThirdPersonCharacter>();
        npc->anim = go->GetComponent<engine::Animator>();
        // The route is copied into markers, so the layout is not needed once the people are built.
        npc->Position1 = Marker(w, people.markers, name + "End1", route.end1);
        npc->Position2 = Marker(w, people.markers, name + "End2", route.end2);
        npc->chattingPosition = Marker(w, people.markers, name + "ChattingPoint", route.chattingPoint);
        people.neighbours.push_back(npc);
    }

    // Register the characters (the house wires the rest of the registry).
    Reference* ref = Reference::Instance.Get();
    // The instance may not be set yet while the scene is being built, so the world is searched as
    // well. If neither finds a Reference, registration is skipped and the people are still
    // returned.
    if (!ref) ref = w.FindObjectOfType<Reference>(true);
    if (ref) {
        // Takes the mother's game object, not the PlayerAIController component of the similar
        // name.
        ref->playerAI = mother;
        ref->husband = people.husband;
        ref->son = people.son;
        // A chatting position that was set earlier is kept; the layout's is a fallback.
        if (!ref->chattingPosition)
            ref->chattingPosition = Marker(w, people.markers, "ChattingPosition", layout.chattingPosition);
    }
    return people;
}

}  // namespace game
