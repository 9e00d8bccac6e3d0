// Sleeping, reading, the shower and the bedtime story: the mesh back at zero after sleeping
// whatever it was before, reading's book in the left hand, the shower's end state (dressed,
// body hidden, dressed avatar, obstacle on, door closed) and the bedtime story with and without
// its set-up step (the son resumed either way, the chair back in place).
#include "ActedHouse.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/household/DoorControllerNew.h"

namespace {
using acts_test::ActedHouse;
using acts_test::kFrame;

// The duration checks expect the nominal time plus kSlack / 2, give or take kSlack, so a
// completion may come two frames early or up to six frames late. Sleeping, nominally 9 s, passes
// from 9 s minus 2 frames to 9 s plus 6 frames.
constexpr double kSlack = 4 * kFrame;

TEST(Sleep, TheMeshLiesDownAndComesBackToZero) {
    ActedHouse h;
    // The marker sits 0.4 above the floor, but the distance check after the call uses {2, 0, 2}:
    // the height must not show up there.
    h.mother->sleepingPosition = h.Spot("Bed", {2, 0.4f, 2}, 90);
    // The pose hangs under the mother and its local values are set after parenting. The later
    // check compares local position with local position, so the values passed to Spot do not
    // matter.
    engine::Transform* pose = h.Spot("LyingPose", {0, 0, 0}, 0, h.mother->transform());
    pose->SetLocalPosition({0, 0.5f, -0.8f});
    pose->SetLocalEulerAngles({-90, 0, 0});
    h.mother->sleepingCharacterMeshPose = pose;
    h.ref->SleepingEffect = h.w.CreateObject("Zzz");
    h.ref->SleepingEffect->SetActive(false);
    engine::Transform* mesh = h.mother->playerMesh.Get();
    mesh->SetLocalPosition({0.2f, 0, 0.1f});  // whatever it was before
    mesh->SetLocalEulerAngles({0, 10, 0});

    const double start = h.Now();
    h.mother->CheckActionReach("sleep");
    // No frame has run yet. The move to the bed, the animator flag and the switched-off agent must
    // all come from the call itself, not from a later step of the action.
    EXPECT_LT(h.MotherDistance({2, 0, 2}), 0.01f);
    EXPECT_TRUE(h.Anim()->GetBool("Sleep"));
    EXPECT_FALSE(h.mother->GetComponent<engine::NavMeshAgent>()->enabled());
    h.Play(3);
    EXPECT_TRUE(h.ref->SleepingEffect->activeSelf());
    EXPECT_NEAR(glm::distance(mesh->localPosition(), pose->localPosition()), 0.0f, 1e-3f);
    // This brings the total to 6.1 s, just past the six seconds of sleep, so the effect and the
    // flag must both be off by now.
    h.Play(3.1);
    EXPECT_FALSE(h.ref->SleepingEffect->activeSelf());
    EXPECT_FALSE(h.Anim()->GetBool("Sleep"));
    // Completed() stays negative until the action reports. After that it holds a time on the same
    // clock as Now(), so the difference below is a duration: 6 s asleep and 3 s more.
    h.Until([&] { return h.Completed() >= 0; }, 5);
    EXPECT_NEAR(h.Completed() - start, 6 + 2 + 1 + kSlack / 2, kSlack);
    // The comparison is exact, and the mesh started at {0.2, 0, 0.1} turned by 10 degrees. An
    // action that restored the old pose instead of clearing it would fail here.
    EXPECT_EQ(mesh->localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::length(mesh->localEulerAngles()), 0.0f, 1e-4f);
    EXPECT_TRUE(h.mother->GetComponent<engine::NavMeshAgent>()->enabled());
}

TEST(ReadBook, SitsReadsWithTheBookAndStandsUp) {
    ActedHouse h;
    h.GiveProps();
    h.mother->bookReadingPosition = h.Spot("Armchair", {-2, 0, 1}, -90);
    const double start = h.Now();
    h.mother->CheckActionReach("Readbook");
    EXPECT_TRUE(h.Anim()->GetBool("Sit"));
    EXPECT_TRUE(h.Anim()->GetBool("BookReading"));
    // The book must appear between 2.4 s and 2.6 s: the hand is still empty at the first stop and
    // holds the book at the second.
    h.Play(2.4);
    EXPECT_FALSE(h.mother->currentHoldedObject1);
    h.Play(0.2);
    // The lines below dereference the held object, so the test has to stop here if there is none.
    ASSERT_TRUE(h.mother->currentHoldedObject1);
    EXPECT_EQ(h.mother->currentHoldedObject1->name, "Book");
    EXPECT_EQ(h.mother->currentHoldedObject1->transform()->parent(), h.mother->leftHandObjectHolder.Get());
    h.Until([&] { return h.Completed() >= 0; }, 12);
    EXPECT_NEAR(h.Completed() - start, 7 + 3 + kSlack / 2, kSlack);
    EXPECT_FALSE(h.Anim()->GetBool("Sit"));
    EXPECT_TRUE(h.HandsEmpty());
}

// Handles to objects that live in the house's world. The struct owns none of them, so it must not
// be used after its ActedHouse is gone.
struct Shower {
    engine::GameObject* door = nullptr;
    game::DoorControllerNew* doorController = nullptr;
    engine::NavMeshObstacle* obstacle = nullptr;
    engine::GameObject* water = nullptr;
};

// Builds the shower and hangs it on the house's references. It has to run before the action
// starts, because the action works on these objects.
Shower BuildShower(ActedHouse& h) {
    Shower s;
    s.door = h.w.CreateObject("ShowerDoor");
    s.doorController = s.door->AddComponent<game::DoorControllerNew>();
    s.doorController->door = h.Spot("Leaf", {1, 0, 4});
    // Both markers share the leaf's position and differ only in yaw, 90 against 0, so the door
    // turns on the spot.
    s.doorController->openedTransform = h.Spot("Opened", {1, 0, 4}, 90);
    s.doorController->closedTransform = h.Spot("Closed", {1, 0, 4}, 0);
    s.doorController->animationTime = 0.5f;
    engine::GameObject* block = h.w.CreateObject("ShowerObstacle");
    block->transform()->SetPosition({3, 0, 5});
    s.obstacle = block->AddComponent<engine::NavMeshObstacle>();
    s.obstacle->carving = false;
    s.water = h.w.CreateObject("ShowerWater");
    // The water starts off, so finding it active later proves that the action turned it on.
    s.water->SetActive(false);
    h.ref->showerDoor = s.door;
    h.ref->showerObstacle = block;
    h.ref->showerEffect = s.water;
    h.ref->MomBodyBlurEffect = h.Stand("MomBodyBlurEffect");
    h.mother->showerPosition = h.Spot("InShower", {-1, 0, 3}, 180);
    h.mother->showerDoorPosition = h.Spot("OutOfShower", {-1, 0, 1}, 180);
    return s;
}

TEST(TakeShower, UndressesShowersAndEndsDressedWithTheObstacleBack) {
    ActedHouse h;
    Shower s = BuildShower(h);
    engine::Animator* anim = h.Anim();
    // If both avatars were null, the two avatar comparisons below could pass without any swap
    // having happened.
    ASSERT_TRUE(h.mother->momAvatar && h.mother->momBodyAvatar);
    const double start = h.Now();
    h.mother->CheckActionReach("Shower");
    // Checked before any frame runs: the obstacle has to be out of the way from the very start of
    // the action.
    EXPECT_FALSE(s.obstacle->enabled());
    h.Play(1.1);
    // Undressed behind the blur.
    EXPECT_FALSE(h.mother->playerMesh->gameObject()->activeSelf());
    EXPECT_TRUE(h.mother->playerBodyMesh->activeSelf());
    EXPECT_EQ(anim->avatar, h.mother->momBodyAvatar);
    h.Play(1.0);
    EXPECT_TRUE(s.doorController->opened);
    // Until returns the time at which it stopped, so inside marks the start of the shower and
    // splits the action into a way in and a way out. Walking time is not fixed, hence the generous
    // limit.
    const double inside = h.Until([&] { return anim->GetBool("TakeShower"); }, 15);
    ASSERT_TRUE(anim->GetBool("TakeShower"));
    EXPECT_TRUE(s.water->activeSelf());
    EXPECT_FALSE(s.doorController->opened);
    EXPECT_LT(h.MotherDistance(h.mother->showerPosition->position()), 0.01f);
    // Just past the five seconds of water, so both the animation and the effect must have ended.
    h.Play(5.1);
    EXPECT_FALSE(anim->GetBool("TakeShower"));
    EXPECT_FALSE(s.water->activeSelf());
    h.Until([&] { return h.Completed() >= 0; }, 20);
    ASSERT_GE(h.Completed(), 0);
    // 5 s of water, 2 s, the walk out (at least half a second), 1 s, then completion after 1 s.
    EXPECT_GE(h.Completed() - inside, 5 + 2 + 0.5 + 1 + 1);
    EXPECT_GE(inside - start, 2 + 0.5);
    // The end state.
    EXPECT_TRUE(h.mother->playerMesh->gameObject()->activeSelf());
    EXPECT_FALSE(h.mother->playerBodyMesh->activeSelf());
    EXPECT_EQ(anim->avatar, h.mother->momAvatar);
    EXPECT_TRUE(s.obstacle->enabled());
    EXPECT_FALSE(s.doorController->opened);
    EXPECT_TRUE(h.mother->GetComponent<engine::NavMeshAgent>()->enabled());
    // She gets here on foot, and an agent may halt anywhere within its stopping distance. That is
    // why this tolerance is looser than the 0.01 used for the exact placement inside the shower.
    EXPECT_LT(h.MotherDistance(h.mother->showerDoorPosition->position()),
              h.mother->GetComponent<engine::NavMeshAgent>()->stoppingDistance + 0.05f);
}

struct Bedtime {
    engine::GameObject* set = nullptr;
    engine::Animator* setSon = nullptr;
    engine::Transform* chair = nullptr;
};

Bedtime BuildBedtime(ActedHouse& h) {
    Bedtime b;
    b.set = h.w.CreateObject("SonInBed");
    b.set->SetActive(false);
    // The son of the set is a child of it, so showing or hiding the set shows or hides him too.
    engine::GameObject* son = h.w.CreateObject("SetSon", b.set->transform());
    b.setSon = son->AddComponent<engine::Animator>();
    // Sharing the household son's controller gives this animator the same parameters, which the
    // later check of "Sleep" needs.
    b.setSon->controller = h.people.sonAI->_animator->controller;
    h.ref->PutKidToSleep = b.set;
    h.ref->PutKidToSleepSonAnimator = son;
    // The chair's resting place differs from the story pose in both position and yaw, so the
    // checks at the end can tell that both were put back.
    b.chair = h.Spot("KidsChair", {4, 0, 2}, 0);
    h.ref->kidsBedChair = b.chair;
    h.ref->kidsBedChairForActivity = h.Spot("ChairStoryPose", {4.5f, 0, 2.5f}, 45);
    h.mother->kidBedChairPosition = h.Spot("MotherOnChair", {4.5f, 0, 2.5f}, 45);
    return b;
}

struct BedtimeCase {
    const char* name;
    bool withSetUp;
};

// Runs the same story twice. Both cases must take equally long and leave the same end state.
class BedtimeStory : public ::testing::TestWithParam<BedtimeCase> {};

TEST_P(BedtimeStory, ReadsSevenSecondsAndResumesTheSon) {
    ActedHouse h;
    h.GiveProps();
    Bedtime b = BuildBedtime(h);
    game::FamilyAI* son = h.people.sonAI;
    if (GetParam().withSetUp) {
        h.mother->CheckActionReach("kidtosleepstart");
        EXPECT_TRUE(son->isBusy);
        EXPECT_FALSE(son->gameObject()->activeSelf());
        EXPECT_TRUE(b.set->activeSelf());
        EXPECT_LT(h.Completed(), 0);  // set-up only
        h.Play(1);
        EXPECT_LT(h.Completed(), 0);
    }
    // Taken after the set-up and its extra second, so the ten seconds expected below hold for both
    // cases.
    const double start = h.Now();
    h.mother->CheckActionReach("kidtosleep");
    EXPECT_LT(h.MotherDistance({4.5f, 0, 2.5f}), 0.01f);
    EXPECT_LT(glm::distance(b.chair->position(), glm::vec3(4.5f, 0, 2.5f)), 1e-4f);
    h.Play(3);
    ASSERT_TRUE(h.mother->currentHoldedObject1);
    EXPECT_EQ(h.mother->currentHoldedObject1->name, "Book");
    h.Play(4.1);
    EXPECT_TRUE(b.setSon->GetBool("Sleep"));
    // The story does not mark the son busy by itself: he is busy here only if the set-up step made
    // him so.
    EXPECT_EQ(son->isBusy, GetParam().withSetUp);
    h.Until([&] { return h.Completed() >= 0; }, 5);
    EXPECT_NEAR(h.Completed() - start, 7 + 3 + kSlack / 2, kSlack);
    // The son, the set and the chair are checked two frames after the completion, so the hand-back
    // need not fall in the same frame.
    h.Frames(2);
    EXPECT_FALSE(son->isBusy);
    EXPECT_TRUE(son->gameObject()->activeSelf());
    EXPECT_FALSE(b.set->activeSelf());
    EXPECT_LT(glm::distance(b.chair->position(), glm::vec3(4, 0, 2)), 1e-4f);
    EXPECT_NEAR(b.chair->eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_TRUE(h.HandsEmpty());
}

// The generator turns each case's name into the test's suffix. Such names must be unique and may
// not contain spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(SetUp, BedtimeStory,
                         ::testing::Values(BedtimeCase{"WithSetUp", true}, BedtimeCase{"WithoutSetUp", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
