#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/game/content_data/ShippedContent.h"

namespace shipped_content {
namespace {

TEST(ContentDataActivities, EveryRowIsPlayableByANewPlayer) {
    const int maxEnergy = ConfigInt("maxEnergy", 50);
    ASSERT_FALSE(Shipped().activities.empty());
    for (const auto& a : Shipped().activities) {
        SCOPED_TRACE(std::to_string(a.Id) + " " + a.ActivityName);
        EXPECT_FALSE(a.ActivityName.empty());
        EXPECT_FALSE(a.Description.empty());
        EXPECT_GE(a.ActivityType, 0);
        EXPECT_LE(a.ActivityType, 2);
        EXPECT_GE(a.FamilyMember, 0);
        EXPECT_LE(a.FamilyMember, 3);
        // An inactive ordinary row is never listed; a count above 0 would unlock follow-ups for free.
        EXPECT_EQ(a.IsActive, 1);
        EXPECT_EQ(a.CompletionCount, 0);
        EXPECT_TRUE(a.WillShowRewardedVideo == 0 || a.WillShowRewardedVideo == 1);
        // A cost above the energy maximum could never be paid.
        EXPECT_GE(a.Energy, 0);
        EXPECT_LE(a.Energy, maxEnergy);
        EXPECT_GE(a.Health, 0);
        EXPECT_GE(a.Happiness, 0);
        EXPECT_GE(a.Family, 0);
        EXPECT_GT(a.Health + a.Happiness + a.Family, 0) << "pays nothing";
        EXPECT_GE(a.RequiredLevel, 1);
        EXPECT_GE(a.IconIndex, 0);
        EXPECT_GE(a.EventId, 0);
    }
}

// The launcher finds an activity's action by its name with letter case ignored, and the
// completion texts are keyed by the name: two rows that differ only in case would share both.
TEST(ContentDataActivities, NamesAreDistinctIgnoringCase) {
    std::map<std::string, int> seen;
    for (const auto& a : Shipped().activities) {
        auto [it, fresh] = seen.emplace(Upper(a.ActivityName), a.Id);
        EXPECT_TRUE(fresh) << a.ActivityName << " (" << a.Id << ") clashes with activity " << it->second;
    }
}

TEST(ContentDataActivities, PrerequisitesExistAndCanBeCompletedFirst) {
    const auto& c = Shipped();
    for (const auto& a : c.activities) {
        if (a.DependingActivityId == 0) continue;
        SCOPED_TRACE(std::to_string(a.Id) + " " + a.ActivityName);
        const Activity* pre = c.FindActivity(a.DependingActivityId);
        ASSERT_NE(pre, nullptr) << "prerequisite " << a.DependingActivityId << " does not exist";
        EXPECT_NE(pre->Id, a.Id);
        EXPECT_EQ(pre->EventId, 0) << "an event activity is only sometimes on offer";
        EXPECT_LE(pre->RequiredLevel, a.RequiredLevel) << "the follow-up opens before its prerequisite";
        // Walk the chain: it must end at an activity that needs nothing.
        std::set<int> visited{a.Id};
        const Activity* step = pre;
        while (step && step->DependingActivityId != 0) {
            ASSERT_TRUE(visited.insert(step->Id).second) << "prerequisites go round in a circle";
            step = c.FindActivity(step->DependingActivityId);
        }
        EXPECT_NE(step, nullptr);
    }
}

// Within a category the panel orders by level and then priority; a tie leaves the order to
// SQLite, so two devices could show different rows first.
TEST(ContentDataActivities, PanelOrderIsUnambiguous) {
    std::map<std::tuple<int, int, int>, std::string> seen;
    for (const auto& a : Shipped().activities) {
        if (a.EventId != 0) continue;
        auto [it, fresh] = seen.emplace(std::make_tuple(a.ActivityType, a.RequiredLevel, a.Priority), a.ActivityName);
        EXPECT_TRUE(fresh) << a.ActivityName << " and " << it->second << " share category, level and priority";
    }
}

TEST(ContentDataActivities, EveryCategoryOffersSomethingAtTheStartingLevel) {
    const int startLevel = ConfigInt("defaultLevel", 1);
    for (int category = 0; category <= 2; ++category) {
        bool found = false;
        for (const auto& a : Shipped().activities)
            found |= a.ActivityType == category && a.EventId == 0 && a.DependingActivityId == 0 &&
                     a.RequiredLevel <= startLevel;
        EXPECT_TRUE(found) << "category " << category << " has nothing a new player can start";
    }
}

// The game's code picks these out by name.
TEST(ContentDataActivities, NamesTheGameLooksForExist) {
    for (const char* name : {"Casino", "Public library", "Workout"}) {
        auto it = std::find_if(Shipped().activities.begin(), Shipped().activities.end(),
                               [&](const Activity& a) { return a.ActivityName == name; });
        ASSERT_NE(it, Shipped().activities.end()) << name;
        EXPECT_EQ(it->EventId, 0) << name;
    }
}

TEST(ContentDataActivities, DetailLinesBelongToActivitiesAndEveryActivityHasOne) {
    const auto& c = Shipped();
    std::set<int> described;
    for (const auto& d : c.details) {
        EXPECT_NE(c.FindActivity(d.ActivityId), nullptr) << "detail " << d.Id << " names activity " << d.ActivityId;
        EXPECT_FALSE(d.Description.empty()) << "detail " << d.Id;
        described.insert(d.ActivityId);
    }
    for (const auto& a : c.activities) EXPECT_TRUE(described.count(a.Id)) << a.ActivityName << " has no detail line";
}

}  // namespace
}  // namespace shipped_content
