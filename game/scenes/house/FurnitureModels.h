// The furniture models of the house, described as plain lists of coloured shapes (boxes,
// cylinders, spheres, cones) in the model's own space: origin at the floor centre of its
// footprint, front towards +z, metres. The same list builds the model's objects in the house and
// draws its picture for the furniture panel, so a picture always shows the model it stands for.
// Every furniture type has several models that differ in shape, not only in colour; model 0 is
// the one standing in the house by default.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game::house {

struct ModelPart {
    enum class Shape { Box, Cylinder, Sphere, Cone };
    Shape shape = Shape::Box;
    std::string name;
    glm::vec3 size{1.0f};    // the shape's full extent along its own axes (a cylinder: 2r, height, 2r)
    glm::vec3 centre{0.0f};  // in model space
    glm::quat rotation{1, 0, 0, 0};
    glm::vec4 color{1.0f};
    float roundness = 0;  // boxes: the radius of their rounded edges
};

// Collects the parts of one model. Group places the parts its body adds at a pose of their own
// (a chair of a set, a lamp on a side table).
class ModelParts {
public:
    void Box(const std::string& name, glm::vec3 size, glm::vec3 centre, const glm::vec4& color, float roundness = 0.0f);
    void Cylinder(const std::string& name, float radius, float height, glm::vec3 centre, const glm::vec4& color,
                  glm::vec3 euler = glm::vec3(0.0f));
    // An upright cylinder stretched to an oval of `size` (x, height, z).
    void Oval(const std::string& name, glm::vec3 size, glm::vec3 centre, const glm::vec4& color);
    void Sphere(const std::string& name, float radius, glm::vec3 centre, const glm::vec4& color);
    void Ellipsoid(const std::string& name, glm::vec3 size, glm::vec3 centre, const glm::vec4& color);
    // Base at centre - height / 2, tip at + height / 2 before `euler` (degrees) turns it.
    void Cone(const std::string& name, float radius, float height, glm::vec3 centre, const glm::vec4& color,
              glm::vec3 euler = glm::vec3(0.0f));
    // A box turned by `euler` (degrees) about its centre.
    void TiltedBox(const std::string& name, glm::vec3 size, glm::vec3 centre, glm::vec3 euler, const glm::vec4& color);
    void Group(glm::vec3 at, float yaw, const std::function<void()>& body);

    const std::vector<ModelPart>& parts() const { return parts_; }

private:
    void Add(ModelPart part);
    std::vector<ModelPart> parts_;
    glm::vec3 offset_{0.0f};
    glm::quat turn_{1, 0, 0, 0};
};

using FurnitureModel = std::function<void(ModelParts&)>;

// The models of a furniture type in option order (empty for an unknown type).
const std::vector<FurnitureModel>& FurnitureModels(const std::string& type);
// The parts of model `index` of `type` (none when either is unknown).
ModelParts FurnitureModelParts(const std::string& type, int index);

// Builds the parts as objects named `name` under `parent`, each part a child drawing a shared
// unit mesh scaled to its size with the shared material of its colour.
engine::GameObject* BuildModelObjects(engine::World& w, engine::Transform* parent, const ModelParts& parts,
                                      const std::string& name);

// The models of each room, filled in by their own files.
void AddLivingRoomModels(std::function<void(const std::string&, std::vector<FurnitureModel>)> add);
void AddBedroomModels(std::function<void(const std::string&, std::vector<FurnitureModel>)> add);
void AddDiningModels(std::function<void(const std::string&, std::vector<FurnitureModel>)> add);
void AddRugModels(std::function<void(const std::string&, std::vector<FurnitureModel>)> add);

}  // namespace game::house
