// The platform's own screens over the game: the full-screen ad and the toast layer. Each is a
// root canvas above every game canvas, kept across scene loads, built from code (no template) so
// that the engine owns it. Object paths are stable for the automation console:
//   AdOverlay/Backdrop/Creative, AdOverlay/Backdrop/Countdown, AdOverlay/Backdrop/CloseButton
//   ToastOverlay/Panel/Text, ToastOverlay/BusyIndicator
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RgbaImage;
class Text;
class Image;
class World;

constexpr int kAdOverlayOrder = 32000;
constexpr int kToastOverlayOrder = 32001;

// Keeps the close button hidden, and a countdown shown, until the ad may be closed.
class AdOverlay : public Component {
public:
    std::function<float()> secondsUntilClosable;
    Ref<Text> countdown;
    Ref<GameObject> closeButton;
    void Update() override;
    void Refresh();
};

struct AdOverlaySpec {
    std::string label;  // e.g. "Advertisement - REWARD_AD"
    std::shared_ptr<const RgbaImage> picture;
    std::function<float()> secondsUntilClosable;
    std::function<void()> onClose;
    std::function<void()> onClick;
};
// The overlay's root, already alive; null without a world.
GameObject* BuildAdOverlay(World& world, const AdOverlaySpec& spec);

// Shows the current toast and the busy indicator, whatever the game's time scale.
class ToastOverlay : public Component {
public:
    std::function<std::string()> currentText;
    std::function<bool()> busy;
    Ref<GameObject> panel;
    Ref<Text> text;
    Ref<Image> spinner;
    void Update() override;
    void Refresh();
};

GameObject* BuildToastOverlay(World& world, std::function<std::string()> currentText, std::function<bool()> busy);

}  // namespace engine
