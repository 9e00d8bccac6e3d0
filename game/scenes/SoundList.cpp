/*
 * Turns the full set of sound names into playable entries by looking up each name's text in the
 * sound bank and pairing the clip with a loop or one-shot type.
 */
#include "game/scenes/SoundList.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

namespace game {

SoundType SoundTypeOf(SoundNames sound) {
    switch (sound) {
        case SoundNames::MENUBG:
        case SoundNames::GAMEPLAYBG:
        case SoundNames::BICYCLEPEDALING:
        case SoundNames::BROOMSWEEPING:
        case SoundNames::COFFEEMACHINE:
        case SoundNames::GARDENING:
        case SoundNames::SHOWER:
        case SoundNames::VACUUMCLEANER:
        case SoundNames::ROULETTELOOP:
        case SoundNames::SKIPPINGROPE:
        case SoundNames::SLOTMACHINELOOP:
        case SoundNames::TREADMILL:
        case SoundNames::WASHINGMACHINE: return SoundType::LOOP;
        // A sound not listed above plays once, so a new looping sound needs its own case.
        default: return SoundType::ONESHOT;
    }
}

std::vector<SoundManager::SoundClip> BuildSoundList() {
    // The bank is loaded before the first lookup below.
    engine::SoundBank::Load();
    std::vector<SoundManager::SoundClip> list;
    std::size_t count = 0;
    const SoundNames* all = AllSoundNames(&count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = SoundNameText(all[i]);
        auto clip = engine::SoundBank::Get(name);
        if (!clip) {
            engine::Log::Error(engine::Log::Cat("The sound bank has no clip for ", name));
            // Skipping keeps null clips out, so list positions need not match positions in the
            // name array.
            continue;
        }
        list.emplace_back(all[i], std::move(clip), SoundTypeOf(all[i]));
    }
    return list;
}

}  // namespace game
