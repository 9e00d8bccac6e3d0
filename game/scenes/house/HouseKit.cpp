/*
 * Builds the simple objects the house is assembled from. The shape helpers choose a mesh and a
 * shared material and end in Part, which creates the object, places it in its parent's space and
 * gives it a renderer. Mat and Glow both go through Cached, whose static table is the only lasting
 * state here, so editing a returned material changes each part drawn with it. The navigation and
 * floor helpers instead add components to an object the caller already has.
 */
#include "game/scenes/house/HouseKit.h"

#include <map>
#include <tuple>

#include "engine/core/ClassSlot.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace game::house {
namespace {
using Key = std::tuple<float, float, float, float, float, bool>;

std::shared_ptr<engine::Material> Cached(const glm::vec4& c, float gloss, bool unlit) {
    // Equal colours share one material so that they batch; a world's teardown lets them go, so
    // a change one scene made to a shared material never leaks into the next world.
    static std::map<Key, std::shared_ptr<engine::Material>> cache;
    // The static initialiser registers the clearing hook once, on the first call; the comma
    // expression just gives the variable a value. Clearing drops the table's references, so a
    // renderer still holding a material keeps it alive.
    static const bool resets = (engine::OnWorldTeardown([] { cache.clear(); }), true);
    (void)resets;
    // Floats are compared exactly, so one colour at gloss 0.05 and 0.08 gives two materials.
    // Indexing inserts an empty pointer on a first request, which the test below fills.
    auto& slot = cache[Key{c.r, c.g, c.b, c.a, gloss, unlit}];
    if (!slot) {
        slot = std::make_shared<engine::Material>(c, unlit ? engine::ShaderKind::Unlit : engine::ShaderKind::Lit);
        slot->SetFloat("Glossiness", gloss);
        // Glass, with alpha 0.35, is blended and casts no shadow; colours with alpha 1 stay
        // opaque.
        if (c.a < 0.999f) {
            slot->blendMode = engine::BlendMode::Alpha;
            slot->castShadows = false;
        }
    }
    return slot;
}
}  // namespace

std::shared_ptr<engine::Material> Mat(const glm::vec4& color, float gloss) { return Cached(color, gloss, false); }
std::shared_ptr<engine::Material> Glow(const glm::vec4& color) { return Cached(color, 0, true); }

engine::GameObject* Part(engine::World& w, engine::Transform* parent, const std::string& name,
                         std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                         glm::vec3 localPosition, glm::vec3 localEuler) {
    engine::GameObject* go = w.CreateObject(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalRotation(engine::Transform::Euler(localEuler));
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

engine::GameObject* BoxPart(engine::World& w, engine::Transform* parent, const std::string& name, glm::vec3 size,
                            glm::vec3 centre, const glm::vec4& color, float roundness) {
    auto mesh = roundness > 0 ? engine::Primitives::RoundedBox(size, roundness, 2) : engine::Primitives::Box(size);
    return Part(w, parent, name, std::move(mesh), Mat(color), centre);
}

engine::GameObject* CylinderPart(engine::World& w, engine::Transform* parent, const std::string& name, float radius,
                                 float height, glm::vec3 centre, const glm::vec4& color) {
    return Part(w, parent, name, engine::Primitives::Cylinder(radius, height, 16), Mat(color), centre);
}

engine::GameObject* SpherePart(engine::World& w, engine::Transform* parent, const std::string& name, float radius,
                               glm::vec3 centre, const glm::vec4& color) {
    return Part(w, parent, name, engine::Primitives::Sphere(radius, 14, 10), Mat(color), centre);
}

engine::Transform* Spot(engine::World& w, engine::Transform* parent, const std::string& name, glm::vec3 position,
                        float yaw) {
    engine::GameObject* go = w.CreateObject(name, parent);
    // A world pose, unlike Part's local one, so points can be given in house coordinates wherever
    // the parent stands.
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(engine::Transform::Euler({0, yaw, 0}));
    return go->transform();
}

void AddBlocker(engine::GameObject* go, glm::vec3 centre, glm::vec3 size) {
    auto* source = go->AddComponent<engine::NavMeshSource>();
    source->shape = engine::NavMeshSourceShape::Box;
    source->center = centre;
    source->size = size;
    source->walkable = false;
}

void AddWalkable(engine::GameObject* go, glm::vec3 centre, glm::vec3 size) {
    auto* source = go->AddComponent<engine::NavMeshSource>();
    source->shape = engine::NavMeshSourceShape::Box;
    source->center = centre;
    source->size = size;
    source->walkable = true;
}

void AddFloorCollider(engine::GameObject* go, glm::vec3 centre, glm::vec2 size, int floorLayer) {
    // This moves the whole object to the floor layer, not just the collider.
    go->layer = floorLayer;
    auto* box = go->AddComponent<engine::BoxCollider>();
    // Lowering the centre by half the 0.1 thickness puts the slab's top at the given height: a
    // centre at y 0 spans -0.1 to 0.
    box->SetCenter(centre - glm::vec3(0, 0.05f, 0));
    box->SetSize({size.x, 0.1f, size.y});
}

}  // namespace game::house
