// The advertising part of the gameplay scene: the ad policy and the SDK wrapper on one object
// that survives scene loads (a later copy removes itself with both), and the cross-promotion
// canvas with its two cards at the right edge, clear of the centred popups and the HUD. Paths:
// CrossPromotion/OverallPanel/Picture, CrossPromotion/OverallPanel/GetItNow,
// CrossPromotion/CategoryPanel/Picture, CrossPromotion/CategoryPanel/GetItNow,
// CrossPromotion/CategoryPanel/Close.
#pragma once

namespace engine {
class World;
}

namespace game {

// Above dialogs and menus, below the platform's ad and toast overlays.
constexpr int kCrossPromotionCanvasOrder = 900;

void BuildAds(engine::World& w);

}  // namespace game
