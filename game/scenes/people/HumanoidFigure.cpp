/*
 * Builds a person out of simple meshes hung on the bones of a generated skeleton. BuildFigure
 * makes the skeleton first, then dresses it bone by bone from a FigureLook, choosing between cloth
 * and skin for each part, and returns the root, the avatar, the hand holders and the mouth. Parts
 * other than the mouth are made through PartWith, which FigurePart also opens to other code.
 * Meshes and materials come from caches that live as long as the program, so figures share them
 * and a change to one shows on each figure that uses it.
 */
#include "game/scenes/people/HumanoidFigure.h"

#include <cstdio>
#include <glm/glm.hpp>
#include <map>
#include <tuple>
#include <vector>

#include "engine/anim/HumanBone.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {
namespace {
using engine::HumanBone;

// Returns the mesh stored under `key`, calling `make` only when there is none yet. The key alone
// decides, so two different shapes must never use the same one: the second would silently get the
// first's mesh.
std::shared_ptr<engine::Mesh> Shared(const std::string& key,
                                     const std::function<std::shared_ptr<engine::Mesh>()>& make) {
    static std::map<std::string, std::shared_ptr<engine::Mesh>> meshes;
    auto& m = meshes[key];
    if (!m) m = make();
    return m;
}

// The unit meshes are 1 across, so a part's scale is simply its size. The capsule is the exception
// at 2 tall, which is why its length has to go through CapsuleSize.
std::shared_ptr<engine::Mesh> Capsule() {
    return Shared("capsule", [] { return engine::Primitives::Capsule(0.5f, 2.0f, 16, 6); });
}
std::shared_ptr<engine::Mesh> Sphere() {
    return Shared("sphere", [] { return engine::Primitives::Sphere(0.5f, 20, 14); });
}
std::shared_ptr<engine::Mesh> Box() {
    return Shared("rbox", [] { return engine::Primitives::RoundedBox(glm::vec3(1.0f), 0.2f, 2); });
}
std::shared_ptr<engine::Mesh> Cone() {
    return Shared("cone", [] { return engine::Primitives::Cone(0.5f, 1.0f, 20); });
}
std::shared_ptr<engine::Mesh> Cylinder() {
    return Shared("cylinder", [] { return engine::Primitives::Cylinder(0.5f, 1.0f, 16); });
}

// Hangs one mesh on a bone, with centre, size and rotation in the bone's own frame. The layer is
// copied from the bone, so that the part is drawn and filtered together with the rest of the
// figure.
engine::GameObject* PartWith(engine::World& w, engine::Transform* bone, const std::string& name,
                             std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                             glm::vec3 centre, glm::vec3 size, glm::vec3 euler) {
    engine::GameObject* go = w.CreateObject(name, bone);
    go->layer = bone->gameObject()->layer;
    go->transform()->SetLocalPosition(centre);
    go->transform()->SetLocalScale(size);
    if (euler != glm::vec3(0)) go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

engine::GameObject* Part(engine::World& w, engine::Transform* bone, const char* name,
                         std::shared_ptr<engine::Mesh> mesh, const glm::vec4& color, glm::vec3 centre, glm::vec3 size,
                         glm::vec3 euler = glm::vec3(0)) {
    return PartWith(w, bone, name, std::move(mesh), PeopleMaterial(color), centre, size, euler);
}

// The mouth: a flat oval whose 39 morph targets end in the three talking shapes; the shapes
// before them are the face's other expressions (only a few move the lips).
std::shared_ptr<engine::Mesh> MouthMesh() {
    return Shared("mouth", [] {
        auto mesh = engine::Primitives::Sphere(0.5f, 16, 10);
        const auto& v = mesh->vertices;
        // Returns an offset for each vertex, in proportion to its distance from the centre, and
        // not a final position. SayMedium has open 2.4, so at full weight the height becomes 3.4
        // times the resting one. Its x factor is -0.1 - 0.125 = -0.225, which narrows the mouth to
        // 77.5 percent: `round` pulls the corners in as well as pushing the lips out.
        auto shape = [&](float open, float widen, float round) {
            std::vector<glm::vec3> d(v.size());
            for (std::size_t i = 0; i < v.size(); ++i)
                d[i] = glm::vec3(v[i].x * (widen - round * 0.5f), v[i].y * open, v[i].z * round);
            return d;
        };
        static const char* named[] = {"Smile", "Frown", "Pout", "Wide", "JawLeft", "JawRight"};
        // Fills the places before kSaySmallIndex so that SaySmall lands exactly on that index,
        // with SayMedium and SayLarge right after it. Shapes are found by their position, so none
        // may be added or dropped here without moving the constant. Only the first four have
        // offsets; the others are there to keep the count.
        for (int i = 0; i < kSaySmallIndex; ++i) {
            char buf[24];
            std::snprintf(buf, sizeof buf, "Expression%02d", i);
            std::vector<glm::vec3> d(v.size(), glm::vec3(0));
            if (i == 0) d = shape(0.0f, 0.25f, 0.0f);
            if (i == 1) d = shape(0.0f, -0.15f, 0.0f);
            if (i == 2) d = shape(0.2f, -0.3f, 0.3f);
            if (i == 3) d = shape(0.0f, 0.4f, 0.0f);
            mesh->AddBlendShape(i < 6 ? named[i] : buf, std::move(d));
        }
        mesh->AddBlendShape("SaySmall", shape(1.2f, -0.05f, 0.1f));
        mesh->AddBlendShape("SayMedium", shape(2.4f, -0.1f, 0.25f));
        mesh->AddBlendShape("SayLarge", shape(3.8f, -0.15f, 0.4f));
        return mesh;
    });
}

// Builds the hair from overlapping primitives that sink into the head sphere, so that only their
// outer parts show. A style without a case gets no hair.
void Hair(engine::World& w, engine::Transform* head, const FigureLook& look) {
    const glm::vec4 c = look.hair;
    switch (look.hairStyle) {
        case HairStyle::Long:
            Part(w, head, "Hair", Sphere(), c, {0, 0.125f, -0.012f}, {0.255f, 0.25f, 0.255f});
            Part(w, head, "HairBack", Box(), c, {0, 0.02f, -0.075f}, {0.24f, 0.3f, 0.1f});
            Part(w, head, "Fringe", Sphere(), c, {0.0f, 0.195f, 0.07f}, {0.2f, 0.07f, 0.1f});
            break;
        case HairStyle::Bun:
            Part(w, head, "Hair", Sphere(), c, {0, 0.13f, -0.01f}, {0.25f, 0.23f, 0.25f});
            Part(w, head, "Bun", Sphere(), c, {0, 0.2f, -0.11f}, {0.12f, 0.12f, 0.12f});
            break;
        case HairStyle::Short:
            Part(w, head, "Hair", Sphere(), c, {0, 0.15f, -0.018f}, {0.245f, 0.19f, 0.245f});
            Part(w, head, "Fringe", Sphere(), c, {0.0f, 0.2f, 0.045f}, {0.21f, 0.07f, 0.13f});
            break;
        case HairStyle::Spiky:
            Part(w, head, "Hair", Sphere(), c, {0, 0.15f, -0.01f}, {0.245f, 0.18f, 0.245f});
            for (int i = 0; i < 5; ++i) {
                // Runs through -40, -20, 0, 20 and 40. Half of it with the sign turned is the
                // spike's roll, from 20 down to -20, so the five spikes fan out while x goes from
                // -0.044 to 0.044.
                const float a = -40.0f + 20.0f * static_cast<float>(i);
                Part(w, head, "Spike", Cone(), c, {0.022f * static_cast<float>(i - 2), 0.235f, 0.02f},
                     {0.07f, 0.1f, 0.07f}, {-20.0f, 0.0f, -a * 0.5f});
            }
            break;
        case HairStyle::Cap:
            Part(w, head, "Hair", Sphere(), look.hair, {0, 0.14f, -0.02f}, {0.245f, 0.17f, 0.245f});
            // The cap takes the colour of the top, darkened to 80 percent. Adding 0.2 to alpha
            // makes up for the scaling: an alpha of 1 becomes 0.8 + 0.2 = 1 again.
            Part(w, head, "Cap", Sphere(), look.top * 0.8f + glm::vec4(0, 0, 0, 0.2f), {0, 0.17f, 0},
                 {0.26f, 0.14f, 0.26f});
            Part(w, head, "CapPeak", Box(), look.top * 0.8f + glm::vec4(0, 0, 0, 0.2f), {0, 0.145f, 0.14f},
                 {0.2f, 0.02f, 0.12f});
            break;
    }
}
}  // namespace

// A capsule of this radius and full length (the unit capsule is 1 wide and 2 tall).
glm::vec3 CapsuleSize(float radius, float length) { return {radius * 2, length / 2, radius * 2}; }

// Lets other code add a part in the same manner as the body's own. `size` is the scale of the unit
// mesh, so a capsule's should come from CapsuleSize.
engine::GameObject* FigurePart(engine::World& w, engine::Transform* bone, const std::string& name, FigureShape shape,
                               std::shared_ptr<engine::Material> material, glm::vec3 centre, glm::vec3 size,
                               glm::vec3 euler) {
    std::shared_ptr<engine::Mesh> mesh;
    switch (shape) {
        case FigureShape::Capsule: mesh = Capsule(); break;
        case FigureShape::Sphere: mesh = Sphere(); break;
        case FigureShape::Box: mesh = Box(); break;
        case FigureShape::Cone: mesh = Cone(); break;
        case FigureShape::Cylinder: mesh = Cylinder(); break;
    }
    return PartWith(w, bone, name, std::move(mesh), std::move(material), centre, size, euler);
}

// Gives one shared material for each exact pair of colour and gloss. The gloss is part of the key,
// so it is set just once when the material is made. Changing a returned material would recolour
// each part that asked for the same values; a figure that needs its own passes a skinMaterial.
std::shared_ptr<engine::Material> PeopleMaterial(const glm::vec4& color, float gloss) {
    static std::map<std::tuple<float, float, float, float, float>, std::shared_ptr<engine::Material>> cache;
    auto& m = cache[{color.r, color.g, color.b, color.a, gloss}];
    if (!m) {
        m = std::make_shared<engine::Material>(color);
        m->SetFloat("Glossiness", gloss);
    }
    return m;
}

// Builds the figure from the hips up, then the arms and the legs. `look.bare` overrides the
// clothing choices throughout: it leaves out torso, hair, sleeves, trousers, skirt and shoes, and
// makes the limbs slimmer. The caller gets the avatar to bind an animator to the bones.
FigureParts BuildFigure(engine::World& w, engine::Transform* parent, const std::string& name,
                        const std::string& bonePrefix, const FigureLook& look) {
    FigureParts out;
    engine::GameObject* root = w.CreateObject(name, parent);
    if (parent) root->layer = parent->gameObject()->layer;
    out.root = root;
    // A rig here only to make the bones; the animator's rig on the character binds them by avatar.
    auto* maker = root->AddComponent<engine::HumanoidRig>();
    // Has to be set before BuildSkeleton, which takes the bones' proportions from it.
    maker->height = look.height;
    out.avatar = maker->BuildSkeleton(bonePrefix);
    // Disabled so that it does not drive the bones alongside the animator's rig. It is still used
    // below to look up bones.
    maker->SetEnabled(false);

    // Parts are sized for a 1.7 m figure in the bone's own frame, which the skeleton scales.
    const float s = look.height / 1.7f;
    // Width is separate from height and is applied to the torso's x sizes, the upper arms, the
    // thighs and the skirt. Head, hands, forearms, shins and feet keep their size on a broad
    // figure.
    const float wd = look.width;
    auto bone = [&](HumanBone b) { return maker->bone(b); };
    // Used for centres and sizes alike, so that parts stay in place on their bones. A height of
    // 1.87 gives s = 1.1, and the head's 0.22 becomes 0.242.
    auto sz = [&](glm::vec3 v) { return v * s; };
    const glm::vec4 top = look.top, bottom = look.bottom;

    // The skin's parts share one material: the look's own when it has one.
    const std::shared_ptr<engine::Material> skin = look.skinMaterial ? look.skinMaterial : PeopleMaterial(look.skin);
    auto skinPart = [&](engine::Transform* b, const char* name, std::shared_ptr<engine::Mesh> mesh, glm::vec3 centre,
                        glm::vec3 size) { PartWith(w, b, name, std::move(mesh), skin, centre, size, glm::vec3(0)); };

    // Torso (a bare body leaves it to the clothes).
    if (!look.bare) {
        Part(w, bone(HumanBone::Hips), "Pelvis", Box(), bottom, sz({0, -0.01f, 0}), sz({0.3f * wd, 0.17f, 0.19f}));
        Part(w, bone(HumanBone::Spine), "Belly", Box(), top, sz({0, 0.08f, 0}), sz({0.29f * wd, 0.2f, 0.18f}));
        Part(w, bone(HumanBone::Chest), "Top", Box(), top, sz({0, 0.1f, 0}), sz({0.36f * wd, 0.27f, 0.2f}));
    }
    skinPart(bone(HumanBone::Neck), "Neck", Cylinder(), sz({0, 0.03f, 0}), sz({0.09f, 0.1f, 0.09f}));

    // Head and face.
    engine::Transform* head = bone(HumanBone::Head);
    skinPart(head, "Head", Sphere(), sz({0, 0.11f, 0.005f}), sz({0.22f, 0.245f, 0.225f}));
    const glm::vec4 eye{0.16f, 0.12f, 0.1f, 1};
    Part(w, head, "EyeL", Sphere(), eye, sz({-0.042f, 0.125f, 0.103f}), sz({0.03f, 0.035f, 0.02f}));
    Part(w, head, "EyeR", Sphere(), eye, sz({0.042f, 0.125f, 0.103f}), sz({0.03f, 0.035f, 0.02f}));
    // With a material of its own, the nose must use it too or it would stand out from the face.
    // Otherwise it is made 5 percent darker than the skin so that it can be seen, with alpha
    // brought back to 1.
    if (look.skinMaterial) skinPart(head, "Nose", Sphere(), sz({0, 0.098f, 0.115f}), sz({0.03f, 0.04f, 0.03f}));
    else
        Part(w, head, "Nose", Sphere(), look.skin * 0.95f + glm::vec4(0, 0, 0, 0.05f), sz({0, 0.098f, 0.115f}),
             sz({0.03f, 0.04f, 0.03f}));
    if (look.beard) Part(w, head, "Beard", Sphere(), look.hair, sz({0, 0.035f, 0.062f}), sz({0.16f, 0.09f, 0.1f}));
    {
        engine::GameObject* mouth = w.CreateObject("Mouth", head);
        mouth->transform()->SetLocalPosition(sz({0, 0.058f, 0.104f}));
        mouth->transform()->SetLocalScale(sz({0.055f, 0.012f, 0.02f}));
        const glm::vec4 lips{0.72f, 0.3f, 0.32f, 1};
        // Only a figure that is to talk gets the skinned mouth with its blend shapes, and only
        // then is out.mouth set here; others get a plain sphere. The shapes work on the unit
        // sphere before this object's scale, so SayLarge opens the 0.012 high mouth to 4.8 times
        // that, about 0.058.
        if (look.withMouth)
            out.mouth = mouth->AddComponent<engine::SkinnedMeshRenderer>(MouthMesh(), PeopleMaterial(lips));
        else mouth->AddComponent<engine::MeshRenderer>(Sphere(), PeopleMaterial(lips));
    }
    if (!look.bare) Hair(w, head, look);

    // Arms: sleeves on the upper arm (and the forearm for long sleeves), then skin. A bare arm is
    // slimmer than any sleeve, so that a sleeve always covers it.
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        engine::Transform* upper = bone(left ? HumanBone::LeftUpperArm : HumanBone::RightUpperArm);
        engine::Transform* lower = bone(left ? HumanBone::LeftLowerArm : HumanBone::RightLowerArm);
        engine::Transform* hand = bone(left ? HumanBone::LeftHand : HumanBone::RightHand);
        // At width 1 the bare arm has a radius of 0.047 against the sleeve's 0.055, and a length
        // of 0.3 against 0.32. Keep the arm the smaller in both, or skin will show through clothes
        // laid over it.
        if (look.bare) skinPart(upper, "Arm", Capsule(), sz({0, -0.13f, 0}), sz(CapsuleSize(0.047f * wd, 0.3f)));
        else Part(w, upper, "Sleeve", Capsule(), top, sz({0, -0.13f, 0}), sz(CapsuleSize(0.055f * wd, 0.32f)));
        // A bare figure gets a skin forearm even when the look asks for long sleeves.
        if (look.longSleeves && !look.bare)
            Part(w, lower, "Forearm", Capsule(), top, sz({0, -0.12f, 0}), sz(CapsuleSize(0.045f, 0.28f)));
        else
            skinPart(lower, "Forearm", Capsule(), sz({0, -0.12f, 0}),
                     sz(CapsuleSize(look.bare ? 0.042f : 0.045f, 0.28f)));
        skinPart(hand, "Hand", Sphere(), sz({0, -0.045f, 0.005f}), sz({0.075f, 0.1f, 0.05f}));
        // Props are held here (the actions put cups, books and tools into the hands).
        engine::GameObject* holder = w.CreateObject(left ? "LeftHandObjectHolder" : "RightHandObjectHolder", hand);
        // The holder hangs from the hand bone and not from the Hand part, whose uneven scale would
        // squash whatever is held.
        holder->transform()->SetLocalPosition(sz({0, -0.08f, 0.03f}));
        (left ? out.leftHand : out.rightHand) = holder->transform();
    }

    // Legs: trousers to the ankle, shorts and skirts to the knee (the skirt hangs from the hips).
    const bool longLegs = look.bottoms == Bottoms::Trousers && !look.bare;
    // A towel is left out of this list, so the thighs under it are skin. Shorts and skirts colour
    // the thigh only, as longLegs alone decides about the shin.
    const bool clothedThigh = !look.bare && (look.bottoms == Bottoms::Shorts || look.bottoms == Bottoms::Trousers ||
                                             look.bottoms == Bottoms::Skirt);
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        engine::Transform* upper = bone(left ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg);
        engine::Transform* lower = bone(left ? HumanBone::LeftLowerLeg : HumanBone::RightLowerLeg);
        engine::Transform* foot = bone(left ? HumanBone::LeftFoot : HumanBone::RightFoot);
        if (clothedThigh)
            Part(w, upper, "Thigh", Capsule(), bottom, sz({0, -0.2f, 0}), sz(CapsuleSize(0.075f * wd, 0.46f)));
        else
            skinPart(upper, "Thigh", Capsule(), sz({0, -0.2f, 0}),
                     sz(CapsuleSize((look.bare ? 0.068f : 0.075f) * wd, 0.46f)));
        if (longLegs) Part(w, lower, "Shin", Capsule(), bottom, sz({0, -0.2f, 0}), sz(CapsuleSize(0.058f, 0.44f)));
        else skinPart(lower, "Shin", Capsule(), sz({0, -0.2f, 0}), sz(CapsuleSize(look.bare ? 0.052f : 0.058f, 0.44f)));
        // The shoe reaches forward along z from the ankle. The bare foot is smaller in each
        // direction, just as the bare limbs are slimmer than the clothed ones.
        if (!look.bare) Part(w, foot, "Shoe", Box(), look.shoes, sz({0, -0.015f, 0.045f}), sz({0.095f, 0.075f, 0.23f}));
        else skinPart(foot, "Foot", Box(), sz({0, -0.02f, 0.04f}), sz({0.08f, 0.06f, 0.2f}));
    }
    // This is the only part that a towel adds. It is skipped for a bare figure, whatever bottoms
    // the look names.
    if (!look.bare && (look.bottoms == Bottoms::Skirt || look.bottoms == Bottoms::Towel)) {
        // The cone's tip hides inside the belly; it flares out to the hem.
        const float apex = 0.25f, hem = look.bottoms == Bottoms::Skirt ? -0.55f : -0.4f;
        // The cone is centred on its middle, so it is placed halfway between tip and hem and made
        // as tall as their distance. A skirt from 0.25 to -0.55 gets its centre at -0.15 and a
        // height of 0.8; a towel ending at -0.4 gets -0.075 and 0.65. It hangs from the hips
        // alone, so it does not follow the legs.
        Part(w, bone(HumanBone::Hips), "Skirt", Cone(), bottom, sz({0, (apex + hem) / 2, 0}),
             sz({0.56f * wd, apex - hem, 0.46f}));
    }
    return out;
}

}  // namespace game
