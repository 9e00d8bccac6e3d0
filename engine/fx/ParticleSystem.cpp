/*
 * Runs a particle emitter on the CPU. Update feeds the frame time to Simulate, which moves the
 * living particles, removes the dead, emits new ones and then checks whether the play is over;
 * LateUpdate hands what is left to the world's BillboardBatch. New particles from the rate, a
 * burst or a caller all go through Emit, which holds the maxParticles limit, into Spawn. Emission
 * depends on emitting_, while playing_ stays set until the last particle has died or Stop is
 * called, and finished_ limits the stop action to once per play.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A uniform z gives equal areas on a sphere, so directions do not crowd at the poles. The max
// keeps rounding from passing a negative number to sqrt.
glm::vec3 RandomUnit() {
    // Uniform on the sphere.
    const float z = Random::Range(-1.0f, 1.0f);
    const float a = Random::Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    std::vector<ParticleSystem*> all = GetComponentsInChildren<ParticleSystem>(true);
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->emitting_) continue;  // already playing: carries on
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->finished_ = false;
        ps->time_ = 0;
        ps->emitDebt_ = 0;
        // The range 0 to 0 is empty unless its start is included, so the flag is what lets bursts
        // at time 0 fire.
        ps->EmitBurstsIn(0, 0, true);
    }
}

// finished_ is left alone, so the next Simulate that finds no particles still runs the stop action
// of the interrupted play.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->emitting_ = false;
        ps->playing_ = false;
        if (clear) ps->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    glm::vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
    switch (shape) {
        case ParticleShape::Point: dir = RandomUnit(); break;
        case ParticleShape::Sphere:
            dir = RandomUnit();
            // The cube root spreads particles evenly through the volume: a random value of 0.125
            // lands at half the radius, which encloses an eighth of the sphere.
            pos = dir * radius * std::cbrt(Random::Value());
            break;
        case ParticleShape::Hemisphere:
            dir = RandomUnit();
            if (dir.y < 0) dir.y = -dir.y;  // the upper half, opening along +y
            pos = dir * radius * std::cbrt(Random::Value());
            break;
        case ParticleShape::Cone: {
            const float a = Random::Range(0.0f, 6.2831853f);
            // The square root does the same for a disc: 0.25 gives half the radius, a quarter of
            // the area.
            const float r = radius * std::sqrt(Random::Value());
            pos = {r * std::cos(a), r * std::sin(a), 0.0f};
            const float spread = glm::radians(std::clamp(angle, 0.0f, 89.0f)) * std::sqrt(Random::Value());
            // Using the same angle a as the position makes each particle lean outward from the
            // axis rather than across it.
            dir = {std::sin(spread) * std::cos(a), std::sin(spread) * std::sin(a), std::cos(spread)};
            break;
        }
        case ParticleShape::Box:
            pos = {Random::Range(-0.5f, 0.5f) * boxSize.x, Random::Range(-0.5f, 0.5f) * boxSize.y,
                   Random::Range(-0.5f, 0.5f) * boxSize.z};
            dir = {0.0f, 0.0f, 1.0f};
            break;
    }
    Particle p;
    // The floor keeps the lifetime above zero, since age is divided by it.
    p.lifetime = std::max(1e-3f, startLifetime.Pick());
    p.startSize = startSize.Pick();
    p.startColor = startColor;
    p.rotation = startRotation.Pick();
    const float speed = startSpeed.Pick();
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        // Normalizing makes startSpeed the world speed whatever length the transformed direction
        // has.
        p.velocity = glm::normalize(transform()->TransformDirection(dir)) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.size = p.startSize * EvaluateSize(sizeOverLifetime, 0);
    p.color = p.startColor * EvaluateColor(colorOverLifetime, 0);
    particles_.push_back(p);
}

// Fires bursts in the half-open range (from, to], so a burst on the boundary between two steps
// fires once, not twice.
void ParticleSystem::EmitBurstsIn(float from, float to, bool includeFrom) {
    for (const ParticleBurst& b : bursts) {
        const bool inside = includeFrom ? (b.time >= from && b.time <= to) : (b.time > from && b.time <= to);
        if (inside) Emit(b.count);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;

    // Gravity is a world acceleration; in local space it is seen through the emitter's frame.
    glm::vec3 g = gravity;
    if (simulationSpace == SimulationSpace::Local && glm::length(g) > 0) g = glm::inverse(transform()->rotation()) * g;
    // Clamped at 0 so that a large drag * dt stops a particle instead of reversing it; drag 2 over
    // 0.1 s keeps 0.8 of the velocity.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        const float t = p.normalizedAge();
        p.size = p.startSize * EvaluateSize(sizeOverLifetime, t);
        p.color = p.startColor * EvaluateColor(colorOverLifetime, t);
    }
    // Removing the dead before emitting frees their places under maxParticles. Particles born
    // below start at age 0 and first move on the next call.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float cycle = std::max(1e-3f, duration);
        float left = dt;
        // A long frame may cross several cycle ends; each new cycle brings its own bursts.
        for (int guard = 0; guard < 16 && left > 0 && emitting_; ++guard) {
            const float step = std::min(left, cycle - time_);
            emitDebt_ += rateOverTime * step;
            // Only whole particles are emitted and the fraction is carried over: at rate 10, a
            // 0.25 s step owes 2.5, emits 2 and leaves 0.5 for the next step.
            const int n = static_cast<int>(std::floor(emitDebt_));
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
            EmitBurstsIn(time_, time_ + step, false);
            time_ += step;
            left -= step;
            // The tolerance absorbs rounding in time_. With a looping cycle of 1 s, time_ at 0.9
            // and dt 0.3, the first pass uses 0.1 and wraps, and the second runs the new cycle to
            // 0.2.
            if (time_ >= cycle - 1e-6f) {
                if (loop) {
                    time_ = 0;
                    EmitBurstsIn(0, 0, true);
                } else {
                    time_ = cycle;
                    emitting_ = false;
                }
            }
        }
    }

    // finished_ starts true and only Play resets it, so particles from a bare Emit never trigger
    // the stop action.
    if (!emitting_ && particles_.empty() && !finished_) {
        finished_ = true;
        playing_ = false;
        switch (stopAction) {
            case ParticleStopAction::None: break;
            case ParticleStopAction::Disable: gameObject()->SetActive(false); break;
            case ParticleStopAction::Destroy:
                if (World* w = World::Current()) w->Destroy(gameObject());
                break;
        }
    }
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

void ParticleSystem::CollectBillboards(std::vector<Billboard>& out) const {
    out.reserve(out.size() + particles_.size());
    for (const Particle& p : particles_) out.push_back({WorldPosition(p), glm::vec2(p.size), p.color, p.rotation});
}

void ParticleSystem::LateUpdate() {
    if (particles_.empty()) return;
    World* w = World::Current();
    BillboardBatch* batch = w ? w->GetSystem<BillboardBatch>() : nullptr;
    if (!batch) return;  // nothing draws in this world
    // The lookup runs once per name, whatever it returns. textureLooked_ covers an empty name,
    // which would otherwise match the initial loadedTexture_.
    if (!textureLooked_ || loadedTexture_ != texture) {
        textureAsset_ = Resources::LoadAsset<Texture>(texture);
        loadedTexture_ = texture;
        textureLooked_ = true;
    }
    const BlendMode blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    const int layer = gameObject()->layer;
    for (const Particle& p : particles_)
        batch->Add({WorldPosition(p), glm::vec2(p.size), p.color, p.rotation}, textureAsset_, blend, layer);
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    // Play skips a system that is already emitting, so the flag is dropped first to force a
    // restart.
    emitting_ = false;
    particles_.clear();
    Play(false);
}

void ParticleSystem::OnDisable() {
    emitting_ = false;
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace engine
