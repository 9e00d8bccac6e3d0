// The mother's action dispatcher: names without a choreography complete after 0.5 s, set-up
// names leave completion to the name that follows, the path walk and return trip, and the heal
// effect at the action's end.
#include <gtest/gtest.h>

#include "tests/support/game/PlayLoopFixture.h"

namespace {
using game::ActivityActions;
using playloop_test::AddRow;

class PlayerActionsTest : public playloop_test::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        StartGame(AddRow({1, "Tidy up the house", 2}));
        // An activity in progress, so that a completion has somewhere to go.
        launcher->CheckCurrentActivity(catalogue->GetActivity(game::ActivityType::Family, 0), nullptr);
    }
    bool Completed() { return OpenPopup() != nullptr; }
};

TEST_F(PlayerActionsTest, NamesWithoutAChoreographyCompleteAfterHalfASecond) {
    // Names are exact: one that differs in letter case has nothing to act either.
    for (const char* name : {"coffeecup", "SHOWER", "Nonsense", ""}) {
        player->CheckActionReach(name);
        Play(0.45);
        EXPECT_FALSE(Completed()) << name;
        Play(0.1);
        EXPECT_TRUE(Completed()) << name;
        if (game::ActivityDetailPopup* p = OpenPopup()) {
            p->closeButton->Press();
            world->Step(1.0f / 60);
        }
    }
}

TEST_F(PlayerActionsTest, StartMarksBusyAndEndFreesHer) {
    ActivityActions entry;
    game::ActivityActionManager::onActionStart.Invoke(&entry);
    EXPECT_TRUE(game::IsPlayerBusy());
    EXPECT_EQ(player->currentAction, &entry);
    game::ActivityActionManager::onActionEnd.Invoke(nullptr);
    EXPECT_FALSE(game::IsPlayerBusy());
    EXPECT_EQ(player->currentAction, &entry);  // kept after the end
}

TEST_F(PlayerActionsTest, PathWalkVisitsThePointsAndArrives) {
    int arrived = 0, back = 0;
    ActivityActions entry;
    entry.movePlayerToTarget = true;
    entry.positionType = ActivityActions::PositionType::Points;
    entry.positionsVector = {{1, 0, 0}, {2, 0, 0}, {3, 0, 5}};
    entry.onReachedDestination = {[&] { ++arrived; }};
    player->OnActionStart(&entry);
    EXPECT_EQ(arrived, 0);
    Play(2);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(player->positionIndex, 3);
    EXPECT_EQ(player->transform()->position(), glm::vec3(3, 0, 5));

    // With a return trip point 0 is kept for the way back, which follows by itself.
    ActivityActions trip = entry;
    trip.callBackToStartPosition = true;
    trip.autoCallAfterDelay = true;
    trip.callBackDelay = 1.0f;
    trip.onCallBackReach = {[&] { ++back; }};
    player->OnActionStart(&trip);
    Play(1.5);
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(back, 0);
    Play(1.5);  // the delay, then the walk back
    EXPECT_EQ(back, 1);
    EXPECT_EQ(player->transform()->position(), glm::vec3(1, 0, 0));

    // One point and a return trip: nothing to walk, arrival at once.
    ActivityActions still = trip;
    still.autoCallAfterDelay = false;
    still.positionsVector = {{9, 0, 9}};
    player->OnActionStart(&still);
    Play(0.1);
    EXPECT_EQ(arrived, 3);
    EXPECT_NE(player->transform()->position(), glm::vec3(9, 0, 9));

    // Without movePlayerToTarget the record's events decide everything.
    ActivityActions none = entry;
    none.movePlayerToTarget = false;
    player->OnActionStart(&none);
    Play(2);
    EXPECT_EQ(arrived, 3);
}

TEST_F(PlayerActionsTest, StartPositionTeleportsBeforeTheWalk) {
    engine::GameObject* start = world->CreateObject("Start");
    start->transform()->SetPosition({-4, 0, 2});
    ActivityActions entry;
    entry.movePlayerToTarget = true;
    entry.activityStartPosition = start->transform();
    entry.positionType = ActivityActions::PositionType::Points;
    entry.positionsVector = {{-4, 0, 2}};
    int arrived = 0;
    entry.onReachedDestination = {[&] { ++arrived; }};
    player->transform()->SetPosition({7, 0, 7});
    player->OnActionStart(&entry);
    EXPECT_EQ(player->transform()->position(), glm::vec3(-4, 0, 2));
    Play(1);
    EXPECT_EQ(arrived, 1);
}

TEST_F(PlayerActionsTest, HealEffectShowsAtOnceOrOnceAfterTheLastEndsDelay) {
    engine::GameObject* heal = world->CreateObject("Heal");
    heal->SetActive(false);
    player->healEffect = heal;
    ActivityActions entry;
    entry.showHealEffectOnPlayer = true;
    player->OnActionStart(&entry);
    player->OnActionEnd(nullptr);
    EXPECT_TRUE(heal->activeSelf());  // delay 0: the same frame

    heal->SetActive(false);
    entry.healEffectActiveDelay = 1.0f;
    player->OnActionEnd(nullptr);
    Play(0.6);
    player->OnActionEnd(nullptr);  // replaces the pending one
    Play(0.6);
    EXPECT_FALSE(heal->activeSelf());
    Play(0.5);
    EXPECT_TRUE(heal->activeSelf());
}

}  // namespace
