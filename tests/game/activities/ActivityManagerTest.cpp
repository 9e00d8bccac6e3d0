// The catalogue: its initial fill and sort order, unlocking dependents, event activities and
// their badge counts, the pooled rows of a panel, and the row look-ups.
#include <gtest/gtest.h>

#include "tests/support/game/PlayLoopFixture.h"

namespace {
using game::ActivityType;
using playloop_test::AddEvent;
using playloop_test::AddRow;
using playloop_test::Row;
using Strings = std::vector<std::string>;

// Fills the database with a few rows, starts the game and checks the catalogue's list for each
// category, its event counts and the pool of row widgets that shows one list at a time. Completing
// an activity or firing an event changes the lists and, where it must last, the database, so the
// tests compare both. ShowTasksPanel copies a list into the pooled widgets, and it has to run
// before a row can be looked up or highlighted.
class ActivityManagerTest : public playloop_test::PlayLoopTest {};

// Larger event values come first, then lower levels, then lower priorities. D (level 1, priority
// 5) leads B and C (1, 20), then A (2, 10), and Locked comes last for its level 9 despite priority
// 0.
TEST_F(ActivityManagerTest, ListsAreSortedByEventThenLevelThenPriorityAndStable) {
    std::string rows;
    // Equal keys (B, C) keep their database order; a locked row (level 9) keeps its place.
    for (const Row& r : {Row{1, "A", 0, 2, 10}, Row{2, "B", 0, 1, 20}, Row{3, "C", 0, 1, 20}, Row{4, "D", 0, 1, 5},
                         Row{5, "Locked", 0, 9, 0}, Row{6, "Health one", 1, 1, 0}, Row{7, "Ev small", 0, 5, 0, 1},
                         Row{8, "Ev large", 0, 7, 0, 2}})
        rows += AddRow(r);
    // Each event names the activity it brings, 7 and 8. Those two rows stay out of the first
    // listing because an event activity is listed only once it is added.
    rows += AddEvent(1, "Small", 7, 2) + AddEvent(2, "Large", 8, 2);
    StartGame(rows);
    EXPECT_EQ(Names(ActivityType::Happiness), (Strings{"D", "B", "C", "A", "Locked"}));
    EXPECT_EQ(Names(ActivityType::Health), (Strings{"Health one"}));
    EXPECT_TRUE(Names(ActivityType::Family).empty());

    catalogue->AddEventActivity(7);
    catalogue->AddEventActivity(8);
    // Ev large goes ahead of Ev small although its level is higher, 7 against 5, because the event
    // value is compared before the level. Both stand before the ordinary rows.
    EXPECT_EQ(Names(ActivityType::Happiness), (Strings{"Ev large", "Ev small", "D", "B", "C", "A", "Locked"}));
    EXPECT_EQ(catalogue->activeHappinessEventsCount, 2);
}

TEST_F(ActivityManagerTest, CompletingAPrerequisiteListsItsDependentsAndSavesTheCount) {
    StartGame(AddRow({1, "Tidy up the house", 2, 1, 10}) + AddRow({2, "Deep clean", 2, 3, 20, 0, 1}) +
              AddRow({3, "Coffee for Husband", 2, 1, 20}));
    // Deep clean needs activity 1 done first and is left out entirely, unlike a row whose level is
    // too high, which is listed but locked.
    EXPECT_EQ(Names(ActivityType::Family), (Strings{"Tidy up the house", "Coffee for Husband"}));

    catalogue->ActivityCompleted(ActivityType::Family, 1);
    // The newly listed row is sorted into place: its level 3 puts it after the two rows of level
    // 1.
    EXPECT_EQ(Names(ActivityType::Family), (Strings{"Tidy up the house", "Coffee for Husband", "Deep clean"}));
    EXPECT_EQ(Saved("SELECT CompletionCount FROM Activities WHERE Id = 1"), "1");
    // The count is raised in the loaded list as well as in the database, so the two agree without
    // a reload.
    EXPECT_EQ(catalogue->GetActivity(ActivityType::Family, 0)->CompletionCount, 1);

    // Done again: counted again, its dependent stays listed once.
    catalogue->ActivityCompleted(ActivityType::Family, 1);
    EXPECT_EQ(Saved("SELECT CompletionCount FROM Activities WHERE Id = 1"), "2");
    EXPECT_EQ(Names(ActivityType::Family).size(), 3u);
}

// An event activity can be done once per event. Completing it takes the row off the list, lowers
// the family badge from 1 to 0 and saves IsActive as 0, while an ordinary activity stays listed.
TEST_F(ActivityManagerTest, EventActivityIsRetiredOnCompletionAndItsBadgeFalls) {
    StartGame(AddRow({1, "Serve the tea", 2, 1, 0, 1}) + AddRow({2, "Tidy up the house", 2, 1, 10}) +
              AddEvent(1, "Make tea", 1, 3));
    events->FireTimeBasedEvent(0);
    ASSERT_EQ(Names(ActivityType::Family), (Strings{"Serve the tea", "Tidy up the house"}));
    EXPECT_EQ(catalogue->activeFamilyEventsCount, 1);
    ASSERT_EQ(cards->LiveCards().size(), 1u);

    catalogue->ActivityCompleted(ActivityType::Family, 1);
    EXPECT_EQ(Names(ActivityType::Family), (Strings{"Tidy up the house"}));
    EXPECT_EQ(catalogue->activeFamilyEventsCount, 0);
    EXPECT_EQ(Saved("SELECT IsActive FROM Activities WHERE Id = 1"), "0");
    // The event's card does not have to go at the moment of completion, so time is played before
    // checking that it has left.
    Play(2);
    EXPECT_TRUE(cards->LiveCards().empty());
    EXPECT_TRUE(log.Contains("FB:Event:Maketea:Completed"));

    // An ordinary completion keeps its row.
    catalogue->ActivityCompleted(ActivityType::Family, 2);
    EXPECT_EQ(Names(ActivityType::Family), (Strings{"Tidy up the house"}));
}

// The count is held between 0 and 100 at both ends: removing an activity that is not listed leaves
// 0, and 120 additions stop at 100.
TEST_F(ActivityManagerTest, EventCountsStayWithinZeroAndHundred) {
    StartGame(AddRow({1, "Ev", 1, 1, 0, 1}) + AddEvent(1, "E", 1, 2));
    catalogue->RemoveActivityFromList(1);  // not listed: the count does not go below 0
    EXPECT_EQ(catalogue->activeHealthEventsCount, 0);
    for (int i = 0; i < 120; ++i) catalogue->IncreaseDecreaseEventActivityCount(ActivityType::Health, 1);
    EXPECT_EQ(catalogue->activeHealthEventsCount, 100);
    catalogue->IncreaseDecreaseEventActivityCount(ActivityType::All, 5);  // no such category: ignored
    EXPECT_EQ(catalogue->EventCount(ActivityType::All), 0);
}

// The pool grows to the longest list shown so far and never shrinks here. Happiness makes three
// widgets, then Family refills the first and hides the other two, so the rows of the old category
// can no longer be found.
TEST_F(ActivityManagerTest, PanelsReuseThePooledRowsAndHideTheRest) {
    StartGame(AddRow({1, "H1", 0}) + AddRow({2, "H2", 0}) + AddRow({3, "H3", 0}) + AddRow({4, "F1", 2}));
    catalogue->ShowTasksPanel(ActivityType::Happiness, true);
    ASSERT_EQ(catalogue->activityObjects.size(), 3u);
    EXPECT_NE(RowOf("H3"), nullptr);

    catalogue->ShowTasksPanel(ActivityType::Family, false);
    EXPECT_EQ(catalogue->activityObjects.size(), 3u);  // no new widgets for a shorter list
    EXPECT_NE(RowOf("F1"), nullptr);
    EXPECT_EQ(RowOf("H2"), nullptr);
    // Hidden widgets stay in activityObjects, so the rows on view have to be counted by their
    // active flag and not by the size of the pool.
    int shown = 0;
    for (auto& r : catalogue->activityObjects) shown += r->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    catalogue->ShowTasksPanel(ActivityType::Health, false);  // empty: every row hidden
    for (auto& r : catalogue->activityObjects) EXPECT_FALSE(r->gameObject()->activeSelf());

    // An id no widget shows gives the pool's first widget.
    EXPECT_EQ(catalogue->GetActivityContainer(99), catalogue->activityObjects.front().Get());
    // The two look-ups report an unknown id differently: the index is -1, but the container is a
    // real widget, so a caller cannot detect a missing row by testing that one for null.
    EXPECT_EQ(catalogue->GetActivityIndex(ActivityType::Happiness, 99), -1);
}

// The second argument of ShowTasksPanel decides whether the scroll position is reset. With false
// the content stays at y 300; with true y becomes 0 and x keeps its 12.
TEST_F(ActivityManagerTest, ResetPositionScrollsTheContentToTheTop) {
    StartGame(AddRow({1, "H1", 0}));
    auto* rect = engine::RectTransform::Of(taskContent);
    rect->anchoredPosition = {12, 300};
    catalogue->ShowTasksPanel(ActivityType::Happiness, false);
    EXPECT_EQ(rect->anchoredPosition.y, 300);
    catalogue->ShowTasksPanel(ActivityType::Happiness, true);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(12, 0));
}

TEST_F(ActivityManagerTest, HighlightFramesTheEventRow) {
    StartGame(AddRow({1, "Ev", 0, 1, 0, 1}) + AddRow({2, "Other", 0}) + AddEvent(1, "E", 1, 2));
    events->FireTimeBasedEvent(0);
    catalogue->ShowTasksPanel(ActivityType::Happiness, true);
    // The panel must already show the event's category, since the frame is attached to the widget
    // that displays the row.
    catalogue->HighlightEvent(1);
    engine::GameObject* frame = catalogue->selectionObject.Get();
    ASSERT_TRUE(frame->activeSelf());
    EXPECT_EQ(frame->transform()->parent(), RowOf("Ev")->transform());
    // The frame has to be the row's last child, because later siblings are drawn over earlier ones
    // and would otherwise cover it.
    EXPECT_EQ(frame->transform()->GetSiblingIndex(), static_cast<int>(RowOf("Ev")->transform()->children().size()) - 1);
}

}  // namespace
