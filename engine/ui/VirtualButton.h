// An on-screen button read by its held state, like a key (the guitar strings, hold-to-speed-up):
// held from the pointer going down on it until that pointer goes up (wherever it is then), the
// object is hidden or the component switched off. Several fingers may hold several buttons.
// Game code reads a button by name each frame (VirtualButton::GetButton("LeftString")); the name
// is `buttonName`, or the object's name when that is empty. Edges (down / up this frame) follow
// the frame in which the event system saw the press or release. A button in a non-interactable
// group does not respond.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class VirtualButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::string buttonName;
    bool interactable = true;
    Event<> onDown;
    Event<> onUp;

    bool isHeld() const { return held_; }
    // Unscaled seconds since the press (0 while not held), so a speed-up does not stretch it.
    float heldDuration() const;
    bool wentDownThisFrame() const;
    bool wentUpThisFrame() const;
    const std::string& inputName() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;

    // By name, over the enabled buttons of the running world: true when any of them says so.
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

private:
    void Release();
    bool held_ = false;
    int pointerId_ = -1;
    double downTime_ = 0;
    std::uint64_t downFrame_ = 0;
    std::uint64_t upFrame_ = 0;
};

}  // namespace engine
