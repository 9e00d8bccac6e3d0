// The first-run tutorial on the HUD it teaches: the fifteen steps with their design events and
// what each shows, the typed speech (pace, sound, skip, the Next button), the dirt that fades
// while she sweeps, the end popup with the jobs pointer and the event schedule after it, the
// paused family, and the rules for a finished or an interrupted tutorial. The mother's walks are
// left out here (no navigation: a walk with nobody to walk moves on at once); the scenarios play
// the tutorial in the whole game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/core/Reference.h"
#include "game/core/Seams.h"
#include "game/events/EventManager.h"
#include "game/household/FamilyAI.h"
#include "game/hud/SpeedUpBuilder.h"
#include "game/hud/TutorialBuilder.h"
#include "game/hud/TutorialManager.h"
#include "game/hud/TypeWriter.h"
#include "game/stats/SpeedUpActivity.h"
#include "tests/support/game/HudFixture.h"

namespace {
using game::TutorialManager;
using game::UserPrefs;

std::shared_ptr<engine::AudioClip> LongClip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, std::vector<std::int16_t>(44100 * 60), 44100, true);
}

class TutorialTest : public game_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        BuildTutorialParts();
    }

    void BuildTutorialParts() {
        mark = engine::Log::Count();
        {
            engine::BuildScope scope(*world);
            auto* sound = world->CreateObject("SoundManager");
            auto* manager = sound->AddComponent<game::SoundManager>();
            effects = world->CreateObject("Effects", sound->transform())->AddComponent<engine::AudioSource>();
            manager->soundeffect = effects;
            manager->clips = {{game::SoundNames::TYPEWRITER, LongClip("typewriter"), game::SoundType::ONESHOT}};
            reference = world->CreateObject("Reference")->AddComponent<game::Reference>();
            for (const char* name : {"Husband", "Son"}) {
                engine::GameObject* member = world->CreateObject(name);
                auto* ai = member->AddComponent<game::FamilyAI>();
                ai->canPerformAny = false;  // stands where he is: no places to walk to here
                (std::string(name) == "Husband" ? reference->husband : reference->son) = member;
            }
            events = world->CreateObject("EventManager")->AddComponent<game::EventManager>();
            engine::GameObject* dirt = world->CreateObject("Dirt");
            dirt->AddComponent<engine::MeshRenderer>(engine::Primitives::Plane(),
                                                     std::make_shared<engine::Material>(glm::vec4(1)));
            dirt->SetActive(false);
            table = world->CreateObject("TableArrow");
            table->SetActive(false);
            tutorial = game::BuildTutorial(*world, *hud, game::BuildSpeedUp(*world));
            tutorial->dirtTexture = dirt;
            tutorial->arrow = table;
        }
        world->Step(1.0f / 60);
    }

    // The design events of the tutorial sent since the last call.
    std::vector<std::string> TutorialEvents() {
        std::vector<std::string> out;
        std::size_t next = mark;
        for (const auto& line : engine::Log::Since(mark, &next))
            if (line.text.rfind("FB:Tutorial:", 0) == 0) out.push_back(line.text.substr(3));
        mark = next;
        return out;
    }

    bool Shown(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    std::string Bubble() const { return TextAt("Tutorial/SpeechBubble/Text"); }
    float DirtOpacity() const {
        return tutorial->dirtTexture->GetComponent<engine::MeshRenderer>()->sharedMaterial->color().a;
    }
    // Types the current text to its end and presses Next, as a player would.
    void ReadAndPressNext() {
        Play(12);
        Press("Tutorial/SpeechBubble/Next");
    }

    TutorialManager* tutorial = nullptr;
    game::Reference* reference = nullptr;
    game::EventManager* events = nullptr;
    engine::AudioSource* effects = nullptr;
    engine::GameObject* table = nullptr;
    std::size_t mark = 0;
};

TEST_F(TutorialTest, AFreshInstallStartsAtStepZeroWithTheHudHiddenAndTheFamilyPaused) {
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"Tutorial:Start", "Tutorial:StartingText1"}));
    EXPECT_EQ(tutorial->currentTutorial, 0);
    for (const char* widget : {"HUD/Happiness", "HUD/Family", "HUD/Jobs", "HUD/Wallet", "HUD/EditCharacter"})
        EXPECT_FALSE(Shown(widget)) << widget;
    EXPECT_TRUE(Shown("Tutorial/SpeechBubble"));
    EXPECT_FALSE(reference->husband->activeSelf());
    EXPECT_FALSE(reference->son->activeSelf());
    EXPECT_TRUE(tutorial->dirtTexture->activeSelf());
    EXPECT_EQ(DirtOpacity(), 1.0f);
}

TEST_F(TutorialTest, TheTypeWriterTypesATenthOfASecondACharacterWithASoundOnEverySecondOne) {
    const std::string text = TutorialManager::Texts()[0];
    EXPECT_EQ(text, "Hi there!\nI just moved into this neighbourhood with my family!");
    EXPECT_FALSE(Shown("Tutorial/SpeechBubble/Next"));
    // One character at start-up, one more every 0.1 s.
    Play(0.95);
    EXPECT_EQ(Bubble(), text.substr(0, 10));
    EXPECT_EQ(effects->oneShotCount(), 5u);
    Play(0.1 * static_cast<double>(text.size()));
    EXPECT_EQ(Bubble(), text);
    EXPECT_EQ(effects->oneShotCount(), text.size() / 2);
    EXPECT_TRUE(Shown("Tutorial/SpeechBubble/Next"));
}

TEST_F(TutorialTest, ASkipShowsTheWholeTextAtTheNextTick) {
    Play(0.35);
    ASSERT_LT(Bubble().size(), TutorialManager::Texts()[0].size());
    tutorial->typeWriter->Skip();
    world->Step(1.0f / 60);
    EXPECT_EQ(Bubble(), TutorialManager::Texts()[0]);
    Play(0.2);
    EXPECT_TRUE(Shown("Tutorial/SpeechBubble/Next"));
    EXPECT_FALSE(tutorial->typeWriter->isTyping());
}

TEST_F(TutorialTest, EveryStepSendsItsEventAndShowsWhatItTeaches) {
    // One call of OnNextButtonClick each (the Next button, an activity started or its popup
    // closed, a table accepted); a step that walks is followed at once by its arrival's step.
    struct Call {
        std::vector<std::string> events;
        int bubble;  // the text typed, or -1 when the bubble is hidden
        std::vector<std::string> pointers;
    };
    const std::vector<Call> calls = {
        {{"Tutorial:StartingText2"}, 1, {}},
        {{"Tutorial:CleaningPosition", "Tutorial:CleaningText"}, 2, {}},
        {{"Tutorial:FamilyActivityButton"}, -1, {"Family"}},
        {{}, -1, {}},
        {{"Tutorial:FurniturePosition", "Tutorial:FurnitureText1"}, 3, {}},
        {{"Tutorial:FurnitureText2"}, 4, {"Table"}},
        {{"Tutorial:ShowerText"}, 5, {}},
        {{"Tutorial:HealthActivityButton"}, -1, {"Health"}},
        {{}, -1, {}},
        {{"Tutorial:DressUpText"}, 6, {}},
        {{"Tutorial:CustomizationButton"}, -1, {"EditCharacter"}},
        {{"Tutorial:EndPosition"}, -1, {}},
    };
    TutorialEvents();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        SCOPED_TRACE("call " + std::to_string(i) + " at step " + std::to_string(tutorial->currentTutorial));
        tutorial->OnNextButtonClick();
        Play(12);
        EXPECT_EQ(TutorialEvents(), c.events);
        EXPECT_EQ(Shown("Tutorial/SpeechBubble"), c.bubble >= 0);
        if (c.bubble >= 0) {
            EXPECT_EQ(Bubble(), TutorialManager::Texts()[static_cast<std::size_t>(c.bubble)]);
        }
        EXPECT_EQ(tutorial->ShownPointers(), c.pointers);
    }
    // The last call showed the speed-up hint; the gesture walks her back (at once here).
    game::SpeedUpActivity* speedUp = tutorial->speedUpObject.Get();
    ASSERT_TRUE(speedUp->isHintShowing());
    speedUp->SpeedUp();
    EXPECT_EQ(TutorialEvents(), std::vector<std::string>{"Tutorial:CompletePopup"});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(speedUp->isHintShowing());
    EXPECT_TRUE(UserPrefs::isTutorialFinished);
    EXPECT_TRUE(engine::Prefs::Player().GetBool("isTutorialFinished", false));
    EXPECT_TRUE(Shown("Tutorial/TutorialComplete"));
    EXPECT_EQ(tutorial->currentTutorial, 15);
}

TEST_F(TutorialTest, TextFourEndsWithoutANextButtonAndOnlyTheNewTableMovesOn) {
    for (int i = 0; i < 6; ++i) tutorial->OnNextButtonClick();  // the two walks arrive at once
    ASSERT_EQ(tutorial->currentTutorial, 8);
    Play(12);
    EXPECT_EQ(Bubble(), TutorialManager::Texts()[4]);
    EXPECT_FALSE(Shown("Tutorial/SpeechBubble/Next"));
    EXPECT_TRUE(table->activeSelf());
    EXPECT_TRUE(Shown("HUD/Wallet"));  // the coins and gems the table may cost
    // The furniture editor accepting a new table is the seam's call.
    game::Seams::TutorialNext();
    Play(12);
    EXPECT_EQ(Bubble(), TutorialManager::Texts()[5]);
    EXPECT_TRUE(Shown("Tutorial/SpeechBubble/Next"));
    EXPECT_FALSE(table->activeSelf());
}

TEST_F(TutorialTest, ThePlayerOpensTheFamilyPanelAndStartingTheActivityMovesOneStep) {
    ReadAndPressNext();
    ReadAndPressNext();  // the walk to the cleaning spot arrives at once and types text 2
    ReadAndPressNext();
    ASSERT_EQ(tutorial->currentTutorial, 4);
    EXPECT_TRUE(Shown("HUD/Family"));
    EXPECT_TRUE(Shown("HUD/TutorialOverlay"));
    // The taught button and its pointer stand in front of the overlay, so a finger reaches it.
    Press("HUD/Family");
    EXPECT_TRUE(tutorial->ShownPointers().empty()) << "the HUD hides the pointer when its button is pressed";
    EXPECT_TRUE(Shown("HUD/TaskPanel/ActivityOverlay"));
    // An activity row starting its activity is the seam's call.
    game::Seams::TutorialNext();
    EXPECT_EQ(tutorial->currentTutorial, 5);
    EXPECT_FALSE(Shown("HUD/Family"));
}

TEST_F(TutorialTest, TheDirtFadesInTenStepsWhileSheSweeps) {
    game::Seams::CleanDirt(6.0f);
    EXPECT_FLOAT_EQ(DirtOpacity(), 1.0f);
    std::vector<float> seen;
    for (int i = 0; i < 10; ++i) {
        seen.push_back(DirtOpacity());
        Play(0.6);
    }
    const std::vector<float> expected = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6) << i;
    Play(2);
    EXPECT_NEAR(DirtOpacity(), 0.1f, 1e-6) << "it ends at a faint trace; the next step hides it";
}

TEST_F(TutorialTest, LeavingTheEndPopupGivesTheGameBackWithTheJobsPointerAndLaterTheEvents) {
    events->timeBasedEventsList.resize(1);  // a schedule with something to fire
    for (int i = 0; i < 12; ++i) tutorial->OnNextButtonClick();
    tutorial->speedUpObject->SpeedUp();
    ASSERT_TRUE(Shown("Tutorial/TutorialComplete"));
    TutorialEvents();
    Press("Tutorial/TutorialComplete/Card/Continue");
    EXPECT_EQ(TutorialEvents(), std::vector<std::string>{"Tutorial:Complete"});
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    for (const char* widget : {"HUD/Happiness", "HUD/Family", "HUD/Jobs", "HUD/Wallet", "HUD/EditCharacter"})
        EXPECT_TRUE(Shown(widget)) << widget;
    EXPECT_FALSE(Shown("HUD/TutorialOverlay"));
    EXPECT_TRUE(reference->husband->activeSelf());
    EXPECT_TRUE(reference->son->activeSelf());

    Play(9.9);
    EXPECT_FALSE(Shown("HUD/JobsTutorialArrow"));
    Play(0.2);
    EXPECT_TRUE(Shown("HUD/JobsTutorialArrow"));
    Play(29.7);
    EXPECT_FALSE(events->eventFiringRoutineContainer.IsRunning());
    Play(0.2);
    EXPECT_TRUE(events->eventFiringRoutineContainer.IsRunning());
}

TEST_F(TutorialTest, AFinishedTutorialIsOffFromTheFirstFrameAndTheHudIsWhole) {
    UserPrefs::isTutorialFinished = true;
    UserPrefs::Save();
    Restart();
    UserPrefs::Load();
    Build();
    BuildTutorialParts();
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    EXPECT_TRUE(TutorialEvents().empty());
    for (const char* widget : {"HUD/Happiness", "HUD/Jobs", "HUD/Wallet", "HUD/EditCharacter"})
        EXPECT_TRUE(Shown(widget)) << widget;
    EXPECT_TRUE(reference->husband->activeSelf());
    EXPECT_FALSE(tutorial->dirtTexture->activeSelf());
}

TEST_F(TutorialTest, AnInterruptedTutorialStartsAgainFromStepZero) {
    for (int i = 0; i < 6; ++i) tutorial->OnNextButtonClick();
    ASSERT_EQ(tutorial->currentTutorial, 8);
    Restart();
    UserPrefs::Load();
    Build();
    BuildTutorialParts();
    EXPECT_EQ(tutorial->currentTutorial, 0);
    Play(0.5);
    EXPECT_EQ(Bubble(), TutorialManager::Texts()[0].substr(0, 6));
    EXPECT_TRUE(tutorial->dirtTexture->activeSelf());
}

}  // namespace
