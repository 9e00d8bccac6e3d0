// Completions survive SIGKILL at any moment: a game that completes an activity and a job in every
// round is killed at a seeded random step (during its start, mid-command or between commands) and
// started again on the same data folder. After every start the catalogue is full, every
// completion the game replied to is counted (the one in flight may be too), and the coins are
// exactly the job rewards paid once per counted job. HW_KILL_ROUNDS sets the number of rounds
// (default 16) for longer runs.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <random>

#include "ScenarioDriver.h"
#include "tests/support/TempDir.h"

using hwtest::TempDir;
using nlohmann::json;
using scenario::Game;

namespace {

constexpr int kTidyUp = 1;         // Tidy up the house: no coins
constexpr int kBakerPay = 3 * 60;  // the job game's three stars times the baker's reward

int Rounds() {
    const char* text = std::getenv("HW_KILL_ROUNDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 16;
}

struct Step {
    std::string cmd;
    json fields;
    // What a successful reply means for the ledger.
    enum class Marks { Nothing, Activity, Job } marks = Marks::Nothing;
};

class Round {
public:
    explicit Round(const std::string& dir) : game({"--data-dir", dir, "--seed", "5", "--now", "2026-12-23T10:00:00"}) {}

    json State() { return game.Send("state")["state"]; }
    bool Ok(const std::string& cmd, json fields = json::object()) {
        return game.Send(cmd, std::move(fields))["ok"].get<bool>();
    }
    bool ReachGameplay() {
        for (int i = 0; i < 30; ++i) {
            if (State().value("mode", "") == "GAMEPLAY") return true;
            game.Send("advance", {{"seconds", 1}});
        }
        return false;
    }
    int Count(const char* op, int id) {
        if (std::string(op) == "GetActivity")
            return game.Send("database", {{"op", op}, {"activityId", id}})["row"]["CompletionCount"].get<int>();
        const json reply = game.Send("database", {{"op", "GetAllJobs"}});  // kept: the loop refers into it
        for (const auto& row : reply["rows"])
            if (row["Id"].get<int>() == id) return row["CompletionCount"].get<int>();
        return -1;
    }
    bool WaitFor(const std::string& path) {
        for (double t = 0; t < 60; t += 0.5) {
            json r = game.Send("query", {{"path", path}});
            if (r["ok"].get<bool>() && r["active"].get<bool>()) return true;
            game.Send("advance", {{"seconds", 0.5}});
        }
        return false;
    }

    Game game;
};

}  // namespace

TEST(CrashSafetyScenario, KilledAtAnyMomentEveryRepliedCompletionIsCountedAndPaidOnce) {
    TempDir dir;
    std::mt19937 random(20261223);
    int activities = 0, jobs = 0;  // completions the game replied to (or counted after a kill)
    int baseCoins = -1;
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Round r(dir.Path().string());
        ASSERT_TRUE(r.ReachGameplay());
        const json state = r.State();
        for (const char* category : {"Happiness", "Health", "Family"})
            ASSERT_FALSE(state["catalogue"][category].empty()) << category << " is empty";
        const int counted = r.Count("GetActivity", kTidyUp);
        ASSERT_TRUE(counted == activities || counted == activities + 1)
            << "activity counted " << counted << " times, replied " << activities;
        activities = counted;
        const int jobCount = r.Count("GetAllJobs", 1);
        ASSERT_TRUE(jobCount == jobs || jobCount == jobs + 1) << "job counted " << jobCount << ", replied " << jobs;
        jobs = jobCount;
        const int coins = state["stats"]["coins"].get<int>();
        if (baseCoins < 0) baseCoins = coins;
        ASSERT_EQ(coins, baseCoins + kBakerPay * jobs) << "the counted jobs were not each paid once";

        // Decay off and energy up, so that every round can afford its job and activity.
        ASSERT_TRUE(r.Ok("stat", {{"op", "SetHealthDecreasingDelay"}, {"value", 1.0e6}}));
        ASSERT_TRUE(r.Ok("stat", {{"op", "IncreaseDecreaseEnergy"}, {"value", 100}}));

        // The round's plan; the kill lands on one step, or after the last (a graceful quit).
        std::vector<Step> steps = {
            {"press", {{"path", "Jobs"}}},
            {"advance", {{"seconds", 0.6}}},
            {"press", {{"path", "Baker/Start"}}},
            {"advance", {{"seconds", 2.2}}},
            {"press", {{"path", "DemoMiniGame/Card/Complete"}}, Step::Marks::Job},
            {"advance", {{"seconds", 0.1}}},
            {"advance", {{"seconds", 2.5}}},
            {"press", {{"path", "Family"}}},
            {"advance", {{"seconds", 0.6}}},
            {"press", {{"path", "Tidy up the house/Start"}}},
            {"wait", {{"path", "ActivityComplete/CompletePopupSubMenu/Card/Collect"}}},
            {"press", {{"path", "Collect"}}, Step::Marks::Activity},
            {"advance", {{"seconds", 0.2}}},
            {"advance", {{"seconds", 3}}},
        };
        const std::size_t killAt = std::uniform_int_distribution<std::size_t>(0, steps.size())(random);
        bool going = true;
        for (std::size_t i = 0; i < steps.size() && going; ++i) {
            const Step& step = steps[i];
            if (i == killAt && step.cmd != "wait") {
                // Mid-command: the kill lands while the game works on it (or just before).
                r.game.Post(step.cmd, step.fields);
                break;
            }
            if (i == killAt) break;
            if (step.cmd == "wait") {
                going = r.WaitFor(step.fields["path"].get<std::string>());
                continue;
            }
            going = r.game.Send(step.cmd, step.fields)["ok"].get<bool>();
            // The reply to the win or the collect: from here on that completion is the game's word.
            if (going && step.marks == Step::Marks::Job) ++jobs;
            if (going && step.marks == Step::Marks::Activity) ++activities;
        }
        if (killAt < steps.size()) {
            r.game.Kill(SIGKILL);
            EXPECT_EQ(r.game.Wait(), -1) << "the game was to be killed";
            // A kill may land after the completion but before its reply: allowed once.
        } else {
            EXPECT_EQ(r.game.Quit(), 0);
        }
    }
    Round last(dir.Path().string());
    ASSERT_TRUE(last.ReachGameplay());
    const int counted = last.Count("GetActivity", kTidyUp);
    EXPECT_TRUE(counted == activities || counted == activities + 1);
    EXPECT_EQ(last.State()["stats"]["coins"].get<int>(), baseCoins + kBakerPay * last.Count("GetAllJobs", 1));
    EXPECT_EQ(last.game.Quit(), 0);
}
