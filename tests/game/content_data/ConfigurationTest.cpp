/*
 * Checks the shipped configuration against the shape and values the game needs. A table of field
 * names and kinds drives the first test, which goes through it in both directions to catch missing
 * and unknown fields. The other tests look at how values relate: relation maxima against the
 * family maximum, the order of the experience range, and completion texts against the activity
 * names. They all read the same content through Shipped(), and values are checked for their type
 * before they are read, since a failed check has to end the test there.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "tests/game/content_data/ShippedContent.h"

namespace shipped_content {
namespace {

using nlohmann::json;

// What HasKind accepts for a field; Pair stands for an object with exactly the numbers x and y.
enum class Kind { Int, Text, Bool, Pair, List };

// The configuration reader ignores names it does not know, so a misspelt field would silently
// fall back to its default: the asset must name exactly these.
const std::map<std::string, Kind> kFields = {
    {"xpTarget", Kind::Int},
    {"energyIncreasingFactorAfterTimeUnit", Kind::Int},
    {"healthDecreasingFactorAfterTimeUnit", Kind::Int},
    {"gemsPer100Energy", Kind::Int},
    {"coinsPer70Energy", Kind::Int},
    {"xpOnActivityComplete", Kind::Pair},
    {"defaultCoins", Kind::Int},
    {"defaultGems", Kind::Int},
    {"defaultXp", Kind::Int},
    {"defaultLevel", Kind::Int},
    {"maxEnergy", Kind::Int},
    {"maxHealth", Kind::Int},
    {"maxHappiness", Kind::Int},
    {"maxFamily", Kind::Int},
    {"maxHusbandRelation", Kind::Int},
    {"maxSonRelation", Kind::Int},
    {"maxGrandpaRelation", Kind::Int},
    {"maxGrandmaRelation", Kind::Int},
    {"FACEBOOK_LINK", Kind::Text},
    {"TWITTER_LINK", Kind::Text},
    {"Privacy_Policy_Link_Android", Kind::Text},
    {"iOSAppKey", Kind::Text},
    {"appsFlyerDebugMode", Kind::Bool},
    {"APPSFLYER_DEV_KEY", Kind::Text},
    {"Privacy_Policy_Link_iOS", Kind::Text},
    {"completionText", Kind::List},
};

// Int takes whole numbers only, so 5.0 in the asset fails where 5 passes.
bool HasKind(const json& v, Kind k) {
    switch (k) {
        case Kind::Int: return v.is_number_integer();
        case Kind::Text: return v.is_string();
        case Kind::Bool: return v.is_boolean();
        case Kind::Pair:
            // The contains checks come before the lookups because reading a missing key from a
            // constant json object is undefined. The size check turns down an object with extra
            // members.
            return v.is_object() && v.size() == 2 && v.contains("x") && v.contains("y") && v["x"].is_number() &&
                   v["y"].is_number();
        case Kind::List: return v.is_array();
    }
    // Reached only by a value outside the enumeration, since each kind returns from the switch.
    return false;
}

TEST(ContentDataConfiguration, NamesEveryFieldOnceWithItsType) {
    const json& c = Shipped().configuration;
    ASSERT_TRUE(c.is_object());
    for (const auto& [name, kind] : kFields) {
        // Has to stop the test, as the next line looks the name up in a constant object.
        ASSERT_TRUE(c.contains(name)) << name << " is missing";
        EXPECT_TRUE(HasKind(c[name], kind)) << name << " = " << c[name].dump();
    }
    for (const auto& [name, value] : c.items()) EXPECT_TRUE(kFields.count(name)) << "unknown field " << name;
}

TEST(ContentDataConfiguration, NumbersFitTogether) {
    const json& c = Shipped().configuration;
    ASSERT_TRUE(c.is_object());
    // The fallbacks differ, 0 on one side and -1 on the other, so fallbacks alone give 0 against
    // -1 and fail instead of matching.
    EXPECT_EQ(ConfigInt("maxHusbandRelation", 0) + ConfigInt("maxSonRelation", 0) + ConfigInt("maxGrandpaRelation", 0) +
                  ConfigInt("maxGrandmaRelation", 0),
              ConfigInt("maxFamily", -1))
        << "a full house of relations must read as a full family bar";
    for (const char* max : {"maxEnergy", "maxHealth", "maxHappiness", "maxFamily", "xpTarget"})
        EXPECT_GT(ConfigInt(max, 0), 0) << max;
    EXPECT_GE(ConfigInt("defaultLevel", 0), 1);
    ASSERT_TRUE(HasKind(c["xpOnActivityComplete"], Kind::Pair));
    // Equal ends are allowed and give a fixed amount.
    EXPECT_LE(c["xpOnActivityComplete"]["x"].get<double>(), c["xpOnActivityComplete"]["y"].get<double>())
        << "the experience draw needs its lowest value first";
}

TEST(ContentDataConfiguration, EveryActivityHasItsCompletionTexts) {
    const auto& content = Shipped();
    const json& list = content.configuration["completionText"];
    ASSERT_TRUE(list.is_array());
    std::set<std::string> keys;
    for (const auto& e : list) {
        ASSERT_TRUE(e.is_object());
        for (const char* field : {"key", "title", "description", "progressBarText"}) {
            // Ends the test before get<std::string>() could throw on a missing or non-text field.
            ASSERT_TRUE(e.contains(field) && e[field].is_string()) << e.dump() << " lacks " << field;
            EXPECT_FALSE(e[field].get<std::string>().empty()) << e.dump() << " has an empty " << field;
        }
        EXPECT_TRUE(keys.insert(e["key"].get<std::string>()).second) << "duplicate key " << e["key"];
    }
    std::set<std::string> names;
    for (const auto& a : content.activities) {
        names.insert(a.ActivityName);
        EXPECT_TRUE(keys.count(a.ActivityName)) << a.ActivityName << " has no completion texts";
    }
    // Keys that are no activity name are choices a menu puts in place of the name; a typo in an
    // activity's key would otherwise hide among them.
    for (const auto& k : keys) {
        if (names.count(k)) continue;
        // The key must stand in the menus section followed by a space and an opening bracket, so a
        // mention of the word in running text is not enough.
        EXPECT_NE(content.menusSection.find(k + " ("), std::string::npos)
            << k << " is neither an activity nor a documented menu choice";
    }
}

}  // namespace
}  // namespace shipped_content
