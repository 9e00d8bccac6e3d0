// The mother's wardrobe: the materials and colour lists of her look (hair, skin, one material per
// dress) and the models she can wear (five hair styles, five dresses, four pairs of shoes) as
// parts hung on the bones of a bare figure. Every model is built once and hidden; the
// character's PlayerCustomizationManager shows one of each. The names here are the ones the
// customisation menu shows (docs/content.md lists them).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/customisation/PlayerCustomizationData.h"
#include "game/customisation/PlayerCustomizationManager.h"
#include "game/scenes/people/HumanoidFigure.h"

namespace game {

// The look's data asset of this world (made on first use, shared by every character).
std::shared_ptr<PlayerCustomizationData> WardrobeData();

const std::vector<std::string>& HairStyleNames();
const std::vector<std::string>& DressNames();
const std::vector<std::string>& ShoesNames();
const std::vector<std::string>& HairColourNames();
const std::vector<std::string>& SkinColourNames();
const std::vector<std::string>& DressColourNames();
// How a colour of a list looks on its material's base colour (for swatches and tests).
glm::vec4 WardrobeHairColour(int index);
glm::vec4 WardrobeSkinColour(int index);
glm::vec4 WardrobeDressColour(int index);

// Tavi's build (height, width and the wardrobe's default skin): the mother's and the menu's figure.
FigureLook WardrobeBodyLook();

// The mother's figure with her wardrobe: a bare body with the look's skin material and every
// model on it, and a PlayerCustomizationManager on the figure's root that shows one of each.
// `hairsOnly` leaves the dresses and shoes out (the undressed mesh wears a towel instead).
PlayerCustomizationManager* BuildWardrobeFigure(engine::World& w, engine::Transform* parent, const std::string& name,
                                                const std::string& bonePrefix, FigureLook look, bool hairsOnly,
                                                FigureParts* parts = nullptr);

}  // namespace game
