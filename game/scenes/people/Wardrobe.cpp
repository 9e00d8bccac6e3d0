/*
 * Makes the customisable clothes, hair and colours, and hangs them on a bare humanoid figure.
 * WardrobeData holds the materials and colour lists, shared by the figures built from it.
 * BuildWardrobeFigure builds the body, then hangs every hair style, dress and pair of shoes at
 * once, all hidden, with one list of parts per choice in the customisation manager. Applying the
 * choice comes last, once these lists are full. Names, colour lists and the cases of the switches
 * are matched by index, so their order has to stay in step.
 */
#include "game/scenes/people/Wardrobe.h"

#include "engine/anim/HumanBone.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/ClassSlot.h"
#include "engine/render/ColorAdjust.h"

namespace game {
namespace {
using engine::HumanBone;
using glm::vec3;
using glm::vec4;
using Shape = FigureShape;

// The base colours the lists adjust: auburn hair, peach skin, a raspberry dress.
constexpr vec4 kHairBase{0.55f, 0.24f, 0.13f, 1};
constexpr vec4 kSkinBase{0.96f, 0.8f, 0.68f, 1};
// Each base serves both as the colour of the material and as the start of the menu's swatches, so
// changing one shifts the whole list of variations made from it.
constexpr vec4 kDressBase{0.86f, 0.36f, 0.42f, 1};

// Hue is a shift, while the other three are factors: 0, 1, 1, 1 leaves the base colour as it is,
// and this is the first entry in each list.
ColorVariation Adjust(float hue, float saturation, float brightness, float contrast = 1.0f,
                      std::shared_ptr<engine::Texture> texture = nullptr) {
    return {std::move(texture), hue, saturation, brightness, contrast};
}

// Entry i goes with HairColourNames()[i]; index 3, for example, darkens auburn to 0.3 and is "Jet
// black".
const std::vector<ColorVariation>& HairColours() {
    static const std::vector<ColorVariation> c = {
        Adjust(0, 1, 1),         Adjust(8, 0.8f, 0.75f),  Adjust(25, 0.75f, 1.7f), Adjust(0, 0.4f, 0.3f, 1.1f),
        Adjust(0, 0.05f, 1.45f), Adjust(-30, 0.7f, 1.7f), Adjust(190, 0.8f, 1.3f)};
    return c;
}

// Parallel to SkinColourNames(): six entries, from the unchanged base to "Espresso" at brightness
// 0.4.
const std::vector<ColorVariation>& SkinColours() {
    static const std::vector<ColorVariation> c = {Adjust(0, 1, 1),          Adjust(0, 0.6f, 1.03f),
                                                  Adjust(-2, 1.35f, 0.92f), Adjust(-4, 1.6f, 0.78f),
                                                  Adjust(-5, 1.7f, 0.58f),  Adjust(-6, 1.6f, 0.4f)};
    return c;
}

// A tiling pattern: light ground, a darker mark (dots or stripes), multiplied with the colour.
std::shared_ptr<engine::Texture> Pattern(bool dots) {
    // Must stay a multiple of 32 for the dots and of 16 for the stripes, or the pattern breaks at
    // the seam when it repeats. At 64 it holds two by two dots or four pairs of stripes.
    constexpr int kSize = 64;
    engine::Bitmap b(kSize, kSize, {255, 255, 255, 255});
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            bool mark;
            if (dots) {
                // Each 32-pixel cell is centred between pixels 15 and 16, hence 15.5. The limit of
                // 49 is a radius of 7 squared: on row 15, pixel 22 gives 42.25 + 0.25 and is
                // inside, pixel 23 gives 56.25 + 0.25 and is outside.
                const float dx = static_cast<float>(x % 32) - 15.5f, dy = static_cast<float>(y % 32) - 15.5f;
                mark = dx * dx + dy * dy < 49.0f;
            } else {
                // Bands eight pixels wide: x from 0 to 7 is marked, 8 to 15 is not.
                mark = (x / 8) % 2 == 0;
            }
            // Dots stay white and the ground around them is darkened to 170, so a dot shows the
            // full dress colour. Stripes work the other way: the marked bands go to 150 and the
            // rest keeps the white fill.
            if (mark) b.Set(x, y, dots ? glm::u8vec4{255, 255, 255, 255} : glm::u8vec4{150, 150, 150, 255});
            else if (dots) b.Set(x, y, {170, 170, 170, 255});
        }
    auto t = std::make_shared<engine::Texture>(std::move(b), dots ? "PolkaDots" : "Stripes");
    t->repeat = true;
    return t;
}

// The list is returned by value, since each dress keeps its own, but the two textures are static
// and shared by all of the lists.
std::vector<ColorVariation> DressColours() {
    static const std::shared_ptr<engine::Texture> dots = Pattern(true), stripes = Pattern(false);
    return {Adjust(0, 1, 1),
            Adjust(195, 1, 1),
            Adjust(55, 1.1f, 1.1f),
            Adjust(145, 0.55f, 1.1f),
            Adjust(265, 0.5f, 1.05f),
            Adjust(0, 0.12f, 0.42f, 1.1f),
            Adjust(200, 1, 1.05f, 1, dots),
            Adjust(0, 1, 1.1f, 1, stripes)};
}

// A new material on each call, unlike PeopleMaterial, which shares one per colour. Recolouring it
// therefore cannot spill over to unrelated parts.
std::shared_ptr<engine::Material> LookMaterial(const char* name, vec4 base, float gloss) {
    auto m = std::make_shared<engine::Material>(base);
    m->name = name;
    m->SetFloat("Glossiness", gloss);
    return m;
}

// The plain colour a variation gives, always opaque. The texture is left out, so "Polka dots"
// appears as its ground colour.
glm::vec4 Shown(vec4 base, const ColorVariation& c) {
    return vec4(engine::AdjustColor(vec3(base), engine::ColorAdjustment{c.Hue, c.Saturation, c.Brightness, c.Contrast}),
                1);
}

// --- the models ---

struct Hanger {
    // Hangs parts on one figure and records them in the current model. Sizes are written for a
    // body 1.7 high and multiplied by s, about 0.976 for the mother's 1.66. Width is not applied
    // here: each caller multiplies the x sizes that should follow wd.
    engine::World& w;
    engine::HumanoidRig* rig;
    float s;   // height / 1.7
    float wd;  // width
    // The list that Add fills. It must point at a model before the first part is hung, and is
    // moved on for each style.
    CustomizationModel* model = nullptr;
    engine::Transform* bone(HumanBone b) const { return rig->bone(b); }
    // Parts start inactive because all the styles share the same bones and would otherwise show
    // through one another.
    void Add(HumanBone b, const char* name, Shape shape, const std::shared_ptr<engine::Material>& m, vec3 centre,
             vec3 size, vec3 euler = vec3(0)) {
        engine::GameObject* go = FigurePart(w, bone(b), name, shape, m, centre * s, size * s, euler);
        go->SetActive(false);
        model->emplace_back(go);
    }
    // Both sides of the body: `left` and `right` bones, x mirrored.
    void Pair(HumanBone left, HumanBone right, const char* name, Shape shape,
              const std::shared_ptr<engine::Material>& m, vec3 centre, vec3 size, vec3 euler = vec3(0)) {
        // Mirroring across the body's middle plane flips x and the turns about y and z, while a
        // turn about x stays the same on both sides.
        Add(left, name, shape, m, centre, size, euler);
        Add(right, name, shape, m, {-centre.x, centre.y, centre.z}, size, {euler.x, -euler.y, -euler.z});
    }
};

// For parts that keep their colour whatever the player picks. The material is shared with other
// parts of the same colour, so it must not be recoloured.
std::shared_ptr<engine::Material> Fixed(vec4 c, float gloss = 0.2f) { return PeopleMaterial(c, gloss); }

// The numbers follow HairStyleNames(); an index past the listed cases becomes a ponytail. Parts in
// material m take the chosen hair colour.
void Hair(Hanger& h, int style, const std::shared_ptr<engine::Material>& m) {
    const HumanBone head = HumanBone::Head;
    switch (style) {
        case 0:  // pixie cut
            h.Add(head, "Hair", Shape::Sphere, m, {0, 0.155f, -0.015f}, {0.242f, 0.175f, 0.242f});
            h.Add(head, "Fringe", Shape::Sphere, m, {0.04f, 0.2f, 0.06f}, {0.17f, 0.06f, 0.1f}, {0, 0, 15});
            break;
        case 1:  // bob
            h.Add(head, "Hair", Shape::Sphere, m, {0, 0.125f, -0.012f}, {0.262f, 0.24f, 0.262f});
            h.Add(head, "Sides", Shape::Box, m, {0, 0.07f, -0.025f}, {0.262f, 0.15f, 0.2f});
            h.Add(head, "Fringe", Shape::Box, m, {0, 0.19f, 0.085f}, {0.2f, 0.05f, 0.05f});
            break;
        case 2:  // long waves
            h.Add(head, "Hair", Shape::Sphere, m, {0, 0.125f, -0.012f}, {0.255f, 0.25f, 0.255f});
            h.Add(head, "HairBack", Shape::Box, m, {0, 0.0f, -0.08f}, {0.25f, 0.36f, 0.1f});
            h.Add(head, "Fringe", Shape::Sphere, m, {0.0f, 0.195f, 0.07f}, {0.2f, 0.07f, 0.1f});
            // Three curls along the lower edge of the back hair, which ends at -0.18; they reach
            // from -0.21 to -0.13 and so hide the straight edge of the box.
            for (float x : {-0.08f, 0.0f, 0.08f})
                h.Add(head, "Curl", Shape::Sphere, m, {x, -0.17f, -0.08f}, {0.1f, 0.08f, 0.1f});
            break;
        case 3:  // top bun
            h.Add(head, "Hair", Shape::Sphere, m, {0, 0.13f, -0.01f}, {0.25f, 0.23f, 0.25f});
            // The bun begins at 0.205, below the top of the hair at 0.245, so that no gap opens
            // between them.
            h.Add(head, "Bun", Shape::Sphere, m, {0, 0.265f, -0.04f}, {0.13f, 0.12f, 0.13f});
            break;
        default:  // ponytail
            h.Add(head, "Hair", Shape::Sphere, m, {0, 0.14f, -0.015f}, {0.248f, 0.2f, 0.248f});
            // The band has a fixed colour and does not follow the hair.
            h.Add(head, "Band", Shape::Cylinder, Fixed({0.9f, 0.3f, 0.4f, 1}), {0, 0.13f, -0.13f},
                  {0.06f, 0.04f, 0.06f}, {70, 0, 0});
            h.Add(head, "Tail", Shape::Capsule, m, {0, 0.0f, -0.17f}, CapsuleSize(0.042f, 0.3f), {18, 0, 0});
            break;
    }
}

// The body of a dress: pelvis, belly and chest, each a little larger than the bare body.
void Torso(Hanger& h, const std::shared_ptr<engine::Material>& chest, const std::shared_ptr<engine::Material>& hips) {
    // Chest and hips take separate materials so that a top can differ from what is worn below it.
    // Only the widths follow the build, not the depths.
    h.Add(HumanBone::Hips, "Pelvis", Shape::Box, hips, {0, -0.01f, 0}, {0.31f * h.wd, 0.18f, 0.2f});
    h.Add(HumanBone::Spine, "Belly", Shape::Box, chest, {0, 0.08f, 0}, {0.3f * h.wd, 0.21f, 0.19f});
    h.Add(HumanBone::Chest, "Top", Shape::Box, chest, {0, 0.1f, 0}, {0.37f * h.wd, 0.28f, 0.21f});
}

void ShortSleeves(Hanger& h, const std::shared_ptr<engine::Material>& m) {
    // Spans 0.03 to -0.17 along the upper arm, before scaling.
    h.Pair(HumanBone::LeftUpperArm, HumanBone::RightUpperArm, "Sleeve", Shape::Capsule, m, {0, -0.07f, 0},
           CapsuleSize(0.057f * h.wd, 0.2f));
}

void LongSleeves(Hanger& h, const std::shared_ptr<engine::Material>& m) {
    // Starts at the same 0.03 as the short sleeve but runs to -0.29. The cuff starts at 0.025 on
    // the lower arm, so the two overlap and the elbow stays covered as it bends.
    h.Pair(HumanBone::LeftUpperArm, HumanBone::RightUpperArm, "Sleeve", Shape::Capsule, m, {0, -0.13f, 0},
           CapsuleSize(0.057f * h.wd, 0.32f));
    h.Pair(HumanBone::LeftLowerArm, HumanBone::RightLowerArm, "Cuff", Shape::Capsule, m, {0, -0.11f, 0},
           CapsuleSize(0.047f, 0.27f));
}

void Trousers(Hanger& h, const std::shared_ptr<engine::Material>& m, bool full) {
    // Full legs run from 0.035 to -0.435 on the thigh and go on over the shin; shorts stop at
    // -0.23 and have no shin part.
    h.Pair(HumanBone::LeftUpperLeg, HumanBone::RightUpperLeg, "TrouserLeg", Shape::Capsule, m,
           {0, full ? -0.2f : -0.1f, 0}, CapsuleSize(0.079f * h.wd, full ? 0.47f : 0.26f));
    if (full)
        h.Pair(HumanBone::LeftLowerLeg, HumanBone::RightLowerLeg, "TrouserShin", Shape::Capsule, m, {0, -0.19f, 0},
               CapsuleSize(0.062f, 0.43f));
}

void Skirt(Hanger& h, const std::shared_ptr<engine::Material>& m, float hem, float flare) {
    // The cone's tip lies inside the torso, and the hem is measured from the hip bone, negative
    // being below it. For a hem of -0.55 the centre is at -0.15 and the height 0.8. The hem must
    // stay under 0.25, or the height turns negative.
    const float apex = 0.25f;
    h.Add(HumanBone::Hips, "Skirt", Shape::Cone, m, {0, (apex + hem) / 2, 0},
          {flare * h.wd, apex - hem, flare * 0.82f});
}

// Parts in material m follow the chosen dress colour; white trims and other fixed colours do not.
// The numbers follow DressNames().
void Dress(Hanger& h, int style, const std::shared_ptr<engine::Material>& m) {
    const auto white = Fixed({0.97f, 0.95f, 0.9f, 1});
    switch (style) {
        case 0:  // tea dress
            Torso(h, m, m);
            ShortSleeves(h, m);
            Skirt(h, m, -0.55f, 0.57f);
            // Slightly wider and deeper than the belly box (0.31 against 0.3, 0.2 against 0.19),
            // so that it shows as a band around it.
            h.Add(HumanBone::Spine, "Belt", Shape::Box, white, {0, 0.0f, 0}, {0.31f * h.wd, 0.04f, 0.2f});
            h.Add(HumanBone::Chest, "Collar", Shape::Box, white, {0, 0.22f, 0.06f}, {0.16f, 0.04f, 0.1f});
            break;
        case 1:  // office suit
            Torso(h, m, m);
            LongSleeves(h, m);
            Trousers(h, m, true);
            // Reaches 0.1075 forward, just past the chest's front at 0.105; any thinner or further
            // back and it would vanish inside the box.
            h.Add(HumanBone::Chest, "Shirt", Shape::Box, white, {0, 0.13f, 0.1f}, {0.1f, 0.17f, 0.015f});
            for (int i = 0; i < 2; ++i)
                h.Add(HumanBone::Spine, "Button", Shape::Sphere, Fixed({0.2f, 0.2f, 0.22f, 1}),
                      {0.03f, 0.05f + 0.07f * i, 0.097f}, {0.02f, 0.02f, 0.01f});
            break;
        case 2: {  // weekend tee and denim shorts
            const auto denim = Fixed({0.3f, 0.42f, 0.62f, 1});
            // The chosen colour goes to the tee alone, as the hips and shorts are fixed denim.
            Torso(h, m, denim);
            ShortSleeves(h, m);
            Trousers(h, denim, false);
            h.Add(HumanBone::Chest, "Print", Shape::Sphere, white, {0, 0.12f, 0.1f}, {0.09f, 0.09f, 0.015f});
            break;
        }
        case 3:  // evening gown
            Torso(h, m, m);
            Skirt(h, m, -0.98f, 0.62f);
            for (float x : {-0.11f, 0.11f})
                h.Add(HumanBone::Chest, "Strap", Shape::Box, m, {x * h.wd, 0.25f, 0}, {0.03f, 0.05f, 0.06f});
            h.Add(HumanBone::Spine, "Sash", Shape::Box, Fixed({0.93f, 0.76f, 0.36f, 1}, 0.5f), {0, 0.0f, 0},
                  {0.31f * h.wd, 0.05f, 0.2f});
            break;
        default: {  // dungarees over a white shirt
            // Here the chosen colour is on the dungarees, and the shirt under them stays white.
            Torso(h, white, m);
            ShortSleeves(h, white);
            Trousers(h, m, true);
            h.Add(HumanBone::Spine, "Bib", Shape::Box, m, {0, 0.1f, 0.09f}, {0.2f, 0.22f, 0.03f});
            for (float x : {-0.08f, 0.08f})
                h.Add(HumanBone::Chest, "Brace", Shape::Box, m, {x * h.wd, 0.12f, 0.1f}, {0.035f, 0.26f, 0.025f});
            // Its front at 0.112 lies ahead of the bib's at 0.105, which in turn is ahead of the
            // belly's at 0.095.
            h.Add(HumanBone::Spine, "Pocket", Shape::Box, white, {0, 0.1f, 0.107f}, {0.08f, 0.06f, 0.01f});
            break;
        }
    }
}

// Shoes take no material from the wardrobe data, so choosing a pair also fixes its colours.
void Shoes(Hanger& h, int style) {
    // The lowest part of each pair ends 0.0525 to 0.055 below the foot bone, so changing shoes
    // does not make the figure float or sink. A new pair should keep to this.
    const HumanBone L = HumanBone::LeftFoot, R = HumanBone::RightFoot;
    switch (style) {
        case 0: {  // ballet flats
            const auto cream = Fixed({0.95f, 0.86f, 0.72f, 1});
            h.Pair(L, R, "Shoe", Shape::Box, cream, {0, -0.03f, 0.045f}, {0.094f, 0.045f, 0.228f});
            h.Pair(L, R, "Bow", Shape::Sphere, Fixed({0.86f, 0.36f, 0.42f, 1}), {0, -0.005f, 0.13f},
                   {0.045f, 0.02f, 0.02f});
            break;
        }
        case 1:  // trainers
            h.Pair(L, R, "Shoe", Shape::Box, Fixed({0.97f, 0.97f, 0.97f, 1}), {0, -0.012f, 0.045f},
                   {0.102f, 0.078f, 0.24f});
            // A little wider and longer than the shoe, so that it shows as a rim.
            h.Pair(L, R, "Sole", Shape::Box, Fixed({0.2f, 0.62f, 0.66f, 1}), {0, -0.045f, 0.045f},
                   {0.106f, 0.02f, 0.246f});
            h.Pair(L, R, "Laces", Shape::Box, Fixed({0.6f, 0.6f, 0.64f, 1}), {0, 0.025f, 0.09f},
                   {0.05f, 0.012f, 0.08f});
            break;
        case 2: {  // ankle boots
            const auto leather = Fixed({0.45f, 0.28f, 0.18f, 1}, 0.35f);
            h.Pair(L, R, "Shoe", Shape::Box, leather, {0, -0.015f, 0.045f}, {0.1f, 0.078f, 0.236f});
            h.Pair(L, R, "Shaft", Shape::Cylinder, leather, {0, 0.05f, 0.0f}, {0.1f, 0.14f, 0.1f});
            break;
        }
        default: {  // red heels
            const auto red = Fixed({0.85f, 0.12f, 0.16f, 1}, 0.6f);
            h.Pair(L, R, "Shoe", Shape::Box, red, {0, -0.022f, 0.06f}, {0.085f, 0.05f, 0.2f});
            h.Pair(L, R, "Heel", Shape::Cylinder, red, {0, -0.03f, -0.035f}, {0.025f, 0.045f, 0.025f});
            break;
        }
    }
}

// The bath towel the undressed mesh wears (not customisable).
void Towel(engine::World& w, engine::HumanoidRig* rig, float s, float wd) {
    // Calls FigurePart directly instead of Hanger: the parts stay active and belong to no model.
    // The scaling by s must therefore be written out here.
    const auto towel = Fixed({0.97f, 0.95f, 0.9f, 1});
    FigurePart(w, rig->bone(HumanBone::Hips), "Pelvis", Shape::Box, towel, vec3(0, -0.01f, 0) * s,
               vec3(0.31f * wd, 0.18f, 0.2f) * s);
    FigurePart(w, rig->bone(HumanBone::Spine), "Belly", Shape::Box, towel, vec3(0, 0.08f, 0) * s,
               vec3(0.3f * wd, 0.21f, 0.19f) * s);
    // Ends at 0.15 on the chest bone, where a dress reaches 0.24, which leaves the shoulders bare.
    FigurePart(w, rig->bone(HumanBone::Chest), "Top", Shape::Box, towel, vec3(0, 0.05f, 0) * s,
               vec3(0.37f * wd, 0.2f, 0.21f) * s);
    // Spans 0.25 to -0.4, with its tip as high as that of the dress skirts.
    FigurePart(w, rig->bone(HumanBone::Hips), "Skirt", Shape::Cone, towel, vec3(0, -0.075f, 0) * s,
               vec3(0.56f * wd, 0.65f, 0.46f) * s);
}
}  // namespace

std::shared_ptr<PlayerCustomizationData> WardrobeData() {
    static std::shared_ptr<PlayerCustomizationData> data;
    // The static registers the teardown hook once, on the first call; the comma expression only
    // gives it a value to store. After a teardown data is null, and the next call builds fresh
    // materials without registering again.
    static const bool resets = (engine::OnWorldTeardown([] { data.reset(); }), true);
    (void)resets;
    if (data) return data;
    data = std::make_shared<PlayerCustomizationData>();
    data->allhairs = {LookMaterial("Hair", kHairBase, 0.35f), HairColours()};
    data->allSkins = {LookMaterial("Skin", kSkinBase, 0.15f), SkinColours()};
    // Each dress has its own material, so that each can hold its own colour. The count comes from
    // DressNames(), which also drives the building loop, so the two cannot drift apart.
    for (std::size_t i = 0; i < DressNames().size(); ++i)
        data->allDress.push_back(
            {LookMaterial(("Dress" + std::to_string(i)).c_str(), kDressBase, 0.2f), DressColours()});
    return data;
}

// The length decides how many styles are built, and the order must match the cases in Hair. A name
// added without a case would get a second ponytail.
const std::vector<std::string>& HairStyleNames() {
    static const std::vector<std::string> n = {"Pixie cut", "Bob", "Long waves", "Top bun", "Ponytail"};
    return n;
}
// Matches the cases in Dress by index and also sets how many dress materials exist.
const std::vector<std::string>& DressNames() {
    static const std::vector<std::string> n = {"Tea dress", "Office suit", "Weekend tee", "Evening gown", "Dungarees"};
    return n;
}
// Matches the cases in Shoes by index; the last name is served by the default case.
const std::vector<std::string>& ShoesNames() {
    static const std::vector<std::string> n = {"Ballet flats", "Trainers", "Ankle boots", "Red heels"};
    return n;
}
const std::vector<std::string>& HairColourNames() {
    static const std::vector<std::string> n = {"Auburn", "Chestnut",  "Honey blonde", "Jet black",
                                               "Silver", "Rose pink", "Ocean blue"};
    return n;
}
const std::vector<std::string>& SkinColourNames() {
    static const std::vector<std::string> n = {"Peach", "Porcelain", "Honey", "Caramel", "Cocoa", "Espresso"};
    return n;
}
// Indices 6 and 7 are the entries with a pattern texture.
const std::vector<std::string>& DressColourNames() {
    static const std::vector<std::string> n = {"Raspberry", "Ocean",    "Sunflower",  "Mint",
                                               "Lavender",  "Charcoal", "Polka dots", "Candy stripes"};
    return n;
}

// The index must lie within the list: at() throws for one past the end, and also for -1, which the
// cast turns into a huge number.
glm::vec4 WardrobeHairColour(int index) { return Shown(kHairBase, HairColours().at(static_cast<std::size_t>(index))); }
glm::vec4 WardrobeSkinColour(int index) { return Shown(kSkinBase, SkinColours().at(static_cast<std::size_t>(index))); }
glm::vec4 WardrobeDressColour(int index) {
    return Shown(kDressBase, DressColours().at(static_cast<std::size_t>(index)));
}

// Has the mother's height and width, so that clothes hung on this body come out the same size as
// on her. No mouth is asked for.
FigureLook WardrobeBodyLook() {
    FigureLook look;
    look.height = 1.66f;
    look.width = 0.9f;
    look.skin = kSkinBase;
    look.hair = kHairBase;
    look.top = look.bottom = kDressBase;
    return look;
}

// The look is taken by value, so the changes below do not touch the caller's copy.
PlayerCustomizationManager* BuildWardrobeFigure(engine::World& w, engine::Transform* parent, const std::string& name,
                                                const std::string& bonePrefix, FigureLook look, bool hairsOnly,
                                                FigureParts* parts) {
    const std::shared_ptr<PlayerCustomizationData> data = WardrobeData();
    // Leaves the body without its own hair and clothes, which would otherwise show together with
    // the ones hung here.
    look.bare = true;
    // Shared by every wardrobe figure, so a change of skin colour shows on the dressed and the
    // towelled body alike.
    look.skinMaterial = data->allSkins.material;
    FigureParts figure = BuildFigure(w, parent, name, bonePrefix, look);
    auto* rig = figure.root->GetComponent<engine::HumanoidRig>();
    auto* manager = figure.root->AddComponent<PlayerCustomizationManager>();
    manager->customizationData = data;
    const float s = look.height / 1.7f;
    Hanger h{w, rig, s, look.width};
    for (int i = 0; i < static_cast<int>(HairStyleNames().size()); ++i) {
        manager->hairs.emplace_back();
        // Taken again after each emplace_back, because a growing vector may move its elements and
        // leave the earlier pointer dangling.
        h.model = &manager->hairs.back();
        // All the styles use the one hair material, so the colour is kept when the style changes.
        Hair(h, i, data->allhairs.material);
    }
    if (hairsOnly) {
        // The dress and shoe lists stay empty on this figure; its hair can still follow the
        // player's choice.
        Towel(w, rig, s, look.width);
    } else {
        for (int i = 0; i < static_cast<int>(DressNames().size()); ++i) {
            manager->dresses.emplace_back();
            h.model = &manager->dresses.back();
            Dress(h, i, data->allDress[static_cast<std::size_t>(i)].material);
        }
        for (int i = 0; i < static_cast<int>(ShoesNames().size()); ++i) {
            manager->shoes.emplace_back();
            h.model = &manager->shoes.back();
            Shoes(h, i);
        }
    }
    // The scene's defaults until a saved look says otherwise: long waves (2), the tea dress.
    manager->currentHairIndex = 2;
    // Has to come after the lists, the data and the hair index are set, since the hung parts are
    // still inactive at this point.
    manager->SetCharacterCustomizationData();
    // Callers that need only the manager may pass null.
    if (parts) *parts = figure;
    return manager;
}

}  // namespace game
