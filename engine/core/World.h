// The world owns every game object and runs the frame:
//   input (systems) -> fixed steps (FixedUpdate, physics and triggers) -> Update -> routines and
//   delayed calls that are due -> LateUpdate -> draw (systems) -> end-of-frame routines ->
//   deferred destruction -> a pending scene switch.
// Engine modules (input, UI events, physics, navigation, rendering, audio) hook into the frame as
// WorldSystems. Tearing a world down destroys everything and empties every class-level slot.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class World;

// A module's hook into the frame. Systems run in ascending `order` within each phase.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual int order() const { return 0; }
    virtual void OnFrameStart() {}             // input is read here
    virtual void OnFixedStep(float /*dt*/) {}  // after FixedUpdate of the components
    virtual void OnPreUpdate() {}              // before Update (UI pointer events)
    virtual void OnLateUpdate() {}             // after LateUpdate
    virtual void OnRender() {}                 // draw
    virtual void OnFrameEnd() {}               // after end-of-frame routines
    virtual void OnObjectDestroyed(GameObject* /*go*/) {}
    virtual void OnSceneLoaded(const std::string& /*name*/) {}
    World* world = nullptr;
};

// Delayed calls by name (Component::Invoke).
class InvokeScheduler {
public:
    void Add(Component* owner, const std::string& name, float delay, float rate, std::function<void()> call);
    void Cancel(const Component* owner, const std::string* name);
    bool IsPending(const Component* owner, const std::string* name) const;
    void Tick();
    void Clear() {
        calls_.clear();
        anyCancelled_ = false;
    }

private:
    struct Call {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        float rate;  // > 0: repeating
        std::uint64_t frame;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    bool anyCancelled_ = false;  // calls_ holds cancelled calls to sweep out
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in (the most recently created one still alive).
    static World* Current();

    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // Destroy at the end of this frame (or after `delay` seconds of game time).
    void Destroy(Object* object, float delay = 0);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* go);

    // First active object with this name, breadth first over all scenes.
    GameObject* Find(const std::string& name) const;
    // A slash-separated chain of names, matched from any root downward; a single name behaves
    // like Find. Inactive objects are found only when includeInactive is set.
    GameObject* FindPath(const std::string& path, bool includeInactive = false) const;
    std::vector<GameObject*> RootObjects() const;
    std::vector<GameObject*> AllObjects() const;  // breadth first
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* go : AllObjects())
            if (includeInactive || go->activeInHierarchy())
                if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* go : AllObjects())
            if (includeInactive || go->activeInHierarchy())
                for (auto* t : go->GetComponents<T>()) out.push_back(t);
        return out;
    }

    // One frame with this much real time passed (clamped to Time's maximum delta).
    void Step(float unscaledDt);
    // Frames at a fixed step until `seconds` of real frame time have passed.
    void Advance(double seconds, float frameDt = 1.0f / 60.0f);

    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    SceneManager& scenes() { return scenes_; }

    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        ref.world = this;
        systems_[std::type_index(typeid(T))] = &ref;
        systemList_.push_back(std::move(s));
        SortSystems();
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second);
    }

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // While a build scope is open, new components wait; when the outermost scope closes they get
    // Awake and OnEnable in creation order, as if the whole build had been loaded at once.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }
    // True while the destructor takes everything down (modules skip reports nobody should hear).
    bool IsTearingDown() const { return tearingDown_; }

    std::size_t ObjectCount() const { return objects_.size(); }
    std::uint64_t FrameCount() const;

    // Whether the frames are drawn for someone to see (into a window). False until a renderer
    // that draws says so (the render system sets it when installed); a headless world draws
    // nothing, so work done only for the picture (posing bones) may be left out.
    bool drawsFrames() const { return drawsFrames_; }
    void SetDrawsFrames(bool on) { drawsFrames_ = on; }

    // Called by GameObject and Component; not for game code.
    void RegisterComponent(Component* c);
    void OnActivated(Component* c);
    void OnDeactivated(Component* c);
    void SetRoot(GameObject* go, bool isRoot);

private:
    friend class SceneManager;
    void RunPendingStarts();
    enum Phase { kFixedPhase, kUpdatePhase, kLatePhase, kPhaseCount };
    void ForEachLive(Phase phase, void (Component::*hook)(), std::uint8_t idleBit);
    void Unlist(Component* c);
    void SyncCallable(Component* c);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void DestroyScene(int sceneId);
    void SortSystems();
    void CompactBehaviours();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> behaviours_;
    // Per phase, the behaviours (in behaviours_ order) not yet known to leave that hook empty: a
    // frame walks only these, so a house of still furniture costs nothing per frame.
    std::vector<Component*> phaseLists_[kPhaseCount];
    // Beside each list, whether its component is alive and started (kept up to date as that
    // changes), one bit per entry, so a frame finds the next callable component a word of 64
    // entries at a time instead of visiting every switched-off one.
    struct Bits {
        std::vector<std::uint64_t> words;
        std::size_t size = 0;
        void push_back(bool on) {
            if ((size & 63) == 0) words.push_back(0);
            ++size;
            Set(size - 1, on);
        }
        void Set(std::size_t i, bool on) {
            const std::uint64_t bit = std::uint64_t{1} << (i & 63);
            if (on) words[i >> 6] |= bit;
            else words[i >> 6] &= ~bit;
        }
        bool Get(std::size_t i) const { return (words[i >> 6] >> (i & 63)) & 1; }
        void Resize(std::size_t n) {  // only ever shrinks
            size = n;
            words.resize((n + 63) / 64);
            if (n & 63) words.back() &= (std::uint64_t{1} << (n & 63)) - 1;
        }
        // The first entry at or after i (and before end) that is set, or end.
        std::size_t Next(std::size_t i, std::size_t end) const {
            if (i >= end) return end;
            std::size_t w = i >> 6;
            std::uint64_t word = words[w] & (~std::uint64_t{0} << (i & 63));
            const std::size_t lastWord = (end - 1) >> 6;
            while (word == 0) {
                if (++w > lastWord) return end;
                word = words[w];
            }
            const std::size_t at = (w << 6) + static_cast<std::size_t>(__builtin_ctzll(word));
            return at < end ? at : end;
        }
    };
    Bits phaseCallable_[kPhaseCount];
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> buildPending_;
    struct PendingDestroy {
        Ref<GameObject> go;
        Ref<Component> component;
        double due;
    };
    std::vector<PendingDestroy> destroyQueue_;
    int buildDepth_ = 0;
    bool behavioursDirty_ = false;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<WorldSystem>> systemList_;
    std::vector<WorldSystem*> sortedSystems_;
    std::unordered_map<std::type_index, WorldSystem*> systems_;
    World* previous_ = nullptr;
    bool tearingDown_ = false;
    bool drawsFrames_ = false;
    double fixedAccumulator_ = 0;
};

// RAII build scope.
class BuildScope {
public:
    explicit BuildScope(World& w) : w_(w) { w_.BeginBuild(); }
    ~BuildScope() { w_.EndBuild(); }

private:
    World& w_;
};

}  // namespace engine
