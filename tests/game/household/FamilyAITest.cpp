// The family's routine: the rolls at the share boundaries, standing after every other state,
// the shares over many choices, arrival at each place, pausing during a stay, the sitting
// event holding him until released, and the stuck check.
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/Animator.h"
#include "engine/anim/ThirdPersonCharacter.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/household/FamilyAI.h"
#include "game/scenes/people/PeopleAnimators.h"
#include "tests/support/game/PeopleTestHouse.h"

using game::FamilyAI;
using State = FamilyAI::AIStates;
using people_test::Flat;
using people_test::TestHouse;

namespace {

// Puts one family member in a small test house and checks which state he chooses and what
// arriving, staying, being paused and being called to sit do to his agent, obstacle and animator.
// Member wires him up and forces his first choice; the first frame makes that choice and sends him
// off, WalkThere brings him to his place, and advancing the clock past the stay lets the named
// SetNewAIState timer choose again. The flag canPerformAny links one choice to the next: while it
// is false, the next choice is standing whatever the roll.
struct Member {
    TestHouse h;
    engine::GameObject* go = nullptr;
    FamilyAI* ai = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::NavMeshObstacle* obstacle = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* seat = nullptr;
    engine::Transform* bed = nullptr;

    // Makes a named place in the house's world and returns its transform. The yaw is in degrees
    // and is the way he should face once he has arrived there.
    engine::Transform* Spot(const char* name, glm::vec3 p, float yaw = 0) {
        engine::Transform* t = h.w.CreateObject(name)->transform();
        t->SetPosition(p);
        t->SetEulerAngles({0, yaw, 0});
        return t;
    }

    // `standing` may be cleared by a test before the first frame.
    explicit Member(State first = State::Standing) {
        // A fixed seed gives the same draws on each run, so the stays and places picked do not
        // change between runs.
        engine::Random::Seed(7);
        go = h.w.CreateObject("Husband");
        animator = go->AddComponent<engine::Animator>();
        animator->controller = game::FamilyAnimatorController();
        go->AddComponent<engine::ThirdPersonCharacter>()->applyMovement = false;
        agent = go->AddComponent<engine::NavMeshAgent>();
        // He may count as arrived up to 0.3 short of the target, so an exact position on the seat
        // or bed has to come from the snap.
        agent->stoppingDistance = 0.3f;
        agent->updateRotation = false;
        obstacle = go->AddComponent<engine::NavMeshObstacle>();
        obstacle->carving = false;
        ai = go->AddComponent<FamilyAI>();
        seat = Spot("Seat", {-6, 0, 6}, 90);
        bed = Spot("Bed", {6, 0, 6}, 180);
        ai->sittingPosition = seat;
        ai->sleepingPosition = bed;
        ai->randomStandingPositions = {Spot("StandA", {4, 0, -3}), Spot("StandB", {-4, 0, -3})};
        ai->randomOutsidePositions = {Spot("Out", {0, 0, -10})};
        ai->debugState = true;
        // Forces the first choice only. Later choices roll again, so a test that wants another
        // forced state sets debugState and _state once more.
        ai->_state = first;
    }
    // Arrived means no more than not moving, so it also holds for someone who never set out. Tests
    // therefore run a frame first, which starts the walk.
    bool Arrived() const { return !ai->isMoving; }
    // The wait can also end at the limit of 30, so callers check Arrived() or the final position
    // afterwards.
    double WalkThere() {
        return h.StepUntil([&] { return Arrived(); }, 30);
    }
};

TEST(FamilyAI, RollsMapToStatesAtTheShareBoundaries) {
    // Each upper bound belongs to the lower share: 60 is still standing and 60.01 is sitting. The
    // bounds 60, 80, 86 and 100 give shares of 60, 20, 6 and 14.
    const std::pair<float, State> cases[] = {
        {0.0f, State::Standing},   {60.0f, State::Standing}, {60.01f, State::Sitting},   {80.0f, State::Sitting},
        {80.01f, State::Sleeping}, {86.0f, State::Sleeping}, {86.01f, State::OutOfHome}, {100.0f, State::OutOfHome},
    };
    for (auto [roll, state] : cases) EXPECT_EQ(FamilyAI::StateForRoll(roll), state) << roll;
    // The debugging rolls give their own state (reading and being busy give standing).
    for (State s : {State::Standing, State::Sitting, State::Sleeping, State::OutOfHome})
        EXPECT_EQ(FamilyAI::StateForRoll(FamilyAI::DebugRoll(s)), s) << FamilyAI::StateName(s);
    EXPECT_EQ(FamilyAI::StateForRoll(FamilyAI::DebugRoll(State::BookReading)), State::Standing);
    EXPECT_EQ(FamilyAI::StateForRoll(FamilyAI::DebugRoll(State::BusyInActivity)), State::Standing);
}

TEST(FamilyAI, EveryStateButStandingIsFollowedByStanding) {
    Member m;
    m.h.Frames(1);
    // One roll from inside each share other than standing: 70 sits, 83 sleeps, 95 goes out. The
    // second call in each round ends in standing, which frees the next round's roll to count.
    for (float roll : {70.0f, 83.0f, 95.0f}) {
        m.ai->SetNewAIState(roll);
        EXPECT_NE(m.ai->currentAIState, State::Standing) << roll;
        EXPECT_FALSE(m.ai->canPerformAny);
        m.ai->SetNewAIState(roll);  // the same roll again: forced to standing
        EXPECT_EQ(m.ai->currentAIState, State::Standing) << roll;
        EXPECT_TRUE(m.ai->canPerformAny);
    }
}

TEST(FamilyAI, ManyChoicesFollowTheSharesAndNeverSitTwiceInARow) {
    Member m;
    m.h.Frames(1);
    // Seeded again so the sequence does not depend on how many draws the setup and first frame
    // used.
    engine::Random::Seed(12345);
    std::map<State, int> fresh;
    int freshCount = 0;
    State last = m.ai->currentAIState;
    for (int i = 0; i < 20000; ++i) {
        // Read before the call, because the choice itself changes the flag. Only choices made with
        // it set follow the roll. Each of the 40% that are not standing brings one forced
        // standing, so counting all calls would put standing near 100 / 140, or 71%, instead of
        // 60%.
        const bool isFresh = m.ai->canPerformAny;
        m.ai->SetNewAIState();
        const State s = m.ai->currentAIState;
        ASSERT_FALSE(last == State::Sitting && s == State::Sitting) << i;
        if (last != State::Standing) {
            ASSERT_EQ(s, State::Standing) << i;
        }
        if (isFresh) {
            ++fresh[s];
            ++freshCount;
        }
        last = s;
    }
    auto share = [&](State s) { return 100.0 * fresh[s] / freshCount; };
    // Of 20000 calls about 20000 / 1.4, or 14300, are fresh. The standard deviation of the
    // standing share is then about 0.4 points, well inside the 1.5 allowed.
    EXPECT_NEAR(share(State::Standing), 60, 1.5);
    EXPECT_NEAR(share(State::Sitting), 20, 1.5);
    EXPECT_NEAR(share(State::Sleeping), 6, 1.0);
    EXPECT_NEAR(share(State::OutOfHome), 14, 1.5);
    // His own record agrees.
    EXPECT_EQ(m.ai->choices().sittingAfterSitting, 0);
    // Compares sitting only: the first frame's choice was standing and was made before this loop
    // began to count.
    EXPECT_EQ(m.ai->choices().fresh[static_cast<std::size_t>(State::Sitting)], fresh[State::Sitting]);
}

TEST(FamilyAI, StandingArrivalSwapsAgentForObstacleAndChoosesAgainAfterAStay) {
    Member m(State::Standing);
    m.h.Frames(1);
    EXPECT_TRUE(m.ai->isMoving);
    EXPECT_FALSE(m.obstacle->enabled());
    // Drops the lines logged so far, so the message below must come from this walk.
    m.h.log.Restart();
    m.WalkThere();
    ASSERT_TRUE(m.Arrived());
    EXPECT_TRUE(m.h.log.Contains("Target Reached: Standing"));
    // Agent and obstacle trade places: the obstacle is on while he stays, the agent while he
    // walks. The end of the test checks the trade back.
    EXPECT_FALSE(m.agent->enabled());
    EXPECT_TRUE(m.obstacle->enabled());
    EXPECT_TRUE(m.ai->IsInvoking("SetNewAIState"));
    // The stay lasts 10 to 21 s; then he walks again.
    m.h.w.Advance(9.9);
    EXPECT_FALSE(m.ai->isMoving);
    // 9.9 is just under the shortest stay, and 9.9 + 11.5 = 21.4 is just over the longest, so any
    // stay drawn ends inside this wait.
    m.h.StepUntil([&] { return m.ai->isMoving; }, 11.5);
    EXPECT_TRUE(m.ai->isMoving);
    EXPECT_TRUE(m.agent->enabled());
    EXPECT_FALSE(m.obstacle->enabled());
}

TEST(FamilyAI, SittingSnapsToTheSeatAndStandsUpTwoSecondsBeforeTheNextChoice) {
    Member m(State::Sitting);
    m.h.Frames(1);
    m.WalkThere();
    ASSERT_TRUE(m.Arrived());
    // The agent's stopping distance alone would allow a gap of 0.3. The tiny tolerance shows that
    // arrival puts him on the seat itself, turned to its yaw of 90.
    EXPECT_LT(glm::distance(m.go->transform()->position(), m.seat->position()), 1e-4f);
    EXPECT_NEAR(m.go->transform()->eulerAngles().y, 90.0f, 0.1f);
    EXPECT_TRUE(m.animator->GetBool("Sit"));
    // He gets up (Sit off) after the stay and picks standing two seconds later.
    m.h.StepUntil([&] { return !m.animator->GetBool("Sit"); }, 22);
    EXPECT_FALSE(m.animator->GetBool("Sit"));
    // 1.9 and then 2.0 + 0.1 bracket the two seconds, counted from the frame in which Sit went
    // off.
    m.h.w.Advance(1.9);
    EXPECT_FALSE(m.ai->isMoving);
    m.h.w.Advance(0.2);
    EXPECT_TRUE(m.ai->isMoving);
    EXPECT_EQ(m.ai->currentAIState, State::Standing);
}

TEST(FamilyAI, SleepingSnapsToTheBedAndWakesUpAfterAStay) {
    Member m(State::Sleeping);
    m.h.Frames(1);
    m.WalkThere();
    EXPECT_LT(glm::distance(m.go->transform()->position(), m.bed->position()), 1e-4f);
    EXPECT_TRUE(m.animator->GetBool("Sleep"));
    // The longest stay plus the time to get up, so the next choice has been made whatever stay was
    // drawn.
    m.h.w.Advance(21.0 + 2.1);
    EXPECT_FALSE(m.animator->GetBool("Sleep"));
    EXPECT_TRUE(m.ai->isMoving);
    EXPECT_EQ(m.ai->currentAIState, State::Standing);
}

TEST(FamilyAI, OutOfHomeStaysOutsideForItsTime) {
    Member m(State::OutOfHome);
    // Set before the first frame. The check at 29.5 lies beyond the 21 s limit of an ordinary
    // stay, so it shows that this time is the one used.
    m.ai->outOfHomeTime = 30;
    m.h.Frames(1);
    m.WalkThere();
    m.h.w.Advance(29.5);
    EXPECT_FALSE(m.ai->isMoving);
    m.h.w.Advance(0.6);
    EXPECT_TRUE(m.ai->isMoving);
}

TEST(FamilyAI, APauseDuringAStayHidesHimAndTheDueChoiceDoesNothingUntilResumed) {
    Member m(State::Standing);
    m.h.Frames(1);
    m.WalkThere();
    ASSERT_TRUE(m.ai->IsInvoking("SetNewAIState"));
    const glm::vec3 where = m.go->transform()->position();
    // A copy, not a reference, so later choices could not change it and hide a difference.
    const auto choicesBefore = m.ai->choices().all;
    m.ai->PauseAI();
    EXPECT_TRUE(m.ai->isBusy);
    // Hiding him does not cancel the timer. It still runs out during the pause, and the choice it
    // calls has to do nothing while he is busy.
    EXPECT_FALSE(m.go->activeSelf());
    m.h.w.Advance(25);  // the scheduled choice came and went
    EXPECT_FALSE(m.ai->IsInvoking("SetNewAIState"));
    // It did nothing: no choice made, no walk begun, he stands where the pause found him.
    EXPECT_EQ(m.ai->choices().all, choicesBefore);
    EXPECT_EQ(m.ai->currentAIState, State::Standing);
    EXPECT_FALSE(m.ai->isMoving);
    EXPECT_FALSE(m.agent->enabled());
    EXPECT_LT(Flat(where, m.go->transform()->position()), 1e-5f);
    m.ai->debugState = true;
    // Makes the choice on resuming predictable. He was standing, so the choice is free and sitting
    // is not turned into standing.
    m.ai->_state = State::Sitting;
    m.ai->ResumeAI();
    EXPECT_FALSE(m.ai->isBusy);
    EXPECT_TRUE(m.go->activeSelf());
    EXPECT_TRUE(m.ai->isMoving);  // a fresh choice at once
    EXPECT_EQ(m.ai->currentAIState, State::Sitting);
}

TEST(FamilyAI, TheSittingEventTurnsHimToTheSeatAndHoldsHimUntilReleased) {
    Member m(State::OutOfHome);
    m.h.Frames(1);
    m.h.w.Advance(1.0);  // on his way out
    ASSERT_TRUE(m.ai->isMoving);
    // The event overrides the usual order: after going out, a normal choice would be standing. It
    // also redirects him in the middle of a walk.
    m.ai->StartSittingActivty();
    EXPECT_EQ(m.ai->currentAIState, State::Sitting);
    EXPECT_TRUE(m.ai->isDoingActivity);
    // Left false so that standing follows once the event releases him.
    EXPECT_FALSE(m.ai->canPerformAny);
    m.WalkThere();
    ASSERT_TRUE(m.Arrived());
    EXPECT_LT(glm::distance(m.go->transform()->position(), m.seat->position()), 1e-4f);
    EXPECT_TRUE(m.animator->GetBool("Sit"));
    // Nearly three times the longest stay, so a timer left running would have got him up by now.
    m.h.w.Advance(60);
    EXPECT_TRUE(m.animator->GetBool("Sit"));
    EXPECT_FALSE(m.ai->isMoving);
    m.ai->StopSittingActivity();
    EXPECT_FALSE(m.ai->isDoingActivity);
    EXPECT_FALSE(m.animator->GetBool("Sit"));
    m.h.w.Advance(2.1);
    EXPECT_TRUE(m.ai->isMoving);
    EXPECT_EQ(m.ai->currentAIState, State::Standing);
}

TEST(FamilyAI, TheSittingEventCancelsAStayAlreadyScheduled) {
    Member m(State::Standing);
    m.h.Frames(1);
    m.WalkThere();
    ASSERT_TRUE(m.ai->IsInvoking("SetNewAIState"));
    m.ai->StartSittingActivty();
    // Were the old timer kept, it would fire during the event and make him leave the seat. The 40
    // s below outlast the longest stay to rule that out.
    EXPECT_FALSE(m.ai->IsInvoking("SetNewAIState"));
    m.WalkThere();
    m.h.w.Advance(40);
    EXPECT_EQ(m.ai->currentAIState, State::Sitting);
    EXPECT_TRUE(m.animator->GetBool("Sit"));
}

TEST(FamilyAI, AWalkerHeldStillChoosesAgainAfterFiveSeconds) {
    Member m(State::OutOfHome);
    // Slow enough that the 10 units to the outside place are not covered during the 6 s wait, so
    // he is still walking when he is held.
    m.agent->speed = 1.0f;
    m.h.Frames(1);
    // Past the checks of his first, slow frames (each decides 5 s after it began).
    m.h.w.Advance(6.0);
    ASSERT_TRUE(m.ai->isMoving);
    m.agent->isStopped = true;  // something holds him
    m.h.w.Advance(4.0);
    EXPECT_TRUE(m.agent->isStopped);
    // No new choice after 4 s and one by 7 s brackets the five-second check. A new choice clears
    // isStopped, which makes it the sign to wait for.
    m.h.StepUntil([&] { return !m.agent->isStopped; }, 3.0);
    EXPECT_FALSE(m.agent->isStopped);  // a new choice sent him off again
    EXPECT_EQ(m.ai->currentAIState, State::Standing);
}

TEST(FamilyAI, AnEmptyListOfPlacesIsReportedAndLeavesHimStanding) {
    Member m(State::Standing);
    // Has to happen before the first frame, in which the first choice looks for a place.
    m.ai->randomStandingPositions.clear();
    m.h.log.Restart();
    m.h.Frames(3);
    EXPECT_FALSE(m.ai->isMoving);
    EXPECT_TRUE(m.h.log.Contains("no standing places"));
}

}  // namespace

TEST(FamilyAI, AWalkAcrossAFreeFloorReachesItsPlaceWithoutAStuckReChoice) {
    // He may turn on the spot for his first frames (the checks those frames start see him
    // walking by the time they decide), but nothing holds him on the way: one choice, his own.
    for (State first : {State::Sitting, State::Sleeping, State::OutOfHome}) {
        // A new house and member for each state, so the choice count starts from zero.
        Member m(first);
        m.h.Frames(1);
        ASSERT_TRUE(m.ai->isMoving);
        m.WalkThere();
        EXPECT_TRUE(m.Arrived()) << static_cast<int>(first);
        int choices = 0;
        // Sums the record over all states. The first choice counts as one, so a stuck check that
        // chose again would make it two.
        for (int n : m.ai->choices().all) choices += n;
        EXPECT_EQ(choices, 1) << static_cast<int>(first);
        EXPECT_EQ(m.ai->currentAIState, first);
    }
}
