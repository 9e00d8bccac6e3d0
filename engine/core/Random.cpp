#include "engine/core/Random.h"

namespace engine {
namespace {
struct RandomState {
    std::uint64_t seed = 5489u;
    std::mt19937_64 gen{5489u};
};
RandomState& R() {
    static RandomState r;
    return r;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    R().seed = seed;
    R().gen.seed(seed);
}
std::uint64_t Random::CurrentSeed() { return R().seed; }
std::mt19937_64& Random::Generator() { return R().gen; }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Rejection sampling on 64 bits keeps the draw uniform and the same on every platform.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    do x = R().gen();
    while (x >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(x % span));
}

float Random::Value() {
    // 24 random bits over [0, 2^24] inclusive so that 1.0 is reachable.
    const std::uint64_t x = R().gen() % ((1u << 24) + 1);
    return static_cast<float>(x) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
