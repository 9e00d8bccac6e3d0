#include "game/scenes/automation/FirstRunAutomation.h"

#include <stdexcept>

#include "engine/automation/AutomationHooks.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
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
    if (!s) return nullptr;
    return {{"enabled", s->enableSpeedUp}, {"fast", s->isFast()}, {"hint", s->isHintShowing()}};
}

json TutorialJson() {
    json out;
    TutorialManager* t = TutorialManager::Instance.Get();
    const bool running = t && t->gameObject()->activeInHierarchy();
    out["finished"] = UserPrefs::isTutorialFinished;
    out["active"] = running;
    out["step"] = t ? json(t->currentTutorial) : json(nullptr);
    const std::string text = running ? t->SpeechText() : "";
    out["text"] = text.empty() ? json(nullptr) : json(text);
    out["typing"] = running && t->typeWriter && t->typeWriter->isTyping();
    out["pointers"] = running ? json(t->ShownPointers()) : json::array();
    out["completePopup"] = running && t->tutorialEndBg && t->tutorialEndBg->activeSelf();
    return out;
}

// The pieces of the house by type: the saved choice, and the option now showing.
void FurnitureJson(json& state) {
    json chosen = json::object(), shown = json::object();
    if (engine::World* w = engine::World::Current())
        for (ChangeableFurniture* piece : w->FindObjectsOfType<ChangeableFurniture>()) {
            chosen[piece->typeName()] = piece->GetCurrentFurnitureIndex();
            shown[piece->typeName()] = piece->shownIndex();
        }
    state["furniture"] = chosen;
    state["furnitureShown"] = shown;
    FurnitureUIManager* panel = FurnitureUIManager::Instance.Get();
    ChangeableFurniture* piece = panel ? panel->currentChangeableFurniture.Get() : nullptr;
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
    state["furniturePanel"] = {{"type", piece->typeName()},
                               {"selected", panel->currentSelectedIndex},
                               {"leaving", !panel->isStart},
                               {"options", options}};
}

// {"down": bool, "x", "y"}: the first finger (or the mouse's left button) goes down or up there.
// It takes effect at the next frame, like a real finger, and stays down until lifted.
json FingerCommand(const json& r) {
    auto down = r.find("down");
    if (down == r.end() || !down->is_boolean()) throw std::runtime_error("\"down\" must be true or false");
    const glm::vec2 at{FloatArg(r, "x"), FloatArg(r, "y")};
    if (down->get<bool>()) engine::Input::InjectPointerDown(0, at);
    else engine::Input::InjectPointerUp(0, at);
    return json::object();
}

// {"name": "Space", "down": bool}: a key goes down or up at the next frame.
json KeyCommand(const json& r) {
    static const std::pair<const char*, engine::Key> keys[] = {
        {"Space", engine::Key::Space}, {"Enter", engine::Key::Enter}, {"Escape", engine::Key::Escape}};
    const std::string name = TextArg(r, "name");
    auto down = r.find("down");
    if (down == r.end() || !down->is_boolean()) throw std::runtime_error("\"down\" must be true or false");
    for (const auto& [text, key] : keys)
        if (name == text) {
            engine::Input::InjectKey(key, down->get<bool>());
            return json::object();
        }
    throw std::runtime_error("unknown key \"" + name + "\" (Space, Enter or Escape)");
}
}  // namespace

void RegisterFirstRunAutomation() {
    engine::AutomationHooks::AddStateProvider("firstRun", [](json& state) {
        state["speedUp"] = SpeedUpJson();
        state["tutorial"] = TutorialJson();
        FurnitureJson(state);
    });
    engine::AutomationHooks::AddCommand("finger", FingerCommand);
    engine::AutomationHooks::AddCommand("key", KeyCommand);
}

}  // namespace game
