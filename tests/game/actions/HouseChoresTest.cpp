// Cleaning, gardening and coffee as the mother acts them: which spot and tool, the dust puffs,
// the tutorial's shortened completion, the garden routes (one point, several points, a single
// route without a draw), the "PlantCut" event, and coffee's completion 3.3 s after she reaches
// the sofa with the cup gone 0.5 s later. Nothing is left in her hands.
#include "ActedHouse.h"

namespace {
using acts_test::ActedHouse;
using acts_test::kFrame;
using game::PlayerActionController;

constexpr double kSlack = 4 * kFrame;  // a wait resumes on a later frame; arrivals add a frame

// Puffs that appeared under `parent` since the last call (each is counted once).
int NewPuffs(engine::Transform* parent) {
    int n = 0;
    for (engine::Transform* c : parent->children()) {
        engine::GameObject* go = c->gameObject();
        if (go->name != "DustEffect" || go->tag == "Counted") continue;
        go->tag = "Counted";
        ++n;
    }
    return n;
}

struct CleaningCase {
    const char* label;
    bool tutorialFinished;
};

class Cleaning : public ::testing::TestWithParam<CleaningCase> {};

TEST_P(Cleaning, SpotToolPuffsAndCompletion) {
    const CleaningCase& c = GetParam();
    // Several seeds, so both tools come up once the tutorial is over.
    bool sawVacuum = false, sawBroom = false;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        ActedHouse h(c.tutorialFinished);
        h.GiveProps();
        engine::Random::Seed(seed);
        h.ref->DustEffect = h.Stand("DustEffect");
        engine::Transform* dustParent = h.Spot("DustParent", {0, 0, 0}, 0, h.mother->transform());
        h.mother->broomDustEffectParent = dustParent;
        for (int i = 0; i < 4; ++i)
            h.mother->cleaningPositions.emplace_back(h.Spot("Clean" + std::to_string(i), {-2.0f + i, 0, -1.0f}, 90));
        float toldDirt = -1;
        game::Seams::cleanDirt = [&](float d) { toldDirt = d; };

        const double start = h.Now();
        h.mother->CheckActionReach("CleanHouse");
        ASSERT_TRUE(h.mother->targetCleaningPosition);
        if (!c.tutorialFinished) {
            EXPECT_EQ(h.mother->targetCleaningPosition.Get(), h.mother->cleaningPositions[0].Get());
        }
        // Teleported to the spot at once; the work starts after the walk's half second.
        EXPECT_LT(h.MotherDistance(h.mother->targetCleaningPosition->position()), 0.05f);

        int puffs = 0;
        std::string tool;
        h.Until(
            [&] {
                puffs += NewPuffs(dustParent);
                if (tool.empty() && h.mother->currentHoldedObject1) tool = h.mother->currentHoldedObject1->name;
                return h.Completed() >= 0;
            },
            15);
        ASSERT_GE(h.Completed(), 0) << c.label;
        const bool vacuum = tool == "VacuumCleaner";
        (vacuum ? sawVacuum : sawBroom) = true;
        if (!c.tutorialFinished) {
            EXPECT_EQ(tool, "Brush");
            EXPECT_FLOAT_EQ(toldDirt, 6.0f);
        } else {
            EXPECT_FLOAT_EQ(toldDirt, -1.0f);  // the tutorial is not told
        }
        const double work = vacuum ? PlayerActionController::kVacuumTime : PlayerActionController::kBroomTime;
        const double completion = c.tutorialFinished ? 2.0 : 0.5;
        const double expected = game::PlayerAIController::kArrivalGrace + work + completion;
        EXPECT_NEAR(h.Completed() - start, expected + kSlack / 2, kSlack) << c.label << " " << tool;
        EXPECT_EQ(puffs, vacuum ? 0 : 5) << c.label;
        EXPECT_TRUE(h.HandsEmpty());
    }
    EXPECT_TRUE(sawBroom);
    EXPECT_EQ(sawVacuum, c.tutorialFinished);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, Cleaning,
                         ::testing::Values(CleaningCase{"during the tutorial", false},
                                           CleaningCase{"after the tutorial", true}),
                         [](const auto& info) { return info.param.tutorialFinished ? "Finished" : "InTutorial"; });

// A route of `points` children near the mother's start.
engine::Transform* Route(ActedHouse& h, const std::string& name, int points) {
    engine::Transform* route = h.Spot(name, {0, 0, 0});
    for (int i = 0; i < points; ++i) h.Spot(name + "P" + std::to_string(i), {-1.5f - 1.5f * i, 0, -1.5f}, 180, route);
    return route;
}

TEST(Gardening, OnePointRouteWorksThreeSecondsThenCompletes) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        ActedHouse h;
        h.GiveProps();
        h.mother->gardenWatering = {Route(h, "Water", 1)};
        h.mother->gardenCutting = {Route(h, "Cut", 1)};
        engine::Random::Seed(seed);
        h.mother->CheckActionReach("Gardening");
        const bool cutting = h.mother->waterOrCutting == 1;
        EXPECT_TRUE(h.Anim()->GetBool(cutting ? "HoldPlantCutter" : "HoldWaterCane"));
        const char* work = cutting ? "PlantCutting" : "Watering";
        const double arrived = h.Until([&] { return h.Anim()->GetBool(work); }, 20);
        ASSERT_TRUE(h.Anim()->GetBool(work));
        EXPECT_EQ(h.mother->gardenpositionIndex, 1);
        // Working: navigation is off and the tool is in her hand.
        EXPECT_FALSE(h.mother->GetComponent<engine::NavMeshAgent>()->enabled());
        ASSERT_TRUE(h.mother->currentHoldedObject1);
        EXPECT_EQ(h.mother->currentHoldedObject1->name, cutting ? "PlantCutterRight" : "WateringCane");
        if (cutting) {
            EXPECT_TRUE(h.mother->currentHoldedObject2);
        }
        h.Until([&] { return h.Completed() >= 0; }, 10);
        EXPECT_NEAR(h.Completed() - arrived, 3.0 + kSlack / 2, kSlack);
        h.Frames(2);
        EXPECT_TRUE(h.HandsEmpty());
        for (const char* b : {"HoldWaterCane", "HoldPlantCutter", "Watering", "PlantCutting"})
            EXPECT_FALSE(h.Anim()->GetBool(b)) << b;
        EXPECT_FLOAT_EQ(h.Anim()->GetLayerWeight(1), 0.0f);
        EXPECT_TRUE(h.mother->GetComponent<engine::NavMeshAgent>()->enabled());
        // She walks back to her default place.
        EXPECT_EQ(h.people.target->position(), h.mother->playerDefaultPosition->position());
    }
}

TEST(Gardening, EveryEarlierPointGetsFiveSecondsAndTheLastThree) {
    ActedHouse h;
    h.GiveProps();
    h.mother->gardenWatering = {Route(h, "Water", 3)};
    h.mother->gardenCutting = {Route(h, "Cut", 3)};
    h.mother->CheckActionReach("Gardening");
    const char* work = h.mother->waterOrCutting == 1 ? "PlantCutting" : "Watering";
    std::vector<double> arrivals;
    int lastIndex = 0;
    h.Until(
        [&] {
            if (h.mother->gardenpositionIndex != lastIndex) {
                lastIndex = h.mother->gardenpositionIndex;
                arrivals.push_back(h.Now());
            }
            return h.Completed() >= 0;
        },
        40);
    ASSERT_EQ(arrivals.size(), 3u);
    for (std::size_t i = 1; i < arrivals.size(); ++i) EXPECT_GE(arrivals[i] - arrivals[i - 1], 5.0) << "point " << i;
    EXPECT_NEAR(h.Completed() - arrivals.back(), 3.0 + kSlack / 2, kSlack);
    EXPECT_FALSE(h.Anim()->GetBool(work));
}

TEST(Gardening, ASingleRouteIsUsedWithoutADraw) {
    ActedHouse h;
    h.GiveProps();
    engine::Transform* water = Route(h, "Water", 2);
    engine::Transform* cut = Route(h, "Cut", 2);
    h.mother->gardenWatering = {water};
    h.mother->gardenCutting = {cut};
    // The same seed gives the same next draw whether or not a route was drawn: only the
    // watering-or-cutting draw happens.
    engine::Random::Seed(99);
    const int tool = engine::Random::Range(0, 2);
    const int next = engine::Random::Range(0, 1000);
    engine::Random::Seed(99);
    h.mother->Gardening();
    EXPECT_EQ(h.mother->waterOrCutting, tool);
    EXPECT_EQ(engine::Random::Range(0, 1000), next);
    EXPECT_EQ(h.mother->selectedGarden.Get(), tool == 1 ? cut : water);
}

TEST(Gardening, PlantCutEmitsLeavesOnlyFromAToolInHand) {
    ActedHouse h;
    h.GiveProps();
    // Empty hand: nothing happens.
    h.mother->CallAnimationEvent("PlantCut");
    EXPECT_FALSE(h.mother->currentHoldedObject1);

    h.mother->EnableHoldedObject(PlayerActionController::ObjectName::PlantCutter, 0);
    h.Frames(2);
    ASSERT_TRUE(h.mother->currentHoldedObject1);
    auto* leaves =
        h.mother->currentHoldedObject1->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(leaves, nullptr);
    h.mother->CallAnimationEvent("Footstep");
    EXPECT_EQ(leaves->particleCount(), 0);
    for (int i = 0; i < 20; ++i) {
        const int before = leaves->particleCount();
        h.mother->CallAnimationEvent("PlantCut");
        const int emitted = leaves->particleCount() - before;
        EXPECT_GE(emitted, 1);
        EXPECT_LE(emitted, 4);
    }
    // The animator's event reaches the same place.
    const int before = leaves->particleCount();
    engine::AnimationEvent e;
    e.functionName = "CallAnimationEvent";
    e.stringParameter = "PlantCut";
    h.mother->OnAnimationEvent(e);
    EXPECT_GT(leaves->particleCount(), before);
    h.mother->DisableCurrentHoldedObject(0);
    h.Frames(2);
    h.mother->CallAnimationEvent("PlantCut");  // the hand is empty again
    EXPECT_TRUE(h.HandsEmpty());
}

TEST(Coffee, CompletesThreePointThreeSecondsAfterTheSofaAndClearsTheCup) {
    ActedHouse h;
    h.GiveProps();
    h.ref->coffeMakerCup = h.w.CreateObject("MachineCup");
    h.mother->husbandSofaPosition = h.Spot("Sofa", {-3.0f, 0, -2.0f}, 90);
    engine::Transform* table = h.Spot("TableCup", {-2.5f, 0.5f, -2.0f});
    h.mother->tableCupPosition = table;
    const double start = h.Now();
    h.mother->CheckActionReach("CoffeeCup");
    h.Play(1.9);
    EXPECT_FALSE(h.mother->currentHoldedObject1);
    EXPECT_TRUE(h.ref->coffeMakerCup->activeSelf());
    const double carrying = h.Until([&] { return h.Anim()->GetBool("HoldCup"); }, 1);
    EXPECT_NEAR(carrying - start, 2.0 + kSlack / 2, kSlack);
    EXPECT_FALSE(h.ref->coffeMakerCup->activeSelf());
    EXPECT_FLOAT_EQ(h.Anim()->GetLayerWeight(1), 1.0f);
    const double arrived = h.Until([&] { return !h.Anim()->GetBool("HoldCup"); }, 20);
    ASSERT_FALSE(h.Anim()->GetBool("HoldCup"));
    EXPECT_LT(h.MotherDistance(h.mother->husbandSofaPosition->position()), 0.01f);
    h.Play(0.35);
    ASSERT_TRUE(h.mother->currentHoldedObject1);
    EXPECT_EQ(h.mother->currentHoldedObject1->transform()->parent(), table);
    EXPECT_EQ(h.mother->currentHoldedObject1->transform()->localPosition(), glm::vec3(0.0f));
    // Scheduled 3.3 s after she arrived, with its 0.5 s delay; the cup goes with it.
    h.Play(3.2);
    EXPECT_TRUE(h.mother->currentHoldedObject1);  // still on the table
    h.Until([&] { return h.Completed() >= 0; }, 6);
    EXPECT_NEAR(h.Completed() - arrived, 3.3 + 0.5 + kSlack / 2, kSlack);
    const double gone = h.Until([&] { return !h.mother->currentHoldedObject1; }, 2);
    EXPECT_NEAR(gone - arrived, 3.8 + kSlack / 2, kSlack);
    EXPECT_TRUE(h.HandsEmpty());
}

}  // namespace
