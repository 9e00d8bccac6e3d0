// The scene's action tables against the shipped content: every activity and every job of the
// built database has its entry, played the way docs/content.md says (a house action or a menu,
// never both), and every menu an entry opens either exists or is one a later game brings.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Resources.h"
#include "game/scenes/activities/ActivitiesScene.h"
#include "tests/support/game/GameFixture.h"

namespace {

std::vector<std::string> Column(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    const std::string path = std::string(HW_BINARY_DIR) + "/assets/Orrindale.db";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Every test registers the templates itself: CTest runs each test in a process of its own.
class ActionTablesTest : public game_test::GameTest {
protected:
    void SetUp() override {
        game_test::GameTest::SetUp();
        static const bool registered = (game::RegisterActivityTemplates(), true);
        (void)registered;
    }
};

TEST_F(ActionTablesTest, EveryActivityOfTheContentHasOneEntry) {
    const auto names = Column("SELECT ActivityName FROM Activities ORDER BY Id");
    ASSERT_EQ(names.size(), 50u) << "the content database is built by the content_db target";
    const auto table = game::MakeActivityActions(*world, nullptr);
    EXPECT_EQ(table.size(), names.size());
    // Menus that later games bring; until then the launcher reports them missing.
    const std::set<std::string> later = {"Workout", "Feeding", "Homework", "Dishwasher", "Meditation",
                                         "Casino",  "Laundry", "Guitar",   "SolarSystem"};
    for (const std::string& name : names) {
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [&](const game::ActivityActions& a) { return Upper(a.Name) == Upper(name); });
        ASSERT_NE(entry, table.end()) << name;
        const bool house = !entry->onActionStart.empty() || !entry->onReachedDestination.empty();
        EXPECT_NE(house, entry->openMenu) << name << ": exactly one of a house action and a menu";
        if (entry->movePlayerToTarget) {
            ASSERT_EQ(entry->positionsTransform.size(), 1u) << name;
            EXPECT_TRUE(entry->positionsTransform[0]) << name << ": a walk needs its marker";
        }
        if (entry->openMenu && !later.count(entry->menuName)) {
            EXPECT_TRUE(engine::Resources::Exists("ActivityMenusSystem/" + entry->menuName)) << name;
        }
    }
    EXPECT_TRUE(engine::Resources::Exists(game::ActivityCompleteMenuPath));
}

TEST_F(ActionTablesTest, EveryJobOpensTheJobGameInTheMatch3Mode) {
    const auto types = Column("SELECT JobType FROM Jobs ORDER BY Id");
    ASSERT_EQ(types.size(), 8u);
    const auto table = game::MakeJobActions();
    for (const std::string& type : types) {
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [&](const game::JobActions& j) { return Upper(j.JobName) == Upper(type); });
        ASSERT_NE(entry, table.end()) << type;
        EXPECT_TRUE(entry->openMiniGame);
        EXPECT_TRUE(entry->canChangeState);
        EXPECT_EQ(entry->state, game::GameState::MATCH3GAME);
        EXPECT_TRUE(engine::Resources::Exists("MiniGames/" + entry->miniGameName)) << type;
    }
}

}  // namespace
