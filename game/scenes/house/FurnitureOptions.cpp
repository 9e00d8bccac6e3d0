/*
 * Keeps the furniture panel's options in one table keyed by type, and turns them into model
 * templates and changeable pieces. RegisterFurnitureModelTemplates walks the whole table and
 * registers a builder under each option's path. MakeChangeable copies one type's options into a
 * component and gives each the path built by the same helper, so the two sides agree. An option's
 * index ties together its table entry, model, template and picture, so the options cannot be
 * reordered without reordering the models.
 */
#include "game/scenes/house/FurnitureOptions.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/furnishing/ChangeableFurniture.h"
#include "game/scenes/house/FurnitureModels.h"
#include "game/scenes/house/FurniturePicture.h"
#include "game/ui/DrawnPicture.h"

namespace game::house {
namespace {
constexpr UnlockType Free = UnlockType::Free, Coins = UnlockType::Coins, Gems = UnlockType::Gems,
                     Video = UnlockType::Video;

// Option 0 of every piece is the model standing in the house: free and unlocked.
FurnitureOptionTable Table(std::string display, std::vector<FurnitureOption> more) {
    // Only the name is set here; the options, including option 0, arrive in `more` and are moved
    // in next.
    FurnitureOptionTable t{std::move(display), {}};
    t.options = std::move(more);
    // front() needs at least one option, so a type must not be listed with an empty list. The flag
    // is set here because the first entries below give only a name and Free, and Free alone leaves
    // `unlocked` false.
    t.options.front().unlocked = true;
    return t;
}

// Built once, on the first call, and never changed afterwards, so references into it stay valid
// while the program runs. An entry reads name, unlock type, price, unlocked, and what is left out
// takes the defaults of FurnitureOption: {"Sleigh bed", Video} has price 0 and starts locked.
const std::map<std::string, FurnitureOptionTable>& Tables() {
    static const std::map<std::string, FurnitureOptionTable> tables = {
        {"DoubleBed", Table("Double bed", {{"Walnut classic", Free},
                                           {"Canopy dream", Coins, 3500},
                                           {"Low platform", Gems, 30},
                                           {"Sleigh bed", Video}})},
        {"KidsBed",
         Table("Kid's bed",
               {{"Starry night", Free}, {"Racing car", Coins, 2000}, {"Bunk bed", Gems, 25}, {"Castle", Video}})},
        // The tutorial asks for a new coffee table: the second one is free from the start.
        {"CoffeeTableLounge", Table("Coffee table", {{"Oak shelf table", Free},
                                                     {"Round pedestal", Free, 0, true},
                                                     {"Glass and brass", Coins, 2500},
                                                     {"Storage trunk", Gems, 20},
                                                     {"Tufted pouf", Video}})},
        {"CoffeeTableBedroom", Table("Side table", {{"Round pedestal", Free},
                                                    {"Nest of tables", Coins, 1500},
                                                    {"Marble cube", Gems, 15},
                                                    {"Tray stool", Video}})},
        {"SofaLounge", Table("Sofa", {{"Teal classic", Free},
                                      {"Chesterfield", Coins, 5000},
                                      {"Low lounger", Gems, 40},
                                      {"Retro loveseat", Video}})},
        {"SofaBedroom", Table("Bedroom sofa", {{"Rose classic", Free},
                                               {"Chaise longue", Coins, 3000},
                                               {"Slat bench", Video},
                                               {"Cloud sofa", Gems, 35}})},
        {"RugA",
         Table("Living-room rug",
               {{"Bordered", Free}, {"Oval", Coins, 800}, {"Checkerboard", Video}, {"Striped fringe", Gems, 10}})},
        {"RugB",
         Table("Bedroom rug",
               {{"Bordered", Free}, {"Oval", Video}, {"Checkerboard", Coins, 800}, {"Striped fringe", Gems, 10}})},
        {"RugC",
         Table("Kid's rug",
               {{"Bordered", Free}, {"Oval", Gems, 10}, {"Checkerboard", Coins, 700}, {"Striped fringe", Video}})},
        {"RugD",
         Table("Hall runner",
               {{"Bordered", Free}, {"Oval", Coins, 600}, {"Checkerboard", Gems, 10}, {"Striped fringe", Video}})},
        {"DiningTable", Table("Dining table", {{"Farmhouse oak", Free},
                                               {"Oval bistro", Coins, 3000},
                                               {"Trestle", Gems, 30},
                                               {"Glass and chrome", Video}})},
        {"BookShelf", Table("Bookshelf", {{"Oak bookcase", Free},
                                          {"Ladder shelf", Coins, 2000},
                                          {"Cube grid", Video},
                                          {"Arched cabinet", Gems, 20}})},
        {"TVCabinet", Table("TV cabinet", {{"Walnut drawers", Free},
                                           {"Floating shelf", Coins, 2500},
                                           {"Retro console", Gems, 25},
                                           {"Media wall", Video}})},
        {"MirrorTable", Table("Vanity", {{"White vanity", Free},
                                         {"Round mirror desk", Coins, 1800},
                                         {"Hollywood lights", Gems, 30},
                                         {"Tri-fold mirror", Video}})},
        {"Console", Table("Hall console", {{"Lamp console", Free},
                                           {"Hall bench", Coins, 1200},
                                           {"Round hall table", Video},
                                           {"Drawer chest", Gems, 15}})},
        {"CornerTables", Table("Sofa side tables", {{"Lamp tables", Free},
                                                    {"Cube tables", Coins, 1500},
                                                    {"Plant stands", Gems, 15},
                                                    {"Tripod lamps", Video}})},
        {"Chairs", Table("Dining chairs", {{"Ladder back", Free},
                                           {"Windsor spindle", Coins, 2000},
                                           {"Upholstered", Gems, 20},
                                           {"Bench pair", Video}})},
    };
    return tables;
}
}  // namespace

// The fallback is static too, so the returned reference is valid even for an unknown type. Callers
// recognise that case by its empty options.
const FurnitureOptionTable& FurnitureOptions(const std::string& type) {
    static const FurnitureOptionTable none;
    const auto it = Tables().find(type);
    return it == Tables().end() ? none : it->second;
}

// Registration and MakeChangeable both build their paths here, so a change of format reaches both.
// Type DoubleBed with index 2 gives "Furniture/DoubleBed/2"; neither argument is checked against
// the table.
std::string FurnitureModelTemplatePath(const std::string& type, int index) {
    return "Furniture/" + type + "/" + std::to_string(index);
}

void RegisterFurnitureModelTemplates() {
    for (const auto& [type, table] : Tables())
        for (int i = 0; i < static_cast<int>(table.options.size()); ++i) {
            // A plain copy for the lambda to capture: C++17 does not let a lambda capture a
            // structured binding such as `type`.
            const std::string t = type;
            engine::Resources::RegisterTemplate(
                FurnitureModelTemplatePath(type, i), [t, i](engine::World& w, engine::Transform* parent) {
                    // The parts are looked up when the builder runs, not at registration. "Model"
                    // is also the child name that MakeChangeable looks for under a piece.
                    return BuildModelObjects(w, parent, FurnitureModelParts(t, i), "Model");
                });
        }
}

void MakeChangeable(engine::GameObject* piece, const std::string& type) {
    const FurnitureOptionTable& table = FurnitureOptions(type);
    const auto furnitureType = ChangeableFurniture::FurnitureTypeFromName(type);
    // All the reasons to refuse are checked before the component is added, so a refused piece is
    // left unchanged. A null piece ends up here too, with the same message.
    if (!piece || table.options.empty() || !furnitureType) {
        engine::Log::Error("No furniture options for the type " + type);
        return;
    }
    // A mismatch is only logged: setup goes on, and the number of options still follows the table,
    // not the models.
    if (table.options.size() != FurnitureModels(type).size())
        engine::Log::Error("The furniture type " + type + " has options and models that do not match");
    auto* changeable = piece->AddComponent<ChangeableFurniture>();
    changeable->furnitureType = *furnitureType;
    changeable->displayName = table.displayName;
    changeable->cameraView = piece->transform()->Find("CameraView");
    // Without a "Model" child, currentObject keeps the value the component gave it.
    if (engine::Transform* model = piece->transform()->Find("Model")) changeable->currentObject = model->gameObject();
    // Options are appended in table order, so on a newly added component with an empty list,
    // position i is also the index in the template path and the picture name.
    for (int i = 0; i < static_cast<int>(table.options.size()); ++i) {
        const FurnitureOption& o = table.options[static_cast<std::size_t>(i)];
        ChangeableFurniture::ChangeableFurnitureObject option;
        option.modelTemplate = FurnitureModelTemplatePath(type, i);
        option.unlockType = o.unlock;
        option.isUnlocked = o.unlocked;
        option.itemName = o.name;
        option.itemPrice = o.price;
        // Captures the type and index by value, because the lambda outlives this call and the loop
        // variable. Nothing is drawn while the piece is being set up.
        option.drawSprite = [type, i] {
            // The name differs from the template path only in its small "f":
            // "furniture/DoubleBed/2". The SVG text is an argument, so it is built anew on each
            // call of the lambda, before DrawnPicture runs.
            return ui::DrawnPicture("furniture/" + type + "/" + std::to_string(i),
                                    FurniturePictureSvg(FurnitureModelParts(type, i)), 192, 192);
        };
        changeable->furnitureOptions.push_back(std::move(option));
    }
}

}  // namespace game::house
