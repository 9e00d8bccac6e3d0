// Drives raw input the way the window or the automation console does, one frame at a time at
// 60 frames per second, and records what a TouchInputController reports.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInputController.h"

namespace hwtest {

constexpr float kFrame = 1.0f / 60.0f;

// One pointer, told apart by its id; two Fingers with different ids on the same World make a
// pinch. Down, MoveTo and Up inject an event and then step a frame, so each event is handled in a
// frame of its own.
struct Finger {
    engine::World& w;
    int id = 0;
    glm::vec2 at{0};
    void Down(glm::vec2 p) {
        at = p;
        engine::Input::InjectPointerDown(id, p);
        w.Step(kFrame);
    }
    void MoveTo(glm::vec2 p, int frames = 1) {
        // Copied first, because at changes inside the loop. From (500, 400) to (700, 500) in 10
        // frames, the first stop is (520, 410) and the last is exactly p.
        const glm::vec2 from = at;
        for (int i = 1; i <= frames; ++i) {
            at = from + (p - from) * (static_cast<float>(i) / static_cast<float>(frames));
            engine::Input::InjectPointerMove(id, at);
            w.Step(kFrame);
        }
    }
    void Up() {
        // Lifts at the last position sent, so the release adds no movement.
        engine::Input::InjectPointerUp(id, at);
        w.Step(kFrame);
    }
    // Sends no events: a finger that is down stays down and still while time passes.
    void Hold(double seconds) { w.Advance(seconds, kFrame); }
};

struct Reports {
    struct Click {
        glm::vec2 pos;
        bool isDouble, isLong;
    };
    std::vector<Click> clicks;
    std::vector<float> progress;
    int longPresses = 0, downs = 0, ups = 0, dragStarts = 0, dragStops = 0, pinchStarts = 0, pinchStops = 0;
    std::vector<glm::vec2> dragStartAt;
    std::vector<float> pinchChanges;

    // The listeners capture this and their tokens are not kept, so the Reports object must stay in
    // place for as long as the controller can still report.
    void Listen(engine::TouchInputController& c) {
        c.onClick.Subscribe([this](glm::vec2 p, bool d, bool l) { clicks.push_back({p, d, l}); });
        c.onLongPressProgress.Subscribe([this](float p, glm::vec2) { progress.push_back(p); });
        c.onLongPress.Subscribe([this](glm::vec2) { ++longPresses; });
        c.onFingerDown.Subscribe([this](glm::vec2) { ++downs; });
        c.onFingerUp.Subscribe([this](glm::vec2) { ++ups; });
        c.onDragStart.Subscribe([this](glm::vec2 p) {
            ++dragStarts;
            dragStartAt.push_back(p);
        });
        c.onDragStop.Subscribe([this](glm::vec2) { ++dragStops; });
        c.onPinchStart.Subscribe([this](glm::vec2, float) { ++pinchStarts; });
        c.onPinchUpdate.Subscribe([this](glm::vec2, float, float change) { pinchChanges.push_back(change); });
        c.onPinchStop.Subscribe([this] { ++pinchStops; });
    }
};

}  // namespace hwtest
