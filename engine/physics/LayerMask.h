// Layers are ints 0..31 carried by every GameObject; a LayerMask is a bit set of them. Layer names
// are project settings: a few built-in names, the rest set by the game at start-up. Unknown names
// give -1 (NameToLayer) and contribute nothing to a mask (GetMask), as editors' tools expect.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;
    static constexpr int kNothing = 0;

    int value = kEverything;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}    // NOLINT: masks are passed as plain ints too
    constexpr operator int() const { return value; }  // NOLINT

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (static_cast<std::uint32_t>(value) >> layer) & 1u;
    }
    static constexpr int Bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << layer) : 0;
    }

    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);  // "" for an unnamed or out-of-range layer
    static int GetMask(std::initializer_list<std::string> names);
    // Names layer 0..31; layers 0 ("Default"), 2 ("Ignore Raycast") and 5 ("UI") keep their names.
    static bool SetLayerName(int layer, const std::string& name);
};

}  // namespace engine
