// Visible bodies for the engine's humanoid skeleton, made of primitive meshes hung under the
// bones: a look (build, skin, hair style and colour, top, bottoms, shoes) turns into a skeleton
// whose parts move with the animation. Parts are named after what they show ("Head", "Hair",
// "Top", ...) so that the customisation can find and recolour them.
#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/anim/Avatar.h"
#include "engine/core/GameObject.h"

namespace engine {
class SkinnedMeshRenderer;
class Material;
}  // namespace engine

namespace game {

enum class HairStyle { Long, Short, Spiky, Bun, Cap };
enum class Bottoms { Trousers, Shorts, Skirt, Towel };

struct FigureLook {
    float height = 1.7f;
    float width = 1.0f;  // shoulders and waist relative to an average build
    glm::vec4 skin{0.93f, 0.76f, 0.62f, 1};
    glm::vec4 hair{0.35f, 0.2f, 0.12f, 1};
    HairStyle hairStyle = HairStyle::Short;
    glm::vec4 top{0.8f, 0.4f, 0.35f, 1};
    bool longSleeves = false;
    glm::vec4 bottom{0.3f, 0.35f, 0.5f, 1};
    Bottoms bottoms = Bottoms::Trousers;
    glm::vec4 shoes{0.25f, 0.18f, 0.14f, 1};
    bool beard = false;
    bool withMouth = false;  // a mouth with the three talking shapes (the mother's dressed mesh)
    // Only the body: no hair, clothes or shoes (a wardrobe dresses it, Wardrobe.h); arms and legs
    // are bare skin, slim enough for every sleeve and trouser leg to cover them.
    bool bare = false;
    // The skin's material when the skin colour is customised (shared by every character wearing
    // the look); null: a material of the colour `skin`.
    std::shared_ptr<engine::Material> skinMaterial;
};

struct FigureParts {
    engine::GameObject* root = nullptr;  // carries the skeleton, named as asked
    engine::AvatarPtr avatar;
    engine::SkinnedMeshRenderer* mouth = nullptr;
    engine::Transform* leftHand = nullptr;
    engine::Transform* rightHand = nullptr;
};

// Morph-target indices of the mouth's talking shapes (small, medium, large).
constexpr int kSaySmallIndex = 36;
constexpr int kSayMediumIndex = 37;
constexpr int kSayLargeIndex = 38;

enum class FigureShape { Capsule, Sphere, Box, Cone, Cylinder };

// A part hung under a bone: the shared unit mesh of `shape` scaled to `size` at `centre` (the
// bone's space, metres), turned by `euler` (degrees), drawing `material`.
engine::GameObject* FigurePart(engine::World& w, engine::Transform* bone, const std::string& name, FigureShape shape,
                               std::shared_ptr<engine::Material> material, glm::vec3 centre, glm::vec3 size,
                               glm::vec3 euler = glm::vec3(0.0f));
// The size a FigureShape::Capsule needs for this radius and full length.
glm::vec3 CapsuleSize(float radius, float length);

// Builds `name` under `parent` with a skeleton whose bones are named prefix + bone name.
FigureParts BuildFigure(engine::World& w, engine::Transform* parent, const std::string& name,
                        const std::string& bonePrefix, const FigureLook& look);

// A shared lit material of this colour (one per colour, so that equal parts batch together).
std::shared_ptr<engine::Material> PeopleMaterial(const glm::vec4& color, float gloss = 0.2f);

}  // namespace game
