/*
 * Converts sounds to text and back through one constant table, and lists the sounds from a second
 * array derived from it at compile time. Both conversions scan the table from the front, so a new
 * sound needs an entry there to be found by name or listed.
 */
#include "game/core/SoundNames.h"

#include <array>
#include <utility>

namespace game {
namespace {
using S = SoundNames;
// Position and number part ways after PIANO, because 31 is unused: ROULETTESTART sits at index 31
// but has the value 32. Look entries up by value, not by index. NONE must stay first and the rest
// in number order, since kAll copies that order.
constexpr std::array<std::pair<S, std::string_view>, 47> kNames{{
    {S::NONE, "NONE"},
    {S::MENUBG, "MENUBG"},
    {S::GAMEPLAYBG, "GAMEPLAYBG"},
    {S::COMPLETION, "COMPLETION"},
    {S::LEVELFAILED, "LEVELFAILED"},
    {S::BUTTONCLICK, "BUTTONCLICK"},
    {S::POPUP, "POPUP"},
    {S::GUITAR1, "GUITAR1"},
    {S::GUITAR2, "GUITAR2"},
    {S::GUITAR3, "GUITAR3"},
    {S::GUITAR4, "GUITAR4"},
    {S::GUITAR5, "GUITAR5"},
    {S::GUITAR6, "GUITAR6"},
    {S::GUITAR7, "GUITAR7"},
    {S::ACTIVITYCOMPLETE, "ACTIVITYCOMPLETE"},
    {S::BICYCLEPEDALING, "BICYCLEPEDALING"},
    {S::BIRTHDAY, "BIRTHDAY"},
    {S::BROOMSWEEPING, "BROOMSWEEPING"},
    {S::COFFEEMACHINE, "COFFEEMACHINE"},
    {S::DISHWASHER, "DISHWASHER"},
    {S::EFFECTBEFOREBATH, "EFFECTBEFOREBATH"},
    {S::ENERGYBARREFILL, "ENERGYBARREFILL"},
    {S::ENERGYDOWN, "ENERGYDOWN"},
    {S::ENERGYUP, "ENERGYUP"},
    {S::GARDENING, "GARDENING"},
    {S::SHOWER, "SHOWER"},
    {S::VACUUMCLEANER, "VACUUMCLEANER"},
    {S::LOTTERYJACKPOT, "LOTTERYJACKPOT"},
    {S::MEDITATESUCCESS, "MEDITATESUCCESS"},
    {S::NEWEVENT, "NEWEVENT"},
    {S::PIANO, "PIANO"},
    {S::ROULETTESTART, "ROULETTESTART"},
    {S::ROULETTELOOP, "ROULETTELOOP"},
    {S::ROULETTEEND, "ROULETTEEND"},
    {S::SKIPPINGROPE, "SKIPPINGROPE"},
    {S::SLOTMACHINEJACKPOT, "SLOTMACHINEJACKPOT"},
    {S::TREADMILL, "TREADMILL"},
    {S::VICTORY, "VICTORY"},
    {S::WASHINGMACHINE, "WASHINGMACHINE"},
    {S::CLAPPING, "CLAPPING"},
    {S::CURRENCYPLACED, "CURRENCYPLACED"},
    {S::CUSTOMIZATIONDONE, "CUSTOMIZATIONDONE"},
    {S::ACTIVITYPROGRESS, "ACTIVITYPROGRESS"},
    {S::PARTYPOPPER, "PARTYPOPPER"},
    {S::TYPEWRITER, "TYPEWRITER"},
    {S::SLOTMACHINELOOP, "SLOTMACHINELOOP"},
    {S::LEVELUP, "LEVELUP"},
}};

// Starting at 1 leaves out NONE, so kNames[1] lands in kAll[0]. The size here must stay one below
// that of kNames: a larger one would leave trailing zeros, which read as NONE.
constexpr std::array<S, 46> kAll = [] {
    std::array<S, 46> out{};
    for (std::size_t i = 1; i < kNames.size(); ++i) out[i - 1] = kNames[i].first;
    return out;
}();
}  // namespace

std::string SoundNameText(SoundNames sound) {
    for (const auto& [value, name] : kNames)
        if (value == sound) return std::string(name);
    // Reached for 31 too, which comes out as "31".
    return std::to_string(static_cast<std::int32_t>(sound));
}

// Matches the exact spelling only. Decimal text is not read back, so "31" from SoundNameText gives
// nothing here, while "NONE" is a successful match.
std::optional<SoundNames> SoundNamesFromText(std::string_view text) {
    for (const auto& [value, name] : kNames)
        if (name == text) return value;
    return std::nullopt;
}

// The pointer refers to a constant array that lasts for the whole program, so the caller must not
// free it. A null count is allowed.
const SoundNames* AllSoundNames(std::size_t* count) {
    if (count) *count = kAll.size();
    return kAll.data();
}

}  // namespace game
