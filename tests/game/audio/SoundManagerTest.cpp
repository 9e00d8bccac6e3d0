// Music and effects: the settings, muting by mode, the one looping effect, the popup source, the
// match-3 kit's sounds, and the shipped sound list.
#include <gtest/gtest.h>

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/Prefs.h"
#include "game/analytics/GAManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/scenes/SoundList.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/game/GameFixture.h"

namespace {
using engine::AudioSource;
using game::GameState;
using game::SoundManager;
using game::SoundNames;
using game::SoundType;
using game::UserPrefs;

// Checks how the sound manager drives its four audio sources: music, effects, popup and loop. The
// fixture creates the game manager and then a rig of sources with silent clips. Tests change the
// mode through the game manager or call the sound manager directly, then read the result from the
// sources: muted or not, playing or not, which clip, how many one-shots. The manager starts muted
// and applies the settings after a delay, so most tests call Settle first. The last two tests need
// no fixture and check the shipped sound list and the names.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 2.0f) {
    // The samples are all zero, and their number sets the length: the default 2 s gives 88200
    // samples at 44100 Hz. Tests that wait for a clip to end depend on this length.
    return std::make_shared<engine::AudioClip>(
        name, std::vector<std::int16_t>(static_cast<std::size_t>(44100 * seconds)), 44100, true);
}

// Plain pointers to components living in the world, so a rig is usable only as long as its objects
// exist.
struct Rig {
    SoundManager* manager;
    AudioSource *music, *effects, *popup, *loop;
};

Rig BuildRig(engine::World& w, const std::string& name) {
    engine::BuildScope scope(w);
    engine::GameObject* go = w.CreateObject(name);
    auto source = [&](const char* n, bool loop) {
        auto* s = w.CreateObject(n, go->transform())->AddComponent<AudioSource>();
        s->loop = loop;
        return s;
    };
    // The sources are created in the order of the fields; the manager stays null until the next
    // line adds it.
    Rig r{nullptr, source("Music", true), source("Effects", false), source("Popup", false), source("Loop", true)};
    r.manager = go->AddComponent<SoundManager>();
    r.manager->backgroundMusic = r.music;
    r.manager->soundeffect = r.effects;
    r.manager->popupSounds = r.popup;
    r.manager->loopingSounds = r.loop;
    // PIANO is left out on purpose of the missing-sound test, so adding it here would break that
    // test. The two music tracks are long enough not to run out within a test.
    r.manager->clips = {
        {SoundNames::MENUBG, Clip("menubg", 30), SoundType::LOOP},
        {SoundNames::GAMEPLAYBG, Clip("gameplaybg", 30), SoundType::LOOP},
        {SoundNames::COMPLETION, Clip("completion"), SoundType::ONESHOT},
        {SoundNames::BUTTONCLICK, Clip("buttonclick"), SoundType::ONESHOT},
        {SoundNames::POPUP, Clip("popup"), SoundType::ONESHOT},
        {SoundNames::VACUUMCLEANER, Clip("vacuumcleaner"), SoundType::LOOP},
        {SoundNames::SHOWER, Clip("shower"), SoundType::LOOP},
    };
    return r;
}

class SoundManagerTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UserPrefs::Load();
        gm = Spawn<game::GameManager>("GameManager");
        // The toggle tests look for log lines beginning with FB:, which this manager writes when
        // it echoes a design event.
        Spawn<game::GAManager>("GAManager");
        rig = BuildRig(*world, "SoundManager");
        sm = rig.manager;
    }
    void Settle() { Play(0.5); }  // past the 0.4 s delayed settings

    game::GameManager* gm = nullptr;
    Rig rig{};
    SoundManager* sm = nullptr;
};

TEST_F(SoundManagerTest, StartsSilentAndAppliesTheSettingsAfterAMoment) {
    EXPECT_TRUE(rig.music->mute);
    EXPECT_TRUE(rig.effects->mute);
    EXPECT_TRUE(rig.loop->mute);
    EXPECT_EQ(SoundManager::Instance.Get(), sm);
    // The checks at 0.3 s and at 0.5 s in total lie on either side of the 0.4 s delay.
    Play(0.3);
    EXPECT_TRUE(rig.effects->mute);
    Play(0.2);
    EXPECT_FALSE(rig.effects->mute);
    EXPECT_FALSE(rig.popup->mute);
    EXPECT_FALSE(rig.music->mute);
    EXPECT_EQ(sm->audioClipsNames.front(), "MENUBG");
}

TEST_F(SoundManagerTest, SettingsThatAreOffKeepTheirSourcesMuted) {
    // Changed before the delay has passed, so these are the values the manager applies in Settle.
    UserPrefs::isSound = false;
    UserPrefs::isMusic = false;
    Settle();
    EXPECT_TRUE(rig.effects->mute);
    EXPECT_TRUE(rig.music->mute);
    sm->PlaySoundEffects(SoundNames::BUTTONCLICK);
    EXPECT_EQ(rig.effects->oneShotCount(), 0u);
    sm->ChangeGameMusic(SoundNames::GAMEPLAYBG);
    // With music off, choosing a track must not start the source either, not just leave it muted.
    EXPECT_FALSE(rig.music->isPlaying());
}

TEST_F(SoundManagerTest, OneShotsOverlapAndSoundsMissingFromTheListPlayNothing) {
    Settle();
    sm->PlaySoundEffects(SoundNames::BUTTONCLICK);
    sm->PlaySoundEffects(SoundNames::BUTTONCLICK);
    // No time passes between the two calls, so both one-shots are still sounding and the second
    // did not cut off the first.
    EXPECT_EQ(rig.effects->oneShotCount(), 2u);
    sm->PlaySoundEffects(SoundNames::PIANO);
    sm->PlaySoundOnPopupSource(SoundNames::PIANO);
    EXPECT_EQ(rig.effects->oneShotCount(), 2u);
    EXPECT_EQ(rig.popup->oneShotCount(), 0u);
    EXPECT_EQ(sm->GetAudioClip(SoundNames::PIANO), nullptr);
}

TEST_F(SoundManagerTest, ASecondLoopWaitsUntilTheFirstIsStopped) {
    Settle();
    sm->PlaySoundEffects(SoundNames::VACUUMCLEANER);
    ASSERT_TRUE(rig.loop->isPlaying());
    // The loop source is busy, so this request is dropped and not queued: after the stop, the
    // shower has to be asked for again.
    sm->PlaySoundEffects(SoundNames::SHOWER);
    EXPECT_EQ(rig.loop->clip->name(), "vacuumcleaner");
    sm->StopLoopingSound();
    EXPECT_FALSE(rig.loop->isPlaying());
    sm->PlaySoundEffects(SoundNames::SHOWER);
    EXPECT_EQ(rig.loop->clip->name(), "shower");
    EXPECT_TRUE(rig.loop->isPlaying());
    Play(5);  // longer than the clip: it loops
    EXPECT_TRUE(rig.loop->isPlaying());
}

TEST_F(SoundManagerTest, APopupOneShotEndsALoopingPopupSound) {
    Settle();
    sm->PlaySoundOnPopupSource(SoundNames::SHOWER);
    // The rig built this source without looping; playing a sound of the LOOP type on it switches
    // looping on.
    EXPECT_TRUE(rig.popup->loop);
    EXPECT_TRUE(rig.popup->isPlaying());
    sm->PlaySoundOnPopupSource(SoundNames::POPUP);
    EXPECT_FALSE(rig.popup->loop);
    EXPECT_EQ(rig.popup->oneShotCount(), 1u);
    // Longer than the 2 s popup clip. If looping had stayed on, the source would still be playing.
    Play(3);
    EXPECT_FALSE(rig.popup->isPlaying());
}

TEST_F(SoundManagerTest, NothingLeaksIntoThePause) {
    Settle();
    gm->SetGameState(GameState::PAUSED);
    EXPECT_TRUE(rig.music->mute);
    EXPECT_TRUE(rig.effects->mute);
    // Each of these three calls would normally lift the mute. While the mode is PAUSED they must
    // leave it alone, and the change back to GAMEPLAY restores the sound.
    sm->UnMuteSound();
    sm->UnMuteMusic();
    sm->SetSoundState();
    EXPECT_TRUE(rig.music->mute);
    EXPECT_TRUE(rig.effects->mute);
    gm->SetGameState(GameState::GAMEPLAY);
    EXPECT_FALSE(rig.music->mute);
    EXPECT_FALSE(rig.effects->mute);
}

TEST_F(SoundManagerTest, GameplayAndMenuChooseTheirMusicAndLoadingSilencesIt) {
    Settle();
    gm->SetGameState(GameState::GAMEPLAY);
    // The name is read through this pointer on the next line, so a missing clip has to end the
    // test here.
    ASSERT_TRUE(rig.music->clip);
    EXPECT_EQ(rig.music->clip->name(), "gameplaybg");
    EXPECT_TRUE(rig.music->isPlaying());
    gm->SetGameState(GameState::MAINMENU);
    EXPECT_EQ(rig.music->clip->name(), "menubg");
    EXPECT_TRUE(rig.music->isPlaying());
    gm->SetGameState(GameState::LOADING);
    EXPECT_TRUE(rig.music->mute);
    // Loading mutes the popup source as well, unlike TASKCOMPLETE, which leaves it audible.
    EXPECT_TRUE(rig.popup->mute);
    gm->SetGameState(GameState::SETTINGS);  // any other mode restores the settings
    EXPECT_FALSE(rig.music->mute);
    EXPECT_FALSE(rig.popup->mute);
}

TEST_F(SoundManagerTest, TaskCompleteSilencesAllButThePopupJingle) {
    Settle();
    gm->SetGameState(GameState::GAMEPLAY);
    // Starts a loop and a one-shot, so that the mode change has something to stop on both sources.
    sm->PlaySoundEffects(SoundNames::VACUUMCLEANER);
    sm->PlaySoundEffects(SoundNames::BUTTONCLICK);
    gm->SetGameState(GameState::TASKCOMPLETE);
    EXPECT_TRUE(rig.music->mute);
    EXPECT_FALSE(rig.music->isPlaying());
    EXPECT_FALSE(rig.loop->isPlaying());
    // The count drops from 1 to 0, so the running effect is ended and not merely muted.
    EXPECT_EQ(rig.effects->oneShotCount(), 0u);
    EXPECT_FALSE(rig.popup->mute);
    // The test plays nothing on this source itself; the mode change starts the jingle.
    EXPECT_EQ(rig.popup->oneShotCount(), 1u);
    sm->UnmuteSoundAndMusicOtherThanPopup();
    EXPECT_FALSE(rig.music->mute);
    EXPECT_TRUE(rig.music->isPlaying());
    EXPECT_FALSE(rig.effects->mute);
}

TEST_F(SoundManagerTest, TurningEffectsOffStopsARunningLoopAtOnceAndIsSaved) {
    Settle();
    sm->PlaySoundEffects(SoundNames::VACUUMCLEANER);
    sm->ToggleSound();
    EXPECT_FALSE(UserPrefs::isSound);
    EXPECT_FALSE(rig.loop->isPlaying());
    EXPECT_TRUE(rig.loop->mute);
    // The default passed in is true, so a false result can only come from a stored value.
    EXPECT_FALSE(engine::Prefs::Player().GetBool("isSound", true));
    EXPECT_TRUE(log.Contains("FB:Settings:SoundOff"));
    sm->ToggleSound();
    EXPECT_TRUE(UserPrefs::isSound);
    EXPECT_FALSE(rig.loop->mute);
    EXPECT_TRUE(log.Contains("FB:Settings:SoundOn"));
}

TEST_F(SoundManagerTest, TurningMusicOffAndOnAgain) {
    Settle();
    // Entering gameplay gives the music source a track, which the later checks for playing need.
    gm->SetGameState(GameState::GAMEPLAY);
    sm->ToggleMusic();
    EXPECT_TRUE(rig.music->mute);
    EXPECT_FALSE(engine::Prefs::Player().GetBool("isMusic", true));
    EXPECT_TRUE(log.Contains("FB:Settings:MusicOff"));
    sm->StartStopBgSoundForAd(true);  // music is off: an ad's end does not bring it back
    EXPECT_TRUE(rig.music->mute);
    sm->ToggleMusic();
    EXPECT_FALSE(rig.music->mute);
    EXPECT_TRUE(rig.music->isPlaying());
    // False silences the music for the length of an ad and true ends that, here with the music
    // setting back on.
    sm->StartStopBgSoundForAd(false);
    EXPECT_TRUE(rig.music->mute);
    sm->StartStopBgSoundForAd(true);
    EXPECT_FALSE(rig.music->mute);
}

TEST_F(SoundManagerTest, ADuplicateManagerRemovesItselfAndTheFirstKeepsPlaying) {
    Settle();
    gm->SetGameState(GameState::GAMEPLAY);
    // The scene builds a second complete rig, so loading it brings a second manager into a world
    // where the first one lives on.
    engine::SceneManager::Register("SoundDuplicateScene", [](engine::World& w) { BuildRig(w, "SoundManager"); });
    world->scenes().LoadScene("SoundDuplicateScene");
    Play(0.5);
    EXPECT_EQ(SoundManager::Instance.Get(), sm);
    // The newcomer is the one that goes: Instance still points to the first manager, and its music
    // was not interrupted.
    EXPECT_EQ(world->FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_TRUE(rig.music->isPlaying());
    EXPECT_FALSE(rig.music->mute);
}

TEST_F(SoundManagerTest, TheMatch3KitPlaysStopsAndSwitchesItsSounds) {
    Settle();
    auto swap = Clip("swap"), match = Clip("match");
    sm->match3Sounds = {swap};
    // An empty name list makes the manager treat its lists as not prepared, so the mode change
    // below has to build the map from names to match-3 sounds.
    sm->audioClipsNames.clear();
    gm->SetGameState(GameState::MATCH3GAME);  // the list is prepared again when it is missing
    EXPECT_EQ(sm->match3NameToSound.count("swap"), 1u);
    sm->AddSounds({match});
    sm->PlaySound("swap", true);
    sm->PlaySound("match");
    sm->PlaySound("unknown");
    // The looping swap and the match sound play at the same time and need a player each; the
    // unknown name adds none.
    EXPECT_EQ(sm->soundPool.size(), 2u);
    sm->StopSound("swap");
    // The match clip ends by itself after 2 s, while the looping swap ends only because it was
    // stopped.
    Play(3);
    for (auto& p : sm->soundPool) EXPECT_FALSE(p->isPlaying());
    sm->RemoveSounds({match});
    EXPECT_EQ(sm->match3NameToSound.count("match"), 0u);
    sm->PlaySound("swap");
    EXPECT_EQ(sm->soundPool.size(), 2u);  // a free player is reused

    auto* kitMusic = world->CreateObject("KitMusic")->AddComponent<AudioSource>();
    // The kit has a music source of its own, apart from the rig's, and SetMusicEnabled acts on it.
    sm->bgMusic = kitMusic;
    sm->SetSoundEnabled(false);
    sm->SetMusicEnabled(false);
    // These switches are stored in the engine preferences, not in the player's. The default of -1
    // tells a stored 0 from a missing entry.
    EXPECT_EQ(engine::Prefs::Engine().GetInt("sound_enabled", -1), 0);
    EXPECT_EQ(engine::Prefs::Engine().GetInt("music_enabled", -1), 0);
    EXPECT_TRUE(kitMusic->mute);
}

TEST(SoundListTest, EveryNamedSoundHasASynthesisedClip) {
    engine::World w;
    // Set up before the list is built, so that errors logged while the clips are made are caught
    // by the check at the end.
    hwtest::LogCapture log;
    const auto list = game::BuildSoundList();
    std::size_t count = 0;
    game::AllSoundNames(&count);
    // A fixed number, so adding or removing a sound means changing it here as well.
    EXPECT_EQ(count, 46u);
    EXPECT_EQ(list.size(), count);
    for (const auto& entry : list) {
        ASSERT_TRUE(entry.clip) << game::SoundNameText(entry.name);
        EXPECT_GT(entry.clip->length(), 0.0f) << game::SoundNameText(entry.name);
    }
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    EXPECT_EQ(game::SoundTypeOf(SoundNames::ROULETTELOOP), SoundType::LOOP);
    EXPECT_EQ(game::SoundTypeOf(SoundNames::BUTTONCLICK), SoundType::ONESHOT);
}

TEST(SoundNamesTest, NumbersAndTextAreFixed) {
    // A sound inserted before these without a number of its own would shift them and fail here.
    EXPECT_EQ(static_cast<int>(SoundNames::ROULETTESTART), 32);
    EXPECT_EQ(static_cast<int>(SoundNames::LEVELUP), 47);
    EXPECT_EQ(game::SoundNameText(SoundNames::EFFECTBEFOREBATH), "EFFECTBEFOREBATH");
    // No sound has the number 31, so the text falls back to the digits.
    EXPECT_EQ(game::SoundNameText(static_cast<SoundNames>(31)), "31");
    EXPECT_EQ(game::SoundNamesFromText("SLOTMACHINELOOP"), SoundNames::SLOTMACHINELOOP);
    // The lookup respects case: SHOWER is a sound name, but its lower-case form gives no result.
    EXPECT_FALSE(game::SoundNamesFromText("shower"));
    // An entry with nothing filled in counts as a one-shot button click.
    const SoundManager::SoundClip plain;
    EXPECT_EQ(plain.name, SoundNames::BUTTONCLICK);
    EXPECT_EQ(plain.type, SoundType::ONESHOT);
}

}  // namespace
