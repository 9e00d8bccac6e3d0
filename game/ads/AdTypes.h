// The ad kinds and cross-promotion sizes of the ad wrapper, their names as they appear in the
// console lines, and how they map onto the mediation SDK's kinds and native-ad layouts.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/platform/AdMediation.h"

namespace game {

enum class AdTypes : std::int32_t { CPOverAll = 0, CPCategory = 1, Video = 2, Interstitial = 3, Rewarded = 4 };
enum class AdSizes : std::int32_t { Small = 0, Medium = 1, Large = 2 };

const char* AdTypeName(AdTypes type);
const char* AdSizeName(AdSizes size);
// Large: square large; Medium: square medium; anything else: square small.
engine::NativeAdLayout NativeLayoutFor(AdSizes size);
// The SDK's kind for a full-screen ad type; nothing for the cross-promotion types.
std::optional<engine::AdKind> SdkKindFor(AdTypes type);

}  // namespace game
