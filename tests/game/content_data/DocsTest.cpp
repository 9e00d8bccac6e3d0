#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "tests/game/content_data/ShippedContent.h"

namespace shipped_content {
namespace {

// Every name the player character's action dispatcher acts out. The three set-up names only
// prepare a scene and must be followed by the name that plays it and completes the activity.
const std::set<std::string> kHouseActions = {
    "CleanHouse", "Gardening",           "CoffeeCup",       "sleep",           "Readbook",
    "Shower",     "kidtosleepstart",     "kidtosleep",      "SelectNeighbour", "chatneighbours",
    "phonecall",  "ArrangeCelebrations", "StartCelebration"};
const std::map<std::string, std::string> kSetUpThenPlay = {{"kidtosleepstart", "kidtosleep"},
                                                           {"SelectNeighbour", "chatneighbours"},
                                                           {"ArrangeCelebrations", "StartCelebration"}};

// The game's mini-games, by the component a menu screen carries.
const std::vector<std::string> kMiniGames = {
    "RouletteMiniGameManager",  "RouletteSpinnerPanel", "BlackJeckManager",        "SlotsMiniGameManager",
    "HomeworkMiniGame",         "MeditationMiniGame",   "GymActivities",           "GuitarHeroGame",
    "FoodActivityManager",      "SolarSystem",          "DragDropActivityManager", "DemoMiniGame",
    "ActivityProgressFillPanel"};

TEST(ContentDataDocs, PlayTableListsEveryActivityOnceWithOneWayToPlayIt) {
    const auto& c = Shipped();
    std::map<int, int> rows;
    for (const auto& p : c.playTable) ++rows[p.id];
    for (const auto& a : c.activities) {
        SCOPED_TRACE(std::to_string(a.Id) + " " + a.ActivityName);
        ASSERT_EQ(rows[a.Id], 1);
        const PlayRow* p = c.FindPlay(a.Id);
        EXPECT_EQ(p->name, a.ActivityName);
        EXPECT_NE(p->houseActions.empty(), p->menu.empty()) << "needs exactly one of house actions and a menu";
    }
    EXPECT_EQ(c.playTable.size(), c.activities.size()) << "rows for activities that do not exist";
}

// The dispatcher compares names exactly; a misspelt name plays nothing and completes at once.
TEST(ContentDataDocs, HouseActionsAreTheDispatchersNamesAndAllAreUsed) {
    std::set<std::string> used;
    for (const auto& p : Shipped().playTable) {
        for (std::size_t i = 0; i < p.houseActions.size(); ++i) {
            const std::string& name = p.houseActions[i];
            EXPECT_TRUE(kHouseActions.count(name)) << p.name << ": unknown action " << name;
            used.insert(name);
            auto setUp = kSetUpThenPlay.find(name);
            if (setUp != kSetUpThenPlay.end()) {
                // A set-up alone never completes: the mother would stay busy for good.
                ASSERT_LT(i + 1, p.houseActions.size()) << p.name << ": " << name << " is never played out";
                EXPECT_EQ(p.houseActions[i + 1], setUp->second) << p.name;
            }
        }
    }
    for (const auto& name : kHouseActions) EXPECT_TRUE(used.count(name)) << name << " is used by no activity";
}

TEST(ContentDataDocs, EveryMenuIsDocumentedAndEveryMiniGameIsPlayed) {
    const auto& c = Shipped();
    std::set<std::string> used;
    for (const auto& p : c.playTable) {
        if (p.menu.empty()) continue;
        EXPECT_TRUE(c.documentedMenus.count(p.menu)) << p.name << " opens undocumented menu " << p.menu;
        used.insert(p.menu);
    }
    for (const auto& [menu, row] : c.documentedMenus)
        if (menu != "ActivityComplete") {
            EXPECT_TRUE(used.count(menu)) << menu << " is opened by no activity";
        }
    for (const auto& game : kMiniGames) {
        bool played = false;
        for (const auto& [menu, row] : c.documentedMenus)
            played |= used.count(menu) && row.find("`" + game + "`") != std::string::npos;
        EXPECT_TRUE(played) << game << " is in no menu that an activity opens";
    }
}

// The first-run tutorial asks for a clean-up from the Family panel and a shower from the Health
// panel, and the player taps the top row a new player sees there.
TEST(ContentDataDocs, TutorialFindsCleaningAndShowerOnTop) {
    const auto& c = Shipped();
    const int startLevel = ConfigInt("defaultLevel", 1);
    for (const auto& [category, action] : std::vector<std::pair<int, std::string>>{{2, "CleanHouse"}, {1, "Shower"}}) {
        std::vector<const Activity*> panel;
        for (const auto& a : c.activities)
            if (a.ActivityType == category && a.EventId == 0 && a.IsActive && a.DependingActivityId == 0)
                panel.push_back(&a);
        std::stable_sort(panel.begin(), panel.end(), [](const Activity* x, const Activity* y) {
            return std::tie(x->RequiredLevel, x->Priority) < std::tie(y->RequiredLevel, y->Priority);
        });
        ASSERT_FALSE(panel.empty());
        const Activity& first = *panel.front();
        SCOPED_TRACE(first.ActivityName);
        EXPECT_LE(first.RequiredLevel, startLevel) << "locked for a new player";
        const PlayRow* p = c.FindPlay(first.Id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->houseActions, std::vector<std::string>{action});
    }
}

}  // namespace
}  // namespace shipped_content
