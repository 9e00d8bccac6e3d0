// The puzzle's sounds for the sound manager's kit interface: the synthesised clips of the sound
// table whose names the board view and the screen ask for.
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "game/scenes/match3/Match3Screen.h"

namespace game {

std::vector<std::shared_ptr<engine::AudioClip>> Match3Sounds() {
    static const char* names[] = {"Match3Swap",    "Match3Invalid", "Match3Match",   "Match3Cascade",
                                  "Match3Special", "Match3Explode", "Match3Collect", "Match3Shuffle",
                                  "Match3Popup",   "Match3Win",     "Match3Lose"};
    engine::SoundBank::Load();
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    for (const char* name : names) {
        if (auto clip = engine::SoundBank::Get(name)) out.push_back(std::move(clip));
        else engine::Log::Error(std::string("The sound bank has no clip for ") + name);
    }
    return out;
}

}  // namespace game
