// Bursts and streams of billboards: dust puffs, water from a can, cut leaves, a heal sparkle.
// A particle is born at the emitter's shape with a start speed, size, colour and lifetime, falls
// with gravity, slows with drag, changes size and colour over its life, and dies at the end of
// its lifetime. Simulated in game time (a time scale of 0 holds it) in Update.
//
// Guarantees:
// - Play() emits the bursts at time 0 at once; later bursts come when the emitter's time passes
//   them, once per cycle. A looping emitter starts a new cycle every `duration` seconds; one that
//   does not loop stops emitting after `duration`.
// - Emit(n) adds n particles now (up to maxParticles) whether or not the system plays, and they
//   live their life out.
// - Stop() ends emission at once; living particles fly on unless `clear` is asked for. When a
//   play has ended and the last particle has died, `stopAction` runs once.
// - With playOnAwake the system starts over each time it is enabled (an effect shown again
//   plays again); disabling it clears it.
// - Every frame (LateUpdate) the live particles go into the world's BillboardBatch, when the
//   world renders, as camera-facing squares with the texture registered under `texture` (a
//   soft dot when there is none), on the object's layer. particles() and CollectBillboards
//   read them too.
#pragma once
#include <string>
#include <vector>

#include <memory>
#include "engine/core/Component.h"

#include "engine/fx/ParticleCurves.h"
#include "engine/render/BillboardBatch.h"

namespace engine {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box };
enum class SimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };

struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    glm::vec4 startColor{1.0f};
    float rotation = 0;
    float size = 1;         // current, after the size curve
    glm::vec4 color{1.0f};  // current, after the colour curve
    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Component {
public:
    // Main.
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{1.0f};
    FloatRange startSize{0.2f};
    FloatRange startRotation{0.0f};
    glm::vec4 startColor{1.0f};
    glm::vec3 gravity{0.0f, 0.0f, 0.0f};  // world acceleration, m/s^2 (e.g. {0, -9.81, 0})
    float drag = 0.0f;                    // fraction of speed lost per second
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::World;
    // Emission.
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    // Shape: where particles start (in the emitter's frame) and which way they go.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.1f;
    float angle = 25.0f;  // cone half angle, degrees; the cone opens along +z
    glm::vec3 boxSize{1.0f};
    // Over lifetime.
    std::vector<SizeKey> sizeOverLifetime;
    std::vector<ColorKey> colorOverLifetime;
    // Drawing.
    std::string texture = "Particle";  // a Texture asset name (Resources::RegisterAsset)
    bool additive = false;             // glows add light; the rest blend by alpha
    ParticleStopAction stopAction = ParticleStopAction::None;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }  // seconds into the current cycle
    const std::vector<Particle>& particles() const { return particles_; }
    glm::vec3 WorldPosition(const Particle& p) const;
    // Appends one billboard per live particle, in world space.
    void CollectBillboards(std::vector<Billboard>& out) const;

    // Advances by dt seconds (Update calls it with the game's frame time).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Spawn();
    void EmitBurstsIn(float from, float to, bool includeFrom);
    std::vector<ParticleSystem*> Family(bool withChildren);
    std::vector<Particle> particles_;
    std::string loadedTexture_;  // the name the cached texture was looked up under
    std::shared_ptr<Texture> textureAsset_;
    bool textureLooked_ = false;
    float time_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool finished_ = true;  // stopAction already handled for the last play
};

}  // namespace engine
