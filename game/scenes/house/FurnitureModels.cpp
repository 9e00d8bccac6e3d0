/*
 * Turns furniture descriptions into scene objects. A model is a function that fills a ModelParts
 * list with simple shapes; the functions are looked up by type and index in a table filled once,
 * on first use. ModelParts records each shape in the model's own space, with the move and turn of
 * any enclosing Group already applied, and creates nothing in the world. BuildModelObjects then
 * makes one object per recorded part, using meshes shared between parts.
 */
#include "game/scenes/house/FurnitureModels.h"

#include <map>
#include <tuple>

#include "engine/core/ClassSlot.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/scenes/house/HouseKit.h"

namespace game::house {
namespace {
glm::quat Turn(glm::vec3 euler) { return engine::Transform::Euler(euler); }

using Table = std::map<std::string, std::vector<FurnitureModel>>;

const Table& Models() {
    static const Table table = [] {
        Table t;
        // A type's whole list goes in with one call; adding the same type again replaces the list
        // and does not extend it.
        auto add = [&t](const std::string& type, std::vector<FurnitureModel> models) { t[type] = std::move(models); };
        AddLivingRoomModels(add);
        AddBedroomModels(add);
        AddDiningModels(add);
        AddRugModels(add);
        return t;
    }();
    return table;
}

// Unit meshes shared by every part (scaled per part), and rounded boxes per size and radius,
// so that a house full of furniture uploads a few dozen meshes.
std::shared_ptr<engine::Mesh> UnitMesh(ModelPart::Shape shape) {
    static std::map<ModelPart::Shape, std::shared_ptr<engine::Mesh>> meshes;
    // The lookup creates an empty slot for a new shape, and the switch fills it through this
    // reference.
    auto& m = meshes[shape];
    if (m) return m;
    // Each mesh measures 1 in every direction (radius 0.5), so a part's size serves directly as
    // its scale.
    switch (shape) {
        case ModelPart::Shape::Box: m = engine::Primitives::Box(glm::vec3(1.0f)); break;
        case ModelPart::Shape::Cylinder: m = engine::Primitives::Cylinder(0.5f, 1.0f, 20); break;
        case ModelPart::Shape::Sphere: m = engine::Primitives::Sphere(0.5f, 16, 12); break;
        case ModelPart::Shape::Cone: m = engine::Primitives::Cone(0.5f, 1.0f, 20); break;
    }
    return m;
}

// The size is built into the mesh, because stretching a unit mesh would distort the rounded edges.
// Keys compare floats exactly, so each different size or radius gets a mesh of its own.
std::shared_ptr<engine::Mesh> RoundedBoxMesh(glm::vec3 size, float roundness) {
    using Key = std::tuple<float, float, float, float>;
    static std::map<Key, std::shared_ptr<engine::Mesh>> meshes;
    // A static's initialiser runs once, so the hook that empties the cache is registered a single
    // time however often this is called.
    static const bool resets = (engine::OnWorldTeardown([] { meshes.clear(); }), true);
    (void)resets;
    auto& m = meshes[Key{size.x, size.y, size.z, roundness}];
    if (!m) m = engine::Primitives::RoundedBox(size, roundness, 2);
    return m;
}
}  // namespace

void ModelParts::Add(ModelPart part) {
    // The centre is turned within the group before the group's offset is added. For the rotation
    // the group's turn stands on the left, so the part's own tilt applies first.
    part.centre = offset_ + turn_ * part.centre;
    part.rotation = turn_ * part.rotation;
    parts_.push_back(std::move(part));
}

void ModelParts::Box(const std::string& name, glm::vec3 size, glm::vec3 centre, const glm::vec4& color,
                     float roundness) {
    ModelPart p;
    p.shape = ModelPart::Shape::Box;
    p.name = name;
    p.size = size;
    p.centre = centre;
    p.color = color;
    p.roundness = roundness;
    Add(std::move(p));
}

void ModelParts::TiltedBox(const std::string& name, glm::vec3 size, glm::vec3 centre, glm::vec3 euler,
                           const glm::vec4& color) {
    ModelPart p;
    p.shape = ModelPart::Shape::Box;
    p.name = name;
    p.size = size;
    p.centre = centre;
    p.rotation = Turn(euler);
    p.color = color;
    Add(std::move(p));
}

void ModelParts::Cylinder(const std::string& name, float radius, float height, glm::vec3 centre, const glm::vec4& color,
                          glm::vec3 euler) {
    ModelPart p;
    p.shape = ModelPart::Shape::Cylinder;
    p.name = name;
    // Sizes are full extents, so the radius is doubled: 0.035 becomes 0.07, which scales the unit
    // mesh's radius of 0.5 back to 0.035.
    p.size = {radius * 2, height, radius * 2};
    p.centre = centre;
    p.rotation = Turn(euler);
    p.color = color;
    Add(std::move(p));
}

// A cylinder whose x and z sizes may differ, which Cylinder with its single radius cannot give.
void ModelParts::Oval(const std::string& name, glm::vec3 size, glm::vec3 centre, const glm::vec4& color) {
    ModelPart p;
    p.shape = ModelPart::Shape::Cylinder;
    p.name = name;
    p.size = size;
    p.centre = centre;
    p.color = color;
    Add(std::move(p));
}

void ModelParts::Sphere(const std::string& name, float radius, glm::vec3 centre, const glm::vec4& color) {
    Ellipsoid(name, glm::vec3(radius * 2), centre, color);
}

void ModelParts::Ellipsoid(const std::string& name, glm::vec3 size, glm::vec3 centre, const glm::vec4& color) {
    ModelPart p;
    p.shape = ModelPart::Shape::Sphere;
    p.name = name;
    p.size = size;
    p.centre = centre;
    p.color = color;
    Add(std::move(p));
}

void ModelParts::Cone(const std::string& name, float radius, float height, glm::vec3 centre, const glm::vec4& color,
                      glm::vec3 euler) {
    ModelPart p;
    p.shape = ModelPart::Shape::Cone;
    p.name = name;
    p.size = {radius * 2, height, radius * 2};
    p.centre = centre;
    p.rotation = Turn(euler);
    p.color = color;
    Add(std::move(p));
}

// Parts added inside body are placed relative to this frame. Groups nest, since the new frame is
// worked out from the current one, which is put back afterwards. In an outermost group at (1, 0,
// 0) with a half turn, a part at (0, 0.5, 0.2) lands at (1, 0.5, -0.2).
void ModelParts::Group(glm::vec3 at, float yaw, const std::function<void()>& body) {
    const glm::vec3 offset = offset_;
    const glm::quat turn = turn_;
    offset_ = offset + turn * at;
    turn_ = turn * Turn({0, yaw, 0});
    body();
    offset_ = offset;
    turn_ = turn;
}

const std::vector<FurnitureModel>& FurnitureModels(const std::string& type) {
    // Returned for an unknown type, so the caller gets a valid reference to an empty list.
    static const std::vector<FurnitureModel> none;
    const auto it = Models().find(type);
    return it == Models().end() ? none : it->second;
}

// Runs the model's function afresh on each call. An unknown type or index gives an empty list and
// no error line.
ModelParts FurnitureModelParts(const std::string& type, int index) {
    ModelParts parts;
    const auto& models = FurnitureModels(type);
    if (index >= 0 && index < static_cast<int>(models.size())) models[static_cast<std::size_t>(index)](parts);
    return parts;
}

engine::GameObject* BuildModelObjects(engine::World& w, engine::Transform* parent, const ModelParts& parts,
                                      const std::string& name) {
    engine::GameObject* model = w.CreateObject(name, parent);
    for (const ModelPart& p : parts.parts()) {
        engine::GameObject* go = w.CreateObject(p.name, model->transform());
        go->transform()->SetLocalPosition(p.centre);
        go->transform()->SetLocalRotation(p.rotation);
        // A rounded box already has its size in the mesh, so its scale is left alone; scaling it
        // too would apply the size twice.
        if (p.shape == ModelPart::Shape::Box && p.roundness > 0) {
            go->AddComponent<engine::MeshRenderer>(RoundedBoxMesh(p.size, p.roundness), Mat(p.color));
        } else {
            // Parts are siblings under the model object, so one part's scale does not stretch
            // another.
            go->transform()->SetLocalScale(p.size);
            go->AddComponent<engine::MeshRenderer>(UnitMesh(p.shape), Mat(p.color));
        }
    }
    return model;
}

}  // namespace game::house
