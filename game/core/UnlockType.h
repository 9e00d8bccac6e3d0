// How a locked choice is opened: free, by a rewarded video, or for coins or gems. Shared by the
// activity popups, the furniture pieces and the clothing items; the numbers are fixed.
#pragma once
#include <cstdint>

namespace game {

enum class UnlockType : std::int32_t { Free = 0, Video = 1, Coins = 2, Gems = 3 };

}  // namespace game
