// Raw input as the game reads it each frame: pointers (mouse or fingers), keys and the wheel.
// Platform code (the SDL window) and the automation console feed it through the Inject calls;
// edges (down / up this frame) are computed when the world starts a frame, so every reader in
// that frame sees the same picture. Pointer coordinates are screen pixels, origin top left.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class Key { Unknown, Escape, Back = Escape, Space, Enter, F11, Left, Right, Up, Down, Tab, Shift, Ctrl };

struct Pointer {
    int id = 0;  // 0 = mouse / first finger
    glm::vec2 position{0};
    glm::vec2 downPosition{0};
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    double downTime = 0;  // unscaled time of the press
};

class Input {
public:
    // Feeding (platform and automation). Events queue up and take effect at the next frame start.
    static void InjectPointerDown(int id, glm::vec2 position);
    static void InjectPointerMove(int id, glm::vec2 position);
    static void InjectPointerUp(int id, glm::vec2 position);
    static void InjectKey(Key key, bool down);
    static void InjectWheel(float delta);

    // Reading.
    static const std::vector<Pointer>& pointers();  // currently known pointers
    static const Pointer* GetPointer(int id);
    static int pointerCount();  // pointers held now
    static bool GetMouseButton(int id = 0);
    static bool GetMouseButtonDown(int id = 0);
    static bool GetMouseButtonUp(int id = 0);
    static glm::vec2 mousePosition();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static float wheelDelta();  // this frame

    // Applies queued events; called once per frame by the InputSystem.
    static void BeginFrame();
    static void Reset();
};

// Puts Input::BeginFrame at the start of every frame of a world.
class InputSystem : public WorldSystem {
public:
    int order() const override { return -1000; }
    void OnFrameStart() override { Input::BeginFrame(); }
};

}  // namespace engine
