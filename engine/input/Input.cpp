/*
 * Queues injected events in one shared state and turns them into a snapshot for the frame.
 * BeginFrame clears the last frame's edges, then applies events in order until one would hide a
 * pointer edge; that event and all after it wait for the next frame. The getters answer from the
 * snapshot, so an injected event shows up after the next BeginFrame at the earliest.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>

#include "engine/core/Time.h"

namespace engine {
namespace {
// The kind decides which fields count: id and pos for pointers, key and down for keys, wheel for
// the wheel.
struct RawEvent {
    enum class Kind { Down, Move, Up, Key, Wheel } kind;
    int id = 0;
    glm::vec2 pos{0};
    Key key = Key::Unknown;
    bool down = false;
    float wheel = 0;
};
struct InputState {
    std::vector<RawEvent> queue;
    std::vector<Pointer> pointers;
    std::map<Key, bool> held, pressed, released;
    float wheel = 0;
    glm::vec2 mouse{0};
};
// Built on first use, so an Inject call works however early it comes.
InputState& S() {
    static InputState s;
    return s;
}
// The result points into the vector, so it must not be kept across BeginFrame or Reset, which add
// and remove elements.
Pointer* Find(int id) {
    for (auto& p : S().pointers)
        if (p.id == id) return &p;
    return nullptr;
}
}  // namespace

void Input::InjectPointerDown(int id, glm::vec2 p) { S().queue.push_back({RawEvent::Kind::Down, id, p}); }
void Input::InjectPointerMove(int id, glm::vec2 p) { S().queue.push_back({RawEvent::Kind::Move, id, p}); }
void Input::InjectPointerUp(int id, glm::vec2 p) { S().queue.push_back({RawEvent::Kind::Up, id, p}); }
void Input::InjectKey(Key key, bool down) {
    RawEvent e{RawEvent::Kind::Key};
    e.key = key;
    e.down = down;
    S().queue.push_back(e);
}
void Input::InjectWheel(float delta) {
    RawEvent e{RawEvent::Kind::Wheel};
    e.wheel = delta;
    S().queue.push_back(e);
}

void Input::BeginFrame() {
    auto& s = S();
    // Drop pointers released last frame, clear edges.
    std::erase_if(s.pointers, [](const Pointer& p) { return !p.held && !p.pressedThisFrame && p.releasedThisFrame; });
    // A pointer released last frame is gone by now. One that merely hovers has no release edge and
    // stays.
    for (auto& p : s.pointers) p.pressedThisFrame = p.releasedThisFrame = false;
    s.pressed.clear();
    s.released.clear();
    s.wheel = 0;
    // A press and release of the same pointer in one batch stay two frames apart, so that readers
    // see the down edge and the up edge separately (a tap from the automation console).
    std::vector<RawEvent> keep;
    std::map<int, bool> touched;
    for (std::size_t i = 0; i < s.queue.size(); ++i) {
        RawEvent& e = s.queue[i];
        // Once one event waits, the rest wait too, keys and other pointers included, which keeps
        // the order. Down, Up, Down of one pointer in a batch thus takes three frames.
        if (!keep.empty()) {
            keep.push_back(e);
            continue;
        }
        switch (e.kind) {
            case RawEvent::Kind::Down: {
                // The id was already pressed or released in this batch; a second press now would
                // blur the two edges.
                if (touched[e.id]) {
                    keep.push_back(e);
                    break;
                }
                Pointer* p = Find(e.id);
                if (!p) {
                    s.pointers.push_back({});
                    p = &s.pointers.back();
                    p->id = e.id;
                }
                p->position = p->downPosition = e.pos;
                p->held = true;
                p->pressedThisFrame = true;
                p->downTime = Time::unscaledTime();
                touched[e.id] = true;
                if (e.id == 0) s.mouse = e.pos;
                break;
            }
            case RawEvent::Kind::Move: {
                // A mouse moves without a button held, so id 0 may appear through a move. Moves of
                // other unknown ids are ignored.
                if (Pointer* p = Find(e.id)) p->position = e.pos;
                else if (e.id == 0) {
                    Pointer np;
                    np.id = 0;
                    np.position = e.pos;
                    s.pointers.push_back(np);
                }
                if (e.id == 0) s.mouse = e.pos;
                break;
            }
            case RawEvent::Kind::Up: {
                Pointer* p = Find(e.id);
                // The press is new this frame, so the release waits and readers see the pointer
                // held for at least one frame.
                if (p && p->pressedThisFrame) {
                    keep.push_back(e);
                    break;
                }
                if (p) {
                    p->position = e.pos;
                    p->held = false;
                    p->releasedThisFrame = true;
                }
                touched[e.id] = true;
                if (e.id == 0) s.mouse = e.pos;
                break;
            }
            case RawEvent::Kind::Key:
                if (e.down) {
                    // Repeated downs of a held key give no new edge. Unlike pointers, a key
                    // pressed and released in one batch shows both edges in the same frame, with
                    // held already false.
                    if (!s.held[e.key]) s.pressed[e.key] = true;
                    s.held[e.key] = true;
                } else {
                    if (s.held[e.key]) s.released[e.key] = true;
                    s.held[e.key] = false;
                }
                break;
            // Several wheel events in one frame add up.
            case RawEvent::Kind::Wheel: s.wheel += e.wheel; break;
        }
    }
    // Waiting events go back to the front, ahead of whatever is injected before the next frame.
    s.queue = std::move(keep);
}

const std::vector<Pointer>& Input::pointers() { return S().pointers; }
const Pointer* Input::GetPointer(int id) { return Find(id); }
int Input::pointerCount() {
    int n = 0;
    for (auto& p : S().pointers) n += p.held ? 1 : 0;
    return n;
}
bool Input::GetMouseButton(int id) {
    const Pointer* p = Find(id);
    return p && p->held;
}
bool Input::GetMouseButtonDown(int id) {
    const Pointer* p = Find(id);
    return p && p->pressedThisFrame;
}
bool Input::GetMouseButtonUp(int id) {
    const Pointer* p = Find(id);
    return p && p->releasedThisFrame;
}
glm::vec2 Input::mousePosition() { return S().mouse; }
// Looking up a key not seen before adds it as false.
bool Input::GetKey(Key key) { return S().held[key]; }
bool Input::GetKeyDown(Key key) { return S().pressed[key]; }
bool Input::GetKeyUp(Key key) { return S().released[key]; }
float Input::wheelDelta() { return S().wheel; }
// Events still in the queue are dropped as well.
void Input::Reset() { S() = InputState{}; }

}  // namespace engine
