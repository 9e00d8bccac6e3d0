// The house as the gameplay scene holds it: every furniture piece standing, the registry wired,
// every place an activity or a family member goes to reachable on the navigation mesh, floor
// taps landing on the floor, doors that stay shut when nobody is near and open for the mother.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/TouchCamera.h"
#include "engine/input/TouchInputController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/character/PlayerAIController.h"
#include "game/character/PlayerActionController.h"
#include "game/household/DoorController.h"
#include "game/household/DoorControllerNew.h"
#include "game/household/FamilyAI.h"
#include "game/scenes/house/Furniture.h"
#include "tests/game/house/HouseFixture.h"

namespace {

using house_test::HouseWorld;

// Builds a fresh house for each test and checks it in three ways: wiring read straight after the
// build, path and ray queries against the navigation mesh and the floor, and walks played out step
// by step in virtual time. These two lookups find the mother's controllers by type, since the
// fixture keeps no pointer to them. Places() turns the controllers' and the layout's spots into
// one list for the reachability test. Tests that ask the navigation mesh, cast rays or watch doors
// advance the world first, so the engine systems have run before the first question.
game::PlayerActionController* Actions(engine::World& w) { return w.FindObjectOfType<game::PlayerActionController>(); }
game::PlayerAIController* Navigation(engine::World& w) { return w.FindObjectOfType<game::PlayerAIController>(); }

TEST(HouseTest, EveryFurnitureTypeHasItsPieceStandingInTheHouse) {
    HouseWorld h;
    // Asserted before the loop, because an empty list would let every check below pass without
    // looking at anything. A new furniture type needs this number raised.
    ASSERT_EQ(game::house::FurnitureTypeNames().size(), 17u);
    for (const std::string& type : game::house::FurnitureTypeNames()) {
        SCOPED_TRACE(type);
        engine::GameObject* piece = h.w->FindPath("House/Furniture/" + type);
        ASSERT_NE(piece, nullptr);
        // The scene path and the builder's own table have to lead to the same object, not to two
        // pieces of the same name.
        EXPECT_EQ(h.house.furniture[type], piece);
        EXPECT_EQ(piece->layer, h.layout.furnitureLayer) << "long presses look for pieces on their own layer";
        EXPECT_FALSE(piece->GetComponents<engine::BoxCollider>().empty());
        engine::Transform* model = piece->transform()->Find("Model");
        ASSERT_NE(model, nullptr);
        EXPECT_GT(model->childCount(), 0) << "the model shows something";
        engine::Transform* view = piece->transform()->Find("CameraView");
        ASSERT_NE(view, nullptr);
        // The close view looks at the piece from above it.
        const glm::vec3 toPiece = glm::normalize(piece->transform()->position() - view->position());
        // Both vectors have length one, so a dot product above 0.9 means the view points within
        // about 26 degrees of the piece's origin.
        EXPECT_GT(glm::dot(view->forward(), toPiece), 0.9f);
        EXPECT_GT(view->position().y, piece->transform()->position().y + 1.0f);
    }
    // A type name outside the list gives null, not an empty model.
    EXPECT_EQ(game::house::BuildFurnitureModel(*h.w, nullptr, "Piano", 0), nullptr);
}

TEST(HouseTest, TheRegistryAndTheMothersActionsAreWired) {
    HouseWorld h;
    game::Reference* r = h.ref;
    // The flags are read once, while the table is built, and paired with their names so that a
    // failure can say which entry is unset.
    const std::vector<std::pair<const char*, bool>> present = {
        // (each Ref reads as true when it holds a live object)
        {"MainCamera", static_cast<bool>(r->MainCamera)},
        {"UICamera", static_cast<bool>(r->UICamera)},
        {"FurnitureCamera", static_cast<bool>(r->FurnitureCamera)},
        {"TutorialCamera", static_cast<bool>(r->TutorialCamera)},
        {"playerAI", static_cast<bool>(r->playerAI)},
        {"husband", static_cast<bool>(r->husband)},
        {"son", static_cast<bool>(r->son)},
        {"chattingPosition", static_cast<bool>(r->chattingPosition)},
        {"showerDoor", static_cast<bool>(r->showerDoor)},
        {"showerObstacle", static_cast<bool>(r->showerObstacle)},
        {"showerEffect", static_cast<bool>(r->showerEffect)},
        {"kidsBedChair", static_cast<bool>(r->kidsBedChair)},
        {"kidsBedChairForActivity", static_cast<bool>(r->kidsBedChairForActivity)},
        {"coffeMakerCup", static_cast<bool>(r->coffeMakerCup)},
        {"ArrangeCelebrations", static_cast<bool>(r->ArrangeCelebrations)},
        {"ArrangeCelebrationsHusbandAnimator", static_cast<bool>(r->ArrangeCelebrationsHusbandAnimator)},
        {"PutKidToSleep", static_cast<bool>(r->PutKidToSleep)},
        {"PutKidToSleepSonAnimator", static_cast<bool>(r->PutKidToSleepSonAnimator)},
        {"GroundTapEffect", static_cast<bool>(r->GroundTapEffect)},
        {"MomBodyBlurEffect", static_cast<bool>(r->MomBodyBlurEffect)},
        {"DustEffect", static_cast<bool>(r->DustEffect)},
        {"SleepingEffect", static_cast<bool>(r->SleepingEffect)},
        {"BirthdayEffect", static_cast<bool>(r->BirthdayEffect)},
    };
    // An expectation and not an assertion, so one run reports all unset entries together.
    for (const auto& [name, set] : present) EXPECT_TRUE(set) << name;

    EXPECT_NE(r->MainCamera->GetComponent<engine::TouchCamera>(), nullptr);
    // The scene holds several cameras; the one the engine regards as main has to be the one in the
    // registry.
    EXPECT_EQ(engine::Camera::main(), r->MainCamera->GetComponent<engine::Camera>());
    EXPECT_FALSE(r->FurnitureCamera->activeSelf()) << "waits for the furniture panel";
    EXPECT_FALSE(r->TutorialCamera->activeSelf()) << "waits for the tutorial";
    EXPECT_NE(r->showerDoor->GetComponent<game::DoorControllerNew>(), nullptr);
    EXPECT_NE(r->showerObstacle->GetComponent<engine::NavMeshObstacle>(), nullptr);
    // The cup must really be showing, so its parents count as well. The hidden sets below are
    // asked only for their own flag.
    EXPECT_TRUE(r->coffeMakerCup->activeInHierarchy());
    // Sets and effects wait hidden until an activity shows them.
    for (engine::GameObject* hidden :
         {r->ArrangeCelebrations.Get(), r->PutKidToSleep.Get(), r->showerEffect.Get(), r->SleepingEffect.Get()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    // Animator parameters are looked up by their exact text, so renaming one in the controller has
    // to be matched wherever it is set.
    EXPECT_TRUE(r->ArrangeCelebrationsHusbandAnimator->GetComponent<engine::Animator>()->HasParameter("Clapping"));
    EXPECT_TRUE(r->PutKidToSleepSonAnimator->GetComponent<engine::Animator>()->HasParameter("Sleep"));
    // These four are also fetched by resource path, apart from the registry entries checked above.
    for (const char* effect : {"GroundTapEffect", "DustEffect", "MomBodyBlurEffect", "BirthdayEffect"})
        EXPECT_NE(engine::Resources::Load(std::string("Effects/") + effect), nullptr) << effect;

    game::PlayerActionController* a = Actions(*h.w);
    ASSERT_NE(a, nullptr);
    // Places() dereferences several of these transforms without a check of its own, so an unset
    // one should show up here first.
    for (engine::Transform* t :
         {a->sleepingPosition.Get(), a->bookReadingPosition.Get(), a->showerPosition.Get(), a->showerDoorPosition.Get(),
          a->kidBedChairPosition.Get(), a->husbandSofaPosition.Get(), a->birthdayCelebrationPosition.Get(),
          a->tableCupPosition.Get(), a->sleepingCharacterMeshPose.Get(), a->broomDustEffectParent.Get(),
          a->playerDefaultPosition.Get()})
        EXPECT_NE(t, nullptr);
    EXPECT_EQ(a->cleaningPositions.size(), 4u);
    // Both lists must hold something or the route loops below would check nothing. A route's
    // waypoints are its children, and it needs at least two to lead from one spot to another.
    ASSERT_FALSE(a->gardenWatering.empty());
    ASSERT_FALSE(a->gardenCutting.empty());
    for (const auto& route : a->gardenWatering) EXPECT_GE(route->childCount(), 2);
    for (const auto& route : a->gardenCutting) EXPECT_GE(route->childCount(), 2);
    // Asserted because the next line indexes up to 6. Slot 5 is left out of that check, so it may
    // be empty; the other six must hold a template.
    ASSERT_EQ(a->propTemplates.size(), 7u);
    for (int i : {0, 1, 2, 3, 4, 6}) EXPECT_TRUE(a->propTemplates[static_cast<std::size_t>(i)]) << i;
    EXPECT_TRUE(a->WateringCane && a->PlantCutterLeft && a->PlantCutterRight && a->friendOnCallSprite && a->healEffect);
    // The tools carry their particles on their first child.
    EXPECT_NE(a->WateringCane->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_NE(a->PlantCutterRight->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>(),
              nullptr);
}

// One goal for the reachability test. The name ends up in the failure trace, and the tolerance is
// compared with a horizontal distance only.
struct Place {
    std::string name;
    glm::vec3 at;
    float tolerance;  // how far from the place the path may end (places on furniture: the nearest floor)
};

std::vector<Place> Places(HouseWorld& h) {
    std::vector<Place> out;
    game::PlayerActionController* a = Actions(*h.w);
    for (std::size_t i = 0; i < a->cleaningPositions.size(); ++i)
        out.push_back({"cleaning " + std::to_string(i), a->cleaningPositions[i]->position(), 0.35f});
    // Takes the two route lists by address to avoid copying them. Each child becomes its own goal,
    // so a route with three waypoints adds three entries numbered 0 to 2.
    for (const auto* routes : {&a->gardenWatering, &a->gardenCutting})
        for (const auto& route : *routes)
            for (int i = 0; i < route->childCount(); ++i)
                out.push_back(
                    {route->gameObject()->name + " " + std::to_string(i), route->GetChild(i)->position(), 0.35f});
    out.push_back({"shower door", a->showerDoorPosition->position(), 0.35f});
    out.push_back({"sofa (coffee)", a->husbandSofaPosition->position(), 0.35f});
    out.push_back({"kid's bed chair", a->kidBedChairPosition->position(), 0.5f});
    out.push_back({"birthday", a->birthdayCelebrationPosition->position(), 0.35f});
    out.push_back({"reading seat", a->bookReadingPosition->position(), 1.0f});
    out.push_back({"bed", a->sleepingPosition->position(), 1.3f});
    out.push_back({"chatting", h.ref->chattingPosition->position(), 0.35f});
    for (const auto& m : h.layout.activityMarkers) out.push_back({"marker " + m.name, m.spot.position, 0.35f});
    // Numbers the points of one list under a common name, all with the open floor tolerance.
    const auto add = [&](const std::string& who, const std::vector<glm::vec3>& points) {
        for (std::size_t i = 0; i < points.size(); ++i)
            out.push_back({who + " " + std::to_string(i), points[i], 0.35f});
    };
    add("husband standing", h.layout.husbandStanding);
    add("son standing", h.layout.sonStanding);
    add("outside", h.layout.outside);
    out.push_back({"husband seat", h.layout.husbandSitting.position, 1.0f});
    out.push_back({"son seat", h.layout.sonSitting.position, 1.0f});
    out.push_back({"husband bed", h.layout.husbandSleeping.position, 1.3f});
    out.push_back({"son bed", h.layout.sonSleeping.position, 1.3f});
    for (std::size_t i = 0; i < h.layout.neighbours.size(); ++i) {
        const auto& n = h.layout.neighbours[i];
        // Three goals per neighbour, so "neighbour 0 2" in a trace is the chatting point of the
        // first one, and 0 and 1 are his two ends.
        add("neighbour " + std::to_string(i), {n.end1, n.end2, n.chattingPoint});
    }
    return out;
}

TEST(HouseTest, EveryPlaceTheActivitiesAndTheFamilyGoToIsReachableFromTheMothersSpot) {
    HouseWorld h;
    h.Advance(0.1f);
    ASSERT_NE(h.nav(), nullptr);
    // Standing still, the husband and the son carve the floor round them; a place is reachable
    // when nobody stands on it, so they step aside for this check.
    for (engine::GameObject* member : {h.ref->husband.Get(), h.ref->son.Get()}) {
        ASSERT_NE(member, nullptr);
        // Only the obstacle is switched off; the husband and the son stay where they are. A member
        // without an obstacle is passed over.
        if (auto* obstacle = member->GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(false);
    }
    // Gives the navigation system time to take the switched-off obstacles into account before
    // paths are asked for.
    h.Advance(0.1f);
    const glm::vec3 home = h.layout.playerDefaultPosition.position;
    for (const Place& place : Places(h)) {
        SCOPED_TRACE(place.name);
        engine::NavMeshPath path;
        // All paths start from the mother's default spot, so a goal in a part of the mesh cut off
        // from her fails even if the floor there is fine. The assertion ends the whole test at the
        // first goal with no path.
        ASSERT_TRUE(h.nav()->CalculatePath(home, place.at, &path));
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
        ASSERT_FALSE(path.corners.empty());
        // A complete path is not enough by itself, since its end lies on the mesh and may be some
        // way from the wanted place. The last corner shows how far.
        glm::vec3 end = path.corners.back() - place.at;
        // Height is dropped so that a goal up on a bed is not penalised: an offset of (0.3, 0.6,
        // 0.4) counts as 0.5.
        end.y = 0;
        EXPECT_LE(glm::length(end), place.tolerance);
    }
}

TEST(HouseTest, TheShowerCabinIsOpenToWalkersOnlyWhileItsObstacleIsOff) {
    HouseWorld h;
    h.Advance(0.1f);
    const glm::vec3 home = h.layout.playerDefaultPosition.position;
    const glm::vec3 shower = Actions(*h.w)->showerPosition->position();
    // Measures how far from the shower spot the path ends, horizontally. With no corners at all
    // the offset becomes (99, 0, 99), about 140 long, which reads as out of reach, so the lambda
    // needs no separate failure result.
    auto endOffset = [&] {
        engine::NavMeshPath path;
        h.nav()->CalculatePath(home, shower, &path);
        glm::vec3 d = path.corners.empty() ? glm::vec3(99) : path.corners.back() - shower;
        d.y = 0;
        return glm::length(d);
    };
    // The same lambda is asked before and after, with only the obstacle changed in between. The
    // gap between the limits 0.5 and 0.3 keeps a borderline path from satisfying both.
    EXPECT_GT(endOffset(), 0.5f) << "the obstacle keeps the cabin out of reach";
    h.ref->showerObstacle->GetComponent<engine::NavMeshObstacle>()->SetEnabled(false);
    // The obstacle's change has to be processed by a world step before the second query can see
    // it.
    h.Advance(0.1f);
    EXPECT_LT(endOffset(), 0.3f) << "with the obstacle off she can step in";
}

TEST(HouseTest, AFloorTapRayLandsOnTheFloorWhereverFurnitureStands) {
    HouseWorld h;
    h.Advance(0.1f);
    auto* cam = h.ref->MainCamera->GetComponent<engine::Camera>();
    // Mask and ray length come from the mother's controller, so the test casts with the
    // controller's own settings and follows any change to them.
    const int floorMask = Navigation(*h.w)->layerMask;
    // The floor under the sofa, a rug, the garden and the kitchen: the ray goes through pieces.
    for (glm::vec3 p : {glm::vec3(-4.8f, 0, 3.0f), glm::vec3(-6.3f, 0, 2.2f), glm::vec3(-4.0f, 0, -3.0f),
                        glm::vec3(-3.0f, 0, 7.6f), glm::vec3(5.0f, 0, 2.0f)}) {
        // The five points have different x values, so x alone identifies the failing one.
        SCOPED_TRACE(p.x);
        // A round trip: the floor point is projected to the screen and a ray is cast back through
        // that pixel. It comes back to the same point only if nothing on the masked layers stands
        // in between. The depth in s.z is not needed for the ray.
        const glm::vec3 s = cam->WorldToScreenPoint(p);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay({s.x, s.y}), &hit,
                                             game::PlayerAIController::kTapRayLength, floorMask));
        // The layer check catches a ray stopped by something else in the mask; the position checks
        // catch floor that was hit in the wrong spot or at the wrong height.
        EXPECT_EQ(hit.collider->gameObject()->layer, h.layout.floorLayer);
        EXPECT_NEAR(hit.point.x, p.x, 0.05f);
        EXPECT_NEAR(hit.point.z, p.z, 0.05f);
        EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
    }
}

TEST(HouseTest, DoorsStayShutWithNobodyNearAndTheFrontDoorOpensForTheMother) {
    HouseWorld h;
    h.Advance(0.5f);
    // On failure the message gives the number of objects the door believes are inside, which tells
    // a stuck visitor from a wrong flag.
    for (auto* door : h.w->FindObjectsOfType<game::DoorController>()) {
        EXPECT_FALSE(door->IsOpen) << door->gameObject()->name << " holds " << door->doorTrigeredObjects.size();
    }
    EXPECT_FALSE(h.ref->showerDoor->GetComponent<game::DoorControllerNew>()->opened);

    // She walks out to the garden through the front door.
    game::PlayerAIController* ai = Navigation(*h.w);
    auto* front = h.house.frontDoor->GetComponent<game::DoorController>();
    bool arrived = false, wasOpen = false;
    // The callback writes to a local by reference, which works because all the stepping that can
    // call it happens inside this function.
    ai->SetPlayerTargetPosition(
        h.layout.chattingPosition, [&] { arrived = true; }, false);
    // At most 2400 steps, which is 40 s of virtual time. Running out ends the loop quietly, and
    // the check on arrival below reports it.
    for (int i = 0; i < 60 * 40 && !arrived; ++i) {
        h.w->Step(1.0f / 60);
        // Looked at after every step and remembered, because the door is open only while she
        // passes and would be missed by one look at the end.
        wasOpen = wasOpen || front->IsOpen;
    }
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(wasOpen) << "the front door opened as she passed";
    // Leaves the door a second to close after she has arrived, as arriving need not coincide with
    // leaving its trigger.
    h.Advance(1.0f);
    EXPECT_FALSE(front->IsOpen) << "and closed behind her";
}

TEST(HouseTest, TheMotherWalksRoundTheFurnitureToEveryRoom) {
    HouseWorld h;
    h.Advance(0.5f);
    game::PlayerAIController* ai = Navigation(*h.w);
    game::PlayerActionController* a = Actions(*h.w);
    // One mother walks the four goals in turn, so each walk starts where the last one ended and
    // crosses a different part of the house. The order of the goals therefore decides which ways
    // are tried.
    for (engine::Transform* goal : {a->showerDoorPosition.Get(), a->kidBedChairPosition.Get(),
                                    a->birthdayCelebrationPosition.Get(), a->husbandSofaPosition.Get()}) {
        SCOPED_TRACE(goal->gameObject()->name);
        bool arrived = false;
        ai->SetPlayerTargetPosition(
            goal->position(), [&] { arrived = true; }, false);
        // Each goal has its own limit of 40 s, and a miss ends the test, as the later walks would
        // start from the wrong place.
        for (int i = 0; i < 60 * 40 && !arrived; ++i) h.w->Step(1.0f / 60);
        ASSERT_TRUE(arrived);
        // The agent halts at its stopping distance and not on the goal itself; 0.1 is the margin
        // on top.
        EXPECT_LE(ai->RemainingDistance(), ai->agent->stoppingDistance + 0.1f);
    }
}

TEST(HouseTest, TheHusbandAndTheSonReachTheirPlacesAllAfternoon) {
    HouseWorld h;
    // Starts the log afresh, so that the count below covers the simulated time only.
    h.log.Restart();
    // 1200 s in one call; the time is virtual, so nothing waits for the clock.
    h.Advance(20 * 60.0f);
    const int reached = h.log.Count("Target Reached: ");
    // A stay lasts 10 to 21 s (60 s outside); both of them keep finding their places.
    EXPECT_GE(reached, 2 * 20);
    for (auto* ai : h.w->FindObjectsOfType<game::FamilyAI>()) EXPECT_FALSE(ai->isBusy);
}

}  // namespace
