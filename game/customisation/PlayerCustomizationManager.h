// Dresses one character in the saved look: hair model and colour, dress model and colour, skin
// colour and shoes, read from the saved choices ("Hair", "HairColor", "Dress", "DressColor",
// "Skin", "Shoes") with the indices the scene gave the character as defaults. A model is a set of parts
// hung under the character's bones (a pair of shoes has one on each foot); exactly one of each
// kind shows. Colours go to the shared materials of the data asset, so they reach every
// character at once. Sits on the mother in the house and on the customisation menu's character.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/customisation/PlayerCustomizationData.h"

namespace game {

// The parts of one model (shown and hidden together).
using CustomizationModel = std::vector<engine::Ref<engine::GameObject>>;

class PlayerCustomizationManager : public engine::Component {
public:
    std::shared_ptr<PlayerCustomizationData> customizationData;
    std::vector<CustomizationModel> hairs, dresses, shoes;
    std::int32_t currentHairIndex = 2;
    std::int32_t currentHairColorIndex = 0;
    std::int32_t currentDressIndex = 0;
    std::int32_t currentDressColorIndex = 0;
    std::int32_t currentSkinIndex = 0;
    std::int32_t currentShoesIndex = 0;

    void SetCharacterCustomizationData();
    void SetHair(std::int32_t i);
    void SetHairColor(std::int32_t i);
    void SetDress(std::int32_t i);
    void SetDressColor(std::int32_t i);
    void SetSkin(std::int32_t i);
    void SetShoes(std::int32_t i);
    static void SetMaterialColor(engine::Material& material, const ColorVariation& color);

    // The material of the dress now shown (null without data or dresses).
    std::shared_ptr<engine::Material> currentDressMaterial() const;

    void Start() override { SetCharacterCustomizationData(); }

private:
    struct Indices {
        std::int32_t hair, hairColor, dress, dressColor, skin, shoes;
    };
    // The indices the scene dressed this character in, taken at the first fitting: the defaults
    // for keys that were never saved. A preview moves the current indices, and must not become
    // the default (with shared materials it would colour every character).
    std::optional<Indices> sceneDefaults_;
    static void Swap(std::vector<CustomizationModel>& models, std::int32_t& current, std::int32_t next);
};

}  // namespace game
