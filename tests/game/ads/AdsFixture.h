// A world with the ad simulator installed (fast loads, a close button after one second and no
// self-closing ad, so each test closes its ads), the analytics manager (design events are read
// back from the console's "FB:" echoes) and, on request, the sound manager with its sources.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalAdMediation.h"
#include "game/analytics/GAManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/game/GameFixture.h"

namespace ads_test {

class AdsTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::AdSimulatorSettings s;
        s.loadLatency = 0.5f;
        s.secondsUntilClosable = 1.0f;
        s.autoClose = false;
        sdk = engine::AdMediation::Install(std::make_unique<engine::LocalAdMediation>(s));
        gameManager = Spawn<game::GameManager>("GameManager");
        Spawn<game::GAManager>("GAManager");
        log.Restart();
        eventLog.Restart();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        GameTest::TearDown();
    }

    void InitSdk() {
        sdk->Initialize();
        Play(0.1);
    }

    // The design events sent since the last call (or the start of the test).
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& line : eventLog.All())
            if (line.text.rfind("FB:", 0) == 0) out.push_back(line.text.substr(3));
        eventLog.Restart();
        return out;
    }

    // Waits for the close button and presses it, then lets the close event arrive.
    void CloseAd() {
        Play(1.1);
        ASSERT_TRUE(sdk->IsShowing());
        ASSERT_TRUE(sdk->Close());
        Play(0.1);
    }

    struct Sound {
        game::SoundManager* manager = nullptr;
        engine::AudioSource *music = nullptr, *effects = nullptr;
    };
    Sound SpawnSound() {
        engine::BuildScope scope(*world);
        engine::GameObject* go = world->CreateObject("SoundManager");
        Sound s;
        s.manager = go->AddComponent<game::SoundManager>();
        auto source = [&](const char* n, bool loop) {
            auto* a = world->CreateObject(n, go->transform())->AddComponent<engine::AudioSource>();
            a->loop = loop;
            return a;
        };
        s.music = source("Music", true);
        s.effects = source("Effects", false);
        s.manager->backgroundMusic = s.music;
        s.manager->soundeffect = s.effects;
        s.manager->popupSounds = source("Popup", false);
        s.manager->loopingSounds = source("Loop", true);
        return s;
    }

    engine::LocalAdMediation* sdk = nullptr;
    game::GameManager* gameManager = nullptr;
    hwtest::LogCapture eventLog;  // read and restarted by Events()
};

}  // namespace ads_test
