/*
 * Keeps the household's live stats in step with their saved copies and moves them over time. Most
 * changes take the same path: Add clamps through ClampedSum and copies the result to the saved
 * field, then SaveAndRefresh saves the preferences and redraws the HUD. The stat table ties each
 * stat to its live field, its saved field and its maximum. Start has to load the saved values
 * before it pays an owed reward or starts the four routines, because loading overwrites the live
 * fields.
 */
#include "game/stats/PlayerStatsManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/analytics/GAManager.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();

// Sums are taken in 64 bits so that no gain or loss can wrap around before the clamp.
std::int32_t ClampedSum(std::int32_t current, std::int64_t change, std::int64_t low, std::int64_t high) {
    // Example: 5 plus -8 with low 0 gives 0, and 2147483647 plus 10 stays at 2147483647. low must
    // not be above high, as std::clamp requires.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{current} + change, low, high));
}

// Saturates instead of wrapping, so a huge 64-bit gain cannot turn into a loss when it is
// narrowed.
std::int32_t ToInt32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp(v, kIntMin, kIntMax)); }

void PlaySound(SoundNames sound) { Seams::PlaySoundEffects(sound); }

bool AcceptDelay(float seconds, const char* name) {
    // Not-a-number fails the first comparison and infinity the second, so both are refused along
    // with zero and negatives. FillPlayerStats divides by the energy delay and the refill routine
    // loops on it, so both rely on a positive value.
    if (seconds > 0.0f && std::isfinite(seconds)) return true;
    engine::Log::Error(engine::Log::Cat(name, " must be greater than zero; ", seconds, " is refused"));
    return false;
}
}  // namespace

void PlayerStatsManager::SetEnergyIncreasingDelay(float seconds) {
    if (AcceptDelay(seconds, "energyIncreasingDelay")) energyIncreasingDelay_ = seconds;
}

void PlayerStatsManager::SetHealthDecreasingDelay(float seconds) {
    if (AcceptDelay(seconds, "healthDecreasingDelay")) healthDecreasingDelay_ = seconds;
}

std::int32_t PlayerStatsManager::Maximum(Stat stat) {
    // The table holds a pointer to a configuration member; a null one means that the stat has no
    // configured limit.
    const auto field = StatOf(stat).maximum;
    return field ? Constants::gameData().configuration.*field : std::numeric_limits<std::int32_t>::max();
}

void PlayerStatsManager::Add(Stat stat, std::int64_t value, std::int64_t low) {
    std::int32_t& live = this->*StatOf(stat).live;
    live = ClampedSum(live, value, low, Maximum(stat));
    Keep(stat);
}

void PlayerStatsManager::Awake() { RegisterInstance(); }

void PlayerStatsManager::Start() {
    engine::World::Current()->DontDestroyOnLoad(gameObject());
    // Comes before the reward: it copies saved values over the live ones, and the reward has to be
    // added to the loaded coins and experience.
    FillPlayerStats();
    PayOwedJobReward();
    StartEnergyIncreasingCoroutine();
    StartHealthDecreasingCoroutine();
    StartHappinessDecreasingCoroutine();
    StartFamilyDecreasingCoroutine();
}

void PlayerStatsManager::PayOwedJobReward() {
    // A job won just before the game stopped, whose reward was not paid yet.
    const auto saveOnce = engine::Prefs::Player().HoldFlushes();
    const auto [coins, xp] = UserPrefs::TakeOwedJobReward();
    if (coins == 0 && xp == 0) return;
    engine::Log::Info(
        engine::Log::Cat("Paying the reward of a job won before the game stopped: ", coins, " coins, ", xp, " XP"));
    IncreaseDecreaseCoins(coins);
    IncreaseXp(xp);
}

void PlayerStatsManager::OnApplicationQuit() {
    // FillPlayerStats measures the time away from this moment, so it must be set before the save.
    UserPrefs::lastActiveTime = engine::Clock::Now();
    UserPrefs::Save();
}

void PlayerStatsManager::SaveAndRefresh() {
    UserPrefs::Save();
    UpdatePlayerStatsUI(false);
}

void PlayerStatsManager::IncreaseDecreaseEnergy(std::int32_t value) {
    if (value > 0) PlaySound(SoundNames::ENERGYUP);
    else if (value < 0) PlaySound(SoundNames::ENERGYDOWN);
    Add(Stat::energy, value, 0);
    SaveAndRefresh();
}

void PlayerStatsManager::IncreaseEnergyPercentage(std::int32_t percentage) {
    // The share is taken of the maximum energy, not of the current energy, and rounded up: 10
    // percent of a maximum of 25 is 2.5 and gives 3 points.
    const float share = static_cast<float>(percentage) / 100.0f * static_cast<float>(Constants::maxEnergy());
    IncreaseDecreaseEnergy(ToInt32(static_cast<std::int64_t>(std::ceil(share))));
}

void PlayerStatsManager::IncreaseDecreaseHealth(std::int32_t value) {
    Add(Stat::health, value, 0);
    SaveAndRefresh();
}

void PlayerStatsManager::IncreaseDecreaseHappiness(std::int32_t value) {
    Add(Stat::happiness, value, 0);
    SaveAndRefresh();
}

void PlayerStatsManager::IncreaseDecreaseFamilyRelationShip(FamilyRelationshipType type, std::int32_t value) {
    auto husband = [&] { Add(Stat::husbandRelation, value, 0); };
    auto son = [&] { Add(Stat::sonRelation, value, 0); };
    switch (type) {
        case FamilyRelationshipType::Husband: husband(); break;
        case FamilyRelationshipType::Son: son(); break;
        case FamilyRelationshipType::GrandpaGrandma:
            Add(Stat::grandpaRelation, value, 0);
            Add(Stat::grandmaRelation, value, 0);
            break;
        case FamilyRelationshipType::HusbandSon:
            husband();
            son();
            break;
        default: break;  // an unknown member changes no relation; family is still recomputed
    }
    // Family is not changed by value but derived again from the four relations, so it follows them
    // even when a relation stopped at its own limit. The sum is 64-bit because four large
    // relations could overflow 32 bits.
    const std::int64_t sum = std::int64_t{husbandRelation_} + sonRelation_ + grandpaRelation_ + grandmaRelation_;
    family = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, Maximum(Stat::family)));
    Keep(Stat::family);
    SaveAndRefresh();
}

void PlayerStatsManager::IncreaseDecreaseCoins(std::int32_t value) {
    Add(Stat::coins, value, 0);
    if (value > 0) PlaySound(SoundNames::ENERGYBARREFILL);
    SaveAndRefresh();
}

void PlayerStatsManager::IncreaseDecreaseGems(std::int32_t value) {
    Add(Stat::gems, value, 0);
    SaveAndRefresh();
}

void PlayerStatsManager::IncreaseXp(std::int32_t value) {
    xp_ = ClampedSum(xp_, value, kIntMin, kIntMax);
    PlaySound(SoundNames::ENERGYBARREFILL);
    // The step to the next level grows with the current level. With a target of 100 at level 2 the
    // threshold is 200, so 250 experience becomes level 3 with 50 left over. One call raises the
    // level by one at most.
    const std::int64_t threshold = std::int64_t{Constants::xpTarget()} * level_;
    if (xp_ < 0) {
        xp_ = 0;
    } else if (xp_ >= threshold) {
        xp_ = ToInt32(xp_ - threshold);
        level_ = ClampedSum(level_, 1, kIntMin, kIntMax);
        if (auto* found = Reach(GAManager::Instance))
            found->LogDesignEvent("PlayerStats:LevelUp:" + std::to_string(level_));
        Seams::EmptyXpBar();
        // The popup waits one second, while the new level and the remaining experience are kept
        // and saved right away below.
        Invoke("LevelUpPopup", 1.0f, &PlayerStatsManager::LevelUpPopup);
    }
    Keep(Stat::xp);
    Keep(Stat::level);
    SaveAndRefresh();
}

void PlayerStatsManager::LevelUpPopup() {
    if (auto* found = Reach(GameManager::Instance)) found->SetGameState(GameState::LevelUp);
}

void PlayerStatsManager::FillPlayerStats() {
    // The saved energy must be live before the gain is added, or the refill would start from the
    // field's old value and save that.
    energy_ = UserPrefs::energy;
    const auto now = engine::Clock::Now();
    // Without a saved time the elapsed time is zero and nothing is gained.
    const auto last = UserPrefs::lastActiveTime.value_or(now);
    const float elapsed = std::chrono::duration<float>(now - last).count();
    // Closed for decades or a clock gone wild must not overflow: the clamp bounds the steps.
    const float steps = std::clamp(std::floor(elapsed / energyIncreasingDelay_), -1.0e9f, 1.0e9f);
    const std::int64_t gain =
        static_cast<std::int64_t>(steps) * std::int64_t{Constants::energyIncreasingFactorAfterTimeUnit()};
    IncreaseDecreaseEnergy(ToInt32(gain));

    // Energy is skipped because its live value is already loaded, refilled and kept.
    for (const StatRow& row : StatTable())
        if (row.stat != Stat::energy) this->*row.live = *row.saved;
    // The refresh inside IncreaseDecreaseEnergy ran before the other stats were loaded, so the HUD
    // is drawn again.
    UpdatePlayerStatsUI(false);
}

engine::Routine PlayerStatsManager::EnergyIncreasingCoroutine() {
    float i = 0;
    for (;;) {
        // The count moves in whole seconds, so a delay of 1.5 s ticks at 2. Resetting to zero ends
        // this loop because the delay is positive. The delay is read again each second, so a
        // changed one takes effect during the current count.
        while (i >= energyIncreasingDelay_) {
            IncreaseDecreaseEnergy(Constants::energyIncreasingFactorAfterTimeUnit());
            i = 0;
        }
        currentRemainingEnergyIncreasingTime = energyIncreasingDelay_ - i;
        UpdatePlayerStatsUI(false);
        co_await engine::WaitForSeconds(1.0f);
        i += 1;
    }
}

engine::Routine PlayerStatsManager::HealthDecreasingCoroutine() {
    for (;;) {
        co_await engine::WaitForSeconds(healthDecreasingDelay_);
        IncreaseDecreaseHealth(Constants::healthDecreasingFactorAfterTimeUnit());
    }
}

engine::Routine PlayerStatsManager::HappinessDecreasingCoroutine() {
    for (;;) {
        // Happiness shares the delay and the step size of health.
        co_await engine::WaitForSeconds(healthDecreasingDelay_);
        IncreaseDecreaseHappiness(Constants::healthDecreasingFactorAfterTimeUnit());
    }
}

engine::Routine PlayerStatsManager::FamilyDecreasingCoroutine() {
    for (;;) {
        co_await engine::WaitForSeconds(healthDecreasingDelay_);
        // Takes turns by remainder: 0 is the husband, 1 the son, 2 both grandparents, then the
        // husband again. The combined husband and son case is never picked here.
        const auto type = static_cast<FamilyRelationshipType>(valueChange % 3);
        IncreaseDecreaseFamilyRelationShip(type, Constants::healthDecreasingFactorAfterTimeUnit());
        ++valueChange;
    }
}

void PlayerStatsManager::StartOrResume(engine::Routine& handle, engine::Routine (PlayerStatsManager::*make)()) {
    // A routine that runs is left alone: the HUD resumes the refill on every refresh, and a
    // restart would cut its current wait short and add a tick.
    if (handle.IsRunning()) return;
    // A stopped routine keeps a valid handle, so only the first start creates one.
    if (!handle.IsValid()) handle = (this->*make)();
    StartRoutine(handle);
}

void PlayerStatsManager::StartEnergyIncreasingCoroutine() {
    StartOrResume(energyIncreasingRoutine, &PlayerStatsManager::EnergyIncreasingCoroutine);
}

void PlayerStatsManager::StopEnergyIncreasingCoroutine() {
    if (energyIncreasingRoutine.IsValid()) StopRoutine(energyIncreasingRoutine);
}

void PlayerStatsManager::StartHealthDecreasingCoroutine() {
    StartOrResume(healthDecreasingRoutine, &PlayerStatsManager::HealthDecreasingCoroutine);
}

// Stops the health decay, despite the name; the handle is kept so that a later start can resume
// it.
void PlayerStatsManager::StopHealthIncreasingCoroutine() {
    if (healthDecreasingRoutine.IsValid()) StopRoutine(healthDecreasingRoutine);
}

void PlayerStatsManager::StartHappinessDecreasingCoroutine() {
    StartOrResume(happinessDecreasingRoutine, &PlayerStatsManager::HappinessDecreasingCoroutine);
}

void PlayerStatsManager::StopHappinessIncreasingCoroutine() {
    if (happinessDecreasingRoutine.IsValid()) StopRoutine(happinessDecreasingRoutine);
}

void PlayerStatsManager::StartFamilyDecreasingCoroutine() {
    StartOrResume(familyDecreasingRoutine, &PlayerStatsManager::FamilyDecreasingCoroutine);
}

void PlayerStatsManager::StopFamilyIncreasingCoroutine() {
    if (familyDecreasingRoutine.IsValid()) StopRoutine(familyDecreasingRoutine);
}

}  // namespace game
