// Chatting with the nearest neighbour (chosen by distance, the first one found on a tie; her
// stopping distance raised exactly until the chat ends), the phone call with the friend's
// picture, the celebration with and without its set-up step, and the lip sync behind both
// talks: stop closes every mouth shape, a restart opens first, a peak of 100 shows 105 once.
#include "ActedHouse.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {
using acts_test::ActedHouse;
using acts_test::kFrame;
using game::PlayerLipSyncing;

// Times are checked as expected + kSlack / 2, give or take kSlack, so a completion may come 2
// frames before the nominal time and up to 6 after it.
constexpr double kSlack = 4 * kFrame;

TEST(Chat, TheNearestNeighbourIsChosenAndATieGoesToTheFirst) {
    ActedHouse h;
    ASSERT_GE(h.people.neighbours.size(), 2u);
    const glm::vec3 me = h.mother->transform()->position();
    std::vector<game::NPCAI*> found = h.w.FindObjectsOfType<game::NPCAI>();
    ASSERT_GE(found.size(), 2u);
    // The second one found stands nearer: it is chosen.
    found[0]->transform()->SetPosition(me + glm::vec3(5, 0, 0));
    // 3 beats 5, so simply taking the first one found would fail. Any further neighbour in the
    // scene has to stand more than 3 away here.
    found[1]->transform()->SetPosition(me + glm::vec3(0, 0, -3));
    h.mother->SelectNeighbour();
    EXPECT_EQ(h.mother->currentNeighbour.Get(), found[1]);
    EXPECT_TRUE(found[1]->isChatting);
    // Ends the first chat, so that the next call makes a new choice instead of meeting a running
    // chat.
    h.mother->OnDoneChatting();
    // Equal distances (exactly, about the origin): the first one found keeps the tie.
    h.mother->transform()->SetPosition({0, 0, 0});
    found[0]->transform()->SetPosition({4, 0, 0});
    // A later neighbour must be strictly nearer to replace an earlier one; with 4 against 4, a
    // "less or equal" comparison would pick found[1].
    found[1]->transform()->SetPosition({-4, 0, 0});
    h.mother->SelectNeighbour();
    EXPECT_EQ(h.mother->currentNeighbour.Get(), found[0]);
}

TEST(Chat, SheFollowsTheNeighbourChatsEightSecondsAndWalksHome) {
    ActedHouse h;
    auto* agent = h.mother->GetComponent<engine::NavMeshAgent>();
    // Read before the set-up raises it, as the end of the test compares against it.
    const float stopping = agent->stoppingDistance;
    h.mother->CheckActionReach("SelectNeighbour");
    game::NPCAI* npc = h.mother->currentNeighbour.Get();
    ASSERT_NE(npc, nullptr);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, stopping + 1.0f);
    // Her walking target hangs on the neighbour, so it moves along when the neighbour walks.
    EXPECT_EQ(h.people.target->parent(), npc->transform());
    // A second set-up call does not raise it again.
    h.mother->SelectNeighbour();
    EXPECT_FLOAT_EQ(agent->stoppingDistance, stopping + 1.0f);
    // Completed() gives -1 until the launcher has finished, so a negative value means the set-up
    // alone completes nothing.
    EXPECT_LT(h.Completed(), 0);
    h.Play(1);

    const double start = h.Now();
    h.mother->CheckActionReach("chatneighbours");
    // Once detached, the target no longer moves with the neighbour and can be sent to her default
    // place at the end.
    EXPECT_EQ(h.people.target->parent(), nullptr);
    EXPECT_TRUE(h.Anim()->GetBool("Chatting"));
    PlayerLipSyncing* lips = h.mother->GetComponent<PlayerLipSyncing>();
    ASSERT_NE(lips, nullptr);
    EXPECT_TRUE(lips->shouldExecute);
    // Stops 0.1 s short of the eight seconds, to show that the chat does not end early.
    h.Play(7.9);
    EXPECT_TRUE(npc->isChatting);
    h.Until([&] { return h.Completed() >= 0; }, 3);
    EXPECT_NEAR(h.Completed() - start, 8 + 0.5 + kSlack / 2, kSlack);
    EXPECT_FALSE(npc->isChatting);
    EXPECT_FALSE(h.Anim()->GetBool("Chatting"));
    EXPECT_FALSE(lips->shouldExecute);
    // The original distance is back despite two set-up calls. Had the second one stored the raised
    // value, this would read stopping + 1.
    EXPECT_FLOAT_EQ(agent->stoppingDistance, stopping);
    EXPECT_EQ(h.people.target->position(), h.mother->playerDefaultPosition->position());
}

TEST(PhoneCall, PhoneInHandFriendShownWhileTalking) {
    ActedHouse h;
    h.GiveProps();
    engine::GameObject* picture = h.w.CreateObject("FriendOnCall");
    picture->SetActive(false);
    h.mother->friendOnCallSprite = picture;
    PlayerLipSyncing* lips = h.mother->GetComponent<PlayerLipSyncing>();
    const double start = h.Now();
    h.mother->CheckActionReach("phonecall");
    // The checks fall 1.1, 3.1 and 7.1 s after the start: phone in hand but no picture yet, then
    // picture and moving lips, then both ended before the completion at about 9 s.
    h.Play(1.1);
    EXPECT_TRUE(h.Anim()->GetBool("PhoneCalling"));
    ASSERT_TRUE(h.mother->currentHoldedObject1);
    EXPECT_EQ(h.mother->currentHoldedObject1->name, "Mobile");
    EXPECT_FALSE(picture->activeSelf());
    h.Play(2);
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_TRUE(lips->shouldExecute);
    h.Play(4);
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_FALSE(lips->shouldExecute);
    h.Until([&] { return h.Completed() >= 0; }, 4);
    EXPECT_NEAR(h.Completed() - start, 7 + 2 + kSlack / 2, kSlack);
    EXPECT_TRUE(h.HandsEmpty());
}

// The parameter says whether the set-up step runs before the celebration starts.
class Celebration : public ::testing::TestWithParam<bool> {};

TEST_P(Celebration, ClapsFiveSecondsAndGivesTheFamilyBack) {
    const bool arranged = GetParam();
    ActedHouse h;
    engine::GameObject* party = h.w.CreateObject("PartySet");
    party->SetActive(false);
    engine::GameObject* setHusband = h.w.CreateObject("PartyHusband", party->transform());
    auto* husbandAnim = setHusband->AddComponent<engine::Animator>();
    // The husband of the party set shares the real one's controller, so the same "Clapping" flag
    // can be read from it.
    husbandAnim->controller = h.people.husbandAI->_animator->controller;
    h.ref->ArrangeCelebrations = party;
    h.ref->ArrangeCelebrationsHusbandAnimator = setHusband;
    h.ref->BirthdayEffect = h.Stand("BirthdayEffect");
    h.mother->birthdayCelebrationPosition = h.Spot("PartySpot", {1, 0, 1}, 180);
    if (arranged) {
        h.mother->CheckActionReach("ArrangeCelebrations");
        EXPECT_TRUE(party->activeSelf());
        EXPECT_TRUE(h.people.husbandAI->isBusy);
        EXPECT_TRUE(h.people.sonAI->isBusy);
        h.Play(1);
        EXPECT_LT(h.Completed(), 0);  // set-up only
    }
    // Taken after the set-up and its extra second, so both cases are held to the same 5.5 s.
    const double start = h.Now();
    h.mother->CheckActionReach("StartCelebration");
    // No frame has run since the call, so she is placed on the spot rather than walked there.
    EXPECT_LT(h.MotherDistance({1, 0, 1}), 0.01f);
    EXPECT_TRUE(h.Anim()->GetBool("Clapping"));
    EXPECT_TRUE(husbandAnim->GetBool("Clapping"));
    EXPECT_NE(h.w.Find("BirthdayEffect"), nullptr);
    h.Play(4.9);
    EXPECT_TRUE(h.Anim()->GetBool("Clapping"));
    h.Until([&] { return h.Completed() >= 0; }, 3);
    EXPECT_NEAR(h.Completed() - start, 5 + 0.5 + kSlack / 2, kSlack);
    // Two more frames leave room for clean-up that follows the completion.
    h.Frames(2);
    EXPECT_FALSE(h.Anim()->GetBool("Clapping"));
    EXPECT_FALSE(husbandAnim->GetBool("Clapping"));
    // These checks run in both cases, so the ending must leave the family free and visible even
    // when nothing was arranged.
    EXPECT_FALSE(h.people.husbandAI->isBusy);
    EXPECT_FALSE(h.people.sonAI->isBusy);
    EXPECT_TRUE(h.people.husband->activeSelf());
    EXPECT_TRUE(h.people.son->activeSelf());
    EXPECT_FALSE(party->activeSelf());
    EXPECT_TRUE(h.mother->GetComponent<engine::NavMeshAgent>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(SetUp, Celebration, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Arranged" : "NotArranged"; });

// ---- Lip sync -------------------------------------------------------------------------------

struct Lips {
    // Declared first, so the house is complete before the constructor body takes pointers from it.
    // Those pointers are not owned and must not outlive it.
    ActedHouse h;
    PlayerLipSyncing* lips = nullptr;
    engine::SkinnedMeshRenderer* mouth = nullptr;
    Lips() {
        lips = h.mother->GetComponent<PlayerLipSyncing>();
        mouth = lips->_playerMesh.Get();
    }
    float Weight(int i) const { return mouth->GetBlendShapeWeight(i); }
};

TEST(LipSync, TheMothersMouthCarriesTheThreeShapes) {
    Lips l;
    ASSERT_NE(l.mouth, nullptr);
    // 38 is the highest index used, so the mesh needs at least 39 shapes.
    EXPECT_GT(l.mouth->blendShapeCount(), 38);
    EXPECT_EQ(l.lips->saySmallIndex, 36);
    EXPECT_EQ(l.lips->sayLargeIndex, 38);
}

TEST(LipSync, StopClosesEveryShapeWhateverTheBabbleDid) {
    Lips l;
    l.lips->StartLipSyncing();
    // About 3.3 s of babble; the shape and the peak must stay within their bounds after each
    // frame, whatever was drawn.
    for (int frame = 0; frame < 200; ++frame) {
        l.h.Frames(1);
        ASSERT_GE(l.lips->currentIndex, 36);
        ASSERT_LE(l.lips->currentIndex, 38);
        ASSERT_GE(l.lips->maxWeight, 50);
        ASSERT_LE(l.lips->maxWeight, 100);
    }
    l.lips->StopLipSyncing();
    // Read before another frame runs, so the stop itself has to close the mouth. The five frames
    // that follow show that nothing opens it again.
    for (int i : {36, 37, 38}) EXPECT_EQ(l.Weight(i), l.lips->minWeight) << i;
    l.h.Frames(5);
    for (int i : {36, 37, 38}) EXPECT_EQ(l.Weight(i), l.lips->minWeight) << i;
}

TEST(LipSync, ARestartWhileClosingOpensFirstAndKeepsTheBlend) {
    Lips l;
    l.lips->StartLipSyncing();
    // Run until the mouth is closing.
    l.h.Until([&] { return l.lips->blendingSpeed < 0 && l.lips->blendFactor > 20; }, 5);
    ASSERT_LT(l.lips->blendingSpeed, 0);
    l.lips->StopLipSyncing();
    const float kept = l.lips->blendFactor;
    l.lips->StartLipSyncing();
    EXPECT_EQ(l.lips->blendingSpeed, 7);
    EXPECT_EQ(l.lips->blendFactor, kept);
    l.h.Frames(1);
    // The blend changes by blendingSpeed per frame, not per second, so a single frame adds the
    // full 7.
    EXPECT_EQ(l.lips->blendFactor, kept + 7);
}

TEST(LipSync, APeakOfAHundredShowsAHundredAndFiveForOneFrame) {
    Lips l;
    // With the flag false, the start keeps the shape and peak set by hand instead of choosing a
    // new syllable, so all three are set before it.
    l.lips->oneAnimationExecuted = false;  // this syllable: the large shape up to 100
    l.lips->currentIndex = 38;
    l.lips->maxWeight = 100;
    l.lips->StartLipSyncing();
    std::vector<float> weights;
    for (int frame = 0; frame < 40 && !l.lips->oneAnimationExecuted; ++frame) {
        l.h.Frames(1);
        weights.push_back(l.Weight(38));
    }
    const float peak = *std::max_element(weights.begin(), weights.end());
    // Opening in steps of 7 goes 91, 98, 105: 98 is still below 100, and the 105 that passes it is
    // shown before the mouth turns to close.
    EXPECT_FLOAT_EQ(peak, 105.0f);
    // Whole numbers this small are exact in a float, so counting by equality is reliable.
    EXPECT_EQ(std::count(weights.begin(), weights.end(), 105.0f), 1);
    EXPECT_TRUE(l.lips->oneAnimationExecuted);  // closed back to 0: a new syllable next
    EXPECT_EQ(l.lips->blendFactor, 0.0f);
}

TEST(LipSync, OneShapedMovementEndsByItself) {
    Lips l;
    // A triangle that rises from 0 to 1 at the halfway point and falls back to 0 at the end.
    l.lips->speedCurve = [](float t) { return t < 0.5f ? 2 * t : 2 * (1 - t); };
    l.lips->PlayLipAnimation(PlayerLipSyncing::LipAnimationType::SayMedium, 1.0f, 0.5f);
    // The checks at 0.4 and 0.6 s lie on either side of the 0.5 passed last, which acts as a delay
    // before the movement.
    l.h.Play(0.4);
    EXPECT_FALSE(l.lips->playAnimation);
    l.h.Play(0.2);
    EXPECT_TRUE(l.lips->playAnimation);
    EXPECT_EQ(l.lips->currentIndex, 37);
    float peak = 0;
    // Until evaluates its condition before each step, so the lambda also samples the weight on
    // every frame.
    l.h.Until(
        [&] {
            peak = std::max(peak, l.Weight(37));
            return !l.lips->playAnimation;
        },
        2);
    EXPECT_FALSE(l.lips->playAnimation);
    // The curve's top can fall between two frames, so the sampled peak need only pass 90. Unlike
    // the babble with its 105, this movement must not exceed 100.
    EXPECT_GT(peak, 90.0f);
    EXPECT_LE(peak, 100.0f);
}

}  // namespace
