// The video player: frames follow real time, jumping draws the asked frame, the end is reported
// once per pass, and the splash clip is an animation rather than a still.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/VideoPlayer.h"
#include "tests/support/LogCapture.h"

using engine::VideoPlayer;

namespace {

// 2 s at 30 fps; each frame is a flat grey of its own number, so the picture tells the frame.
std::shared_ptr<engine::VideoClip> CountingClip() {
    auto clip = std::make_shared<engine::VideoClip>();
    clip->name = "count";
    clip->width = 8;
    clip->height = 4;
    clip->frameCount = 60;
    clip->frameRate = 30;
    clip->draw = [](long frame, engine::RgbaImage& out) {
        const auto v = static_cast<std::uint8_t>(frame);
        // Frame numbers run from 0 to 59 and fit in a byte, so the grey level is the exact frame
        // number and ShownFrame can read it back.
        out.Clear({v, v, v, 255});
    };
    return clip;
}

class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayer* MakePlayer() {
        auto* p = world.CreateObject("Video")->AddComponent<VideoPlayer>();
        p->clip = CountingClip();
        // Subscribed before any handler a test adds. The count covers every player made by the
        // test, as they all share ends.
        p->loopPointReached.Subscribe([this](VideoPlayer&) { ++ends; });
        return p;
    }
    // Any pixel and any colour channel would do, as each frame is one flat grey.
    int ShownFrame(const VideoPlayer& p) const { return p.texture().At(0, 0).r; }
    hwtest::LogCapture log;
    engine::World world;
    int ends = 0;
};

}  // namespace

TEST_F(VideoPlayerTest, PreparingDrawsTheFirstFrameAtOnce) {
    auto* p = MakePlayer();
    int prepared = 0;
    p->prepareCompleted.Subscribe([&](VideoPlayer&) { ++prepared; });
    EXPECT_FALSE(p->isPrepared());
    // Preparation finishes inside the call, with no world step: the callback has run and frame 0
    // is drawn, yet playback has not begun.
    p->Prepare();
    EXPECT_TRUE(p->isPrepared());
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(p->frameCount(), 60);
    EXPECT_EQ(p->frameRate(), 30.0f);
    EXPECT_EQ(p->texture().width(), 8);
    EXPECT_EQ(ShownFrame(*p), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(VideoPlayerTest, FramesAdvanceWithRealTimeAndTheTextureFollows) {
    // Scale 0 stands for a paused game; frames must still advance, so the player cannot be running
    // on scaled time.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        auto* p = MakePlayer();
        p->Play();
        EXPECT_TRUE(p->isPlaying());
        const auto version = p->textureVersion();
        world.Advance(1.0);
        // One second at 30 frames per second is frame 30; the margin allows for a step landing on
        // either side of a frame boundary.
        EXPECT_NEAR(p->frame(), 30, 1);
        EXPECT_EQ(ShownFrame(*p), p->frame());
        EXPECT_GT(p->textureVersion(), version);
        // The UI sprite carries the same frame.
        ASSERT_TRUE(p->sprite());
        EXPECT_EQ(p->sprite()->width, 8);
        // The first byte is the red value of the first pixel, which in this clip equals the frame
        // number.
        EXPECT_EQ((*p->sprite()->pixels)[0], static_cast<std::uint8_t>(p->frame()));
        p->Pause();
        const long held = p->frame();
        world.Advance(0.5);
        EXPECT_EQ(p->frame(), held);
        EXPECT_FALSE(p->isPlaying());
    }
    engine::Time::SetTimeScale(1);
}

TEST_F(VideoPlayerTest, TheEndIsReportedOnceAndThePlayerStopsOnTheLastFrame) {
    auto* p = MakePlayer();
    p->Play();
    // 1.9 seconds is frame 57 of 60, just short of the end.
    world.Advance(1.9);
    EXPECT_EQ(ends, 0);
    // Brings the total to 4.9 seconds, time enough for more than two passes, yet the end may be
    // reported only once. Frames count from 0, so the player rests on 59.
    world.Advance(3.0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->frame(), 59);
    EXPECT_EQ(ShownFrame(*p), 59);
}

TEST_F(VideoPlayerTest, ALoopingVideoReportsEachPassAndGoesOn) {
    auto* p = MakePlayer();
    p->isLooping = true;
    p->Play();
    // 4.5 seconds hold two full passes of 2 seconds and half a second of the third, which is 0.5 *
    // 30 = frame 15.
    world.Advance(4.5);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_NEAR(p->frame(), 15, 1);
}

TEST_F(VideoPlayerTest, JumpingNearTheEndAndPausingThereHolds) {
    // As an intro does: at the end, show a frame shortly before the last and hold it.
    auto* p = MakePlayer();
    // The handler jumps and pauses while the end is being reported, so the player must not put its
    // own last frame back afterwards. 60 - 5 = 55 is the frame that has to stay.
    p->loopPointReached.Subscribe([](VideoPlayer& v) {
        v.SetFrame(v.frameCount() - 5);
        v.Pause();
    });
    p->Play();
    world.Advance(3.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(p->frame(), 55);
    EXPECT_EQ(ShownFrame(*p), 55);
    world.Advance(1.0);
    EXPECT_EQ(p->frame(), 55);

    // Frames outside the clip are held to its range: -3 becomes 0 and 1000 becomes 59, one less
    // than frameCount.
    p->SetFrame(-3);
    EXPECT_EQ(p->frame(), 0);
    p->SetFrame(1000);
    EXPECT_EQ(p->frame(), 59);
    // A jump moves the playing time as well, to 20 / 30 of a second, so Play goes on from there
    // and reaches frame 35 after half a second.
    p->SetFrame(20);
    EXPECT_NEAR(p->time(), 20.0 / 30, 1e-9);
    p->Play();
    world.Advance(0.5);
    EXPECT_NEAR(p->frame(), 35, 1);
}

// Prepare and Play each write their own error, hence two lines, and neither leaves the player
// prepared or playing.
TEST_F(VideoPlayerTest, WithoutAClipNothingPlaysAndAnErrorIsWritten) {
    auto* p = world.CreateObject("Empty")->AddComponent<VideoPlayer>();
    p->Prepare();
    p->Play();
    EXPECT_FALSE(p->isPrepared());
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no playable clip"), 2) << log.Joined();
}

TEST_F(VideoPlayerTest, SwitchingTheObjectOffStopsPlayback) {
    auto* p = MakePlayer();
    p->Play();
    world.Advance(0.5);
    p->gameObject()->SetActive(false);
    EXPECT_FALSE(p->isPlaying());
    p->gameObject()->SetActive(true);
    // Set long after the object was created, so playOnAwake must act whenever the object is
    // switched on again and not only the first time.
    p->playOnAwake = true;
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
}

TEST(SplashClip, IsAnAnimationThatEndsWithTheNameSpelledOut) {
    // 3.0 seconds at 30 frames per second give 90 frames, so 45 lies halfway and 89 is the last.
    auto clip = engine::MakeSplashClip(240, 135, 3.0f, 30);
    ASSERT_EQ(clip->frameCount, 90);
    engine::RgbaImage first(clip->width, clip->height), middle(clip->width, clip->height),
        last(clip->width, clip->height);
    clip->draw(0, first);
    clip->draw(45, middle);
    clip->draw(89, last);
    EXPECT_NE(first.pixels(), middle.pixels());
    EXPECT_NE(middle.pixels(), last.pixels());
    // The lettering sits in the lower band: near-white text only once the name is spelt out.
    auto light = [&](const engine::RgbaImage& img) {
        int n = 0;
        // The lower quarter starts at row 135 * 3 / 4 = 101 in whole numbers and covers 34 rows of
        // 240 pixels.
        for (int y = img.height() * 3 / 4; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const auto c = img.At(x, y);
                // The limit is lowest for blue, so a slightly warm white still counts as
                // lettering.
                n += (c.r > 240 && c.g > 225 && c.b > 190) ? 1 : 0;
            }
        return n;
    };
    EXPECT_EQ(light(first), 0);
    EXPECT_GT(light(last), 200);
    // Drawing a frame again gives the same picture: a player may jump anywhere.
    engine::RgbaImage again(clip->width, clip->height);
    // Drawn after frame 89 and into a new image, so an equal result means the picture depends on
    // the frame number and not on what was drawn before.
    clip->draw(45, again);
    EXPECT_EQ(again.pixels(), middle.pixels());
}
