// The engine's one random source, seedable for deterministic runs. Integer ranges exclude the
// top, float ranges include both ends, as game code expects.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();
    // [min, max) for integers; returns min when max <= min.
    static int Range(int min, int max);
    // [min, max] for floats.
    static float Range(float min, float max);
    // [0, 1]
    static float Value();
    static std::mt19937_64& Generator();
};

}  // namespace engine
