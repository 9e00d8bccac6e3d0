// What an animator leaves out when it may: bones nobody sees (culling), string look-ups of
// parameters asked for by id, object clips that would set the same values again, and
// transitions that cannot fire until a parameter changes. Each must not change what the
// animator does otherwise.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/LocomotionController.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using hwtest::Seconds;

namespace {

// Checks the animator's shortcuts by comparing it with one that does the full work, or by counting
// the work. The culling tests build twins that share a controller, give both the same parameter
// changes, step the world frame by frame and compare state, events, root motion and bones. The
// parameter tests make the same calls by name and by id and compare results and log lines. The
// last tests let a state wait or a clip hold still and then change something, to see that the
// animator notices at once.
constexpr float kFrame = 1.0f / 60.0f;

// Steps an exact number of frames, for tests that count calls per frame; Seconds is used where
// only the elapsed time matters.
void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
}

// Turns the forward axis (0, 0, 1) by the rotation and measures where it points in the xz plane. A
// quarter turn about y gives (1, 0, 0), and atan2(1, 0) is 90 degrees. Results lie between -180
// and 180.
float Yaw(const Transform& t) {  // degrees about y of the local rotation
    const glm::vec3 f = t.localRotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

// Locomotion with a held pose, a one-shot on a trigger that goes back by exit time, events on
// the walk and the seat, and a badge layer whose clip animates the object itself.
std::shared_ptr<AnimatorController> BusyController() {
    auto c = MakeLocomotionController();
    c->AddBool("Sit");
    c->AddTrigger("Wave");
    AnimatorLayer& base = c->layers[0];
    base.states[0].Event(0.5f, "FootDown");
    base.AddState("Sit", "Sit").Event(0.25f, "Shift");
    base.AddState("Wave", "Happy");
    base.AddTransition("Grounded", "Sit").When("Sit", true).Duration(0.3f);
    base.AddTransition("Sit", "Grounded").When("Sit", false).Duration(0.3f);
    base.AddTransition("Grounded", "Wave").WhenTrigger("Wave").Duration(0.2f);
    // This way back has no parameter condition: it depends on the clip's progress, so it must fire
    // although nobody sets anything.
    base.AddTransition("Wave", "Grounded").ExitTime(1.0f).Duration(0.2f);
    auto badge = std::make_shared<AnimationClip>();
    badge->name = "Badge";
    badge->length = 0.8f;
    // At phase 0.5 the scale is 1.05. It goes to the object's own transform, not to a bone, so a
    // culled animator still has to run it; Observe picks it up as scale.
    badge->animate = [](float phase, GameObject& go) { go.transform()->SetLocalScale(glm::vec3(1.0f + 0.1f * phase)); };
    // The empty mask keeps this layer off the bones, so its only visible effect is the object's
    // scale. It is layer 1, the index Observe reads badgeTime from.
    c->AddLayer("Badge", AvatarMask::None(), 1.0f).AddState("Pulse", badge);
    return c;
}

// The bones' local rotations and the hips' position: what posing writes.
struct BonePose {
    std::array<glm::quat, kHumanBoneCount> rotation;
    glm::vec3 hips;
    // Compares floats exactly on purpose: bones that were left alone keep the very same values,
    // and twins given the same input must compute the same ones.
    bool operator==(const BonePose&) const = default;
};
// Dereferences each bone unchecked, so the rig's skeleton must be built first; MakeCharacter does
// that.
BonePose Bones(const HumanoidRig& rig) {
    BonePose p;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        p.rotation[i] = rig.bone(static_cast<HumanBone>(i))->localRotation();
    p.hips = rig.bone(HumanBone::Hips)->localPosition();
    return p;
}

// Everything an animator shows besides the bones, after a frame.
struct Outcome {
    std::string current, next;
    float time = 0, nextTime = 0, badgeTime = 0;
    bool inTransition = false;
    glm::vec3 velocity{0}, delta{0}, position{0}, scale{0};
    bool operator==(const Outcome&) const = default;
};
// Reads layer 0 for the states and the transition and layer 1 for the badge. Position shows the
// root motion that was applied and scale the badge clip, so both ways of changing the object
// itself are covered.
Outcome Observe(const hwtest::Character& c) {
    Outcome o;
    const Animator& a = *c.animator;
    o.current = a.GetCurrentAnimatorStateInfo(0).name;
    o.next = a.GetNextAnimatorStateInfo(0).name;
    o.time = a.GetCurrentAnimatorStateInfo(0).normalizedTime;
    o.nextTime = a.GetNextAnimatorStateInfo(0).normalizedTime;
    o.badgeTime = a.GetCurrentAnimatorStateInfo(1).normalizedTime;
    o.inTransition = a.IsInTransition(0);
    o.velocity = a.velocity();
    o.delta = a.deltaPosition();
    o.position = c.go->transform()->position();
    o.scale = c.go->transform()->localScale();
    return o;
}

// The log capture is declared before the world and so outlives it, which keeps lines logged while
// the world is destroyed inside the capture.
class AnimatorCullingTest : public ::testing::Test {
protected:
    hwtest::LogCapture log;

    // A character that poses always and its culled twin, side by side in the same state.
    struct Twins {
        hwtest::Character always, culled;
        std::vector<std::string> alwaysEvents, culledEvents;
        int alwaysMoves = 0, culledMoves = 0;
    };
    // Both characters use one controller and differ only in cullingMode, so a difference in
    // outcome can come only from culling. The flag picks who moves the object: the animator
    // through applyRootMotion, or the onAnimatorMove callback.
    Twins MakeTwins(bool moveByCallback) {
        Twins t;
        auto controller = BusyController();
        t.always = hwtest::MakeCharacter(w, controller, "Always");
        t.culled = hwtest::MakeCharacter(w, controller, "Culled");
        t.culled.animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
        auto wire = [&](hwtest::Character& c, std::vector<std::string>& events, int& moves) {
            Animator* a = c.animator;
            a->onAnimationEvent.Subscribe([&events](const AnimationEvent& e) {
                // The frame number is part of the entry, so comparing the two lists also catches
                // an event that fires on a different frame.
                events.push_back(std::to_string(Time::frameCount()) + ":" + e.functionName);
            });
            if (moveByCallback) {
                a->onAnimatorMove = [a, &moves] {
                    ++moves;
                    // With the callback set, the move is applied here by hand from deltaPosition,
                    // so a culled animator must still compute that value before it calls back.
                    a->transform()->Translate(a->deltaPosition());
                };
            } else {
                a->applyRootMotion = true;
            }
        };
        wire(t.always, t.alwaysEvents, t.alwaysMoves);
        wire(t.culled, t.culledEvents, t.culledMoves);
        return t;
    }
    // Gives both twins the same change before the next step; changing one of them alone would make
    // their states differ for a reason other than culling.
    void Both(Twins& t, const std::function<void(Animator&)>& f) {
        f(*t.always.animator);
        f(*t.culled.animator);
    }

    World w;
};

}  // namespace

TEST_F(AnimatorCullingTest, ACulledAnimatorRunsAsItsTwinButLeavesTheBonesAlone) {
    // The twin comparison below means something only while the world does not draw, because
    // CullUpdateTransforms poses the rig as usual when it does.
    ASSERT_FALSE(w.drawsFrames()) << "a world without a renderer sees nothing";
    for (bool byCallback : {false, true}) {
        SCOPED_TRACE(byCallback ? "root motion by onAnimatorMove" : "root motion applied");
        Twins t = MakeTwins(byCallback);
        // Taken before the first step, so it holds the skeleton as built. The culled rig must
        // still equal it after each of the 480 frames.
        const BonePose bind = Bones(*t.culled.rig);
        bool twinPosed = false;
        // Walk, wave (a trigger, back by exit time), sit down and stand up, stop.
        for (int frame = 0; frame < 480; ++frame) {
            if (frame == 0) Both(t, [](Animator& a) { a.SetFloat("Forward", 1.0f); });
            if (frame == 60) Both(t, [](Animator& a) { a.SetTrigger("Wave"); });
            if (frame == 200) Both(t, [](Animator& a) { a.SetBool("Sit", true); });
            if (frame == 330) Both(t, [](Animator& a) { a.SetBool("Sit", false); });
            if (frame == 400) Both(t, [](Animator& a) { a.SetFloat("Forward", 0.0f); });
            w.Step(kFrame);
            // Checked on each frame with a fatal assertion, so the message names the first frame
            // on which the twins part and not a later consequence.
            ASSERT_EQ(Observe(t.culled), Observe(t.always)) << "frame " << frame;
            ASSERT_EQ(Bones(*t.culled.rig), bind) << "frame " << frame;
            twinPosed = twinPosed || !(Bones(*t.always.rig) == bind);
        }
        EXPECT_TRUE(twinPosed);
        EXPECT_EQ(t.culledEvents, t.alwaysEvents);
        // Two empty lists would compare equal too, so a minimum number of events is required.
        EXPECT_GE(t.alwaysEvents.size(), 4u) << "the walk's and the seat's events fired";
        EXPECT_EQ(t.culledMoves, t.alwaysMoves);
        EXPECT_GT(glm::length(t.culled.go->transform()->position()), 0.5f) << "it walked";
        // The world outlives the pass, so without this the first pair would go on being stepped
        // during the second one.
        w.DestroyImmediate(t.always.go);
        w.DestroyImmediate(t.culled.go);
    }
}

TEST_F(AnimatorCullingTest, SeenAgainTheRigIsPosedOnTheFirstFrameAndFreezesWhenUnseen) {
    Twins t = MakeTwins(false);
    Both(t, [](Animator& a) { a.SetFloat("Forward", 0.6f); });
    Seconds(w, 1.3);
    Both(t, [](Animator& a) { a.SetBool("Sit", true); });
    w.Step(kFrame);
    w.Step(kFrame);
    // The cross-fade into Sit lasts 0.3 s, 18 frames, and only 2 have passed. Becoming visible
    // here is the hard case, since the pose is a blend of two states.
    ASSERT_TRUE(t.culled.animator->IsInTransition(0)) << "seen again in the middle of a cross-fade";
    // The culled rig has not been posed so far, so this is still its built pose, although the
    // animator has run for more than a second.
    const BonePose bind = Bones(*t.culled.rig);

    w.SetDrawsFrames(true);
    w.Step(kFrame);
    // One frame must be enough: the animator kept its state and times while unseen, so the first
    // pose needs no catching up and equals the twin's exactly.
    EXPECT_EQ(Bones(*t.culled.rig), Bones(*t.always.rig));
    EXPECT_EQ(HumanPose::Difference(t.culled.animator->pose(), t.always.animator->pose()), 0.0f);
    // Rules out that the rigs agree only because neither has left the built pose.
    EXPECT_FALSE(Bones(*t.culled.rig) == bind);
    Seconds(w, 0.5);
    EXPECT_EQ(Bones(*t.culled.rig), Bones(*t.always.rig)) << "and follows while seen";

    w.SetDrawsFrames(false);
    const BonePose last = Bones(*t.culled.rig);
    Seconds(w, 0.5);
    EXPECT_EQ(Bones(*t.culled.rig), last) << "unseen, the bones keep their last pose";
    EXPECT_FALSE(Bones(*t.always.rig) == last);
}

// The render system tells the world whether it draws: a window does, the null renderer of
// headless runs does not.
TEST_F(AnimatorCullingTest, AWorldDrawingIntoAWindowPosesCulledCharacters) {
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        // The last argument 0 keeps a video driver that the environment has already chosen;
        // otherwise the offscreen one lets SDL open a window without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Each pass has its own world, because installing the render system decides whether that
        // world draws.
        World world;
        GraphicsOptions o;
        o.headless = headless;
        o.window.width = 160;
        o.window.height = 120;
        o.window.vsync = false;
        o.render.msaaSamples = 0;
        RenderSystem& rs = RenderSystem::Install(world, o);
        ASSERT_EQ(rs.isNull(), headless) << "no OpenGL window could be opened";
        EXPECT_EQ(world.drawsFrames(), !headless);
        auto c = hwtest::MakeCharacter(world, MakeLocomotionController());
        c.animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
        const BonePose bind = Bones(*c.rig);
        c.animator->SetFloat("Forward", 1.0f);
        Seconds(world, 0.3);
        // The bones must equal the built pose exactly when headless and differ from it when there
        // is a window, so one line covers both passes.
        EXPECT_EQ(Bones(*c.rig) == bind, headless);
        EXPECT_GT(c.animator->velocity().z, 0.5f) << "root motion either way";
    }
}

// ---------------------------------------------------------------- parameters by id

TEST_F(AnimatorCullingTest, ParametersByIdBehaveAsByName) {
    // Checked at compile time: a literal and a std::string must give the same id, and upper and
    // lower case must give different ones.
    static_assert(Animator::StringToHash("Forward") == Animator::StringToHash(std::string("Forward")));
    static_assert(Animator::StringToHash("Forward") != Animator::StringToHash("forward"));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("Speed", 0.25f);
    controller->AddInt("Mode", 2);
    controller->AddBool("Flag");
    controller->AddTrigger("Go");
    controller->AddLayer("Base").AddState("Idle", "Idle");
    auto byName = hwtest::MakeCharacter(w, controller, "ByName");
    auto byId = hwtest::MakeCharacter(w, controller, "ById");
    auto id = [](const char* n) { return Animator::StringToHash(n); };

    // Each call made once by name and once by id: the same result and the same number of
    // console lines (a missing or mistyped parameter is reported once, then quietly dropped).
    struct Call {
        const char* what;
        std::function<float(Animator&)> name, byid;
    };
    // The order matters, as the calls share two animators and each starts from what the one before
    // left: the damped float sets out from 0.75, and the reset clears the trigger just set. The
    // world is not stepped in between, so no transition can use up the trigger.
    const Call calls[] = {
        {"get float", [](Animator& a) { return a.GetFloat("Speed"); },
         [&](Animator& a) { return a.GetFloat(id("Speed")); }},
        {"set float",
         [](Animator& a) {
             a.SetFloat("Speed", 0.75f);
             return a.GetFloat("Speed");
         },
         [&](Animator& a) {
             a.SetFloat(id("Speed"), 0.75f);
             return a.GetFloat(id("Speed"));
         }},
        {"damp float",
         [](Animator& a) {
             a.SetFloat("Speed", 2.0f, 0.1f, kFrame);
             return a.GetFloat("Speed");
         },
         [&](Animator& a) {
             a.SetFloat(id("Speed"), 2.0f, 0.1f, kFrame);
             return a.GetFloat(id("Speed"));
         }},
        {"int",
         [](Animator& a) {
             a.SetInteger("Mode", 7);
             return float(a.GetInteger("Mode"));
         },
         [&](Animator& a) {
             a.SetInteger(id("Mode"), 7);
             return float(a.GetInteger(id("Mode")));
         }},
        {"bool",
         [](Animator& a) {
             a.SetBool("Flag", true);
             return float(a.GetBool("Flag"));
         },
         [&](Animator& a) {
             a.SetBool(id("Flag"), true);
             return float(a.GetBool(id("Flag")));
         }},
        {"trigger read as bool",
         [](Animator& a) {
             a.SetTrigger("Go");
             return float(a.GetBool("Go"));
         },
         [&](Animator& a) {
             a.SetTrigger(id("Go"));
             return float(a.GetBool(id("Go")));
         }},
        {"trigger reset",
         [](Animator& a) {
             a.ResetTrigger("Go");
             return float(a.GetBool("Go"));
         },
         [&](Animator& a) {
             a.ResetTrigger(id("Go"));
             return float(a.GetBool(id("Go")));
         }},
        {"has", [](Animator& a) { return float(a.HasParameter("Mode")); },
         [&](Animator& a) { return float(a.HasParameter(id("Mode"))); }},
        {"has not", [](Animator& a) { return float(a.HasParameter("Nope")); },
         [&](Animator& a) { return float(a.HasParameter(id("Nope"))); }},
        {"unknown",
         [](Animator& a) {
             a.SetFloat("Nope", 1.0f);
             return a.GetFloat("Nope");
         },
         [&](Animator& a) {
             a.SetFloat(id("Nope"), 1.0f);
             return a.GetFloat(id("Nope"));
         }},
        {"wrong type",
         [](Animator& a) {
             a.SetFloat("Flag", 1.0f);
             return float(a.GetInteger("Speed"));
         },
         [&](Animator& a) {
             a.SetFloat(id("Flag"), 1.0f);
             return float(a.GetInteger(id("Speed")));
         }},
    };
    for (const Call& c : calls) {
        // The second round repeats the call on the same animators, where a report already made
        // must not come again, by name or by id.
        for (int round = 0; round < 2; ++round) {
            // A capture for this round alone, so the counts hold only these calls. The fixture's
            // log receives the lines as well, which the check after the loop relies on.
            hwtest::LogCapture lines;
            const float a = c.name(*byName.animator);
            const std::size_t nameLines = lines.All().size();
            // Drops the lines of the call by name, so that the next count belongs to the call by
            // id alone.
            lines.Restart();
            const float b = c.byid(*byId.animator);
            const auto idLines = lines.All();
            EXPECT_EQ(a, b) << c.what;
            EXPECT_EQ(idLines.size(), nameLines) << c.what << ", round " << round;
            // A caller using ids passes no name, so the report has to say that it speaks of an id.
            for (const auto& l : idLines) EXPECT_NE(l.text.find("id "), std::string::npos) << l.text;
        }
    }
    EXPECT_TRUE(log.Contains(Log::Cat("parameter id ", id("Nope"), " does not exist"), LogLevel::Warning));

    GameObject* bare = w.CreateObject("NoController");
    auto* none = bare->AddComponent<Animator>();
    log.Restart();
    none->SetFloat(id("Speed"), 1.0f);
    none->SetFloat(id("Speed"), 1.0f);
    EXPECT_FALSE(none->HasParameter(id("Speed")));
    // Two sets and one query without a controller must leave one line in total: the first call
    // reports and the others stay quiet.
    ASSERT_EQ(log.All().size(), 1u) << log.Joined();
    EXPECT_TRUE(log.Contains("without a controller"));
}

TEST_F(AnimatorCullingTest, ParametersWhoseIdsCollideAreReportedAndTheFirstIsFound) {
    // Proves that these two names really share an id. If the hash is ever changed, this stops the
    // build and a new pair is needed, instead of the test quietly losing its case.
    static_assert(Animator::StringToHash("puumzf") == Animator::StringToHash("poplpp"));
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Clash";
    controller->AddFloat("puumzf", 1.0f);
    controller->AddFloat("poplpp", 2.0f);
    controller->AddLayer("Base").AddState("Idle", "Idle");
    // Cleared before the character is made, so the report counts whether it comes at creation or
    // on the first step.
    log.Restart();
    auto c = hwtest::MakeCharacter(w, controller);
    w.Step(kFrame);
    EXPECT_TRUE(log.Contains("have the same id", LogLevel::Error));
    EXPECT_EQ(log.All().size(), 1u) << log.Joined();
    // Asking with the id of the second name gives 1, the value of the parameter added first,
    // because an id alone cannot tell the two apart.
    EXPECT_EQ(c.animator->GetFloat(Animator::StringToHash("poplpp")), 1.0f);
    EXPECT_EQ(c.animator->GetFloat("poplpp"), 2.0f) << "by name each is itself";
}

// ---------------------------------------------------------------- work left out

// A state that waits for a parameter is not tested again until one changes: every way of
// changing one must still let the transition fire on the next frame.
TEST_F(AnimatorCullingTest, AWaitingStateLeavesOnTheFrameAfterAnyParameterChange) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> change;
        int frames;  // frames the change is repeated for (a damped float gets there gradually)
    };
    const int flag = Animator::StringToHash("Flag"), speed = Animator::StringToHash("Speed"),
              mode = Animator::StringToHash("Mode"), go = Animator::StringToHash("Go");
    const Case cases[] = {
        {"bool by name", [](Animator& a) { a.SetBool("Flag", true); }, 1},
        {"bool by id", [=](Animator& a) { a.SetBool(flag, true); }, 1},
        {"float by name", [](Animator& a) { a.SetFloat("Speed", 0.9f); }, 1},
        {"float by id", [=](Animator& a) { a.SetFloat(speed, 0.9f); }, 1},
        {"damped float", [=](Animator& a) { a.SetFloat(speed, 1.0f, 0.1f, kFrame); }, 20},
        {"int", [=](Animator& a) { a.SetInteger(mode, 3); }, 1},
        {"trigger by name", [](Animator& a) { a.SetTrigger("Go"); }, 1},
        {"trigger by id", [=](Animator& a) { a.SetTrigger(go); }, 1},
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("Flag");
    controller->AddFloat("Speed");
    controller->AddInt("Mode");
    controller->AddTrigger("Go");
    AnimatorLayer& l = controller->AddLayer("Base");
    l.AddState("Wait", "Idle");
    l.AddState("Flagged", "Sit");
    l.AddState("Fast", "Walk");
    l.AddState("Moded", "Clap");
    l.AddState("Gone", "Happy");
    // A duration of 0 makes the target the current state in the same step. With a cross-fade, Wait
    // would stay current for a while and one frame would not be enough to tell.
    l.AddTransition("Wait", "Flagged").When("Flag", true).Duration(0);
    l.AddTransition("Wait", "Fast").WhenGreater("Speed", 0.5f).Duration(0);
    l.AddTransition("Wait", "Moded").WhenEquals("Mode", 3).Duration(0);
    l.AddTransition("Wait", "Gone").WhenTrigger("Go").Duration(0);
    for (const Case& k : cases) {
        auto c = hwtest::MakeCharacter(w, controller, k.what);
        // 30 frames without a change let the animator settle into waiting, which is the situation
        // where it may skip testing the transitions.
        Seconds(w, 0.5);
        ASSERT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Wait")) << k.what;
        int frames = 0;
        // The change is repeated before each step until the state is left or the allowed frames
        // are used up. With a limit of 1 the transition has to fire on the very next step.
        while (frames < k.frames && c.animator->GetCurrentAnimatorStateInfo(0).IsName("Wait")) {
            k.change(*c.animator);
            w.Step(kFrame);
            ++frames;
        }
        EXPECT_FALSE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Wait")) << k.what;
        w.DestroyImmediate(c.go);
    }
}

// A clip marked as depending on its phase alone is applied when its phase or its state
// changes, and again whenever a layer before it has just set something; unmarked clips are
// applied every frame.
TEST_F(AnimatorCullingTest, AClipHeldAtTheSamePhaseIsNotAppliedAgain) {
    int swings = 0;
    // Makes a door clip that counts how often it is applied. It turns the door by angle times
    // phase, so 90 at phase 0.5 gives 45 degrees, and since it does not loop it stays at phase 1
    // once finished.
    auto swing = [&swings](const char* name, float angle, bool marked) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = 0.25f;
        clip->loop = false;
        clip->animateDependsOnPhaseOnly = marked;
        clip->animate = [&swings, angle](float phase, GameObject& go) {
            ++swings;
            go.transform()->SetLocalRotation(Transform::Euler({0, angle * phase, 0}));
        };
        return clip;
    };
    for (bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "marked" : "unmarked");
        auto controller = std::make_shared<AnimatorController>();
        AnimatorLayer& l = controller->AddLayer("Base");
        l.AddState("Open", swing("Open", 90, marked));
        l.AddState("Shut", swing("Shut", -90, marked));
        GameObject* door = w.CreateObject("Door");
        auto* a = door->AddComponent<Animator>();
        a->controller = controller;
        swings = 0;
        // The clip takes 15 of these 30 frames and is held at its end for the rest, so the next 30
        // frames measure holding alone.
        Frames(w, 30);  // 0.25 s swinging, then held open
        const int swinging = swings;
        Frames(w, 30);
        // A marked clip is not applied at all while held, and an unmarked one once per frame,
        // which makes 30.
        EXPECT_EQ(swings - swinging, marked ? 0 : 30);
        EXPECT_NEAR(Yaw(*door->transform()), 90.0f, 1e-3f);

        a->Play("Shut");
        w.Step(kFrame);
        EXPECT_EQ(swings - swinging, marked ? 1 : 31) << "another state";
        // One frame of a 0.25 s clip is a phase of (1/60) / 0.25 = 1/15, so the door stands at -90
        // / 15 = -6 degrees.
        EXPECT_NEAR(Yaw(*door->transform()), -90.0f * 4 * kFrame, 1e-2f);
        // Runs Shut to its end first, so that playing it again changes only the phase and not the
        // state. That alone must cause one application, marked or not.
        Frames(w, 30);
        a->Play("Shut");  // from its start again: the phase changes
        const int before = swings;
        w.Step(kFrame);
        EXPECT_EQ(swings - before, 1);
        w.DestroyImmediate(door);
    }

    // Two layers setting the same value: the upper one must show whenever it weighs, and the
    // lower one once the upper weighs nothing, whether the lower one is marked or not.
    for (bool underMarked : {false, true}) {
        SCOPED_TRACE(underMarked ? "marked under marked" : "marked over unmarked");
        auto controller = std::make_shared<AnimatorController>();
        auto held = [](const char* name, float scale, bool marked) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = name;
            clip->loop = false;
            clip->length = 0.1f;
            clip->animateDependsOnPhaseOnly = marked;
            clip->animate = [scale](float, GameObject& go) { go.transform()->SetLocalScale(glm::vec3(scale)); };
            return clip;
        };
        controller->AddLayer("Under").AddState("Under", held("Under", 2.0f, underMarked));
        // The upper clip is marked in both passes. Over an unmarked clip it must still be applied
        // each frame, or the 2 written below it would show instead of 3.
        controller->AddLayer("Over", AvatarMask::None(), 1.0f).AddState("Over", held("Over", 3.0f, true));
        GameObject* badge = w.CreateObject("Badge");
        auto* a = badge->AddComponent<Animator>();
        a->controller = controller;
        Frames(w, 30);
        EXPECT_EQ(badge->transform()->localScale().x, 3.0f);
        // Neither clip's phase changes here, yet the lower value has to come back. A marked lower
        // clip must therefore be applied again, because the object still holds the 3 set by the
        // upper layer.
        a->SetLayerWeight(1, 0.0f);
        Frames(w, 2);
        EXPECT_EQ(badge->transform()->localScale().x, 2.0f) << "a layer of weight 0 animates nothing";
        // The way back is tested as well: the upper clip is still held at its end, and regaining
        // weight must be enough to have it applied again.
        a->SetLayerWeight(1, 1.0f);
        Frames(w, 2);
        EXPECT_EQ(badge->transform()->localScale().x, 3.0f);
        w.DestroyImmediate(badge);
    }
}
