// Game time: scaled and unscaled frame deltas, the global time scale (0 pauses game time), the
// fixed step used for physics and triggers, and a clamp on a single frame's delta. The world
// advances it once per frame; during fixed steps deltaTime reads as the fixed step.
#pragma once
#include <cstdint>

namespace engine {
namespace detail {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint64_t frameCount = 0;
    bool inFixed = false;
};
}  // namespace detail

class Time {
public:
    static float deltaTime() { return s_.inFixed ? s_.fixedDeltaTime * s_.timeScale : s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static double time() { return s_.time; }                  // scaled seconds since start
    static double unscaledTime() { return s_.unscaledTime; }  // real frame seconds since start
    static double fixedTime() { return s_.fixedTime; }
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) {
        if (dt > 0) s_.fixedDeltaTime = dt;
    }
    static float maximumDeltaTime() { return s_.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float dt) {
        if (dt > 0) s_.maximumDeltaTime = dt;
    }
    static std::uint64_t frameCount() { return s_.frameCount; }
    static bool inFixedTimeStep() { return s_.inFixed; }

    // Used by the world's frame loop.
    static void BeginFrame(float unscaledDt);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();

private:
    static inline detail::TimeState s_{};
};

}  // namespace engine
