// The names of the game's sounds. A sound is found in the sound list by the text of its name, so
// the names are spelled exactly as here; the numbers are fixed (31 is not used).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class SoundNames : std::int32_t {
    NONE = 0,
    MENUBG = 1,
    GAMEPLAYBG = 2,
    COMPLETION = 3,
    LEVELFAILED = 4,
    BUTTONCLICK = 5,
    POPUP = 6,
    GUITAR1 = 7,
    GUITAR2 = 8,
    GUITAR3 = 9,
    GUITAR4 = 10,
    GUITAR5 = 11,
    GUITAR6 = 12,
    GUITAR7 = 13,
    ACTIVITYCOMPLETE = 14,
    BICYCLEPEDALING = 15,
    BIRTHDAY = 16,
    BROOMSWEEPING = 17,
    COFFEEMACHINE = 18,
    DISHWASHER = 19,
    EFFECTBEFOREBATH = 20,
    ENERGYBARREFILL = 21,
    ENERGYDOWN = 22,
    ENERGYUP = 23,
    GARDENING = 24,
    SHOWER = 25,
    VACUUMCLEANER = 26,
    LOTTERYJACKPOT = 27,
    MEDITATESUCCESS = 28,
    NEWEVENT = 29,
    PIANO = 30,
    ROULETTESTART = 32,
    ROULETTELOOP = 33,
    ROULETTEEND = 34,
    SKIPPINGROPE = 35,
    SLOTMACHINEJACKPOT = 36,
    TREADMILL = 37,
    VICTORY = 38,
    WASHINGMACHINE = 39,
    CLAPPING = 40,
    CURRENCYPLACED = 41,
    CUSTOMIZATIONDONE = 42,
    ACTIVITYPROGRESS = 43,
    PARTYPOPPER = 44,
    TYPEWRITER = 45,
    SLOTMACHINELOOP = 46,
    LEVELUP = 47,
};

enum class SoundType : std::int32_t { ONESHOT = 0, LOOP = 1 };

// "SHOWER" for SHOWER; a number outside the list is written in decimal.
std::string SoundNameText(SoundNames sound);
std::optional<SoundNames> SoundNamesFromText(std::string_view text);
// Every named sound but NONE, in number order.
const SoundNames* AllSoundNames(std::size_t* count);

}  // namespace game
