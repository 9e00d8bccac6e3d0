// Events: the schedule and its saved position, the card's countdown with its colours and its
// pause while the activity is performed, completion, expiry with its penalty, busy cards, and
// "Make tea".
#include <gtest/gtest.h>

#include "tests/support/game/PlayLoopFixture.h"

namespace {
using game::ActivityType;
using game::EventContainer;
using playloop_test::AddEvent;
using playloop_test::AddRow;
using playloop_test::Row;

class EventsTest : public playloop_test::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        std::string rows;
        // Event activities: happiness 6, health 5, family 4 to the son.
        rows += AddRow({1, "Cosy reading hour", 0, 1, 0, 1, 0, 3, 0, 6, 0});
        rows += AddRow({2, "Cool shower", 1, 1, 0, 2, 0, 3, 5, 1, 0});
        rows += AddRow({3, "Chase the nightmares away", 2, 1, 0, 3, 0, 3, 0, 0, 4, 1});
        rows += AddRow({4, "Serve the tea", 2, 1, 0, 4, 0, 3, 0, 1, 4});
        rows += AddEvent(1, "Rainy afternoon", 1, 2) + AddEvent(2, "Heatwave", 2, 2.5) +
                AddEvent(3, "Bad dream", 3, 2) + AddEvent(4, "Make tea", 4, 3);
        StartGame(rows);
        // No decay: the penalties are read off the stats.
        stats->StopHealthIncreasingCoroutine();
        stats->StopHappinessIncreasingCoroutine();
        stats->StopFamilyIncreasingCoroutine();
        stats->IncreaseDecreaseHappiness(-20);
        stats->IncreaseDecreaseHealth(-20);
    }
    EventContainer* Card(int i) { return cards->eventContainers.at(static_cast<std::size_t>(i)).Get(); }
};

TEST_F(EventsTest, CountdownShowsMinutesAndSecondsAndExpiresAfterItsTicks) {
    events->FireTimeBasedEvent(0);  // 2 minutes
    EventContainer* card = Card(0);
    EXPECT_FALSE(card->isAvailable);
    EXPECT_EQ(card->remainingTimeText->text, "02:00");
    EXPECT_EQ(card->eventHeadingText->text, "Rainy afternoon");
    EXPECT_EQ(card->timeFiller->color, EventContainer::Green);
    Play(1.05);
    EXPECT_EQ(card->remainingTimeText->text, "01:59");
    Play(62);
    EXPECT_EQ(card->timeFiller->color, EventContainer::Yellow);
    Play(38);
    EXPECT_EQ(card->timeFiller->color, EventContainer::Red);
    const int happiness = stats->happiness;
    Play(15);
    EXPECT_FALSE(card->isExpired);
    Play(10);  // 120 ticks of a second (and a frame) each
    EXPECT_TRUE(card->isExpired);
    EXPECT_EQ(stats->happiness, happiness - 6);  // the activity's happiness is taken
    EXPECT_TRUE(Names(ActivityType::Happiness).empty());
    EXPECT_EQ(catalogue->activeHappinessEventsCount, 0);
    EXPECT_TRUE(log.Contains("FB:Event:Rainyafternoon:Expired"));
    Play(2);
    EXPECT_TRUE(card->isAvailable);
    EXPECT_FALSE(card->cardObject->activeSelf());
}

TEST_F(EventsTest, ExpiryTakesTheAmountOfTheActivitysCategory) {
    events->FireTimeBasedEvent(1);  // health 5
    events->FireTimeBasedEvent(2);  // family 4 to the son
    const int health = stats->health, son = stats->sonRelation(), happiness = stats->happiness;
    Play(160);  // both have run out (2.5 and 2 minutes)
    EXPECT_EQ(stats->health, health - 5);
    EXPECT_EQ(stats->sonRelation(), std::max(0, son - 4));
    EXPECT_EQ(stats->happiness, happiness);
}

TEST_F(EventsTest, CountdownHoldsWhileTheActivityIsPerformed) {
    events->FireTimeBasedEvent(0);
    EventContainer* card = Card(0);
    catalogue->ShowTasksPanel(ActivityType::Happiness, true);
    RowOf("Cosy reading hour")->startTaskButton->Press();  // a house action (Readbook) walking to a marker
    EXPECT_TRUE(card->isHappening);
    const std::string before = card->remainingTimeText->text;
    launcher->CancelInvoke("MarkActivityComplete");
    Play(5);
    EXPECT_EQ(card->remainingTimeText->text, before);
    launcher->OnActionComplete(1, "", true);  // cancelled: the countdown goes on
    Play(3.1);
    EXPECT_NE(card->remainingTimeText->text, before);
}

TEST_F(EventsTest, CompletedEventEndsWithoutPenalty) {
    events->FireTimeBasedEvent(0);
    catalogue->ShowTasksPanel(ActivityType::Happiness, true);
    RowOf("Cosy reading hour")->startTaskButton->Press();
    Play(1.5);  // the walk to the armchair, then the unacted action's 0.5 s
    game::ActivityDetailPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    const int happiness = stats->happiness;
    popup->closeButton->Press();
    EXPECT_EQ(stats->happiness, happiness + 6);
    EXPECT_EQ(catalogue->activeHappinessEventsCount, 0);
    Play(2);
    EXPECT_TRUE(Card(0)->isAvailable);
    EXPECT_FALSE(Card(0)->isExpired);
    EXPECT_TRUE(log.Contains("FB:Event:Rainyafternoon:Completed"));
    Play(200);
    EXPECT_EQ(stats->happiness, happiness + 6);  // no expiry later
}

TEST_F(EventsTest, ScheduleFiresEveryIntervalFromTheSavedPositionAndWraps) {
    game::UserPrefs::nextTimeBasedEventIndex = 3;
    Play(181);
    ASSERT_EQ(cards->LiveCards().size(), 1u);
    EXPECT_EQ(cards->LiveCards()[0]->_event.EventName, "Make tea");
    EXPECT_EQ(game::UserPrefs::nextTimeBasedEventIndex, 0);
    EXPECT_EQ(engine::Prefs::Player().GetInt("nextTimeBasedEventIndex", -1), 0);
}

TEST_F(EventsTest, ALiveEventIsNotShownTwice) {
    events->FireTimeBasedEvent(0);
    events->FireTimeBasedEvent(0);
    EXPECT_EQ(cards->LiveCards().size(), 1u);
    EXPECT_EQ(Names(ActivityType::Happiness), (std::vector<std::string>{"Cosy reading hour"}));
    EXPECT_EQ(catalogue->activeHappinessEventsCount, 1);
    EXPECT_EQ(game::UserPrefs::nextTimeBasedEventIndex, 2);  // moved on all the same
}

TEST_F(EventsTest, WithEveryCardBusyTheSameEventWaitsForTheNextFiring) {
    for (int i = 0; i < game::EventCardCount; ++i) events->FireTimeBasedEvent(i);
    EXPECT_EQ(game::UserPrefs::nextTimeBasedEventIndex, 3);
    events->FireTimeBasedEvent(3);
    EXPECT_EQ(game::UserPrefs::nextTimeBasedEventIndex, 3);
    EXPECT_EQ(Names(ActivityType::Family), (std::vector<std::string>{"Chase the nightmares away"}));
    events->FireTimeBasedEvent(99);  // out of range: the first event, which is live, so on to the next
    EXPECT_EQ(game::UserPrefs::nextTimeBasedEventIndex, 1);
    EXPECT_EQ(cards->LiveCards().size(), 3u);
}

TEST_F(EventsTest, TappingACardPointsAtItsActivityAndFoldsTheDescription) {
    events->FireTimeBasedEvent(0);
    EventContainer* card = Card(0);
    catalogue->ShowTasksPanel(ActivityType::Happiness, true);  // the panel the HUD opens for the card
    EXPECT_TRUE(card->isDescriptionVisible);
    card->eventButton->Press();
    EXPECT_TRUE(log.Contains("FB:Event:Rainyafternoon:Clicked"));
    EXPECT_FALSE(card->isDescriptionVisible);
    EXPECT_FALSE(card->eventButton->interactable);
    Play(0.5);
    EXPECT_TRUE(card->eventButton->interactable);
    ASSERT_NE(RowOf("Cosy reading hour"), nullptr);
    EXPECT_EQ(catalogue->selectionObject->transform()->parent(), RowOf("Cosy reading hour")->transform());
}

}  // namespace
