// Audio sources: playback time follows the clip length in real frame time, with or without a
// sound card, and the silent mode says so once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"

using engine::AudioSource;

namespace {

// The dummy driver is not accepted unless SetAllowDummyDriver(true) was called, so the tests on
// this fixture run without a device and the playing state comes from frame time alone.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    AudioSource* MakeSource(const std::string& name = "Speaker") {
        return world.CreateObject(name)->AddComponent<AudioSource>();
    }
    // Declared before the world, so it is built first and destroyed last, and messages from the
    // world's teardown still find it alive.
    hwtest::LogCapture log;
    engine::World world;
};

}  // namespace

TEST_F(AudioSourceTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    auto* a = MakeSource("A");
    auto* b = MakeSource("B");
    a->clip = audio_test::ToneClip("a", 0.3);
    a->Play();
    b->PlayOneShot(audio_test::ToneClip("b", 0.2));
    world.Advance(0.5);
    // Second round, once both clips have run out: neither a new Play nor another source may repeat
    // the warning.
    a->Play();
    b->PlayOneShot(a->clip);
    world.Advance(0.5);
    EXPECT_FALSE(engine::AudioDevice::IsOpen());
    // One warning in total, and each phrase below found once, means that both stand in that same
    // line.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << log.Joined();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SDL_AUDIODRIVER=dummy"), 1) << log.Joined();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the game runs silent"), 1) << log.Joined();
}

TEST_F(AudioSourceTest, IsPlayingLastsTheClipLengthInRealFrameTime) {
    struct Case {
        double seconds;
        float frameDt;
        float timeScale;
    };
    // The last two rows run at time scales 3 and 0: playback must neither speed up nor freeze with
    // the game's clock.
    const Case cases[] = {{0.5, 1.0f / 60, 1}, {1.25, 1.0f / 30, 1}, {0.1, 1.0f / 60, 3}, {0.75, 1.0f / 60, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at dt " << c.frameDt << " scale " << c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        auto* s = MakeSource();
        s->clip = audio_test::ToneClip("c", c.seconds);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        // Stops two frames short of the end, then goes three further. For 0.5 s at 1/60 that is
        // about 0.467 s, still playing, and then 0.517 s, finished with the time back at 0.
        world.Advance(c.seconds - 2 * c.frameDt, c.frameDt);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(s->time(), c.seconds - 2 * c.frameDt, c.frameDt * 0.51);
        world.Advance(3 * c.frameDt, c.frameDt);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.0f);
    }
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, LoopRunsOnUntilLoopingIsSwitchedOffThenEndsAtThePassEnd) {
    auto* s = MakeSource();
    s->clip = audio_test::ToneClip("loop", 0.5);
    s->loop = true;
    s->Play();
    world.Advance(1.7);
    EXPECT_TRUE(s->isPlaying());
    // Three full passes of 0.5 s take 1.5 s of the 1.7, leaving 0.2 s into the fourth.
    EXPECT_NEAR(s->time(), 0.2, 0.02);
    s->loop = false;
    // Switching loop off does not cut the pass short: 0.2 + 0.25 = 0.45 s is still inside it, and
    // the next 0.1 s goes past its end.
    world.Advance(0.25);
    EXPECT_TRUE(s->isPlaying());
    world.Advance(0.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceUnPauseResumesAndPlayRestarts) {
    auto* s = MakeSource();
    s->clip = audio_test::ToneClip("p", 1.0);
    s->Play();
    world.Advance(0.4);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Twice the clip's length, so a pause that let time run on would have ended the clip.
    world.Advance(2.0);
    EXPECT_NEAR(s->time(), 0.4, 0.02);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    world.Advance(0.3);
    EXPECT_NEAR(s->time(), 0.7, 0.02);
    s->Pause();
    // Play on a paused source starts again from 0; only UnPause carries on from the held place.
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachForItsOwnLengthAndStopEndsAll) {
    auto* s = MakeSource();
    auto shortClip = audio_test::ToneClip("short", 0.2), longClip = audio_test::ToneClip("long", 0.6);
    s->PlayOneShot(longClip, 0.5f);
    s->PlayOneShot(shortClip);
    s->PlayOneShot(shortClip);
    EXPECT_EQ(s->oneShotCount(), 3u);
    EXPECT_TRUE(s->isPlaying());
    // At 0.3 s both 0.2 s shots are over and the 0.6 s one remains. It alone keeps isPlaying true,
    // although the source has no clip of its own; at 0.65 s it has ended too.
    world.Advance(0.3);
    EXPECT_EQ(s->oneShotCount(), 1u);
    EXPECT_TRUE(s->isPlaying());
    world.Advance(0.35);
    EXPECT_EQ(s->oneShotCount(), 0u);
    EXPECT_FALSE(s->isPlaying());

    s->clip = longClip;
    s->Play();
    s->PlayOneShot(shortClip);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0u);
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffStopsItAndAnInactiveSourceDoesNotStart) {
    auto* s = MakeSource();
    s->clip = audio_test::ToneClip("x", 1.0);
    s->loop = true;
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->PlayOneShot(s->clip);
    EXPECT_FALSE(s->isPlaying());
    // Coming back on does not resume what was stopped, nor start what was asked for while the
    // object was off.
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    auto* go = world.CreateObject("Auto");
    // The object is off while the source gets its clip and playOnAwake, so switching it on is the
    // moment both take effect.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = audio_test::ToneClip("x", 1.0);
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourceKeepsPlayingAtVolumeZero) {
    auto* s = MakeSource();
    s->clip = audio_test::ToneClip("m", 0.5);
    // A volume above 1 is capped when read through effectiveVolume.
    s->volume = 1.7f;
    EXPECT_EQ(s->effectiveVolume(), 1.0f);
    s->volume = 0.4f;
    s->Play();
    s->mute = true;
    EXPECT_EQ(s->effectiveVolume(), 0.0f);
    world.Advance(0.3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3, 0.02);
    // Muting leaves the volume field alone, so 0.4 is back as soon as mute is cleared.
    s->mute = false;
    EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.4f);
}

TEST_F(AudioSourceTest, PlayWithoutAClipIsDroppedWithAWarning) {
    auto* s = MakeSource("Empty");
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Empty: Play without a clip"), 1) << log.Joined();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Empty: PlayOneShot without a clip"), 1) << log.Joined();
}

// With a mixer really open (on SDL's dummy driver) the clip goes through SDL_mixer and the
// playing state is still the one kept from the clip length.
TEST(AudioMixer, OpenMixerPlaysAndKeepsTheSameTiming) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Must come before the first Play, or the dummy driver would be turned down and the source
    // would run silent.
    engine::AudioDevice::SetAllowDummyDriver(true);
    {
        hwtest::LogCapture log;
        engine::World world;
        auto* s = world.CreateObject("Mixer")->AddComponent<AudioSource>();
        s->clip = audio_test::ToneClip("mix", 0.5);
        s->Play();
        // An ASSERT, because without an open mixer the rest would merely repeat the silent mode's
        // timing checks.
        ASSERT_TRUE(engine::AudioDevice::IsOpen()) << log.Joined();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Joined();
        s->PlayOneShot(audio_test::ToneClip("shot", 0.2));
        s->volume = 0.3f;
        world.Advance(0.4);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(s->oneShotCount(), 0u);
        // 0.4 + 0.15 = 0.55 s, just past the clip's 0.5 s.
        world.Advance(0.15);
        EXPECT_FALSE(s->isPlaying());
        s->loop = true;
        s->Play();
        s->Pause();
        s->UnPause();
        world.Advance(1.0);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Joined();
    }
    // Tearing the world down closes the mixer.
    EXPECT_FALSE(engine::AudioDevice::IsOpen());
    // The permission is global too; withdrawing it lets later tests in the same process get the
    // silent mode again.
    engine::AudioDevice::SetAllowDummyDriver(false);
}
