// Jobs played as match-3 levels, through the real play loop: a job's row opens its level behind
// the loading overlay; input waits for "Play" and for popups; a won level pays stars × reward and
// experience once, counts the job and moves its next start to the next level; a lost level pays
// and counts nothing; out of moves a booster buys more; a time level runs out; the pause popup;
// boosters; a restart; the interface fitted to the window shape; the themed pictures.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <set>

#include "engine/core/Application.h"
#include "engine/match3/Records.h"
#include "engine/render/Svg.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/core/Seams.h"
#include "game/scenes/match3/Match3Screen.h"
#include "game/stats/UserPrefs.h"
#include "tests/game/minigames/Match3Driver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/PlayLoopFixture.h"

namespace {
using game::GameState;
using match3_driver::MeetGoals;
using match3_driver::Scene;
using playloop_test::AddJob;
using namespace engine::match3;

// The helpers follow a level's course: Open stops at the goals popup, OpenAndPlay dismisses it,
// and Win or RunOutOfMoves changes the counters or the board and then lets CheckEndGame react.
// Scene pointers they return or take are good only until the puzzle closes; after that Scene()
// gives null.
class Match3JobTest : public playloop_test::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        engine::Screen::SetSize(1280, 720);
        // Baker plays levels 1-5; the barista's second level (12) has a time limit.
        StartGame(AddJob(1, "Baker", 60, 5, 1, 0, 1) + AddJob(2, "Barista", 110, 0, 0, 0, 1, 1));
        gm->SetGameState(GameState::GAMEPLAY);
    }
    bool Press(const std::string& path) { return match3_driver::Press(*world, path); }
    // Starts the job and waits out the loading overlay; the goals popup is open.
    game::GameScene* Open(const std::string& job) {
        jobsUi->FindRow(job)->startButton->Press();
        // The puzzle becomes active within 2.1 s of the press, so 2.3 s leaves a small margin for
        // the goals popup to be up.
        Play(2.3);
        return Scene();
    }
    game::GameScene* OpenAndPlay(const std::string& job) {
        game::GameScene* scene = Open(job);
        // EXPECT is used because this function returns a value, and a gtest ASSERT compiles only
        // in a function returning void.
        EXPECT_TRUE(Press("LevelGoalsPopup/Card/Play"));
        Play(0.1);
        return scene;
    }
    // A finger's tap on a cell, as the event system hands it to the board.
    void TapCell(game::GameScene& scene, Pos p) {
        // Cells are found by name, built from row and column: {3, 3} is "R3C3".
        engine::GameObject* cell =
            world->FindPath("Match3/BoardArea/Board/Cells/R" + std::to_string(p.row) + "C" + std::to_string(p.col));
        ASSERT_NE(cell, nullptr);
        engine::PointerEventData data;
        // Equal press and current positions make this a tap with no drag in it.
        data.position = data.pressPosition = engine::RectTransform::Of(cell)->ScreenCenter();
        // The events go straight to the board, so a popup drawn over it does not stop them. When a
        // tap is refused in these tests, it is the game's own checks that refuse it.
        scene.board->OnPointerDown(data);
        scene.board->OnPointerClick(data);
        Play(0.05);
    }
    // The level must have been started and no popup may be open. The final assertion guards the
    // callers, which go on to read the stars or press the win popup's button.
    void Win(game::GameScene& scene) {
        MeetGoals(scene);
        scene.CheckEndGame();
        Play(10);  // the bonus candies play out, then the popup
        ASSERT_EQ(scene.TopPopup(), "WinPopup");
    }
    void RunOutOfMoves(game::GameScene& scene) {
        Board* board = scene.board->board();
        // Adding the negative of what is left brings the count to exactly zero: with 5 moves left
        // it adds -5. The goals must still be unmet, or the check that follows would find a win
        // instead of a loss.
        board->AddMoves(-board->movesLeft());
        scene.CheckEndGame();
        Play(0.8);
    }
    std::string CompletionCount(int id) {
        // The value is read from the saved database and comes back as text, which is why callers
        // compare it with "1" or "0" in quotes.
        return Saved("SELECT CompletionCount FROM Jobs WHERE Id = " + std::to_string(id));
    }
};

TEST_F(Match3JobTest, AJobRowOpensItsLevelBehindTheLoadingOverlay) {
    jobsUi->FindRow("Baker")->startButton->Press();
    EXPECT_EQ(gm->currentState, GameState::MATCH3GAME);
    game::GameScene* scene = Scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->gameObject()->activeSelf());
    Play(2.1);
    EXPECT_TRUE(scene->gameObject()->activeSelf());
    EXPECT_EQ(scene->levelNumber, 1);
    EXPECT_EQ(scene->level.name, "Morning loaves");
    EXPECT_EQ(scene->TopPopup(), "LevelGoalsPopup");
    auto* mini = game::Match3MiniGame::Instance.Get();
    EXPECT_EQ(mini->JobName, "Baker");
    EXPECT_EQ(mini->levelTargets, (std::vector<std::string>{"Yellow"}));
    // The rest of the game reads the targets through this hook, so it has to give the same list as
    // the open puzzle. The hook is empty again once the puzzle has closed.
    EXPECT_EQ(game::Seams::LevelTargets(), mini->levelTargets);
    ASSERT_NE(scene->board->board(), nullptr);
    EXPECT_EQ(scene->board->board()->movesLeft(), scene->level.moves);
}

TEST_F(Match3JobTest, InputWaitsForPlayAndForPopups) {
    game::GameScene* scene = Open("Baker");
    TapCell(*scene, {3, 3});
    EXPECT_FALSE(scene->board->selected());  // the goals popup is still up
    Press("LevelGoalsPopup/Card/Play");
    EXPECT_TRUE(scene->gameStarted);
    TapCell(*scene, {3, 3});
    ASSERT_TRUE(scene->board->selected());
    EXPECT_EQ(*scene->board->selected(), (Pos{3, 3}));
    TapCell(*scene, {3, 3});  // a second tap lets go
    EXPECT_FALSE(scene->board->selected());
    // The second tap above cleared the selection, so an empty selection after the next tap can
    // only mean that the open pause popup kept the input out.
    scene->OnPauseButtonPressed();
    TapCell(*scene, {4, 4});
    EXPECT_FALSE(scene->board->selected());
}

TEST_F(Match3JobTest, ASwapPlayedOnTheBoardCountsWhatItTook) {
    game::GameScene* scene = OpenAndPlay("Baker");
    // The hint is copied before any tap because the swap changes the board it came from.
    // Dereferencing it relies on the fresh board having at least one legal move.
    const Move hint = *scene->board->board()->FindHint();
    TapCell(*scene, hint.from);
    TapCell(*scene, hint.to);
    // TapCell plays only 0.05 s, so the pieces are still moving here. The moves, score and
    // collected counts below are already up to date, which shows that the board's state changes at
    // once and the animation follows it.
    EXPECT_TRUE(scene->board->busy());
    EXPECT_EQ(scene->board->board()->movesLeft(), scene->level.moves - 1);
    EXPECT_GT(scene->counters.score, 0);
    int taken = 0;
    // The counts are summed over the colours because the hint may match any of them; the smallest
    // match takes three candies.
    for (const auto& [color, n] : scene->counters.collectedCandies) taken += n;
    EXPECT_GE(taken, 3);
    Play(6);
    EXPECT_FALSE(scene->board->busy());
}

TEST_F(Match3JobTest, AWonLevelPaysStarsTimesRewardAndExperienceOnceAndCountsTheJob) {
    const int coins = stats->coins(), xp = stats->xp(), level = stats->level(),
              jobsDone = game::UserPrefs::jobsDoneCount;
    game::GameScene* scene = OpenAndPlay("Baker");
    Win(*scene);
    const int stars = scene->earnedStars;
    EXPECT_GE(stars, 1);
    EXPECT_EQ(Records::Stars(1), stars);
    EXPECT_EQ(Records::BestScore(1), scene->counters.score);
    EXPECT_EQ(Records::NextLevel(), 2);
    EXPECT_EQ(scene->board->board()->movesLeft(), 0);  // the bonus spent them

    Press("WinPopup/Card/Collect");
    // Press fails the test if it cannot find the button, so the popup must still exist at this
    // point. Without a guard against reporting twice, the job count and the pay below would
    // double.
    Press("WinPopup/Card/Collect");  // a second press reports nothing more
    EXPECT_EQ(game::UserPrefs::jobsDoneCount, jobsDone + 1);
    EXPECT_EQ(CompletionCount(1), "1");
    EXPECT_TRUE(log.Contains("Job 1 Completed!"));
    Play(2.4);  // the paying overlay closes
    EXPECT_EQ(stats->coins(), coins + stars * 60);
    // Experience starts again at each level-up, so every level gained is counted back as 100. If
    // 20 were earned at 95, xp would end at 15 one level higher, and 15 + 100 equals 95 + 20.
    EXPECT_EQ(stats->xp() + 100 * (stats->level() - level), xp + game::Constants::xpOnActivityComplete);
    EXPECT_EQ(Scene(), nullptr);
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
    // The hook must be cleared with the puzzle; left set, it would still offer the targets of a
    // level that is gone.
    EXPECT_EQ(game::Seams::levelTargets, nullptr);

    Play(6);  // the row rests, then shows again
    game::GameScene* next = Open("Baker");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(launcher->levelNo, 2);
    EXPECT_EQ(next->levelNumber, 2);
    EXPECT_EQ(next->level.name, "Croissant rush");
}

TEST_F(Match3JobTest, WinningAnEarlierLevelAgainKeepsTheRecords) {
    // The records are planted before the level opens. The Baker still gets level 1 although the
    // next level is 4, because a job's level follows its own completions and not these records.
    // Three stars and 999999 points are there to be kept when the new result is lower.
    engine::Prefs::Engine().SetInt("next_level", 4);
    engine::Prefs::Engine().SetInt("level_stars_1", 3);
    engine::Prefs::Engine().SetInt("level_score_1", 999999);
    game::GameScene* scene = OpenAndPlay("Baker");
    Win(*scene);
    EXPECT_FALSE(scene->newLevelUnlocked);
    EXPECT_EQ(Records::NextLevel(), 4);
    EXPECT_EQ(Records::Stars(1), 3);
    EXPECT_EQ(Records::BestScore(1), 999999);
}

TEST_F(Match3JobTest, ALostLevelPaysNothingAndCountsNothing) {
    const int coins = stats->coins(), xp = stats->xp(), jobsDone = game::UserPrefs::jobsDoneCount;
    game::GameScene* scene = OpenAndPlay("Baker");
    RunOutOfMoves(*scene);
    ASSERT_EQ(scene->TopPopup(), "NoMovesOrTimePopup");
    // Playing on is offered because the level starts with one extra-moves booster, and this button
    // would spend it.
    EXPECT_TRUE(world->FindPath("NoMovesOrTimePopup/Card/PlayOn")->activeSelf());
    Press("NoMovesOrTimePopup/Card/GiveUp");
    ASSERT_EQ(scene->TopPopup(), "LosePopup");
    // The second argument is the default, so this also holds when the key was never written.
    EXPECT_EQ(engine::Prefs::Engine().GetInt("next_level", 1), 1);
    Press("LosePopup/Card/Close");
    // As with a win, closing the popup twice must report the result only once.
    Press("LosePopup/Card/Close");
    EXPECT_TRUE(log.Contains("Job 1 Failed!"));
    Play(2.4);
    EXPECT_EQ(stats->coins(), coins);
    EXPECT_EQ(stats->xp(), xp);
    EXPECT_EQ(CompletionCount(1), "0");
    EXPECT_EQ(game::UserPrefs::jobsDoneCount, jobsDone);
    EXPECT_EQ(launcher->jobStars, 0);
    EXPECT_EQ(Scene(), nullptr);
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
    EXPECT_FALSE(engine::Prefs::Engine().HasKey("level_stars_1"));
}

TEST_F(Match3JobTest, OutOfMovesAnExtraMovesBoosterPlaysOn) {
    game::GameScene* scene = OpenAndPlay("Baker");
    RunOutOfMoves(*scene);
    Press("NoMovesOrTimePopup/Card/PlayOn");
    EXPECT_FALSE(scene->IsPopupOpen());
    EXPECT_FALSE(scene->gameFinished);
    // The count had been brought to zero, so the 5 moves here are all from the booster. Spending
    // it also clears the finished state, which lets the same level go on without a restart.
    EXPECT_EQ(scene->board->board()->movesLeft(), 5);
    EXPECT_EQ(scene->Booster(BoosterType::ExtraMoves)->count, 0);
    RunOutOfMoves(*scene);
    ASSERT_EQ(scene->TopPopup(), "NoMovesOrTimePopup");
    EXPECT_EQ(world->FindPath("NoMovesOrTimePopup/Card/PlayOn"), nullptr);  // hidden: no booster left
}

TEST_F(Match3JobTest, ATimeLevelStandsStillWhilePausedAndRunsOut) {
    game::GameScene* scene = OpenAndPlay("Barista");
    ASSERT_EQ(scene->levelNumber, 12);
    ASSERT_EQ(scene->level.limit, LimitType::Time);
    Play(5);
    const float left = scene->board->board()->timeLeft();
    EXPECT_NEAR(left, static_cast<float>(scene->level.seconds) - 5.0f, 0.1f);
    scene->OnPauseButtonPressed();
    Play(10);
    // The comparison is to float precision because no time at all may be taken off while the popup
    // is up, even over 10 s.
    EXPECT_FLOAT_EQ(scene->board->board()->timeLeft(), left);
    scene->OnPauseButtonPressed();
    // The second pause press closed the popup and set the clock going; one second more than what
    // was left takes it past zero.
    Play(left + 1.0f);
    EXPECT_EQ(scene->TopPopup(), "NoMovesOrTimePopup");
    // Running out of moves and running out of time share one popup, and its title tells them
    // apart.
    EXPECT_EQ(world->FindPath("NoMovesOrTimePopup/Card/Title")->GetComponent<engine::Text>()->text, "OUT OF TIME!");
}

// The button acts on what is on top: with no popup it opens the settings, over its own popup it
// closes it, and over the goals or win popup it does nothing. Closing the goals popup this way
// would start the level without Play.
TEST_F(Match3JobTest, ThePauseButtonClosesOnlyItsOwnPopup) {
    game::GameScene* scene = Open("Baker");
    scene->OnPauseButtonPressed();
    EXPECT_EQ(scene->TopPopup(), "LevelGoalsPopup");  // the goals wait for "Play"
    Press("LevelGoalsPopup/Card/Play");
    Press("Match3/TopBar/Pause");
    EXPECT_EQ(scene->TopPopup(), "InGameSettingsPopup");
    Press("Match3/TopBar/Pause");
    EXPECT_FALSE(scene->IsPopupOpen());
    Win(*scene);
    scene->OnPauseButtonPressed();
    EXPECT_EQ(scene->TopPopup(), "WinPopup");
}

TEST_F(Match3JobTest, LeavingFromThePausePopupFailsTheJob) {
    const int coins = stats->coins();
    game::GameScene* scene = OpenAndPlay("Baker");
    scene->OnPauseButtonPressed();
    // Quitting goes down the same path as a loss: the job is reported failed, nothing is paid and
    // the completion count stays at 0.
    Press("InGameSettingsPopup/Card/Quit");
    EXPECT_TRUE(log.Contains("Job 1 Failed!"));
    Play(2.4);
    EXPECT_EQ(stats->coins(), coins);
    EXPECT_EQ(CompletionCount(1), "0");
}

TEST_F(Match3JobTest, RestartPlaysTheLevelAgainFromItsStart) {
    game::GameScene* scene = OpenAndPlay("Baker");
    const Move hint = *scene->board->board()->FindHint();
    TapCell(*scene, hint.from);
    TapCell(*scene, hint.to);
    Play(6);
    scene->OnPauseButtonPressed();
    Press("InGameSettingsPopup/Card/Restart");
    EXPECT_FALSE(scene->gameStarted);
    // The swap before the restart earned points and spent a move, so these checks would fail if
    // the counters or the board were carried over.
    EXPECT_EQ(scene->counters.score, 0);
    EXPECT_EQ(scene->board->board()->movesLeft(), scene->level.moves);
    // The whole list is compared, so a settings popup left open beneath the goals would be caught
    // too.
    EXPECT_EQ(scene->OpenPopups(), (std::vector<std::string>{"LevelGoalsPopup"}));
}

TEST_F(Match3JobTest, ABoosterIsSpentOnTheCellTappedInBoosterMode) {
    game::GameScene* scene = OpenAndPlay("Baker");
    Press("Match3/Boosters/Hammer");
    EXPECT_TRUE(scene->boosterMode);
    EXPECT_TRUE(world->FindPath("Match3/BoardArea/BoosterHint")->activeSelf());
    Press("Match3/Boosters/Hammer");  // picked again: put back
    EXPECT_FALSE(scene->boosterMode);
    Press("Match3/Boosters/Hammer");
    TapCell(*scene, {2, 2});
    EXPECT_FALSE(scene->boosterMode);
    // The count is 0 after one blow, so the hammer was picked and put back earlier without being
    // spent; a booster is used up on the cell, not on the button.
    EXPECT_EQ(scene->Booster(BoosterType::Hammer)->count, 0);
    EXPECT_EQ(scene->lastMove.moves, 1);
    EXPECT_EQ(scene->board->board()->movesLeft(), scene->level.moves);  // no move spent
    EXPECT_FALSE(world->FindPath("Match3/Boosters/Hammer")->GetComponent<engine::Button>()->interactable);
    Press("Match3/Boosters/ExtraMoves");  // ignored while the hammer's blow plays
    EXPECT_EQ(scene->Booster(BoosterType::ExtraMoves)->count, 1);
    Play(3);
    Press("Match3/Boosters/ExtraMoves");
    // The hammer cost no move and the ignored press cost no booster, so the total is the level's
    // full moves plus 5.
    EXPECT_EQ(scene->board->board()->movesLeft(), scene->level.moves + 5);
}

TEST_F(Match3JobTest, MovesAreHeardThroughTheSoundManagersKitPlayers) {
    auto* sound = Spawn<game::SoundManager>("SoundManager");
    sound->match3Sounds = game::Match3Sounds();
    // The clips have to be in the manager and sound switched on before the level is played, or
    // there would be no players to listen to.
    sound->AddSounds(sound->match3Sounds);
    game::UserPrefs::isSound = true;
    game::GameScene* scene = OpenAndPlay("Baker");
    const Move hint = *scene->board->board()->FindHint();
    TapCell(*scene, hint.from);
    std::set<std::string> heard;
    // This notes which clips are playing at this instant. Short clips can end between two looks,
    // so it is called again every 0.05 s, and the set keeps a clip caught several times as one
    // name.
    auto listen = [&] {
        for (const auto& player : sound->soundPool)
            if (player && player->clip && player->isPlaying()) heard.insert(player->clip->name());
    };
    TapCell(*scene, hint.to);
    listen();
    for (int i = 0; i < 10; ++i) {
        Play(0.05);
        listen();
    }
    EXPECT_EQ(heard.count("Match3Swap"), 1u);
    // Either sound will do, because the hinted swap may make a plain match or set off a special
    // piece, depending on the board.
    EXPECT_TRUE(heard.count("Match3Match") || heard.count("Match3Special")) << heard.size();
}

TEST_F(Match3JobTest, CascadesShowComplimentTexts) {
    game::GameScene* scene = OpenAndPlay("Baker");
    // The chain callback is called directly, so no real cascade has to be found on the board. The
    // shadow is a separate text and must be given the same words.
    scene->board->onChain(3);
    EXPECT_EQ(scene->complimentText->text, "Great!");
    scene->ShowComplimentText(game::ComplimentTextType::Incredible);
    EXPECT_EQ(scene->complimentText->text, "Incredible!");
    EXPECT_EQ(scene->complimentShadow->text, "Incredible!");
}

TEST_F(Match3JobTest, TheInterfaceFollowsTheWindowShape) {
    game::GameScene* scene = Open("Baker");
    // The ratio is height over width, scaled so that 16:9 gives 1. A 1600x1000 window gives 0.625
    // × 1.7778 = 1.11 and a match of 0.6667; 1024x768 gives 1.33 and 0.9. The wider 2340x1080
    // gives 0.82 and keeps 0.65, and the upright 720x1280 stays at 0.9, so the match is held at
    // both ends.
    const struct {
        int w, h;
        float match;
    } cases[] = {{1280, 720, 0.65f}, {2340, 1080, 0.65f}, {1600, 1000, 0.6667f}, {1024, 768, 0.9f}, {720, 1280, 0.9f}};
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        // The new size is picked up as the loop runs, so a little time must pass before the values
        // are read.
        Play(0.05);
        EXPECT_NEAR(scene->hudScaler->matchWidthOrHeight, c.match, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(scene->_ratio, static_cast<float>(c.h) / static_cast<float>(c.w) * 1.7777778f, 1e-4);
    }
}

TEST_F(Match3JobTest, ThePuzzleServesJobsOnly) {
    game::GameScene* scene = Open("Baker");
    game::Match3MiniGame* mini = scene->gameObject()->GetComponent<game::Match3MiniGame>();
    // The callback must never run: the puzzle logs an error instead of reporting an activity. The
    // back button is likewise ignored, and the same scene stays open.
    mini->OnActivityDone([](float, const std::string&, bool) { FAIL() << "an activity was reported"; });
    EXPECT_TRUE(log.Contains("plays jobs only", engine::LogLevel::Error));
    mini->OnClickBackButton();
    EXPECT_EQ(Scene(), scene);
}

TEST_F(Match3JobTest, GoalKindsBecomeLevelTargetsAndTargetsShowTheJobsThemedPictures) {
    engine::Svg::RegisterSpriteProvider();
    game::GameScene* scene = Open("Baker");
    game::Match3MiniGame* mini = scene->gameObject()->GetComponent<game::Match3MiniGame>();
    // Opening level 1 already put Yellow in the list; it is emptied so that the result below comes
    // from these goals alone.
    mini->levelTargets.clear();
    // Only the field that belongs to a goal's type is read; the Red and Ice ahead of Crate just
    // fill earlier places. An element goal with none named falls back to Ice. Seven goals give six
    // targets, since a score has nothing to picture.
    mini->SetLevelGoals({{GoalType::ReachScore, 100},
                         {GoalType::CollectCandy, 5, CandyColor::Yellow},
                         {GoalType::CollectCandy, 5, CandyColor::Purple},
                         {GoalType::CollectElement, 3},
                         {GoalType::CollectSpecialBlock, 2, CandyColor::Red, ElementType::Ice, SpecialBlockType::Crate},
                         {GoalType::CollectCollectable, 1, CandyColor::Red, ElementType::Ice, SpecialBlockType::Stone,
                          CollectableType::Cherry},
                         {GoalType::DestroyAllChocolate}});
    EXPECT_EQ(mini->levelTargets,
              (std::vector<std::string>{"Yellow", "Purple", "Ice", "Crate", "Cherry", "Chocolate"}));
    auto path = [](const std::shared_ptr<engine::Sprite>& s) { return s ? s->path : std::string("(none)"); };
    using C = game::Constants;
    // A themed picture needs two things: the item is a target, and the job has a picture for it.
    // Yellow meets both, Purple lacks the picture and Orange is not a target, so the last two get
    // the plain item. Ice and Chocolate are targets as well but come back plain.
    EXPECT_EQ(path(C::GetCandySprite("Yellow")), "GameItems/Yellow/Baker/YellowItem");
    EXPECT_EQ(path(C::GetCandyStripeSprite("Yellow", "Vertical")), "GameItems/Yellow/Baker/YellowItemVertical");
    EXPECT_EQ(path(C::GetWrappedCandySprite("Yellow")), "GameItems/Yellow/Baker/YellowItemWrapped");
    EXPECT_EQ(path(C::GetCandySprite("Purple")),
              "GameItems/Purple/PurpleItem");  // a target the baker has no picture for
    EXPECT_EQ(path(C::GetCandySprite("Orange")), "GameItems/Orange/OrangeItem");  // themed, but not a target
    EXPECT_EQ(path(C::GetSpecialBlockSprite("Crate")), "GameItems/SpecialBlocks/Baker/Crate");
    EXPECT_EQ(path(C::GetCollectableSprite("Cherry")), "GameItems/Collectables/Baker/Cherry");
    EXPECT_EQ(path(C::GetElementSprite("Ice")), "GameItems/Elements/Ice");
    EXPECT_EQ(path(C::chocolatesSprite()), "GameItems/SpecialBlocks/Chocolate");
    // The board itself draws its yellow candies as loaves.
    const Board& board = *scene->board->board();
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < board.cols(); ++c) {
            const Piece& p = board.At({r, c}).piece;
            if (p.kind != PieceKind::Candy) continue;
            // Piece objects are named after the piece's id, not its cell, so the id has to be
            // taken from the board first. Other kinds of piece are skipped because their pictures
            // follow other paths.
            engine::GameObject* go = world->FindPath("Match3/BoardArea/Board/Pieces/Piece" + std::to_string(p.id));
            ASSERT_NE(go, nullptr);
            const std::string shown = path(go->GetComponent<engine::Image>()->sprite);
            const std::string color(ColorName(p.color));
            EXPECT_EQ(shown, p.color == CandyColor::Yellow ? "GameItems/Yellow/Baker/YellowItem"
                                                           : "GameItems/" + color + "/" + color + "Item");
        }
}

TEST(Match3JobLevels, EachJobPlaysItsOwnSetInTurn) {
    // Each job has five levels in a row and starts over after the fifth: the Baker's 6 gives 1,
    // and the Chef's 13 is (13 - 1) % 5 = 2 steps past 36, so 38. A job level of 0 still gives a
    // level, the job name may be in lower case, and an unknown job gives 0.
    const struct {
        const char* job;
        int jobLevel;
        int level;
    } cases[] = {{"Baker", 1, 1}, {"Baker", 5, 5},  {"Baker", 6, 1},       {"florist", 2, 7},
                 {"Chef", 1, 36}, {"Chef", 13, 38}, {"Bookkeeper", 0, 31}, {"Astronaut", 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(game::Match3LevelFor(c.job, c.jobLevel), c.level) << c.job << c.jobLevel;
}

TEST(Match3JobLevels, EveryShippedJobHasFiveLevelsThatLoad) {
    const std::filesystem::path db = std::filesystem::path(HW_BINARY_DIR) / "assets/Orrindale.db";
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "SELECT JobType FROM Jobs ORDER BY Id", -1, &s, nullptr), SQLITE_OK);
    int jobs = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // The text is copied into a string because SQLite's pointer is good only until the next
        // step or finalize.
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        ++jobs;
        for (int k = 1; k <= 5; ++k) {
            const int n = game::Match3LevelFor(type, k);
            ASSERT_GT(n, 0) << type;
            const LevelParse parsed = LoadLevel(n);
            EXPECT_TRUE(parsed.level) << type << " " << k << ": " << parsed.error;
        }
        // Five different numbers prove that no level repeats within a job's first five starts.
        std::set<int> distinct;
        for (int k = 1; k <= 5; ++k) distinct.insert(game::Match3LevelFor(type, k));
        EXPECT_EQ(distinct.size(), 5u) << type;
    }
    // The statement must be finalized first, since sqlite3_close refuses to close a connection
    // that still has one open.
    sqlite3_finalize(s);
    sqlite3_close(handle);
    // The exact count also keeps the test from passing on an empty table, where the loop would
    // check nothing.
    EXPECT_EQ(jobs, 8);
}

}  // namespace

namespace {

TEST(Match3Sounds, EverySoundThePuzzleAsksForIsSynthesised) {
    // The capture has to exist before the clips are made, so that errors logged while making them
    // are seen at the end.
    hwtest::LogCapture log;
    std::set<std::string> names;
    for (const auto& clip : game::Match3Sounds()) {
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.0f) << clip->name();
        names.insert(clip->name());
    }
    // Sounds are asked for by name, so a renamed clip would go missing here even though it was
    // still made.
    for (const char* asked :
         {"Match3Swap", "Match3Invalid", "Match3Match", "Match3Cascade", "Match3Special", "Match3Explode",
          "Match3Collect", "Match3Shuffle", "Match3Popup", "Match3Win", "Match3Lose"})
        EXPECT_EQ(names.count(asked), 1u) << asked;
    EXPECT_TRUE(log.Errors().empty()) << log.Joined();
}

}  // namespace
