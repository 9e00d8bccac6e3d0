// Local notifications: every argument kept, the same id replaces, the schedule survives a
// restart, a broken file does not stop the game.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/platform/LocalNotificationStore.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::LocalNotificationStore;
using engine::NotificationRequest;

namespace {

// Checks LocalNotificationStore by scheduling through one store and reading back through another
// opened on the same folder, so the values compared have been through the disk. Reminder supplies
// the common request, and a test changes single fields of it before handing it to
// ScheduleRepeating. The fixture pins the virtual clock to a fixed local time, which lets
// scheduledAt and firstFire be compared as exact strings. Captured log lines tell an accepted
// request from a refused one.
NotificationRequest Reminder(int id, const std::string& message) {
    NotificationRequest n;
    n.id = id;
    n.title = "Hearthwick";
    n.message = message;
    // One day in milliseconds, so a request made at 10:00 on the 23rd first fires at 10:00 on the
    // 24th; the repeat below is three times as long.
    n.delayMs = 86400000;
    n.repeatMs = 259200000;
    n.bgColor = {255, 68, 68, 255};
    n.sound = true;
    n.vibrate = false;
    n.lights = true;
    n.largeIcon = "app_icon";
    n.soundName = "";
    n.channel = "default";
    return n;
}

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Clock::UseVirtualClock(*engine::Clock::ParseLocal("2026-12-23T10:00:00")); }
    // The clock is static, so without this reset the virtual time would leak into later tests in
    // the same process.
    void TearDown() override { engine::Clock::Reset(); }
    hwtest::TempDir dir;
    hwtest::LogCapture log;
    engine::World world;
};

}  // namespace

TEST_F(NotificationsTest, KeepsEveryArgumentAndWhenItFirstFires) {
    LocalNotificationStore store(dir.Path());
    NotificationRequest n = Reminder(1, "Uh oh, looks like Tavi\u2019s health is quite low.");
    n.smallIcon = "small";
    n.actions = {{"open", "Open", "ic_open", true}, {"later", "Later", "", false}};
    store.ScheduleRepeating(n);

    // The first store is still alive here, so the schedule must already be on disk when
    // ScheduleRepeating returns, not only once the store is destroyed.
    LocalNotificationStore reopened(dir.Path());
    const auto all = reopened.Scheduled();
    ASSERT_EQ(all.size(), 1u);
    const NotificationRequest& got = all[0];
    EXPECT_EQ(got.id, 1);
    EXPECT_EQ(got.title, "Hearthwick");
    EXPECT_EQ(got.message, n.message);
    EXPECT_EQ(got.delayMs, 86400000);
    EXPECT_EQ(got.repeatMs, 259200000);
    EXPECT_EQ(got.bgColor.r, 255);
    EXPECT_EQ(got.bgColor.g, 68);
    EXPECT_EQ(got.bgColor.b, 68);
    EXPECT_EQ(got.bgColor.a, 255);
    EXPECT_TRUE(got.sound);
    EXPECT_FALSE(got.vibrate);
    EXPECT_TRUE(got.lights);
    EXPECT_EQ(got.smallIcon, "small");
    EXPECT_EQ(got.largeIcon, "app_icon");
    EXPECT_EQ(got.soundName, "");
    EXPECT_EQ(got.channel, "default");
    ASSERT_EQ(got.actions.size(), 2u);
    EXPECT_EQ(got.actions[1].identifier, "later");
    EXPECT_FALSE(got.actions[1].foreground);
    EXPECT_EQ(got.scheduledAt, "2026-12-23T10:00:00");
    EXPECT_EQ(got.firstFire, "2026-12-24T10:00:00");
}

TEST_F(NotificationsTest, SameIdReplacesTheEarlierScheduleAcrossRestarts) {
    {
        LocalNotificationStore store(dir.Path());
        store.ScheduleRepeating(Reminder(1, "first"));
        store.ScheduleRepeating(Reminder(2, "other"));
        // Moves the clock on by one hour. The replacement of id 1 is then made at 11:00 and fires
        // at 11:00 the next day, where the replaced one would have fired at 10:00.
        engine::Clock::Shift(3600);
        store.ScheduleRepeating(Reminder(1, "second"));
        EXPECT_EQ(store.Scheduled().size(), 2u);
    }
    {
        LocalNotificationStore store(dir.Path());
        const auto all = store.Scheduled();
        ASSERT_EQ(all.size(), 2u);
        // Id 1 is expected first although it was scheduled last, so replacing an entry must not
        // move it behind id 2.
        EXPECT_EQ(all[0].id, 1);
        EXPECT_EQ(all[0].message, "second");
        EXPECT_EQ(all[0].firstFire, "2026-12-24T11:00:00");
        EXPECT_EQ(all[1].message, "other");
        store.Cancel(2);
        store.Cancel(42);  // not scheduled: nothing happens
    }
    {
        LocalNotificationStore store(dir.Path());
        ASSERT_EQ(store.Scheduled().size(), 1u);
        store.CancelAll();
    }
    EXPECT_TRUE(LocalNotificationStore(dir.Path()).Scheduled().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Joined();
}

TEST_F(NotificationsTest, BrokenFileIsSetAsideAndTheGameStartsWithNoSchedule) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The cases break at different depths: text that does not parse, a number where the list
    // belongs, an entry whose title is a number, and an entry without an id. One bad entry makes
    // the whole file count as broken.
    const Case cases[] = {{"not json", "{ nope"},
                          {"wrong shape", R"({"notifications": 3})"},
                          {"wrong field type", R"({"notifications": [{"id": 1, "title": 7}]})"},
                          {"no id", R"({"notifications": [{"title": "x"}]})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hwtest::TempDir d;
        hwtest::WriteFile(d / "notifications.json", c.text);
        hwtest::LogCapture errors;
        LocalNotificationStore store(d.Path());
        EXPECT_TRUE(store.Scheduled().empty());
        EXPECT_EQ(errors.Count(engine::LogLevel::Error, "Notifications: cannot read"), 1) << errors.Joined();
        EXPECT_TRUE(std::filesystem::exists(d / "notifications.json.broken"));
        // Scheduling must work again straight after the failure, and the new file must be readable
        // by the next store.
        store.ScheduleRepeating(Reminder(1, "fresh"));
        EXPECT_EQ(LocalNotificationStore(d.Path()).Scheduled().size(), 1u);
    }
}

TEST_F(NotificationsTest, NegativeTimesAreRefused) {
    LocalNotificationStore store(dir.Path());
    NotificationRequest n = Reminder(3, "x");
    // Only the repeat is negative while the delay stays valid, so one bad time is enough to refuse
    // the whole request.
    n.repeatMs = -1;
    store.ScheduleRepeating(n);
    EXPECT_TRUE(store.Scheduled().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "negative"), 1);
}
