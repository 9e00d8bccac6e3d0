// The automation console in-process: replies of the documented shape, errors that keep the game
// going, and a fuzz run of random and mutated lines.
#include <gtest/gtest.h>

#include <random>

#include "app/host/GameHost.h"
#include "engine/automation/AutomationHooks.h"
#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using nlohmann::json;

namespace {
// Drives a headless GameHost through its console in the same process, one JSON line in and one
// JSON reply out. The fixture starts a new host for each test on a small scene: Root with Panel,
// which carries a frame counter, and an inactive Hidden. The tests send commands through Send and
// compare the reply, and in places the world or the log behind it, with exact values. The last two
// tests feed broken input and then advance the game again, to show that the host still runs.
struct Spinner : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene has to be registered before Start, because the host is given it by name only,
        // through firstScene.
        engine::SceneManager::Register("ConsoleTestScene", [](engine::World& w) {
            auto* root = w.CreateObject("Root");
            auto* a = w.CreateObject("Panel", root->transform());
            a->transform()->SetLocalPosition({1, 2, 3});
            a->AddComponent<Spinner>();
            auto* hidden = w.CreateObject("Hidden", root->transform());
            hidden->SetActive(false);
        });
        // What a provider writes here comes back under "state" in the reply to the state command,
        // so that test reads state.mode.
        engine::AutomationHooks::AddStateProvider("test", [](json& s) { s["mode"] = "GAMEPLAY"; });
        app::HostOptions o;
        o.headless = true;
        o.seed = 1;
        o.dataDir = dir.Path().string();
        // A fixed start time makes the clock test exact: an offset of 600 seconds must give
        // 10:10:00.
        o.now = "2026-12-23T10:00:00";
        host = std::make_unique<app::GameHost>(o);
        host->firstScene = "ConsoleTestScene";
        ASSERT_TRUE(host->Start());
    }
    void TearDown() override {
        // The host goes first, while the temporary directory it was given as dataDir still exists;
        // the log file is closed before that directory is destroyed with the fixture.
        host.reset();
        engine::Log::CloseFile();
        engine::AutomationHooks::Clear();
    }
    // json::parse throws on malformed text, so a reply that is not valid JSON fails the test here,
    // before any field is compared.
    json Send(const std::string& line) { return json::parse(host->console().HandleLine(line)); }
    hwtest::LogCapture quiet;  // the errors the console's tests provoke stay off the terminal
    hwtest::TempDir dir;
    std::unique_ptr<app::GameHost> host;
};
}  // namespace

TEST_F(ConsoleTest, AdvanceRunsFramesAtTheFixedStepAndReportsGameTime) {
    json r = Send(R"({"id": 1, "cmd": "advance", "seconds": 2})");
    EXPECT_EQ(r["id"], 1);
    EXPECT_TRUE(r["ok"].get<bool>());
    EXPECT_NEAR(r["time"].get<double>(), 2.0, 1e-6);
    // 2 seconds at 60 steps a second make 120 frames. The spinner's own count must agree, which
    // shows that each frame ran Update once; 3 more frames then give 123.
    EXPECT_EQ(r["frame"], 120);
    auto* spinner = host->world().FindObjectOfType<Spinner>();
    EXPECT_EQ(spinner->updates, 120);
    r = Send(R"({"id": "f", "cmd": "frames", "n": 3})");
    EXPECT_EQ(r["frame"], 123);
}

TEST_F(ConsoleTest, QueryAndFindReportObjects) {
    json r = Send(R"({"id": 2, "cmd": "query", "path": "Root/Panel"})");
    ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
    EXPECT_TRUE(r["active"].get<bool>());
    // Root was left at its default place, so Panel's world position equals the local one set in
    // the scene.
    EXPECT_EQ(r["world"], json::array({1, 2, 3}));
    // An inactive object must still be found by its path; only its active flag differs.
    r = Send(R"({"id": 3, "cmd": "query", "path": "Root/Hidden"})");
    EXPECT_FALSE(r["active"].get<bool>());
    r = Send(R"({"id": 4, "cmd": "query", "path": "Nope"})");
    EXPECT_FALSE(r["ok"].get<bool>());
    EXPECT_EQ(r["error"], "not found");
    r = Send(R"({"id": 5, "cmd": "find", "type": "Spinner"})");
    EXPECT_EQ(r["paths"], json::array({"Root/Panel"}));
    r = Send(R"({"id": 6, "cmd": "find", "name": "Hidden"})");
    EXPECT_EQ(r["paths"], json::array({"Root/Hidden"}));
}

TEST_F(ConsoleTest, StateLogClockAndQuit) {
    json r = Send(R"({"id": 7, "cmd": "state"})");
    EXPECT_EQ(r["state"]["mode"], "GAMEPLAY");
    engine::Log::Info("marker line");
    r = Send(R"({"id": 8, "cmd": "log", "since": 0})");
    bool seen = false;
    // Reading from 0 may return other lines as well, so the marker is searched for instead of
    // expected at an index.
    for (auto& l : r["lines"]) seen |= l["text"] == "marker line";
    EXPECT_TRUE(seen);
    // The cursor to read on from: passed back as "since" with nothing logged in between, it must
    // give an empty list.
    std::size_t next = r["next"];
    r = Send(R"({"id": 9, "cmd": "log", "since": )" + std::to_string(next) + "}");
    EXPECT_TRUE(r["lines"].empty());
    r = Send(R"({"id": 10, "cmd": "clock", "offset": 600})");
    EXPECT_EQ(r["now"], "2026-12-23T10:10:00");
    r = Send(R"({"id": 11, "cmd": "quit"})");
    EXPECT_TRUE(r["ok"].get<bool>());
    // Quitting is a request that the console records, so the reply can still be read and the host
    // is still there to ask.
    EXPECT_TRUE(host->console().quitRequested());
}

TEST_F(ConsoleTest, BadLinesGetErrorRepliesWithTheirId) {
    struct Case {
        const char* line;
        const char* errorFragment;
    };
    // Each line is meant to fail for a different reason, from text that is not JSON, through
    // missing or mistyped arguments, to a screenshot without a renderer. The fragment only has to
    // occur somewhere in the error, so the rest of the wording may change.
    for (Case c :
         {Case{"not json at all", "not JSON"}, Case{"[1,2,3]", "object"}, Case{R"({"id": 1})", "cmd"},
          Case{R"({"id": 1, "cmd": "dance"})", "unknown command"}, Case{R"({"id": 1, "cmd": "advance"})", "seconds"},
          Case{R"({"id": 1, "cmd": "advance", "seconds": "ten"})", "number"},
          Case{R"({"id": 1, "cmd": "advance", "seconds": -1})", "negative"},
          Case{R"({"id": 1, "cmd": "frames", "n": 1.5})", "whole"}, Case{R"({"id": 1, "cmd": "tap", "x": 3})", "y"},
          Case{R"({"id": 1, "cmd": "drag", "from": [1], "to": [2, 3]})", "[x, y]"},
          Case{R"({"id": 1, "cmd": "find"})", "find needs"},
          Case{R"({"id": 1, "cmd": "screenshot", "path": "/tmp/x.png"})", "renderer"}}) {
        json r = Send(c.line);
        EXPECT_FALSE(r["ok"].get<bool>()) << c.line;
        EXPECT_NE(r["error"].get<std::string>().find(c.errorFragment), std::string::npos)
            << c.line << " -> " << r.dump();
    }
    json r = Send(R"({"id": 42, "cmd": "advance", "seconds": 0.5})");
    EXPECT_TRUE(r["ok"].get<bool>());
}

TEST_F(ConsoleTest, FuzzedLinesNeverCrashAndAlwaysGetOneJsonReply) {
    const std::vector<std::string> seeds = {R"({"id": 1, "cmd": "advance", "seconds": 0.01})",
                                            R"({"id": 2, "cmd": "query", "path": "Root/Panel"})",
                                            R"({"id": 3, "cmd": "find", "text": "x"})",
                                            R"({"id": 4, "cmd": "tap", "x": 10, "y": 20})",
                                            R"({"id": 5, "cmd": "log", "since": 0})",
                                            R"({"id": 6, "cmd": "drag", "from": [0,0], "to": [5,5], "seconds": 0.05})",
                                            R"({"id": 7, "cmd": "state"})",
                                            R"({"id": 8, "cmd": "press", "path": "Root"})"};
    // A fixed seed repeats the same 3000 lines on each run, so a failure can be reproduced.
    std::mt19937 rng(1234);
    // Besides JSON's own characters this holds a control byte and two bytes that are not valid
    // UTF-8 by themselves, to reach the string handling too.
    const std::string alphabet = "{}[]\":,0123456789.-eE truefalsnul\\/abcdxyz\x01\xff\xc3";
    for (int i = 0; i < 3000; ++i) {
        std::string line = seeds[rng() % seeds.size()];
        int edits = 1 + static_cast<int>(rng() % 6);
        // An erase or a cut at position 0 can empty the line. The check ends the edits then, as
        // rng() % line.size() would divide by zero; the empty line is still sent.
        for (int e = 0; e < edits && !line.empty(); ++e) {
            std::size_t pos = rng() % line.size();
            switch (rng() % 4) {
                case 0: line[pos] = alphabet[rng() % alphabet.size()]; break;
                case 1: line.erase(pos, 1 + rng() % 4); break;
                case 2: line.insert(pos, 1, alphabet[rng() % alphabet.size()]); break;
                case 3: line = line.substr(0, pos); break;
            }
        }
        if (i % 10 == 0) {  // pure noise now and then
            line.clear();
            for (int k = 0; k < 40; ++k) line += static_cast<char>(rng() % 256);
        }
        std::string reply = host->console().HandleLine(line);
        // One line in must give one line out, so a line break inside a reply would split it for a
        // reader that goes line by line.
        ASSERT_EQ(reply.find('\n'), std::string::npos);
        json r = json::parse(reply);  // must always be valid JSON
        ASSERT_TRUE(r.contains("ok"));
        // A mutated line may turn into a valid quit, which is a correct outcome and ends the run
        // early, after its reply has been checked.
        if (host->console().quitRequested()) break;
    }
    json r = Send(R"({"id": "after", "cmd": "advance", "seconds": 0.1})");
    EXPECT_TRUE(r["ok"].get<bool>());
}
