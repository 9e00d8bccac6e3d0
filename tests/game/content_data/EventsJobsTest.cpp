#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "tests/game/content_data/ShippedContent.h"

namespace shipped_content {
namespace {

TEST(ContentDataEvents, EveryRowIsUsable) {
    const auto& c = Shipped();
    ASSERT_FALSE(c.events.empty());
    std::set<std::string> names;
    for (const auto& e : c.events) {
        SCOPED_TRACE(std::to_string(e.Id) + " " + e.EventName);
        EXPECT_FALSE(e.EventName.empty());
        EXPECT_TRUE(names.insert(e.EventName).second) << "two events share a name (and their analytics)";
        EXPECT_TRUE(e.IsTimeBased == 0 || e.IsTimeBased == 1);
        // A countdown of zero expires the moment the card appears and takes the penalty.
        EXPECT_GT(e.EventTime, 0.0);
        EXPECT_GE(e.LargeIconIndex, 0);
        EXPECT_GE(e.SmallIconIndex, -1);
        if (e.DependingActivityId != 0) {
            const Activity* pre = c.FindActivity(e.DependingActivityId);
            ASSERT_NE(pre, nullptr) << "prerequisite " << e.DependingActivityId << " does not exist";
            EXPECT_EQ(pre->EventId, 0);
        }
    }
}

// An event lists its activity by id, and the activity finds its event by EventId when it is
// completed: both directions must agree, or completing it would end some other event.
TEST(ContentDataEvents, EventsAndTheirActivitiesPointAtEachOther) {
    const auto& c = Shipped();
    std::map<int, int> offeredBy;
    for (const auto& e : c.events) {
        if (e.ActivityId == 0) continue;
        SCOPED_TRACE(e.EventName);
        const Activity* a = c.FindActivity(e.ActivityId);
        ASSERT_NE(a, nullptr) << "offers missing activity " << e.ActivityId;
        EXPECT_EQ(a->EventId, e.Id) << a->ActivityName << " belongs to event " << a->EventId;
        EXPECT_TRUE(offeredBy.emplace(e.ActivityId, e.Id).second) << "activity offered by two events";
    }
    for (const auto& a : c.activities) {
        if (a.EventId == 0) continue;
        EXPECT_NE(c.FindEvent(a.EventId), nullptr) << a.ActivityName << " names missing event " << a.EventId;
        EXPECT_EQ(offeredBy.count(a.Id), 1u) << a.ActivityName << " is never offered";
    }
}

TEST(ContentDataEvents, MakeTeaOffersAnActivity) {
    const auto& c = Shipped();
    auto it = std::find_if(c.events.begin(), c.events.end(), [](const Event& e) { return e.EventName == "Make tea"; });
    ASSERT_NE(it, c.events.end());
    EXPECT_EQ(it->IsTimeBased, 1);
    EXPECT_NE(c.FindActivity(it->ActivityId), nullptr);
}

// The schedule is filled once per start of the game; when nothing passes its filter the firing
// routine ends at once and a new player would never see an event.
TEST(ContentDataEvents, ANewPlayerHasEventsScheduled) {
    const auto& c = Shipped();
    const int level = ConfigInt("defaultLevel", 1);
    int scheduled = 0;
    for (const auto& e : c.events) {
        if (e.IsTimeBased != 1 || e.DependingActivityId != 0) continue;
        const Activity* a = e.ActivityId ? c.FindActivity(e.ActivityId) : nullptr;
        if (a && a->RequiredLevel > level) continue;
        ++scheduled;
    }
    EXPECT_GT(scheduled, 0);
}

TEST(ContentDataJobs, EveryRowIsUsable) {
    const auto& c = Shipped();
    const int maxEnergy = ConfigInt("maxEnergy", 50);
    ASSERT_FALSE(c.jobs.empty());
    std::set<std::string> types;
    for (const auto& j : c.jobs) {
        SCOPED_TRACE(std::to_string(j.Id) + " " + j.JobType);
        EXPECT_FALSE(j.Description.empty());
        // The job's action is found by JobType ignoring case, and the type names the folders of
        // its themed puzzle tiles.
        EXPECT_TRUE(types.insert(Upper(j.JobType)).second) << "two jobs share a type";
        EXPECT_FALSE(j.JobType.empty());
        EXPECT_EQ(j.JobType.find_first_of(" \t/"), std::string::npos);
        EXPECT_GT(j.Reward, 0);
        EXPECT_GE(j.Energy, 0);
        EXPECT_LE(j.Energy, maxEnergy);
        EXPECT_GE(j.Health, 0);
        EXPECT_GE(j.Happiness, 0);
        EXPECT_GE(j.RequiredLevel, 1);
        EXPECT_EQ(j.CompletionCount, 0);
        EXPECT_GE(j.IconIndex, 0);
    }
    auto first = std::min_element(c.jobs.begin(), c.jobs.end(),
                                  [](const Job& a, const Job& b) { return a.RequiredLevel < b.RequiredLevel; });
    EXPECT_LE(first->RequiredLevel, ConfigInt("defaultLevel", 1)) << "a new player has no job to take";
}

}  // namespace
}  // namespace shipped_content
