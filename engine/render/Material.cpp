/*
 * Keeps a surface's parameters in maps keyed by property name, with fallbacks on reading, so a
 * name that was never set still gives a usable value. Each accepted write raises the version,
 * which tells a reader that something changed, while the id tells one material from another. The
 * comparison at the end works on the stored maps and not on the fallbacks.
 */
#include "engine/render/Material.h"

#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::uint64_t NextMaterialId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

float DefaultFloat(const std::string& property) {
    if (property == "Saturation" || property == "Brightness" || property == "Contrast") return 1.0f;
    if (property == "Glossiness") return 0.15f;
    return 0.0f;
}
}  // namespace

Material::Material(glm::vec4 color, ShaderKind s) : shader(s), id_(NextMaterialId()) { colors_["_Color"] = color; }

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    // Copying the object copies id_ too, so the clone needs a fresh one to count as a separate
    // material. Textures stay shared, since only their pointers are copied.
    m->id_ = NextMaterialId();
    return m;
}

void Material::SetColor(const std::string& property, const glm::vec4& c) {
    // A rejected colour leaves both the old value and the version as they were.
    if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a)) {
        Log::Error(Log::Cat("Material ", name, ": colour ", property, " is not a number"));
        return;
    }
    colors_[property] = c;
    ++version_;
}

glm::vec4 Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

void Material::SetFloat(const std::string& property, float v) {
    if (!std::isfinite(v)) {
        Log::Error(Log::Cat("Material ", name, ": ", property, " is not a number"));
        return;
    }
    floats_[property] = v;
    ++version_;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? DefaultFloat(property) : it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> t) {
    // A null texture is stored as an entry too: HasProperty then says true although GetTexture
    // returns null.
    textures_[property] = std::move(t);
    ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    return colors_.count(property) || floats_.count(property) || textures_.count(property);
}

bool Material::SameLookApartFromColor(const Material& o) const {
    if (this == &o) return true;
    // Floats are compared as stored: a Saturation set to 1 and one left unset read the same but
    // count as different here.
    if (shader != o.shader || blendMode != o.blendMode || doubleSided != o.doubleSided ||
        castShadows != o.castShadows || mainTextureScale != o.mainTextureScale ||
        mainTextureOffset != o.mainTextureOffset || floats_ != o.floats_ || textures_ != o.textures_ ||
        colors_.size() != o.colors_.size())
        return false;
    for (const auto& [key, value] : colors_) {
        if (key == "_Color") continue;
        auto it = o.colors_.find(key);
        if (it == o.colors_.end() || it->second != value) return false;
    }
    // The loop skips "_Color", so equal sizes alone prove too little: {_Color, _EmissionColor}
    // against {_EmissionColor, X} passes both tests and is told apart only here.
    return o.colors_.count("_Color") == colors_.count("_Color");
}

ColorAdjustment Material::adjustment() const {
    return {GetFloat("Hue"), GetFloat("Saturation"), GetFloat("Brightness"), GetFloat("Contrast")};
}

}  // namespace engine
