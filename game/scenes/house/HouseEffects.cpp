/*
 * Builds small effects and hand props as object trees, choosing what to build by comparing a name
 * string. The effects are particle systems: the one-shot ones start from shared burst settings and
 * then override single fields, while the sleeping effect and the tools' streams set up their own
 * looping emitters. A builder creates its root object before it looks at the name, so an unknown
 * name has to destroy that object again and gives null. Registration puts the same builders behind
 * "Effects/" and "Props/" resource paths, so a template works only if its name also has a branch
 * in the builder.
 */
#include "game/scenes/house/HouseEffects.h"
#include "game/scenes/house/FurnitureOptions.h"

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/scenes/house/HouseBuilder.h"
#include "game/scenes/house/HouseKit.h"

namespace game::house {
namespace {
using glm::vec3;
using glm::vec4;
namespace p = palette;

// One-shot base: the continuous rate is zero and the whole count leaves at time 0. Speed and
// lifetime vary between 60 and 100 percent of the values passed, so a life of 1.0 gives particles
// lasting 0.6 to 1.0 seconds, none outliving the duration. The system is returned so that callers
// can override fields, including the Destroy stop action.
engine::ParticleSystem* Burst(engine::GameObject* go, int count, float speed, float size, vec4 color, float life) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = life;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, count}};
    ps->startLifetime = {life * 0.6f, life};
    ps->startSpeed = {speed * 0.6f, speed};
    ps->startSize = {size * 0.7f, size};
    ps->startColor = color;
    ps->sizeOverLifetime = {{0, 0.6f}, {0.3f, 1.0f}, {1, 0.2f}};
    // Full opacity until 70 percent of a particle's life, then a fade to zero, so particles don't
    // vanish abruptly.
    ps->colorOverLifetime = {{0, vec4(1)}, {0.7f, vec4(1)}, {1, vec4(1, 1, 1, 0)}};
    ps->drag = 1.5f;
    ps->stopAction = engine::ParticleStopAction::Destroy;
    return ps;
}

engine::GameObject* Effect(engine::World& w, engine::Transform* parent, const std::string& name) {
    engine::GameObject* go = w.CreateObject(name, parent);
    if (name == "GroundTapEffect") {
        // Lies in its x-y plane; the tap turns it flat onto the floor. The ring and a splash of
        // sparkles opening along +z (upwards once laid down).
        Part(w, go->transform(), "Ring", engine::Primitives::Cylinder(0.3f, 0.01f, 24),
             Glow(vec4(1.0f, 0.92f, 0.6f, 0.7f)), vec3(0), {90, 0, 0});
        auto* ps = Burst(go, 14, 1.6f, 0.12f, vec4(1.0f, 0.9f, 0.55f, 1), 0.6f);
        ps->angle = 70;
        ps->additive = true;
        ps->stopAction = engine::ParticleStopAction::None;  // the copy's own lifetime removes it
    } else if (name == "DustEffect") {
        auto* ps = Burst(go, 8, 0.7f, 0.28f, vec4(0.78f, 0.72f, 0.64f, 0.8f), 1.0f);
        ps->shape = engine::ParticleShape::Hemisphere;
        ps->radius = 0.2f;
        // The y value is positive, so this gravity lifts the puff slowly instead of pulling it
        // down.
        ps->gravity = {0, 0.2f, 0};
    } else if (name == "MomBodyBlurEffect") {
        go->transform()->SetLocalPosition({0, 0.9f, 0});
        auto* ps = Burst(go, 40, 0.9f, 0.22f, vec4(1.0f, 0.97f, 0.92f, 0.9f), 0.8f);
        ps->shape = engine::ParticleShape::Sphere;
        ps->radius = 0.5f;
    } else if (name == "BirthdayEffect") {
        auto* ps = Burst(go, 90, 4.0f, 0.1f, vec4(1), 2.2f);
        ps->angle = 40;
        ps->gravity = {0, -3.0f, 0};
        // Less drag than the burst's 1.5 lets the confetti fly further before the downward gravity
        // wins.
        ps->drag = 0.6f;
        ps->startColor = p::FlowerYellow;
        ps->colorOverLifetime = {{0, p::FlowerRed},
                                 {0.35f, p::FlowerYellow},
                                 {0.7f, p::Teal},
                                 {1, vec4(p::Rose.r, p::Rose.g, p::Rose.b, 0)}};
        go->transform()->SetLocalRotation(engine::Transform::Euler({-90, 0, 0}));  // the cone opens upwards
    } else if (name == "SleepingEffect") {
        // Doesn't use Burst because it has to loop: it runs until something outside stops or
        // removes it. At 2.5 particles a second living 1.8 to 2.4 seconds, about 4 to 6 are alive
        // at once.
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->loop = true;
        ps->duration = 2;
        ps->rateOverTime = 2.5f;
        ps->startLifetime = {1.8f, 2.4f};
        ps->startSpeed = {0.25f, 0.4f};
        ps->startSize = {0.16f, 0.24f};
        ps->startColor = {0.78f, 0.85f, 1.0f, 0.9f};
        ps->angle = 15;
        ps->sizeOverLifetime = {{0, 0.5f}, {1, 1.4f}};
        ps->colorOverLifetime = {{0, vec4(1)}, {0.7f, vec4(1)}, {1, vec4(1, 1, 1, 0)}};
        // Turning -90 degrees about x brings local +z to point up, so the narrow cone rises from
        // the parent.
        go->transform()->SetLocalRotation(engine::Transform::Euler({-90, 0, 0}));
    } else if (name == "HealEffect") {
        auto* ps = Burst(go, 30, 0.8f, 0.14f, vec4(0.6f, 1.0f, 0.7f, 1), 1.2f);
        ps->shape = engine::ParticleShape::Sphere;
        ps->radius = 0.35f;
        ps->gravity = {0, 0.8f, 0};
        ps->additive = true;
        // Shown again after each action: it hides itself when played out, to be shown again.
        ps->stopAction = engine::ParticleStopAction::Disable;
        go->transform()->SetLocalPosition({0, 1.0f, 0});
    } else {
        // The object already hangs under the parent here; without this an unknown name would leave
        // an empty child behind.
        w.DestroyImmediate(go);
        return nullptr;
    }
    return go;
}

// The stream is built silent and looping, so whoever uses the tool must start and stop it.
// `gravity` is the signed y acceleration: negative values make the particles fall.
engine::GameObject* ToolParticles(engine::World& w, engine::GameObject* tool, const std::string& name, vec3 at,
                                  vec4 color, float gravity) {
    engine::GameObject* fx = w.CreateObject(name, tool->transform());
    fx->transform()->SetSiblingIndex(0);  // the tool's first child carries its particles
    fx->transform()->SetLocalPosition(at);
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    ps->rateOverTime = 30;
    ps->startLifetime = {0.5f, 0.8f};
    ps->startSpeed = {1.0f, 1.6f};
    ps->startSize = {0.04f, 0.07f};
    ps->startColor = color;
    ps->gravity = {0, gravity, 0};
    ps->angle = 15;
    return fx;
}
}  // namespace

engine::GameObject* BuildEffect(engine::World& w, engine::Transform* parent, const std::string& name) {
    return Effect(w, parent, name);
}

engine::GameObject* BuildProp(engine::World& w, engine::Transform* parent, const std::string& name) {
    engine::GameObject* go = w.CreateObject(name, parent);
    engine::Transform* t = go->transform();
    if (name == "Book") {
        BoxPart(w, t, "Cover", {0.16f, 0.22f, 0.04f}, vec3(0), p::Terracotta, 0.01f);
        // Shifted by 0.006, the pages end at x = 0.081, just past the cover's edge at 0.08, so
        // they show on that side only.
        BoxPart(w, t, "Pages", {0.15f, 0.21f, 0.042f}, {0.006f, 0, 0}, p::Linen);
    } else if (name == "CoffeeCup") {
        CylinderPart(w, t, "Cup", 0.05f, 0.09f, {0, 0.045f, 0}, p::White);
        // The disc's top is at 0.092 and the cup's at 0.09; the small gap keeps the two surfaces
        // from coinciding.
        CylinderPart(w, t, "Coffee", 0.043f, 0.01f, {0, 0.087f, 0}, p::Walnut);
    } else if (name == "Mobile") {
        BoxPart(w, t, "Phone", {0.07f, 0.14f, 0.012f}, vec3(0), p::Charcoal, 0.005f);
    } else if (name == "Brush") {
        // The handle spans y from 0.4 down to -0.8 and the head starts at -0.78, so they overlap
        // slightly and leave no gap. Changing one length means moving the other part.
        CylinderPart(w, t, "Handle", 0.015f, 1.2f, {0, -0.2f, 0}, p::Oak);
        BoxPart(w, t, "Head", {0.32f, 0.08f, 0.08f}, {0, -0.82f, 0}, p::Mustard, 0.02f);
    } else if (name == "VacuumCleaner") {
        CylinderPart(w, t, "Wand", 0.018f, 1.0f, {0, -0.35f, 0}, p::Steel);
        BoxPart(w, t, "Nozzle", {0.3f, 0.05f, 0.1f}, {0, -0.86f, 0.04f}, p::Charcoal, 0.02f);
        BoxPart(w, t, "Body", {0.22f, 0.2f, 0.3f}, {0.25f, -0.8f, -0.25f}, p::Teal, 0.06f);
    } else if (name == "WateringCane") {
        ToolParticles(w, go, "Water", {0.3f, -0.05f, 0.1f}, vec4(0.7f, 0.88f, 1.0f, 0.85f), -6.0f);
        CylinderPart(w, t, "Can", 0.12f, 0.22f, {0, -0.15f, 0}, p::Sage);
        BoxPart(w, t, "Spout", {0.3f, 0.03f, 0.03f}, {0.2f, -0.08f, 0}, p::Sage);
    } else if (name == "PlantCutterRight" || name == "PlantCutterLeft") {
        // Only the right cutter sheds leaves, so a pair gives one stream. The left cutter's first
        // child is its handle, which has no particle system.
        if (name == "PlantCutterRight") ToolParticles(w, go, "Leaves", {0, -0.3f, 0.05f}, p::Leaf, -3.0f);
        CylinderPart(w, t, "Handle", 0.02f, 0.3f, {0, -0.05f, 0}, p::FlowerRed);
        BoxPart(w, t, "Blade", {0.02f, 0.22f, 0.04f}, {0, -0.3f, 0}, p::Steel);
    } else {
        w.DestroyImmediate(go);
        return nullptr;
    }
    return go;
}

}  // namespace game::house

namespace game {

void RegisterHouseTemplates() {
    house::RegisterFurnitureModelTemplates();
    for (const char* name :
         {"GroundTapEffect", "DustEffect", "MomBodyBlurEffect", "BirthdayEffect", "SleepingEffect", "HealEffect"}) {
        // The lambda runs long after this loop, so it captures its own copy of the string; a
        // reference to this local would dangle.
        const std::string effect = name;
        engine::Resources::RegisterTemplate("Effects/" + effect, [effect](engine::World& w, engine::Transform* parent) {
            return house::BuildEffect(w, parent, effect);
        });
    }
    // The cutters are registered per side, so the "PlantCutter" entry of kPropNames is not a path
    // by itself: it needs "Left" or "Right" appended.
    for (const char* name : {"Book", "CoffeeCup", "Mobile", "Brush", "VacuumCleaner", "WateringCane", "PlantCutterLeft",
                             "PlantCutterRight"}) {
        const std::string prop = name;
        engine::Resources::RegisterTemplate("Props/" + prop, [prop](engine::World& w, engine::Transform* parent) {
            return house::BuildProp(w, parent, prop);
        });
    }
}

}  // namespace game
