// The sound list the gameplay scene gives the sound manager: every named sound with its
// synthesised clip (found by the sound's name in the engine's sound bank) and whether it loops.
#pragma once
#include <vector>

#include "game/audio/SoundManager.h"

namespace game {

SoundType SoundTypeOf(SoundNames sound);
// One entry per named sound; a sound whose clip is missing from the bank is left out with an
// error line.
std::vector<SoundManager::SoundClip> BuildSoundList();

}  // namespace game
