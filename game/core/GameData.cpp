/*
 * Turns parsed JSON into a GameData record. FromJson finds the object holding the settings, starts
 * from a record full of defaults and lets a Reader overwrite one field at a time. An absent field
 * is passed over silently, while one of the wrong type adds a line to the problem list and keeps
 * its default. Only a root or a "configuration" that is not an object rejects the whole input.
 */
#include "game/core/GameData.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace game {
namespace {
using nlohmann::json;

// Borrows both the JSON object and the problem list, so it must not outlive them. Its methods can
// be const because they write only through the field references and the list pointer.
struct Reader {
    const json& object;
    std::vector<std::string>* problems;

    // With a null list the complaint is dropped, but the field is still left as it was.
    void Problem(const std::string& field, const std::string& what) const {
        if (problems) problems->push_back("GameData.configuration." + field + ": " + what);
    }
    void Int(const char* name, std::int32_t& field) const {
        auto it = object.find(name);
        if (it == object.end()) return;
        // The type test comes first because get throws on a text or an object. The range is then
        // checked in 64 bits before narrowing: 3000000000 is reported, not wrapped. A number
        // written as 5.0 is a float in JSON terms and is refused too.
        if (!it->is_number_integer() || it->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            Problem(name, "expected a 32-bit integer, found " + it->dump());
            return;
        }
        field = it->get<std::int32_t>();
    }
    void Text(const char* name, std::string& field) const {
        auto it = object.find(name);
        if (it == object.end()) return;
        if (!it->is_string()) {
            Problem(name, "expected a text, found " + it->dump());
            return;
        }
        field = it->get<std::string>();
    }
    void Bool(const char* name, bool& field) const {
        auto it = object.find(name);
        if (it == object.end()) return;
        if (!it->is_boolean()) {
            Problem(name, "expected true or false, found " + it->dump());
            return;
        }
        field = it->get<bool>();
    }
    void Pair(const char* name, glm::vec2& field) const {
        auto it = object.find(name);
        if (it == object.end()) return;
        // Both keys are confirmed before they are indexed, since operator[] on a const json has
        // undefined behaviour for a missing key.
        if (it->is_object() && it->contains("x") && it->contains("y") && (*it)["x"].is_number() &&
            (*it)["y"].is_number()) {
            field = {(*it)["x"].get<float>(), (*it)["y"].get<float>()};
        } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            // The array form needs exactly two numbers; [25, 36, 40] is reported and the old pair
            // stays.
            field = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        } else {
            Problem(name, "expected {\"x\": number, \"y\": number}, found " + it->dump());
        }
    }
    void Texts(const char* name, std::vector<ActivityCompletionText>& field) const {
        auto it = object.find(name);
        if (it == object.end()) return;
        if (!it->is_array()) {
            Problem(name, "expected a list of {key, title, description, progressBarText}");
            return;
        }
        // Reached only for a real list, so a wrong type keeps the earlier entries. The list
        // replaces them rather than adding to them, and an empty list leaves none.
        field.clear();
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& e = (*it)[i];
            // Names the entry by its zero-based position, so a bad title in the second one is
            // reported as "GameData.configuration.completionText[1].title".
            const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
            if (!e.is_object()) {
                Problem(where, "expected an object");
                continue;
            }
            ActivityCompletionText t;
            // Cleared by any text of the wrong type. All four texts are still checked, so an entry
            // with two bad ones gives two lines. That entry is then dropped as a whole and the
            // rest of the list is kept.
            bool ok = true;
            auto text = [&](const char* key, std::string& out) {
                auto f = e.find(key);
                if (f == e.end()) return;  // a missing text is an empty one
                if (!f->is_string()) {
                    Problem(where + "." + key, "expected a text, found " + f->dump());
                    ok = false;
                    return;
                }
                out = f->get<std::string>();
            };
            text("key", t.key);
            text("title", t.title);
            text("description", t.description);
            text("progressBarText", t.progressBarText);
            if (ok) field.push_back(std::move(t));
        }
    }
};
}  // namespace

std::optional<GameData> GameData::FromJson(const json& root, std::vector<std::string>* problems) {
    if (!root.is_object()) {
        if (problems) problems->push_back("GameData: expected an object");
        return std::nullopt;
    }
    // Starts at the root, which covers a bare configuration object. When "configuration" is
    // present the pointer moves inside it, and settings placed beside it at the root are not read.
    const json* object = &root;
    if (auto it = root.find("configuration"); it != root.end()) {
        if (!it->is_object()) {
            if (problems) problems->push_back("GameData.configuration: expected an object");
            return std::nullopt;
        }
        object = &*it;
    }
    GameData data;
    // Refers into data, so each read below lands directly in the record that is returned.
    GameConfiguration& c = data.configuration;
    Reader r{*object, problems};
    // The names here must match the JSON keys exactly, case included. A field added to
    // GameConfiguration keeps its default until it gets a line of its own here; keys without a
    // line are ignored without a report.
    r.Int("xpTarget", c.xpTarget);
    r.Int("energyIncreasingFactorAfterTimeUnit", c.energyIncreasingFactorAfterTimeUnit);
    r.Int("healthDecreasingFactorAfterTimeUnit", c.healthDecreasingFactorAfterTimeUnit);
    r.Int("gemsPer100Energy", c.gemsPer100Energy);
    r.Int("coinsPer70Energy", c.coinsPer70Energy);
    r.Pair("xpOnActivityComplete", c.xpOnActivityComplete);
    r.Int("defaultCoins", c.defaultCoins);
    r.Int("defaultGems", c.defaultGems);
    r.Int("defaultXp", c.defaultXp);
    r.Int("defaultLevel", c.defaultLevel);
    r.Int("maxEnergy", c.maxEnergy);
    r.Int("maxHealth", c.maxHealth);
    r.Int("maxHappiness", c.maxHappiness);
    r.Int("maxFamily", c.maxFamily);
    r.Int("maxHusbandRelation", c.maxHusbandRelation);
    r.Int("maxSonRelation", c.maxSonRelation);
    r.Int("maxGrandpaRelation", c.maxGrandpaRelation);
    r.Int("maxGrandmaRelation", c.maxGrandmaRelation);
    r.Text("FACEBOOK_LINK", c.FACEBOOK_LINK);
    r.Text("TWITTER_LINK", c.TWITTER_LINK);
    r.Text("Privacy_Policy_Link_Android", c.Privacy_Policy_Link_Android);
    r.Text("iOSAppKey", c.iOSAppKey);
    r.Bool("appsFlyerDebugMode", c.appsFlyerDebugMode);
    r.Text("APPSFLYER_DEV_KEY", c.APPSFLYER_DEV_KEY);
    r.Text("Privacy_Policy_Link_iOS", c.Privacy_Policy_Link_iOS);
    r.Texts("completionText", c.completionText);
    // Returned even if problems were added: callers must look at the list to learn that some
    // defaults remain.
    return data;
}

}  // namespace game
