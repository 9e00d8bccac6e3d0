// How a surface looks: a shader (lit or unlit) and named parameters: colours, floats and
// textures. The names the renderer reads:
//   colour "_Color" (main colour, alpha below 1 blends), "_EmissionColor" (added light)
//   texture "_MainTex" (multiplied with the colour; tiled by mainTextureScale/Offset)
//   floats "Hue", "Saturation", "Brightness", "Contrast" (see ColorAdjust.h), "Glossiness" (0..1)
// Any other name is kept and can be read back, so scene code may store its own values. Materials
// are shared: every renderer using one shows a change at once.
#pragma once
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/ColorAdjust.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ShaderKind { Lit, Unlit };
// Opaque writes depth and does not blend; Alpha blends by the colour's alpha; Additive adds light.
enum class BlendMode { Opaque, Alpha, Additive };

class Material {
public:
    explicit Material(glm::vec4 color = glm::vec4(1.0f), ShaderKind shader = ShaderKind::Lit);
    // A copy with its own parameters (renderers use it to make a per-object instance).
    std::shared_ptr<Material> Clone() const;

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blendMode = BlendMode::Opaque;
    bool doubleSided = false;
    bool castShadows = true;
    glm::vec2 mainTextureScale{1.0f};
    glm::vec2 mainTextureOffset{0.0f};

    void SetColor(const std::string& property, const glm::vec4& c);
    glm::vec4 GetColor(const std::string& property) const;  // white when unset
    void SetFloat(const std::string& property, float v);
    float GetFloat(const std::string& property) const;  // the renderer's default, else 0, when unset
    void SetTexture(const std::string& property, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

    glm::vec4 color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    ColorAdjustment adjustment() const;

    // Drawn after the opaque geometry, sorted far to near, with blending (an opaque material
    // whose colour alpha drops below 1 fades like an alpha-blended one).
    bool IsTransparent() const { return blendMode != BlendMode::Opaque || color().a < 0.999f; }

    std::uint64_t id() const { return id_; }
    // Whether the two draw alike except for their main colour (shader, blending, sides, shadows,
    // textures and their placement, every other property): such surfaces can be merged into one
    // draw with the colours carried per vertex.
    bool SameLookApartFromColor(const Material& other) const;
    // Grows with every colour, number or texture set (the renderer redraws a still picture only
    // when something it shows changed).
    std::uint32_t version() const { return version_; }

private:
    std::map<std::string, glm::vec4> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::uint64_t id_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
