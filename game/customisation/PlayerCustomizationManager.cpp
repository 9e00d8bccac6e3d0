/*
 * Puts a look on one character: models change by switching their parts on and off, colours by
 * writing a texture and four numbers into a shared material. SetCharacterCustomizationData runs
 * every setter with the saved index, or with the scene's own where nothing was saved; the menu
 * also calls single setters to preview an option. The setters change only the current indices and
 * what is shown, never the saved choice, so a later refit undoes a preview.
 */
#include "game/customisation/PlayerCustomizationManager.h"

#include "engine/core/Log.h"
#include "game/customisation/PlayerCustomizationType.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
void ShowModel(const CustomizationModel& model, bool shown) {
    for (const auto& part : model)
        if (engine::GameObject* go = part.Get()) go->SetActive(shown);
}

std::int32_t Saved(PlayerCustomizationType type, std::int32_t fallback) {
    return UserPrefs::GetCurrentCustomizationObjectIndex(PlayerCustomizationTypeName(type), fallback);
}

// The colour at `i` of a list, or nothing (with a warning) when the list is shorter.
const ColorVariation* At(const std::vector<ColorVariation>& colors, std::int32_t i, const char* what) {
    if (i >= 0 && i < static_cast<std::int32_t>(colors.size())) return &colors[static_cast<std::size_t>(i)];
    engine::Log::Warning(std::string("No ") + what + " colour " + std::to_string(i));
    return nullptr;
}
}  // namespace

void PlayerCustomizationManager::SetCharacterCustomizationData() {
    // Has to come before the setters below, which overwrite the indices copied here; later calls
    // keep the first copy.
    if (!sceneDefaults_)
        sceneDefaults_ = Indices{currentHairIndex,       currentHairColorIndex, currentDressIndex,
                                 currentDressColorIndex, currentSkinIndex,      currentShoesIndex};
    const Indices& d = *sceneDefaults_;
    SetHair(Saved(PlayerCustomizationType::Hair, d.hair));
    SetHairColor(Saved(PlayerCustomizationType::HairColor, d.hairColor));
    // The dress goes before its colour, because currentDressIndex picks the material that
    // SetDressColor writes to. In the other order the saved colour would first land on the
    // previous dress's shared material.
    SetDress(Saved(PlayerCustomizationType::Dress, d.dress));
    SetDressColor(Saved(PlayerCustomizationType::DressColor, d.dressColor));
    SetSkin(Saved(PlayerCustomizationType::Skin, d.skin));
    SetShoes(Saved(PlayerCustomizationType::Shoes, d.shoes));
}

void PlayerCustomizationManager::Swap(std::vector<CustomizationModel>& models, std::int32_t& current,
                                      std::int32_t next) {
    if (models.empty()) return;
    if (next < 0 || next >= static_cast<std::int32_t>(models.size())) {
        engine::Log::Warning("No customisation model " + std::to_string(next) + "; the current one stays");
        // A bad index falls back to the current model, or to the first if that is out of range
        // too: with 3 models, asking for 5 keeps model 1 when current is 1, but shows model 0 when
        // current is 7.
        next = current >= 0 && current < static_cast<std::int32_t>(models.size()) ? current : 0;
    }
    // Every other model is hidden, so a character never shows two of a kind.
    for (std::size_t i = 0; i < models.size(); ++i) ShowModel(models[i], static_cast<std::int32_t>(i) == next);
    current = next;
}

void PlayerCustomizationManager::SetHair(std::int32_t i) { Swap(hairs, currentHairIndex, i); }

void PlayerCustomizationManager::SetShoes(std::int32_t i) { Swap(shoes, currentShoesIndex, i); }

void PlayerCustomizationManager::SetDress(std::int32_t i) {
    Swap(dresses, currentDressIndex, i);
    // Without dress models Swap returns before storing the index. It is stored here so that it
    // still picks the material for the colour.
    if (dresses.empty()) currentDressIndex = i;
    // Each dress has its own material and colour list, so the current colour index is applied
    // again to the new one.
    SetDressColor(currentDressColorIndex);
}

void PlayerCustomizationManager::SetHairColor(std::int32_t i) {
    // Kept even when there is no data or no such colour; the material then stays as it was.
    currentHairColorIndex = i;
    if (!customizationData || !customizationData->allhairs.material) return;
    if (const ColorVariation* c = At(customizationData->allhairs.colors, i, "hair"))
        SetMaterialColor(*customizationData->allhairs.material, *c);
}

void PlayerCustomizationManager::SetDressColor(std::int32_t i) {
    currentDressColorIndex = i;
    if (!customizationData) return;
    const auto& all = customizationData->allDress;
    if (currentDressIndex < 0 || currentDressIndex >= static_cast<std::int32_t>(all.size())) return;
    const PlayerDress& dress = all[static_cast<std::size_t>(currentDressIndex)];
    if (!dress.material) return;
    if (const ColorVariation* c = At(dress.colors, i, "dress")) SetMaterialColor(*dress.material, *c);
}

void PlayerCustomizationManager::SetSkin(std::int32_t i) {
    currentSkinIndex = i;
    if (!customizationData || !customizationData->allSkins.material) return;
    if (const ColorVariation* c = At(customizationData->allSkins.colors, i, "skin"))
        SetMaterialColor(*customizationData->allSkins.material, *c);
}

void PlayerCustomizationManager::SetMaterialColor(engine::Material& material, const ColorVariation& color) {
    // A colour without a texture still sets one, or the texture of the colour before it would stay
    // on the material.
    material.SetMainTexture(color.dressTexture ? color.dressTexture : engine::Texture::White());
    material.SetFloat("Hue", color.Hue);
    material.SetFloat("Saturation", color.Saturation);
    material.SetFloat("Brightness", color.Brightness);
    material.SetFloat("Contrast", color.Contrast);
}

std::shared_ptr<engine::Material> PlayerCustomizationManager::currentDressMaterial() const {
    if (!customizationData) return nullptr;
    const auto& all = customizationData->allDress;
    if (currentDressIndex < 0 || currentDressIndex >= static_cast<std::int32_t>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(currentDressIndex)].material;
}

}  // namespace game
