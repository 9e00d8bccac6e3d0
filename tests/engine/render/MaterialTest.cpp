// The colour adjustment materials apply (CPU mirror of the shader), and material parameters.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ColorAdjust.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
// Compares channel by channel with a small tolerance, since the values come out of float
// arithmetic. It also serves HSV triples, where r, g and b hold hue, saturation and value. A
// failure names a line in here, so loops add a trace to tell the case.
void ExpectColor(glm::vec3 got, glm::vec3 want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
}
}  // namespace

TEST(ColorAdjustTest, EachParameterDoesWhatItsNameSays) {
    // An adjustment lists hue in degrees, saturation, brightness and contrast, and an empty one
    // changes nothing. For orange (1, 0.5, 0) the hue is 30 degrees; turning by 180 gives 210,
    // which is (0, 0.5, 1). Contrast works around 0.5: at 2, an input of 0.6 becomes 0.5 + 0.1 * 2
    // = 0.7.
    struct Case {
        const char* what;
        glm::vec3 in;
        ColorAdjustment a;
        glm::vec3 out;
    } cases[] = {
        {"identity", {0.8f, 0.3f, 0.1f}, {}, {0.8f, 0.3f, 0.1f}},
        {"hue 120 turns red to green", {1, 0, 0}, {120, 1, 1, 1}, {0, 1, 0}},
        {"hue -120 turns red to blue", {1, 0, 0}, {-120, 1, 1, 1}, {0, 0, 1}},
        {"hue 360 is a full turn", {0.8f, 0.3f, 0.1f}, {360, 1, 1, 1}, {0.8f, 0.3f, 0.1f}},
        {"hue 180 on orange gives azure", {1, 0.5f, 0}, {180, 1, 1, 1}, {0, 0.5f, 1}},
        {"saturation 0 leaves the value as grey", {0.8f, 0.3f, 0.1f}, {0, 0, 1, 1}, {0.8f, 0.8f, 0.8f}},
        {"saturation 0.5 halves the distance to the value", {1, 0, 0}, {0, 0.5f, 1, 1}, {1, 0.5f, 0.5f}},
        {"brightness 0.5 halves every channel", {0.8f, 0.4f, 0.2f}, {0, 1, 0.5f, 1}, {0.4f, 0.2f, 0.1f}},
        {"brightness 2 clamps at white", {0.8f, 0.4f, 0.2f}, {0, 1, 2, 1}, {1, 0.8f, 0.4f}},
        {"contrast 0 is flat grey", {0.9f, 0.1f, 0.4f}, {0, 1, 1, 0}, {0.5f, 0.5f, 0.5f}},
        {"contrast 2 doubles the distance from grey", {0.6f, 0.4f, 0.5f}, {0, 1, 1, 2}, {0.7f, 0.3f, 0.5f}},
        {"grey has no hue to turn", {0.5f, 0.5f, 0.5f}, {90, 2, 1, 1}, {0.5f, 0.5f, 0.5f}},
        {"inputs beyond 0..1 are clamped first", {1.5f, -0.2f, 0.5f}, {}, {1, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectColor(AdjustColor(c.in, c.a), c.out);
    }
}

// Black, white and other greys have no hue of their own, so the way back must not depend on what
// the hue holds there.
TEST(ColorAdjustTest, HsvRoundTrips) {
    for (glm::vec3 c : {glm::vec3(0.2f, 0.7f, 0.4f), glm::vec3(0.9f, 0.9f, 0.1f), glm::vec3(0, 0, 0),
                        glm::vec3(1, 1, 1), glm::vec3(0.3f, 0.1f, 0.8f)})
        ExpectColor(HsvToRgb(RgbToHsv(c)), c);
    ExpectColor(RgbToHsv({1, 0, 0}), {0, 1, 1});
    // RgbToHsv gives the hue as a fraction of a full turn, unlike the degrees of ColorAdjustment:
    // blue at 240 degrees reads 240 / 360 = 2/3.
    EXPECT_NEAR(RgbToHsv({0, 0, 1}).x, 2.0f / 3.0f, 1e-5f);
}

// The fallback depends on the name: saturation reads 1, while hue and unknown names read 0. An
// unset colour reads as white. Code that draws can therefore ask for a parameter without checking
// first.
TEST(MaterialTest, UnsetParametersReadAsTheNeutralAdjustment) {
    Material m;
    EXPECT_TRUE(m.adjustment().IsIdentity());
    EXPECT_FLOAT_EQ(m.GetFloat("Saturation"), 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("Hue"), 0.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("Custom"), 0.0f);
    // Reading Hue above did not create it; only setting a value makes the property exist.
    EXPECT_FALSE(m.HasProperty("Hue"));
    m.SetFloat("Hue", 30);
    m.SetFloat("Contrast", 1.2f);
    EXPECT_TRUE(m.HasProperty("Hue"));
    EXPECT_FLOAT_EQ(m.adjustment().hue, 30);
    EXPECT_FLOAT_EQ(m.adjustment().contrast, 1.2f);
    EXPECT_EQ(m.GetColor("_Unset"), glm::vec4(1.0f));
    EXPECT_EQ(m.mainTexture(), nullptr);
}

// A refused value is dropped as a whole and logged once, so the two bad calls make two errors and
// the last good values stay. This keeps a single bad calculation from spreading into what is
// drawn.
TEST(MaterialTest, NotANumberIsRefusedAndTheOldValueKept) {
    hwtest::LogCapture log;
    Material m({0.2f, 0.3f, 0.4f, 1});
    m.SetFloat("Brightness", 1.5f);
    m.SetFloat("Brightness", std::nanf(""));
    m.SetColor(glm::vec4(std::numeric_limits<float>::infinity()));
    EXPECT_FLOAT_EQ(m.GetFloat("Brightness"), 1.5f);
    EXPECT_EQ(m.color(), glm::vec4(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(log.Errors().size(), 2u);
}

// Either reason is enough by itself. An alpha of 0.5 makes the material transparent though its
// blend mode was not touched, and with alpha back at 1 the additive mode does so alone.
TEST(MaterialTest, FadingAnOpaqueMaterialMakesItTransparent) {
    Material m;
    EXPECT_FALSE(m.IsTransparent());
    m.SetColor({1, 1, 1, 0.5f});  // the tutorial fades the dirt this way
    EXPECT_TRUE(m.IsTransparent());
    m.SetColor({1, 1, 1, 1});
    m.blendMode = BlendMode::Additive;
    EXPECT_TRUE(m.IsTransparent());
}

TEST(MaterialTest, SharedMaterialsChangeTogetherAndInstancesApart) {
    World world;
    auto shared = std::make_shared<Material>(glm::vec4(1, 0, 0, 1));
    auto* a = world.CreateObject("A")->AddComponent<MeshRenderer>(Primitives::Box(), shared);
    auto* b = world.CreateObject("B")->AddComponent<MeshRenderer>(Primitives::Box(), shared);
    shared->SetFloat("Hue", 90);
    EXPECT_FLOAT_EQ(a->sharedMaterial->GetFloat("Hue"), 90);
    // The first call to material() makes a separate instance for this renderer, and later calls
    // return the same one. Code that wants to change a single object goes through it, because a
    // write to the shared material reaches B as well.
    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own) << "one instance per renderer";
    own->SetFloat("Hue", 10);
    EXPECT_FLOAT_EQ(b->sharedMaterial->GetFloat("Hue"), 90);
    EXPECT_NE(own->id(), shared->id());
    a->sharedMaterial = shared;  // assigning a shared material again gives up the instance
    // The instance made after this assignment is again separate from the shared material, so later
    // writes through material() still leave B alone.
    EXPECT_NE(a->material(), shared);
}
