// The stat display: the energy bar's drain and countdown, eased counters and bars, level-up.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/support/game/HudFixture.h"

namespace {
using game_test::HudTest;

// Changes the player's stats and checks how the HUD follows them, from the first step after the
// change to the value it settles on. The stats change at once and the display catches up over
// later frames, so tests step one frame to catch the start and then play long enough to see the
// end. Drains of the energy bar are not animated in the first seconds, so tests of later behaviour
// play past them first.
class HudStatsTest : public HudTest {
protected:
    float EnergyFill() const { return hud->energyFiller->fillAmount; }
    bool GlowShown() const { return hud->energyBarEffect->activeSelf(); }
    void PastTheFirstSeconds() { Play(3.1); }
};

TEST_F(HudStatsTest, StartEntersGameplayAndShowsTheSavedStats) {
    EXPECT_EQ(mode(), game::GameState::GAMEPLAY);
    EXPECT_EQ(TextAt("HUD/Wallet/Level/LevelText"), "LVL:1");
    EXPECT_EQ(TextAt("HUD/Wallet/Coins/Value"), std::to_string(stats()->coins()));
    EXPECT_EQ(TextAt("HUD/Energy/EnergyBar/EnergyText"), "50/50");
    EXPECT_FLOAT_EQ(hud->healthFiller->fillAmount, static_cast<float>(stats()->health) / 50.0f);
    EXPECT_FLOAT_EQ(hud->husbandFiller->fillAmount, static_cast<float>(stats()->husbandRelation()) /
                                                        static_cast<float>(game::Constants::maxHusbandRelation()));
}

TEST_F(HudStatsTest, ASmallCostMovesTheBarAtOnceALargerOneDrainsItBehindTheGlow) {
    PastTheFirstSeconds();
    // From 50 to 49: a cost of one point is shown in the next frame, without the glow.
    stats()->IncreaseDecreaseEnergy(-1);
    world->Step(1.0f / 60);
    EXPECT_FLOAT_EQ(EnergyFill(), 49.0f / 50.0f);
    EXPECT_FALSE(GlowShown());

    stats()->IncreaseDecreaseEnergy(-5);  // 44: the bar still shows 49
    world->Step(1.0f / 60);
    EXPECT_TRUE(GlowShown());
    EXPECT_FLOAT_EQ(EnergyFill(), 49.0f / 50.0f);  // the glow waits half a second first
    Play(0.5);
    const float before = EnergyFill();
    world->Step(1.0f / 60);
    // The fill is a share of 50, so multiplying by 50 turns the difference back into energy
    // points.
    EXPECT_NEAR((before - EnergyFill()) * 50.0f, 0.2f, 1e-3f);  // 0.2 energy per frame
    EXPECT_FALSE(stats()->IsEnergyIncreasingRunning());         // no refill while draining
    // Going from 49 to 44 at 0.2 a frame takes 25 frames, under half a second at 60 frames a
    // second, so this is ample.
    Play(1.5);
    EXPECT_FLOAT_EQ(EnergyFill(), 44.0f / 50.0f);
    EXPECT_FALSE(GlowShown());
    EXPECT_TRUE(stats()->IsEnergyIncreasingRunning());
}

TEST_F(HudStatsTest, NoDrainIsAnimatedInTheFirstSeconds) {
    stats()->IncreaseDecreaseEnergy(-10);
    world->Step(1.0f / 60);
    EXPECT_FALSE(GlowShown());
    EXPECT_FLOAT_EQ(EnergyFill(), 40.0f / 50.0f);
}

TEST_F(HudStatsTest, TheCountdownShowsMinutesAndSecondsUntilTheNextPointAndHidesWhenFull) {
    engine::GameObject* countdown = world->FindPath("HUD/Energy/RemainingTime", true);
    ASSERT_NE(countdown, nullptr);
    EXPECT_FALSE(countdown->activeSelf());
    PastTheFirstSeconds();
    // Set before the energy is spent, so the refill that the cost starts uses this delay.
    stats()->SetEnergyIncreasingDelay(125);
    stats()->IncreaseDecreaseEnergy(-1);
    world->Step(1.0f / 60);
    ASSERT_TRUE(countdown->activeSelf());
    const std::string text = countdown->GetComponent<engine::Text>()->text;
    ASSERT_EQ(text.size(), 5u) << text;
    EXPECT_EQ(text[2], ':');
    // Reads the text back as minutes and seconds: "02:05" gives 2 * 60 + 5 = 125. One second of
    // difference is allowed for rounding.
    const int seconds = std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
    EXPECT_NEAR(seconds, static_cast<int>(stats()->currentRemainingEnergyIncreasingTime), 1);
    // 49 plus 10 is enough to fill the bar, so there is no next point to count down to.
    stats()->IncreaseDecreaseEnergy(10);
    world->Step(1.0f / 60);
    EXPECT_FALSE(countdown->activeSelf());
}

TEST_F(HudStatsTest, CoinsRunUpToTheNewTotalAndStopExactlyOnItWithOneHeaderPulse) {
    PastTheFirstSeconds();
    const int target = stats()->coins() + 250;
    stats()->IncreaseDecreaseCoins(250);
    // The pulse starts in the call itself, before any frame has been stepped.
    EXPECT_TRUE(hud->headerAnimator->isPlaying());
    world->Step(1.0f / 60);
    const int early = std::stoi(TextAt("HUD/Wallet/Coins/Value"));
    // Strictly between the old and new totals: the counter has started but has not jumped.
    EXPECT_GT(early, target - 250);
    EXPECT_LT(early, target);
    Play(3);
    EXPECT_EQ(TextAt("HUD/Wallet/Coins/Value"), std::to_string(target));
    // The running value is a float and has to land on the total itself, not merely round to it.
    EXPECT_FLOAT_EQ(hud->currentCoin, static_cast<float>(target));
    EXPECT_FALSE(hud->headerAnimator->isPlaying());
}

TEST_F(HudStatsTest, BarsEaseToTheirTargetAndPulseOnlyWhenTheyChange) {
    PastTheFirstSeconds();
    const float start = hud->healthFiller->fillAmount;
    stats()->IncreaseDecreaseHealth(-10);
    EXPECT_TRUE(hud->healthAnimator->isPlaying());
    EXPECT_FALSE(hud->happinessAnimator->isPlaying());
    world->Step(1.0f / 60);
    EXPECT_LT(hud->healthFiller->fillAmount, start);
    // Health is falling, so a fill still above its target shows easing, neither a jump nor an
    // overshoot.
    EXPECT_GT(hud->healthFiller->fillAmount, hud->displayHealth);
    Play(5);
    EXPECT_FLOAT_EQ(hud->healthFiller->fillAmount, hud->displayHealth);
}

TEST_F(HudStatsTest, AfterALevelUpTheXpBarStartsFromEmptyAndEasesToTheNewShare) {
    PastTheFirstSeconds();
    stats()->IncreaseXp(130);  // level 2 needs 200: 30 left over
    EXPECT_EQ(stats()->level(), 2);
    world->Step(1.0f / 60);
    // The final share is 30 / 200 = 0.15, so a fill below 0.05 after one frame shows the bar
    // climbing from empty.
    EXPECT_LT(hud->xpFiller->fillAmount, 0.05f);
    EXPECT_EQ(TextAt("HUD/Wallet/Level/LevelText"), "LVL:2");
    Play(4);
    EXPECT_FLOAT_EQ(hud->xpFiller->fillAmount, static_cast<float>(stats()->xp()) / 200.0f);
    EXPECT_EQ(TextAt("HUD/Wallet/Xp/XpText"), std::to_string(stats()->xp()) + "/200");
}

TEST_F(HudStatsTest, EnableHudHidesTheWholeCanvasAndInteractivityFollowsTheHudGroup) {
    auto* canvas = Find("HUD")->GetComponent<engine::Canvas>();
    hud->EnableHud(false);
    EXPECT_FALSE(canvas->enabled());
    hud->EnableHud(true);
    EXPECT_TRUE(canvas->enabled());
    // This pair works through the group's alpha and raycasts, whereas EnableHud switches the
    // canvas.
    hud->DisableInteractbaleHUD();
    EXPECT_EQ(hud->hudGroup->alpha, 0.0f);
    EXPECT_FALSE(hud->hudGroup->blocksRaycasts);
    hud->EnableInteractbaleHUD();
    EXPECT_EQ(hud->hudGroup->alpha, 1.0f);
    EXPECT_TRUE(hud->hudGroup->interactable);
}

}  // namespace
