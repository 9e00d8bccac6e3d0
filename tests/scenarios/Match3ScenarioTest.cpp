// Jobs through the console, played on the board as a finger would (drags between cells): the
// baker's row opens level 1 of the puzzle behind the loading overlay; played to a win, the job
// pays stars × reward in coins plus experience once, its completion count in the database rises
// and its next start opens level 2; played to a loss, it pays and counts nothing and the next
// start opens level 1 again. The test's player reads the board from state.match3 and weighs
// every valid swap on the kit's own board model, copied from what the console shows.
#include <gtest/gtest.h>

#include <sstream>

#include "ScenarioDriver.h"
#include "engine/match3/Board.h"
#include "engine/match3/Level.h"
#include "tests/support/TempDir.h"

using scenario::Install;
using scenario::TempDir;
using nlohmann::json;
using scenario::Game;

namespace {
using namespace engine::match3;

class Match3Scenario : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Game>(
            std::vector<std::string>{"--data-dir", dir.Path().string(), "--seed", "5", "--now", "2026-12-23T10:00:00"});
        for (int i = 0; i < 20 && State().value("mode", "") != "GAMEPLAY"; ++i) Advance(1);
        ASSERT_EQ(State().value("mode", ""), "GAMEPLAY");
    }
    void TearDown() override { EXPECT_EQ(game->Quit(), 0); }

    json State() { return game->Send("state")["state"]; }
    json Puzzle() { return State()["match3"]; }
    void Advance(double seconds) { ASSERT_TRUE(game->Send("advance", {{"seconds", seconds}})["ok"].get<bool>()); }
    void Press(const std::string& path) {
        json r = game->Send("press", {{"path", path}});
        ASSERT_TRUE(r["ok"].get<bool>()) << path << ": " << r.dump();
        Advance(0.1);
    }
    int BakerCompletions() {
        json rows = game->Send("database", {{"op", "GetAllJobs"}})["rows"];
        for (const auto& r : rows)
            if (r["JobType"] == "Baker") return r["CompletionCount"].get<int>();
        return -1;
    }
    void OpenBaker() {
        if (!game->Send("query", {{"path", "Baker/Start"}}).value("active", false)) {
            Press("HUD/Jobs");
            Advance(0.6);
        }
        Press("Baker/Start");
        ASSERT_EQ(State()["mode"], "MATCH3GAME");
        Advance(2.2);  // behind the loading overlay
        ASSERT_FALSE(Puzzle().is_null());
        ASSERT_EQ(Puzzle()["popup"], "LevelGoalsPopup");
        Press("LevelGoalsPopup/Card/Play");
    }
    std::vector<float> CellPoint(int row, int col) {
        json r = game->Send(
            "query", {{"path", "Match3/BoardArea/Board/Cells/R" + std::to_string(row) + "C" + std::to_string(col)}});
        EXPECT_TRUE(r["ok"].get<bool>()) << r.dump();
        return r["screen"].get<std::vector<float>>();
    }
    // The board the console shows, as the kit's model (its refill unknown: any seed will do).
    Board BoardOf(const json& puzzle, const Level& file) {
        Level level = file;
        for (int r = 0; r < level.rows; ++r) {
            std::istringstream cells(puzzle["board"][r].get<std::string>()), ice(puzzle["ice"][r].get<std::string>());
            for (int c = 0; c < level.cols; ++c) {
                std::string token, layers;
                cells >> token;
                ice >> layers;
                CellSpec& spec = level.cells[static_cast<std::size_t>(r * level.cols + c)];
                spec.exists = token != "#";
                spec.random = false;
                if (spec.exists) spec.piece = *PieceFromToken(token);
                spec.ice = layers == "I" ? 2 : layers == "i" ? 1 : 0;
            }
        }
        return Board(level, 1);
    }
    // The swap that takes most of what the goals still ask for (or, playing to lose, the least).
    json ChooseMove(const json& puzzle, const Level& file, bool toWin) {
        const Board board = BoardOf(puzzle, file);
        json best;
        double bestValue = toWin ? -1e18 : 1e18;
        for (const json& m : puzzle["moves"]) {
            Board trial = board;
            const MoveOutcome out = trial.Swap({m["from"][0], m["from"][1]}, {m["to"][0], m["to"][1]});
            double value = 0;
            for (std::size_t i = 0; i < file.goals.size(); ++i) {
                const Goal& g = file.goals[i];
                const int left = puzzle["goals"][i]["left"].get<int>();
                int got = out.collected.score;
                if (g.type == GoalType::CollectCandy) got = out.collected.candies[static_cast<int>(g.color)];
                value += static_cast<double>(std::min(got, left)) / g.Target();
            }
            value = value * 1e6 + out.collected.score;
            if (toWin ? value > bestValue : value < bestValue) {
                bestValue = value;
                best = m;
            }
        }
        return best;
    }
    // Plays swaps until an end-of-level popup shows; returns its name.
    std::string PlayLevel(bool toWin) {
        const Level file = *LoadLevel(Puzzle()["level"].get<int>()).level;
        for (int turn = 0; turn < 60; ++turn) {
            json puzzle = Puzzle();
            for (int wait = 0; wait < 100 && (puzzle["busy"].get<bool>() ||
                                              (puzzle["finished"].get<bool>() && puzzle["popup"].is_null()));
                 ++wait) {
                Advance(0.25);
                puzzle = Puzzle();
            }
            if (!puzzle["popup"].is_null()) return puzzle["popup"].get<std::string>();
            const json move = ChooseMove(puzzle, file, toWin);
            if (move.is_null()) return "";
            const int movesBefore = puzzle["movesLeft"].get<int>();
            game->Send("drag", {{"from", CellPoint(move["from"][0], move["from"][1])},
                                {"to", CellPoint(move["to"][0], move["to"][1])},
                                {"seconds", 0.15}});
            EXPECT_EQ(Puzzle()["movesLeft"].get<int>(), movesBefore - 1) << "the drag did not swap";
        }
        return "";
    }

    TempDir dir{Install::TutorialDone};
    std::unique_ptr<Game> game;
};

TEST_F(Match3Scenario, AWonJobLevelPaysStarsTimesRewardAndExperienceOnceAndOpensTheNextLevel) {
    const json before = State()["stats"];
    OpenBaker();
    json puzzle = Puzzle();
    EXPECT_EQ(puzzle["job"], "Baker");
    EXPECT_EQ(puzzle["jobLevel"], 1);
    EXPECT_EQ(puzzle["level"], 1);
    EXPECT_EQ(puzzle["levelTargets"], json::array({"Yellow"}));
    ASSERT_EQ(PlayLevel(true), "WinPopup");
    puzzle = Puzzle();
    const int stars = puzzle["stars"].get<int>();
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    for (const auto& g : puzzle["goals"]) EXPECT_TRUE(g["complete"].get<bool>()) << g.dump();

    Press("WinPopup/Card/Collect");
    // The loading overlay now covers the puzzle: a second press cannot report again.
    EXPECT_EQ(game->Send("press", {{"path", "WinPopup/Card/Collect"}})["error"], "covered");
    EXPECT_EQ(BakerCompletions(), 1);
    Advance(2.4);  // the paying overlay closes, and the puzzle with it
    EXPECT_TRUE(State()["match3"].is_null());
    EXPECT_EQ(State()["mode"], "GAMEPLAY");
    const json after = State()["stats"];
    EXPECT_EQ(after["coins"].get<int>(), before["coins"].get<int>() + stars * 60);
    const int xp = after["xp"].get<int>() + 100 * (after["level"].get<int>() - before["level"].get<int>()) -
                   before["xp"].get<int>();
    EXPECT_GE(xp, 25);
    EXPECT_LT(xp, 36);
    Advance(4);
    EXPECT_EQ(State()["stats"]["coins"], after["coins"]);  // paid once

    Advance(2);  // the row has rested
    OpenBaker();
    EXPECT_EQ(Puzzle()["jobLevel"], 2);
    EXPECT_EQ(Puzzle()["level"], 2);
    EXPECT_EQ(Puzzle()["name"], "Croissant rush");
}

TEST_F(Match3Scenario, ALostJobLevelPaysNothingAndCountsNothing) {
    OpenBaker();
    const json before = State()["stats"];
    ASSERT_EQ(PlayLevel(false), "NoMovesOrTimePopup");
    EXPECT_EQ(Puzzle()["movesLeft"], 0);
    Press("NoMovesOrTimePopup/Card/GiveUp");
    ASSERT_EQ(Puzzle()["popup"], "LosePopup");
    Press("LosePopup/Card/Close");
    Advance(2.4);
    EXPECT_TRUE(State()["match3"].is_null());
    const json after = State()["stats"];
    EXPECT_EQ(after["coins"], before["coins"]);
    EXPECT_EQ(after["xp"], before["xp"]);
    EXPECT_EQ(BakerCompletions(), 0);
    OpenBaker();
    EXPECT_EQ(Puzzle()["level"], 1);
}

}  // namespace
