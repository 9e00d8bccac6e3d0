// The household's numbers: energy, health, happiness, the family value and the four relations
// behind it, coins, gems, experience and level. Every change goes through an operation that
// clamps the value to its range, writes it to the saved preferences at once and refreshes the
// HUD. It also runs the game's clocks: energy refills one point every 36 s (also for the time the
// game was closed), while health, happiness and, in turn, the relations decay every 36 s of play.
#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Routine.h"
#include "game/core/SingletonForScripts.h"
#include "game/stats/StatTable.h"

namespace game {

class PlayerStatsManager : public SingletonForScripts<PlayerStatsManager> {
public:
    enum class FamilyRelationshipType : std::int32_t { Husband = 0, Son = 1, GrandpaGrandma = 2, HusbandSon = 3 };

    static constexpr float defaultDelay = 36.0f;

    // Public fields; writing them directly bypasses clamping, saving and the HUD.
    std::int32_t health = 0;
    std::int32_t happiness = 0;
    std::int32_t family = 0;

    std::int32_t energy() const { return energy_; }
    std::int32_t husbandRelation() const { return husbandRelation_; }
    std::int32_t sonRelation() const { return sonRelation_; }
    std::int32_t grandpaRelation() const { return grandpaRelation_; }
    std::int32_t grandmaRelation() const { return grandmaRelation_; }
    std::int32_t coins() const { return coins_; }
    std::int32_t gems() const { return gems_; }
    std::int32_t xp() const { return xp_; }
    std::int32_t level() const { return level_; }
    // Any stat by its row of the stat table.
    std::int32_t Value(Stat stat) const { return this->*StatOf(stat).live; }

    // Seconds between two refill steps and between two decay steps. A value of zero or below (or
    // not a number) is refused with an error line and the delay keeps its value.
    float energyIncreasingDelay() const { return energyIncreasingDelay_; }
    float healthDecreasingDelay() const { return healthDecreasingDelay_; }
    void SetEnergyIncreasingDelay(float seconds);
    void SetHealthDecreasingDelay(float seconds);

    // Seconds left until the next refill step, as the HUD shows it.
    float currentRemainingEnergyIncreasingTime = defaultDelay;
    // Family decay steps so far; picks the relation that decays next.
    std::int32_t valueChange = 0;

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

    void IncreaseDecreaseEnergy(std::int32_t value);
    void IncreaseEnergyPercentage(std::int32_t percentage);
    void IncreaseDecreaseHealth(std::int32_t value);
    void IncreaseDecreaseHappiness(std::int32_t value);
    void IncreaseDecreaseFamilyRelationShip(FamilyRelationshipType type, std::int32_t value);
    void IncreaseDecreaseCoins(std::int32_t value);
    void IncreaseDecreaseGems(std::int32_t value);
    void IncreaseXp(std::int32_t value);
    void LevelUpPopup();
    void FillPlayerStats();
    // Pays a job reward left owed by a run that stopped between the job's win and its payment.
    void PayOwedJobReward();

    // Starting a routine that runs already changes nothing; starting a stopped one resumes the
    // same routine, so its count goes on where it stood. Stopping one never started does nothing.
    void StartEnergyIncreasingCoroutine();
    void StopEnergyIncreasingCoroutine();
    void StartHealthDecreasingCoroutine();
    void StopHealthIncreasingCoroutine();
    void StartHappinessDecreasingCoroutine();
    void StopHappinessIncreasingCoroutine();
    void StartFamilyDecreasingCoroutine();
    void StopFamilyIncreasingCoroutine();

    bool IsEnergyIncreasingRunning() const { return energyIncreasingRoutine.IsRunning(); }

private:
    friend const std::array<StatRow, StatCount>& StatTable();
    // The stat's configured maximum, or the 32-bit range's top when it has none.
    static std::int32_t Maximum(Stat stat);
    // Adds `value` to the stat, clamped to [low, its maximum], and keeps the saved copy in step.
    void Add(Stat stat, std::int64_t value, std::int64_t low);
    // Copies the live value into the saved copy.
    void Keep(Stat stat) { *StatOf(stat).saved = this->*StatOf(stat).live; }

    engine::Routine EnergyIncreasingCoroutine();
    engine::Routine HealthDecreasingCoroutine();
    engine::Routine HappinessDecreasingCoroutine();
    engine::Routine FamilyDecreasingCoroutine();
    void StartOrResume(engine::Routine& handle, engine::Routine (PlayerStatsManager::*make)());
    void SaveAndRefresh();

    std::int32_t energy_ = 0;
    std::int32_t husbandRelation_ = 0;
    std::int32_t sonRelation_ = 0;
    std::int32_t grandpaRelation_ = 0;
    std::int32_t grandmaRelation_ = 0;
    std::int32_t coins_ = 0;
    std::int32_t gems_ = 0;
    std::int32_t xp_ = 0;
    std::int32_t level_ = 1;
    float energyIncreasingDelay_ = defaultDelay;
    float healthDecreasingDelay_ = defaultDelay;

    engine::Routine energyIncreasingRoutine;
    engine::Routine healthDecreasingRoutine;
    engine::Routine happinessDecreasingRoutine;
    engine::Routine familyDecreasingRoutine;
};

}  // namespace game
