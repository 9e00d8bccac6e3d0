/*
 * Adds a "firstRun" state provider and two input commands to the automation hooks. When a snapshot
 * is taken, the provider gathers the speed-up, the tutorial, the furniture and the character's
 * look from the live singletons, writing null for the parts whose objects do not exist. The
 * commands work the other way: they check their arguments, then inject pointer or key events into
 * the engine's input. Nothing is cached between snapshots, so each one shows the game as it stands
 * at that moment.
 */
#include "game/scenes/automation/FirstRunAutomation.h"

#include <stdexcept>

#include "engine/automation/AutomationHooks.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/Reference.h"
#include "game/customisation/PlayerCustomizationManager.h"
#include "game/customisation/PlayerCustomizationMenu.h"
#include "game/customisation/PlayerCustomizationObject.h"
#include "game/furnishing/ChangeableFurniture.h"
#include "game/furnishing/FurnitureUIManager.h"
#include "game/hud/TutorialManager.h"
#include "game/hud/TypeWriter.h"
#include "game/scenes/automation/AutomationCommands.h"
#include "game/stats/SpeedUpActivity.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
using nlohmann::json;
using namespace game::automation;

// A value outside the four enumerators leaves the switch and is reported as "Free".
const char* UnlockTypeName(UnlockType type) {
    switch (type) {
        case UnlockType::Free: return "Free";
        case UnlockType::Video: return "Video";
        case UnlockType::Coins: return "Coins";
        case UnlockType::Gems: return "Gems";
    }
    return "Free";
}

json SpeedUpJson() {
    SpeedUpActivity* s = SpeedUpActivity::Instance.Get();
    // Null tells a reader that there is no speed-up object, which differs from one that exists
    // with "enabled" false.
    if (!s) return nullptr;
    return {{"enabled", s->enableSpeedUp}, {"fast", s->isFast()}, {"hint", s->isHintShowing()}};
}

json TutorialJson() {
    json out;
    TutorialManager* t = TutorialManager::Instance.Get();
    // This flag includes the null test on t, so the lines below may use t wherever running is
    // true. A tutorial object that is inactive, itself or through a parent, counts as not running.
    const bool running = t && t->gameObject()->activeInHierarchy();
    out["finished"] = UserPrefs::isTutorialFinished;
    out["active"] = running;
    // Depends on the object alone, so the step is still reported while the tutorial is inactive
    // and the fields around it read as empty.
    out["step"] = t ? json(t->currentTutorial) : json(nullptr);
    const std::string text = running ? t->SpeechText() : "";
    // No running tutorial and a running one with nothing to say both come out as null.
    out["text"] = text.empty() ? json(nullptr) : json(text);
    out["typing"] = running && t->typeWriter && t->typeWriter->isTyping();
    out["pointers"] = running ? json(t->ShownPointers()) : json::array();
    out["completePopup"] = running && t->tutorialEndBg && t->tutorialEndBg->activeSelf();
    return out;
}

// The pieces of the house by type: the saved choice, and the option now showing.
void FurnitureJson(json& state) {
    // Both start as objects, so a world without furniture, or no world, gives {} and not null.
    json chosen = json::object(), shown = json::object();
    if (engine::World* w = engine::World::Current())
        for (ChangeableFurniture* piece : w->FindObjectsOfType<ChangeableFurniture>()) {
            // The type name is the key, so if two pieces share one, the piece visited last is the
            // one reported.
            chosen[piece->typeName()] = piece->GetCurrentFurnitureIndex();
            shown[piece->typeName()] = piece->shownIndex();
        }
    state["furniture"] = chosen;
    state["furnitureShown"] = shown;
    FurnitureUIManager* panel = FurnitureUIManager::Instance.Get();
    ChangeableFurniture* piece = panel ? panel->currentChangeableFurniture.Get() : nullptr;
    // The two furniture maps are already in the state by now, so returning early drops only the
    // panel's details. A missing panel and a panel without a piece look the same here.
    if (!piece) {
        state["furniturePanel"] = nullptr;
        return;
    }
    json options = json::array();
    for (const auto& o : piece->furnitureOptions)
        options.push_back({{"name", o.itemName},
                           {"unlocked", o.isUnlocked},
                           {"unlockType", UnlockTypeName(o.unlockType)},
                           {"price", o.itemPrice}});
    // "leaving" is the inverse of the panel's isStart flag.
    state["furniturePanel"] = {{"type", piece->typeName()},
                               {"selected", panel->currentSelectedIndex},
                               {"leaving", !panel->isStart},
                               {"options", options}};
}

// Reads the four colour settings from the material by property name; without a material the whole
// entry is null.
json Adjustment(const std::shared_ptr<engine::Material>& m) {
    if (!m) return nullptr;
    return {{"hue", m->GetFloat("Hue")},
            {"saturation", m->GetFloat("Saturation")},
            {"brightness", m->GetFloat("Brightness")},
            {"contrast", m->GetFloat("Contrast")}};
}

// What the mother in the house wears (her dressed mesh), and the menu while it is open.
void LookJson(json& state) {
    // Found in steps: the Reference singleton, its playerAI object, then the customisation manager
    // below it. If a step yields nothing the pointer stays null and "look" is null.
    PlayerCustomizationManager* mother = nullptr;
    if (Reference* ref = Reference::Instance.Get())
        if (engine::GameObject* go = ref->playerAI.Get())
            mother = go->GetComponentInChildren<PlayerCustomizationManager>(true);
    if (!mother) {
        state["look"] = nullptr;
    } else {
        json look = {{"Hair", mother->currentHairIndex},   {"HairColor", mother->currentHairColorIndex},
                     {"Dress", mother->currentDressIndex}, {"DressColor", mother->currentDressColorIndex},
                     {"Skin", mother->currentSkinIndex},   {"Shoes", mother->currentShoesIndex}};
        look["dressColor"] = Adjustment(mother->currentDressMaterial());
        // Without customisation data a null material goes to Adjustment, which turns it into a
        // null entry. The skin colour below follows the same path.
        look["hairColor"] =
            Adjustment(mother->customizationData ? mother->customizationData->allhairs.material : nullptr);
        look["skinColor"] =
            Adjustment(mother->customizationData ? mother->customizationData->allSkins.material : nullptr);
        state["look"] = look;
    }
    // Handled apart from the mother, so an open menu is reported even when she was not found.
    PlayerCustomizationMenu* menu = PlayerCustomizationMenu::Instance.Get();
    if (!menu) {
        state["customisation"] = nullptr;
        return;
    }
    json tab = nullptr;
    // The category is used as an index, so both ends are checked: with 6 panels, 0 to 5 give a tab
    // name, while -1 or 6 leaves "tab" null.
    if (menu->currentCategory >= 0 && menu->currentCategory < static_cast<int>(menu->customizationPanelObjects.size()))
        tab = PlayerCustomizationTypeName(
            menu->customizationPanelObjects[static_cast<std::size_t>(menu->currentCategory)].playerCustomizationType);
    json selected = nullptr;
    if (PlayerCustomizationObject* o = menu->currentPCO.Get())
        selected = {{"type", PlayerCustomizationTypeName(o->customizationType)},
                    {"index", o->index},
                    {"unlocked", o->isUnlocked},
                    {"unlockType", UnlockTypeName(o->unlockType)},
                    {"price", o->price}};
    // These indices come from the menu's own figure, not from the mother read above, so they can
    // differ from "look".
    json preview = nullptr;
    if (PlayerCustomizationManager* c = menu->_playerCustomizationManager.Get())
        preview = {{"Hair", c->currentHairIndex},   {"HairColor", c->currentHairColorIndex},
                   {"Dress", c->currentDressIndex}, {"DressColor", c->currentDressColorIndex},
                   {"Skin", c->currentSkinIndex},   {"Shoes", c->currentShoesIndex}};
    state["customisation"] = {{"tab", tab},
                              {"selected", selected},
                              {"unlockButton", menu->unlockButton && menu->unlockButton->activeSelf()},
                              {"preview", preview}};
}

// {"down": bool, "x", "y"}: the first finger (or the mouse's left button) goes down or up there.
// It takes effect at the next frame, like a real finger, and stays down until lifted.
json FingerCommand(const json& r) {
    // The arguments are all read before anything is injected, so a bad request leaves the input
    // untouched.
    auto down = r.find("down");
    if (down == r.end() || !down->is_boolean()) throw std::runtime_error("\"down\" must be true or false");
    // The position is required for lifting the finger as well as for putting it down.
    const glm::vec2 at{FloatArg(r, "x"), FloatArg(r, "y")};
    if (down->get<bool>()) engine::Input::InjectPointerDown(0, at);
    else engine::Input::InjectPointerUp(0, at);
    return json::object();
}

// {"name": "Space", "down": bool}: a key goes down or up at the next frame.
json KeyCommand(const json& r) {
    // Names are compared exactly, so "space" is an unknown key.
    static const std::pair<const char*, engine::Key> keys[] = {
        {"Space", engine::Key::Space}, {"Enter", engine::Key::Enter}, {"Escape", engine::Key::Escape}};
    const std::string name = TextArg(r, "name");
    auto down = r.find("down");
    // Checked before the name is looked up, so a request wrong in both ways gets this error first.
    if (down == r.end() || !down->is_boolean()) throw std::runtime_error("\"down\" must be true or false");
    for (const auto& [text, key] : keys)
        if (name == text) {
            engine::Input::InjectKey(key, down->get<bool>());
            return json::object();
        }
    throw std::runtime_error("unknown key \"" + name + "\" (Space, Enter or Escape)");
}
}  // namespace

// The speed-up and tutorial builders return one value each, stored under a key here. The furniture
// and look builders write several top-level keys themselves, so those names must not clash with
// other keys in the same state object.
void RegisterFirstRunAutomation() {
    engine::AutomationHooks::AddStateProvider("firstRun", [](json& state) {
        state["speedUp"] = SpeedUpJson();
        state["tutorial"] = TutorialJson();
        FurnitureJson(state);
        LookJson(state);
    });
    engine::AutomationHooks::AddCommand("finger", FingerCommand);
    engine::AutomationHooks::AddCommand("key", KeyCommand);
}

}  // namespace game
