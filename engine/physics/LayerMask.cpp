/*
 * Keeps one table of 32 layer names and converts between names, indices and mask bits. Lookups and
 * changes all go through Names(), which fills the table with the defaults on first use.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/ClassSlot.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
    std::array<std::string, LayerMask::kLayerCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    // The teardown hook is registered inside the static's initializer, so this happens once
    // however often Names() is called.
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        // Project settings belong to one run of the game; each test world starts from the defaults.
        OnWorldTeardown([] { Names() = DefaultNames(); });
        return DefaultNames();
    }();
    return names;
}

bool IsBuiltIn(int layer) { return layer == 0 || layer == 2 || layer == 5; }

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Without this check an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    // If two layers share a name, the lowest index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    // An unknown name gives -1, for which Bit returns 0. "Default" and "UI" give 1 | 32 = 33.
    for (const auto& n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error(Log::Cat("Layer ", layer, " is out of range 0..31"));
        return false;
    }
    if (IsBuiltIn(layer)) {
        Log::Error(Log::Cat("Layer ", layer, " is built in and keeps the name \"", Names()[layer], "\""));
        return false;
    }
    Names()[layer] = name;
    return true;
}

}  // namespace engine
