// The animator's state machine: parameter-driven transitions, triggers, exit times, layers,
// avatar swaps, events at normalised times and root motion.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/LocomotionController.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using hwtest::Seconds;

namespace {

// The mother's kind of controller: locomotion, sitting, reading, a one-shot customise pose that
// goes back by exit time, and a reset trigger from any state.
std::shared_ptr<AnimatorController> HouseController() {
    // The states added here lean on what the locomotion controller brings: a layer 0 with a state
    // named "Grounded", which nearly every transition below starts from or returns to.
    auto c = MakeLocomotionController();
    c->AddBool("Sit");
    c->AddBool("BookReading");
    c->AddTrigger("Reset");
    c->AddTrigger("Customize");
    AnimatorLayer& base = c->layers[0];
    base.AddState("Sit", "Sit").Tag("Sitting");
    base.AddState("Read", "Read").Tag("Sitting");
    base.AddState("Customise", "Customise");
    base.AddTransition("Grounded", "Sit").When("Sit", true).Duration(0.25f);
    base.AddTransition("Sit", "Read").When("BookReading", true).Duration(0.25f);
    base.AddTransition("Read", "Sit").When("BookReading", false).Duration(0.25f);
    base.AddTransition("Sit", "Grounded").When("Sit", false).Duration(0.25f);
    base.AddTransition("Grounded", "Customise").WhenTrigger("Customize").Duration(0.1f);
    // No parameter is tested, so the pose always leaves by itself once its clip has played through
    // once. That makes it a one-shot: whoever fires "Customize" has nothing to switch off
    // afterwards.
    base.AddTransition("Customise", "Grounded").ExitTime(1.0f).Duration(0.2f);
    // Competes with the ordinary transitions of whatever state is playing. From Read the ordinary
    // way back passes through Sit and takes two blends, while this one goes straight to Grounded
    // in 0.1 s.
    base.AddAnyStateTransition("Grounded").WhenTrigger("Reset").Duration(0.1f);
    return c;
}

// Being a component on the animator's own object is enough to receive its events; nothing
// subscribes it. Each event is stored as "function:parameter", so one string comparison checks
// both the name and the argument.
struct Recorder : Component, AnimationEventReceiver {
    std::vector<std::string> seen;
    void OnAnimationEvent(const AnimationEvent& e) override {
        seen.push_back(e.functionName + ":" + e.stringParameter);
    }
};

// Every test gets a new world and a new log. The log is declared first, so it is built before the
// world and destroyed after it, and captures for as long as the world exists.
class AnimatorTest : public ::testing::Test {
protected:
    hwtest::LogCapture log;
    World w;
};

}  // namespace

// Covers the basic life of a transition: the state being left stays current for the whole blend,
// the target is only "next", and they change over when the blend time is up.
TEST_F(AnimatorTest, BoolParametersDriveTransitionsWithBlendTime) {
    auto c = hwtest::MakeCharacter(w, HouseController());
    w.Step(1.0f / 60);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsTag("Idle"));

    c.animator->SetBool("Sit", true);
    w.Step(1.0f / 60);
    EXPECT_TRUE(c.animator->IsInTransition(0));
    EXPECT_TRUE(c.animator->GetNextAnimatorStateInfo(0).IsName("Sit"));
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));  // until the blend ends
    // Must be longer than the 0.25 s blend. With less, Grounded would still be current and both
    // checks below would fail.
    Seconds(w, 0.3);
    EXPECT_FALSE(c.animator->IsInTransition(0));
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsTag("Sitting"));

    // Two steps in a row: reading, then both flags off walk back through Sit to Grounded.
    c.animator->SetBool("BookReading", true);
    Seconds(w, 0.3);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Read"));
    c.animator->SetBool("BookReading", false);
    c.animator->SetBool("Sit", false);
    // There is no direct way from Read to Grounded, so two blends of 0.25 s follow each other, 0.5
    // s in all. The remaining 0.2 s leaves room for the frames in which each transition is picked
    // up.
    Seconds(w, 0.7);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

TEST_F(AnimatorTest, ConditionsOfEveryKind) {
    // One row of the table: setUp puts conditions on the single transition from A to B, set
    // changes parameters before the first step, and moves says whether that step must end in B.
    struct Case {
        const char* what;
        void (*setUp)(AnimatorTransition&);
        void (*set)(Animator&);
        bool moves;
    };
    // The rows include the edges. Speed exactly 0.5 must not satisfy "greater than 0.5", so the
    // comparison is strict. In the last row Flag is true but Speed keeps its default, which is not
    // above 0.1, so one condition holding out of two is not enough.
    const Case cases[] = {
        {"float above", [](AnimatorTransition& t) { t.WhenGreater("Speed", 0.5f); },
         [](Animator& a) { a.SetFloat("Speed", 0.6f); }, true},
        {"float not above", [](AnimatorTransition& t) { t.WhenGreater("Speed", 0.5f); },
         [](Animator& a) { a.SetFloat("Speed", 0.5f); }, false},
        {"float below", [](AnimatorTransition& t) { t.WhenLess("Speed", 0.5f); },
         [](Animator& a) { a.SetFloat("Speed", 0.4f); }, true},
        {"int equals", [](AnimatorTransition& t) { t.WhenEquals("Mode", 2); },
         [](Animator& a) { a.SetInteger("Mode", 2); }, true},
        {"int differs", [](AnimatorTransition& t) { t.WhenEquals("Mode", 2); },
         [](Animator& a) { a.SetInteger("Mode", 3); }, false},
        {"int not equal", [](AnimatorTransition& t) { t.WhenNotEqual("Mode", 0); },
         [](Animator& a) { a.SetInteger("Mode", 1); }, true},
        {"bool false wanted", [](AnimatorTransition& t) { t.When("Flag", false); },
         [](Animator& a) { a.SetBool("Flag", true); }, false},
        {"all of two", [](AnimatorTransition& t) { t.When("Flag", true).WhenGreater("Speed", 0.1f); },
         [](Animator& a) { a.SetBool("Flag", true); }, false},
    };
    for (const Case& k : cases) {
        auto c = std::make_shared<AnimatorController>();
        c->AddFloat("Speed");
        c->AddInt("Mode");
        c->AddBool("Flag", true);
        AnimatorLayer& l = c->AddLayer("Base");
        // A layer starts in the state added to it first, so the order of these two lines decides
        // that the test begins in A.
        l.AddState("A", "Idle");
        l.AddState("B", "Sit");
        // With a duration of 0 there is no blend, so B becomes current in the very step that takes
        // the transition. A single step is then enough to decide each row.
        k.setUp(l.AddTransition("A", "B").Duration(0));
        // Characters of earlier rows stay in the same world and are stepped along with the new
        // one. That does no harm, because each has its own controller and only the newest animator
        // is read.
        auto ch = hwtest::MakeCharacter(w, c, k.what);
        k.set(*ch.animator);
        w.Step(1.0f / 60);
        EXPECT_EQ(ch.animator->GetCurrentAnimatorStateInfo(0).IsName("B"), k.moves) << k.what;
    }
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
    auto c = hwtest::MakeCharacter(w, HouseController());
    w.Step(1.0f / 60);
    c.animator->SetTrigger("Customize");
    // A trigger is read like a bool: true while it is set and waiting, false once a transition has
    // used it or it has been reset.
    EXPECT_TRUE(c.animator->GetBool("Customize"));
    w.Step(1.0f / 60);
    EXPECT_TRUE(c.animator->GetNextAnimatorStateInfo(0).IsName("Customise"));
    EXPECT_FALSE(c.animator->GetBool("Customize")) << "the transition uses the trigger up";

    // The one-shot plays to its end and goes back by exit time, and does not come again.
    int entries = 0;
    bool wasIn = false;
    // Five seconds, far more than one pass needs. If the trigger were still set, Grounded would
    // send the character to Customise again in this time and the count would exceed one.
    for (int i = 0; i < 60 * 5; ++i) {
        w.Step(1.0f / 60);
        const bool in = c.animator->GetCurrentAnimatorStateInfo(0).IsName("Customise");
        // Counts only the change from outside to inside. Counting the frames spent in the state
        // would say nothing about how often it was entered.
        if (in && !wasIn) ++entries;
        wasIn = in;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatUsesItAndResetTriggerDropsIt) {
    auto c = hwtest::MakeCharacter(w, HouseController());
    c.animator->SetBool("Sit", true);
    // Outlasts the 0.25 s blend, so Sit is the current state when the trigger is set. Set while
    // still in Grounded, the trigger could be used up there at once.
    Seconds(w, 0.5);
    // Sitting has no way to Customise: the trigger stays set until standing up.
    c.animator->SetTrigger("Customize");
    Seconds(w, 0.5);
    EXPECT_TRUE(c.animator->GetBool("Customize"));
    c.animator->SetBool("Sit", false);
    // Two transitions have to fit in here: Sit to Grounded in 0.25 s, then Grounded to Customise
    // in 0.1 s on the trigger that was waiting. Together 0.35 s, so Customise is current well
    // before 0.5 s.
    Seconds(w, 0.5);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Customise"));

    // A reset trigger never fires.
    Seconds(w, 3.0);
    // Set and reset with no step in between, so the animator never evaluates a frame in which the
    // trigger is on. The 3 s before this let the previous one-shot finish and return to Grounded.
    c.animator->SetTrigger("Customize");
    c.animator->ResetTrigger("Customize");
    Seconds(w, 0.5);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

TEST_F(AnimatorTest, AnyStateTriggerLeavesWhateverPlays) {
    auto c = hwtest::MakeCharacter(w, HouseController());
    c.animator->SetBool("Sit", true);
    c.animator->SetBool("BookReading", true);
    // Enough for both blends, Grounded to Sit and Sit to Read, at 0.25 s each.
    Seconds(w, 1.0);
    ASSERT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Read"));
    c.animator->SetBool("Sit", false);
    c.animator->SetBool("BookReading", false);
    // With both bools off, Read to Sit is open in the same step as the reset. The 0.2 s that
    // follow tell the two apart: the way through Sit would need 0.5 s, so being in Grounded
    // already means that the any-state transition won.
    c.animator->SetTrigger("Reset");
    Seconds(w, 0.2);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    // Grounded is itself one of the "any" states. The extra second shows that the trigger was
    // consumed on the way in and that the state stays put afterwards.
    Seconds(w, 1.0);
    EXPECT_FALSE(c.animator->GetBool("Reset"));
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded")) << "no transition into itself";
}

TEST_F(AnimatorTest, ExitTimeOfALoopingStateComesOncePerLoop) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddBool("Go");
    AnimatorLayer& l = ctl->AddLayer("Base");
    l.AddState("Walk", "Walk");  // 1 s loop
    l.AddState("Stop", "Idle");
    // The condition and the exit time work together: the animator looks at "Go" when the loop
    // crosses 0.75, and a "Go" that turns true at another moment has to wait for the next
    // crossing.
    l.AddTransition("Walk", "Stop").When("Go", true).ExitTime(0.75f).Duration(0);
    auto c = hwtest::MakeCharacter(w, ctl);
    Seconds(w, 0.2);
    c.animator->SetBool("Go", true);  // at 0.2: waits for 0.75
    // 0.2 + 0.5 = 0.7, just short of the exit time, so Walk must still play. The 0.1 s further on
    // reaches 0.8, and the crossing at 0.75 lies in between.
    Seconds(w, 0.5);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    Seconds(w, 0.1);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Stop"));

    // Conditions that come true after the crossing wait for the next loop.
    c.animator->Play("Walk", 0, 0.0f);
    c.animator->SetBool("Go", false);
    Seconds(w, 0.8);
    c.animator->SetBool("Go", true);
    // Walk was restarted at 0 and "Go" came at 0.8, after the first crossing. 0.8 + 0.5 = 1.3 is
    // in the second loop but before 1.75, so nothing happens yet; another 0.5 s reaches 1.8 and
    // passes it.
    Seconds(w, 0.5);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    Seconds(w, 0.5);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Stop"));
}

TEST_F(AnimatorTest, UpperBodyLayerWeightBlendsTheArmsOnly) {
    auto c = hwtest::MakeCharacter(w, MakeLocomotionController());
    // Forward at 1 makes the Grounded blend wholly Walk. Only then can the base pose be rebuilt
    // below from a sample of that one clip.
    c.animator->SetFloat("Forward", 1.0f);
    Seconds(w, 0.25);
    const ClipPtr walk = HumanoidClips::Find("Walk");
    const ClipPtr carry = HumanoidClips::Find("Carry");

    // Rebuilds the expected pose from the clips and compares it with the animator's. The times are
    // read after the step, because the pose belongs to the times that step has reached; those read
    // before it would be one frame old.
    auto check = [&](float weight) {
        c.animator->SetLayerWeight(1, weight);
        w.Step(1.0f / 60);
        const float t = c.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
        const float ct = c.animator->GetCurrentAnimatorStateInfo(1).normalizedTime;
        const HumanPose base = walk->Sample(t);
        const HumanPose over = carry->Sample(ct);
        const HumanPose& got = c.animator->pose();
        const HumanBone arm = HumanBone::RightLowerArm;
        const glm::quat want = BlendRotation(base[arm], over[arm], weight);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. A result of 1 then means equal rotations.
        EXPECT_NEAR(std::abs(glm::dot(got[arm], want)), 1.0f, 1e-4f) << "weight " << weight;
        // Legs follow the base layer whatever the weight.
        EXPECT_NEAR(std::abs(glm::dot(got[HumanBone::LeftUpperLeg], base[HumanBone::LeftUpperLeg])), 1.0f, 1e-4f);
        // The rig shows the pose.
        EXPECT_NEAR(std::abs(glm::dot(c.rig->bone(arm)->localRotation(), got[arm])), 1.0f, 1e-4f);
    };
    check(0.0f);
    check(0.5f);
    check(1.0f);
    EXPECT_FLOAT_EQ(c.animator->GetLayerWeight(1), 1.0f);
    c.animator->SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(c.animator->GetLayerWeight(1), 1.0f) << "weights are clamped";
}

TEST_F(AnimatorTest, SwappingTheAvatarKeepsParametersAndStateAndMovesThePose) {
    auto c = hwtest::MakeCharacter(w, HouseController());
    // A second skeleton (the undressed body's) under the same character.
    GameObject* bodyRoot = w.CreateObject("Body", c.go->transform());
    // The prefix goes into the bone names, as the path looked up below shows, and keeps this
    // skeleton's bones apart from those of the one the character already has.
    AvatarPtr bodyAvatar = bodyRoot->AddComponent<HumanoidRig>()->BuildSkeleton("Body_");
    Transform* dressedArm = c.rig->bone(HumanBone::LeftUpperArm);
    Transform* bodyArm = bodyRoot->transform()->Find("Body_Hips/Body_Spine/Body_Chest/Body_LeftUpperArm");
    ASSERT_NE(bodyArm, nullptr);

    c.animator->SetBool("Sit", true);
    c.animator->SetFloat("Turn", 0.25f);
    Seconds(w, 0.6);
    const float timeBefore = c.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    ASSERT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
    // The identity rotation, with w first. The test takes it as the rest pose of a bone, so a dot
    // product clearly below 1 means posed and one very near 1 means at rest.
    const glm::quat bind{1, 0, 0, 0};
    EXPECT_LT(std::abs(glm::dot(dressedArm->localRotation(), bind)), 0.9999f) << "the dressed skeleton is posed";

    // Only the field is assigned; the animator notices the change in the next step. Parameters,
    // state and time belong to the animator and not to the skeleton, so they must carry on through
    // the swap, while the skeleton let go returns to its rest pose.
    c.animator->avatar = bodyAvatar;
    w.Step(1.0f / 60);
    EXPECT_TRUE(c.animator->GetBool("Sit"));
    EXPECT_FLOAT_EQ(c.animator->GetFloat("Turn"), 0.25f);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
    EXPECT_GT(c.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, timeBefore);
    EXPECT_NEAR(std::abs(glm::dot(bodyArm->localRotation(), c.animator->pose()[HumanBone::LeftUpperArm])), 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(dressedArm->localRotation(), bind)), 1.0f, 1e-5f) << "the idle skeleton rests";

    c.animator->avatar = c.avatar;  // and back
    w.Step(1.0f / 60);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
    EXPECT_NEAR(std::abs(glm::dot(dressedArm->localRotation(), c.animator->pose()[HumanBone::LeftUpperArm])), 1.0f,
                1e-4f);
}

namespace {
// A 1 s looping state "Cut" with an event half way, entered from "Hold" by a bool.
std::shared_ptr<AnimatorController> GardenController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("PlantCutting");
    AnimatorLayer& l = c->AddLayer("Base");
    l.AddState("Hold", "Idle");
    l.AddState("Cut", "Cut").Event(0.5f, "CallAnimationEvent", "PlantCut");
    l.AddTransition("Hold", "Cut").When("PlantCutting", true).Duration(0);
    // Long enough for Cut to run past its event at 0.5 while it is still fading out, which the
    // test of an early exit depends on.
    l.AddTransition("Cut", "Hold").When("PlantCutting", false).Duration(0.4f);
    return c;
}
}  // namespace

TEST_F(AnimatorTest, EventFiresOncePerLoopAtItsTime) {
    auto c = hwtest::MakeCharacter(w, GardenController());
    auto* rec = c.go->AddComponent<Recorder>();
    std::vector<double> at;
    // A second route for the same events, next to the Recorder component. It notes the clock at
    // the moment of the call, which the Recorder does not keep.
    c.animator->onAnimationEvent.Subscribe([&](const AnimationEvent&) { at.push_back(Time::time()); });
    c.animator->SetBool("PlantCutting", true);
    w.Step(1.0f / 60);  // enters Cut at time 0
    const double entered = Time::time();
    // Events are due at 0.5, 1.5 and 2.5 s after entry, the next only at 3.5, so 3.2 s must give
    // exactly three.
    Seconds(w, 3.2);
    ASSERT_EQ(at.size(), 3u);
    // An event is noticed in the first step that reaches or passes its time, so it may come up to
    // one frame late; the tolerance is that frame plus a little for rounding.
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(at[i] - entered, 0.5 + static_cast<double>(i), 1.0 / 60 + 1e-6);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"CallAnimationEvent:PlantCut", "CallAnimationEvent:PlantCut",
                                                   "CallAnimationEvent:PlantCut"}));
}

TEST_F(AnimatorTest, EventDoesNotFireWhenTheStateIsLeftBeforeIt) {
    auto c = hwtest::MakeCharacter(w, GardenController());
    int fired = 0;
    c.animator->onAnimationEvent.Subscribe([&](const AnimationEvent&) { ++fired; });
    c.animator->SetBool("PlantCutting", true);
    Seconds(w, 0.3);
    c.animator->SetBool("PlantCutting", false);  // blending out from 0.3 for 0.4 s: past 0.5
    Seconds(w, 1.0);
    // Left at about 0.3 with a 0.4 s blend, Cut gets to about 0.7 before it is gone and so passes
    // 0.5. A state on its way out must stay silent even though its time still runs.
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Hold"));
}

TEST_F(AnimatorTest, EventAtTheStartFiresOnEntryAndAPausedLayerStaysQuiet) {
    auto ctl = std::make_shared<AnimatorController>();
    AnimatorLayer& l = ctl->AddLayer("Base");
    l.AddState("Clap", "Clap").Event(0.0f, "Start");
    AnimatorLayer& upper = ctl->AddLayer("Upper", AvatarMask::UpperBody(), 0.0f);
    upper.AddState("Wave", "Happy").Event(0.0f, "UpperStart");
    auto c = hwtest::MakeCharacter(w, ctl);
    std::vector<std::string> names;
    c.animator->onAnimationEvent.Subscribe([&](const AnimationEvent& e) { names.push_back(e.functionName); });
    // The subscription has to be in place before this first step: the starting state is entered in
    // it, and an event at 0.0 is sent right then.
    w.Step(1.0f / 60);
    EXPECT_EQ(names, std::vector<std::string>{"Start"}) << "a layer of weight 0 sends no events";
    names.clear();
    // The list was cleared, so the single "Start" expected here can only come from the loop
    // beginning again, not from the entry.
    Seconds(w, 1.0);
    EXPECT_EQ(names, std::vector<std::string>{"Start"}) << "and the next loop starts with it again";
}

TEST_F(AnimatorTest, PlayJumpsAndReportsUnknownNames) {
    auto c = hwtest::MakeCharacter(w, HouseController());
    // Layer -1 names no layer; the state is found on layer 0. No step is taken before the checks,
    // so Play must change the state and its time at once and not in the next frame.
    c.animator->Play("Read", -1, 0.5f);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Read"));
    EXPECT_FLOAT_EQ(c.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(c.animator->GetCurrentAnimatorStateInfo(0).length, 4.0f);

    // Drops whatever was logged during set-up, so that the count and order of the lines below
    // belong to the four calls that follow.
    log.Restart();
    c.animator->Play("Dance");
    c.animator->SetBool("Dancing", true);
    c.animator->SetBool("Dancing", true);  // reported once, not every frame
    c.animator->SetFloat("Sit", 1.0f);     // a bool asked as a float
    // A rejected call must change nothing: the unknown state leaves Read playing, and the float
    // written to "Sit" is not converted into a true bool.
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Read"));
    EXPECT_FALSE(c.animator->GetBool("Sit"));
    const auto lines = log.All();
    // Four bad calls but three lines, since the repeated SetBool is not reported again. The
    // assertion also guards the indexing below.
    ASSERT_EQ(lines.size(), 3u) << log.Joined();
    EXPECT_NE(lines[0].text.find("'Dance'"), std::string::npos);
    EXPECT_NE(lines[1].text.find("parameter 'Dancing' does not exist"), std::string::npos);
    EXPECT_NE(lines[2].text.find("SetFloat('Sit')"), std::string::npos);
}

TEST_F(AnimatorTest, BadTransitionsAreReportedAndDropped) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddFloat("Speed");
    AnimatorLayer& l = ctl->AddLayer("Base");
    l.AddState("A", "Idle");
    l.AddState("B", "Walk");
    l.AddTransition("A", "Nowhere");
    l.AddTransition("A", "B").When("Missing", true);
    l.AddTransition("A", "B").When("Speed", true);  // a float tested as a bool
    // Comes before the character is created, so reports count whether they are made when the
    // controller is taken up or in a later frame.
    log.Restart();
    auto c = hwtest::MakeCharacter(w, ctl);
    // About thirty frames. Three lines after so many show that each bad transition is reported
    // once, and staying in A shows that a transition with an unusable condition is not taken as
    // though it had none.
    Seconds(w, 0.5);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_EQ(log.All().size(), 3u) << log.Joined();
}

TEST_F(AnimatorTest, WalkRootMotionFollowsForwardAndFacing) {
    auto c = hwtest::MakeCharacter(w, MakeLocomotionController());
    // An unrotated object faces +z; a quarter turn about y points it at +x. The velocity is
    // therefore expected in world axes, all of it in x and none in z.
    c.go->transform()->SetRotation(Transform::Euler({0, 90, 0}));  // facing +x
    w.Step(1.0f / 60);
    EXPECT_NEAR(glm::length(c.animator->velocity()), 0.0f, 1e-6f) << "standing still";
    c.animator->SetFloat("Forward", 1.0f);
    w.Step(1.0f / 60);
    const glm::vec3 v = c.animator->velocity();
    EXPECT_NEAR(v.x, HumanoidClips::Find("Walk")->rootSpeed, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    // The blend float scales the speed as well as the pose. Idle has no root speed, so halfway
    // between Idle and Walk gives half of Walk's.
    c.animator->SetFloat("Forward", 0.5f);
    w.Step(1.0f / 60);
    EXPECT_NEAR(glm::length(c.animator->velocity()), 0.5f * HumanoidClips::Find("Walk")->rootSpeed, 1e-4f);
    // Root motion is only a report unless asked for.
    EXPECT_NEAR(c.go->transform()->position().x, 0.0f, 1e-6f);
    c.animator->applyRootMotion = true;
    // One second at half of Walk's root speed gives the distance checked below. The tolerance
    // leaves room for the step in which the motion starts or ends.
    Seconds(w, 1.0);
    EXPECT_NEAR(c.go->transform()->position().x, 0.5f * HumanoidClips::Find("Walk")->rootSpeed, 0.02f);
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsTheAnimator) {
    auto c = hwtest::MakeCharacter(w, GardenController());
    Seconds(w, 0.5);
    const float t = c.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // From here the world is still stepped, but each step carries no scaled time, so the state's
    // time must not change at all.
    Time::SetTimeScale(0);
    Seconds(w, 1.0);
    EXPECT_FLOAT_EQ(c.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    // The time scale is still 0 here. The state moves again only because the animator now goes by
    // the unscaled step time.
    c.animator->useUnscaledTime = true;
    Seconds(w, 1.0);
    EXPECT_GT(c.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
}

TEST_F(AnimatorTest, ClipsCanAnimateTheObjectOfAnAnimatorWithoutARig) {
    // A HUD bar's pulse: idle at scale 1, "Scale" swells and settles in 0.5 s, then goes back.
    auto pulse = std::make_shared<AnimationClip>();
    pulse->name = "Scale";
    pulse->length = 0.5f;
    pulse->loop = false;
    // t is the phase from 0 to 1, not seconds. After 0.25 s of this 0.5 s clip t is 0.5, sin(0.5 x
    // pi) is 1 and the scale 1.2, as checked below. Taken as seconds, 0.25 would give only about
    // 1.14.
    pulse->animate = [](float t, GameObject& go) {
        go.transform()->SetLocalScale(glm::vec3(1.0f + 0.2f * std::sin(t * 3.14159265f)));
    };
    auto still = std::make_shared<AnimationClip>();
    still->name = "Still";
    // Writes the scale instead of leaving it alone, so anything the pulse has left behind is
    // cleared when Idle takes over.
    still->animate = [](float, GameObject& go) { go.transform()->SetLocalScale(glm::vec3(1.0f)); };
    auto ctl = std::make_shared<AnimatorController>();
    AnimatorLayer& l = ctl->AddLayer("Base");
    l.AddState("Idle", still);
    l.AddState("Scale", pulse);
    l.AddTransition("Scale", "Idle").ExitTime(1.0f).Duration(0);

    GameObject* bar = w.CreateObject("HealthBar");
    // A bare animator with no rig or avatar: these clips have no bones to pose and act on the
    // object through their callback alone.
    auto* a = bar->AddComponent<Animator>();
    a->controller = ctl;
    w.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 1.0f);
    a->Play("Scale");
    hwtest::Seconds(w, 0.25);
    EXPECT_NEAR(bar->transform()->localScale().x, 1.2f, 0.01f);
    // 0.25 + 0.4 = 0.65 s, past the clip's 0.5 s end, so the exit time has been reached and Idle
    // has set the scale back to 1.
    hwtest::Seconds(w, 0.4);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 1.0f);
}

TEST_F(AnimatorTest, StateSpeedAndItsParameterScalePlaybackAndRootMotion) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddFloat("Pace", 1.0f);
    // The fixed speed and the parameter multiply. With Pace at its default of 1, one second
    // advances the 1 s clip by 0.5 x 1 = 0.5.
    ctl->AddLayer("Base").AddState("Walk", "Walk").Speed(0.5f).SpeedParameter("Pace");
    auto c = hwtest::MakeCharacter(w, ctl);
    hwtest::Seconds(w, 1.0);
    EXPECT_NEAR(c.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(c.animator->GetCurrentAnimatorStateInfo(0).length, 1.0f) << "the clip's own length";
    c.animator->SetFloat("Pace", 4.0f);  // 0.5 x 4: twice the clip's pace
    hwtest::Seconds(w, 1.0);
    // 0.5 from the first second plus 2 x 1 from this one makes 2.5. The normalised time keeps
    // counting through the loops and does not wrap to 0.5.
    EXPECT_NEAR(c.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 0.04f);
    EXPECT_NEAR(glm::length(c.animator->velocity()), 2.0f * HumanoidClips::Find("Walk")->rootSpeed, 1e-4f);
}

TEST_F(AnimatorTest, ARigAddedOrRemovedLaterIsFoundOrLetGo) {
    GameObject* go = w.CreateObject("Late");
    auto* animator = go->AddComponent<Animator>();
    animator->controller = MakeLocomotionController();
    Seconds(w, 0.2);  // nothing to pose yet
    auto* rig = go->AddComponent<HumanoidRig>();
    // The animator is not told about the rig and gets no avatar assigned; it has to find the new
    // component on its object by itself.
    rig->BuildSkeleton();
    Seconds(w, 0.5);
    const HumanBone arm = HumanBone::LeftLowerArm;
    Transform* bone = rig->bone(arm);
    ASSERT_NE(bone, nullptr);
    EXPECT_GT(std::abs(bone->localRotation().x), 0.05f) << "the idle's bent forearm shows on the new rig";
    EXPECT_NEAR(std::abs(glm::dot(bone->localRotation(), animator->pose()[arm])), 1.0f, 1e-5f);

    // Only the rig component goes. The bones are objects of their own and stay, so the pointer
    // taken above can still be used.
    w.DestroyImmediate(rig);
    // Puts the bone in a known pose that the idle clip would not leave it in. If the animator
    // still wrote to it, the exact comparison below would fail.
    bone->SetLocalRotation(glm::quat(1, 0, 0, 0));
    Seconds(w, 0.5);  // posing a rig that is gone would crash or move the bone
    EXPECT_EQ(bone->localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(AnimatorTest, AFrameOfNoTimeInACrossFadeShowsTheStateBeingLeft) {
    auto c = hwtest::MakeCharacter(w, GardenController());
    Seconds(w, 0.5);
    c.animator->CrossFade("Cut", 0.5f);
    // Starts the cross-fade without moving any time. The incoming state has no weight yet, so the
    // pose must equal that of the state being left and not jump to the new one.
    c.animator->Evaluate(0.0f);
    ASSERT_TRUE(c.animator->IsInTransition(0));
    const float t = c.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const HumanPose from = HumanoidClips::Find("Idle")->Sample(t);
    EXPECT_LT(HumanPose::Difference(c.animator->pose(), from), 1e-3f);
    // Half of the 0.5 s fade, hence the blend weight of 0.5 expected below. Both states keep
    // moving meanwhile, so each clip is sampled at its own time after this call.
    c.animator->Evaluate(0.25f);
    const HumanPose cut = HumanoidClips::Find("Cut")->Sample(c.animator->GetNextAnimatorStateInfo(0).normalizedTime);
    const HumanPose idle =
        HumanoidClips::Find("Idle")->Sample(c.animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
    // Makes sure that the two poses really differ. If they were nearly alike, the half-way check
    // would pass with almost any weight.
    EXPECT_GT(HumanPose::Difference(idle, cut), 5.0f);
    EXPECT_LT(HumanPose::Difference(c.animator->pose(), BlendPose(idle, cut, 0.5f)), 1e-3f) << "half way";
}

// An animator left alone settles into only moving its times on; it must still answer Play,
// CrossFade and the parameters its transitions test, and keep its pace with a blend float that
// changes every frame (which no transition tests), whether or not that float is being fed.
TEST_F(AnimatorTest, AnAnimatorLeftAloneStillAnswersPlaysAndTheParametersItsTransitionsTest) {
    // Keeps Forward moving between 0.1 and 0.7, never at rest and never 0. The pace check below
    // compares the velocity with the value set in the same frame, so this update has to come
    // before the animator's turn in a step.
    struct Feeder : Component {
        Animator* animator = nullptr;
        int frame = 0;
        void Update() override {
            animator->SetFloat("Forward", 0.4f + 0.3f * std::sin(0.1f * static_cast<float>(++frame)));
        }
    };
    // act is done once to an animator that has been left alone for a second. The three names are
    // the current and next state one frame later and the current state after three more seconds.
    struct Case {
        const char* what;
        std::function<void(Animator&)> act;
        const char* current;  // after one more frame
        const char* next;     // empty: not in transition
        const char* later;    // three seconds on
    };
    // CrossFade and the bool both lead to Sit but end differently. CrossFade leaves the "Sit"
    // parameter false, so the transition from Sit to Grounded takes the character back; setting
    // the bool keeps it seated. Play has no blend, so Customise is current at once and nothing is
    // next.
    const Case cases[] = {
        {"nothing", [](Animator&) {}, "Grounded", "", "Grounded"},
        {"Play", [](Animator& a) { a.Play("Customise"); }, "Customise", "", "Grounded"},
        {"CrossFade", [](Animator& a) { a.CrossFade("Sit", 0.25f); }, "Grounded", "Sit", "Grounded"},
        {"a bool a transition tests", [](Animator& a) { a.SetBool("Sit", true); }, "Grounded", "Sit", "Sit"},
        {"a trigger", [](Animator& a) { a.SetTrigger("Customize"); }, "Grounded", "Customise", "Grounded"},
    };
    const float walk = HumanoidClips::Find("Walk")->rootSpeed;
    for (bool fed : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (fed ? ", Forward fed every frame" : ", standing"));
            // A new world for each combination, so that no feeder, parameter or running blend from
            // one case reaches the next.
            World world;
            auto c = hwtest::MakeCharacter(world, HouseController());
            if (fed) c.go->AddComponent<Feeder>()->animator = c.animator;
            Seconds(world, 1.0);
            const float before = c.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
            k.act(*c.animator);
            world.Step(1.0f / 60);
            const AnimatorStateInfo now = c.animator->GetCurrentAnimatorStateInfo(0);
            EXPECT_EQ(now.name, k.current);
            EXPECT_EQ(c.animator->GetNextAnimatorStateInfo(0).name, k.next);
            EXPECT_EQ(c.animator->IsInTransition(0), std::string(k.next) != "");
            if (std::string(k.what) == "Play") {
                EXPECT_LT(now.normalizedTime, 0.1f) << "started over";
            }
            if (std::string(k.what) == "nothing") {
                EXPECT_GT(now.normalizedTime, before);
                // The root goes at the pace the blend float sets now (Idle stands, Walk walks).
                EXPECT_NEAR(glm::length(c.animator->velocity()), c.animator->GetFloat("Forward") * walk, 1e-5f);
            }
            Seconds(world, 3.0);
            EXPECT_EQ(c.animator->GetCurrentAnimatorStateInfo(0).name, k.later);
        }
    }
}

// Left alone, an animator runs exactly as one whose every frame is worked out in full (kept so
// by a bool that a transition tests, out of a state neither visits): the same times, the same
// root motion, the same transitions, frame by frame.
TEST_F(AnimatorTest, AnAnimatorLeftAloneRunsExactlyAsOneWorkedOutInFull) {
    // Gives both animators the same inputs on the same frames. The only difference is "Elsewhere",
    // which flips every frame on the busy one and so keeps it from ever settling.
    struct Twin : Component {
        Animator* animator = nullptr;
        bool busy = false;
        int frame = 0;
        void Update() override {
            ++frame;
            animator->SetFloat("Forward",
                               frame < 200 ? 0.4f + 0.3f * std::sin(0.05f * static_cast<float>(frame)) : 0.0f, 0.1f,
                               1.0f / 60);
            if (busy) animator->SetBool("Elsewhere", frame % 2 == 0);
            // Sits down at frame 120 and stands up at 260; the comparison itself supplies the
            // value. The trigger at 330 comes 70 frames later, long after the 0.25 s blend back to
            // Grounded is over.
            if (frame == 120 || frame == 260) animator->SetBool("Sit", frame == 120);
            if (frame == 330) animator->SetTrigger("Customize");
        }
    };
    auto controller = HouseController();
    controller->AddBool("Elsewhere");
    // Read is reached only through "BookReading", which is never set here. The transition
    // therefore cannot be taken, but its condition makes "Elsewhere" a parameter that transitions
    // test. It has to be in the controller before the two characters are made from it.
    controller->layers[0].AddTransition("Read", "Customise").When("Elsewhere", true);
    auto alone = hwtest::MakeCharacter(w, controller, "Alone");
    auto busy = hwtest::MakeCharacter(w, controller, "Busy");
    alone.go->AddComponent<Twin>()->animator = alone.animator;
    Twin* keep = busy.go->AddComponent<Twin>();
    keep->animator = busy.animator;
    keep->busy = true;
    // Half weight makes the second layer count in both animators, so that its times are compared
    // while it is really in use.
    busy.animator->SetLayerWeight(1, 0.5f);
    alone.animator->SetLayerWeight(1, 0.5f);
    std::vector<std::string> seen;
    for (int f = 0; f < 600; ++f) {
        w.Step(1.0f / 60);
        for (int layer = 0; layer < 2; ++layer) {
            const AnimatorStateInfo a = alone.animator->GetCurrentAnimatorStateInfo(layer);
            const AnimatorStateInfo b = busy.animator->GetCurrentAnimatorStateInfo(layer);
            ASSERT_EQ(a.name, b.name) << "frame " << f << " layer " << layer;
            // Exact equality is intended, also for the velocity. A shortcut that added up time in
            // another order would differ in the last bits, and the difference would grow over the
            // 600 frames.
            ASSERT_EQ(a.normalizedTime, b.normalizedTime) << "frame " << f << " layer " << layer;
            ASSERT_EQ(alone.animator->GetNextAnimatorStateInfo(layer).normalizedTime,
                      busy.animator->GetNextAnimatorStateInfo(layer).normalizedTime)
                << "frame " << f << " layer " << layer;
        }
        ASSERT_EQ(alone.animator->velocity(), busy.animator->velocity()) << "frame " << f;
        const std::string now = alone.animator->GetCurrentAnimatorStateInfo(0).name;
        // Notes a state only when it changes, so the list ends up as the route taken. It proves
        // that the run really went through the transitions and did not just agree while standing
        // in Grounded.
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Grounded", "Sit", "Grounded", "Customise", "Grounded"}));
}

// A clip that animates the object and depends on its phase alone is not applied again while
// its phase holds (a pause, a one-shot at its end); once time moves it on again, it is.
TEST_F(AnimatorTest, AClipAnimatingTheObjectMovesOnAfterItsPhaseHeld) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "one-shot");
        auto slide = std::make_shared<AnimationClip>();
        slide->name = "Slide";
        slide->length = 1.0f;
        slide->loop = loop;
        // The clip's promise that the same phase gives the same result, which is what allows the
        // animator to skip the callback while the phase holds. The callback below keeps it: the
        // position is the phase and nothing else.
        slide->animateDependsOnPhaseOnly = true;
        slide->animate = [](float phase, GameObject& go) { go.transform()->SetPosition({phase, 0, 0}); };
        auto ctl = std::make_shared<AnimatorController>();
        ctl->AddLayer("Base").AddState("Slide", slide);
        World world;
        GameObject* go = world.CreateObject("Panel");
        auto* a = go->AddComponent<Animator>();
        a->controller = ctl;
        Seconds(world, 0.2);
        const float before = go->transform()->position().x;
        EXPECT_NEAR(before, 0.2f, 0.02f);
        // Speed 0 holds the phase while frames go on. The danger lies after it: an animator that
        // went on skipping the clip once the speed is back would leave the panel at 0.2.
        a->speed = 0;  // held
        Seconds(world, 0.2);
        EXPECT_FLOAT_EQ(go->transform()->position().x, before);
        a->speed = 1;
        Seconds(world, 0.3);
        EXPECT_NEAR(go->transform()->position().x, before + 0.3f, 0.02f) << "moves on";
        // 0.2 + 0.3 + 1.0 makes 1.5 cycles. Looping, the phase wraps to 0.5, where it was a second
        // ago; as a one-shot it stops at 1 and stays there.
        Seconds(world, 1.0);
        if (loop) {
            EXPECT_NEAR(go->transform()->position().x, before + 0.3f, 0.02f) << "a cycle on";
        } else {
            EXPECT_FLOAT_EQ(go->transform()->position().x, 1.0f) << "held at its end";
        }
    }
}
