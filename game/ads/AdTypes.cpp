/*
 * Translates the wrapper's ad kinds and sizes into console names and into the SDK's own enums, by
 * switches that hold no state.
 */
#include "game/ads/AdTypes.h"

namespace game {

const char* AdTypeName(AdTypes type) {
    switch (type) {
        case AdTypes::CPOverAll: return "CPOverAll";
        case AdTypes::CPCategory: return "CPCategory";
        case AdTypes::Video: return "Video";
        case AdTypes::Interstitial: return "Interstitial";
        case AdTypes::Rewarded: return "Rewarded";
    }
    // Reached only by a number cast from outside the enum; without a default case a compiler can
    // warn when a new kind is added.
    return "?";
}

const char* AdSizeName(AdSizes size) {
    switch (size) {
        case AdSizes::Small: return "Small";
        case AdSizes::Medium: return "Medium";
        case AdSizes::Large: return "Large";
    }
    return "?";
}

engine::NativeAdLayout NativeLayoutFor(AdSizes size) {
    switch (size) {
        case AdSizes::Large: return engine::NativeAdLayout::SquareLarge;
        case AdSizes::Medium: return engine::NativeAdLayout::SquareMedium;
        default: return engine::NativeAdLayout::SquareSmall;
    }
}

std::optional<engine::AdKind> SdkKindFor(AdTypes type) {
    switch (type) {
        case AdTypes::Video: return engine::AdKind::Video;
        case AdTypes::Interstitial: return engine::AdKind::Interstitial;
        case AdTypes::Rewarded: return engine::AdKind::RewardedVideo;
        // The two cross-promotion kinds land here: they are native ads, requested by tag and
        // layout instead of by a full-screen kind.
        default: return std::nullopt;
    }
}

}  // namespace game
