// The casino inside the play loop: a content database with the Casino row, the launcher, the
// catalogue and the stats as the scene builds them, the casino's templates, and the input, event
// and tween systems on a 1280 x 720 screen. The casino is opened from its row as a player would,
// presses go through buttons (or through the event system as a finger's), and the host's reports
// are counted.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Toast.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/minigames/casino/CasinoTemplates.h"
#include "tests/support/game/PlayLoopFixture.h"

namespace casino_test {

struct Report {
    int count = 0;
    float ratio = 0;
    std::string detail;
    bool canceled = false;
};

class CasinoTest : public playloop_test::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        engine::Application::SetHeadless(true);
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        static const bool registered = (game::RegisterCasinoTemplates(), true);
        (void)registered;
        world->AddSystem<engine::InputSystem>();
        world->AddSystem<engine::EventSystem>();
        engine::TweenSystem::Of(*world);
        // Casino: happiness 5 for energy 6.
        StartGame(playloop_test::AddRow({16, "Casino", 0, 1, 10, 0, 0, 6, 0, 5, 0, 0}));
    }
    void TearDown() override {
        engine::Input::Reset();
        PlayLoopTest::TearDown();
    }

    // The row's start button, then the lobby; the host's reports are counted from here on.
    game::ActivityMenuSystem* OpenCasino() {
        catalogue->ShowTasksPanel(game::ActivityType::Happiness, true);
        game::ActivityContainer* row = RowOf("Casino");
        EXPECT_NE(row, nullptr);
        if (!row) return nullptr;
        row->startTaskButton->Press();
        world->Step(1.0f / 60);
        game::ActivityMenuSystem* host = world->FindObjectOfType<game::ActivityMenuSystem>();
        if (host) {
            const auto forward = host->OnActivityComelete;
            host->OnActivityComelete = [this, forward](float r, const std::string& d, bool c) {
                report = {report.count + 1, r, d, c};
                if (forward) forward(r, d, c);
            };
        }
        return host;
    }
    // A lobby choice by name: "Roulette", "Blackjack", "Slots", "HighRoller".
    void Choose(const std::string& choice) { Click("Casino/CasinoLobbySubMenu/Card/" + choice); }

    engine::GameObject* Find(const std::string& path) const { return world->FindPath(path, true); }
    // Button::Press on the object at `path`, then one frame.
    void Click(const std::string& path) {
        engine::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        auto* button = go->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
        world->Step(1.0f / 60);
    }
    glm::vec2 ScreenOf(const std::string& path) const {
        engine::GameObject* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? engine::RectTransform::Of(go)->ScreenCenter() : glm::vec2(0);
    }
    // A finger down at `from`, moved to `to` over some frames, and up there.
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 12) {
        engine::Input::InjectPointerDown(0, from);
        world->Step(1.0f / 60);
        for (int i = 1; i <= frames; ++i) {
            engine::Input::InjectPointerMove(0, from + (to - from) * (static_cast<float>(i) / frames));
            world->Step(1.0f / 60);
        }
        engine::Input::InjectPointerUp(0, to);
        world->Step(1.0f / 60);
    }
    std::string ToastText() const { return engine::Toast::Instance().CurrentText(); }
    int Coins() const { return stats->coins(); }

    Report report;
};

}  // namespace casino_test
