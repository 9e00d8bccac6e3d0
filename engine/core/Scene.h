// Scenes registered by name with a builder. Loading by name happens in the background: the
// switch lands at the end of a later frame, when the old scene's objects are destroyed (all but
// those marked to survive loads) and the builder lays out the new one.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class World;

struct AsyncOperation {
    float progress = 0;  // 0 .. 1
    bool isDone = false;
    std::string sceneName;
};

class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    // The registry is shared by every world of the process.
    static void Register(const std::string& name, Builder builder);
    static bool IsSceneInBuild(const std::string& name);

    // Starts loading; unknown scenes log an error and return an operation that never completes.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Switches at once (start-up and tests).
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeName_; }
    int ActiveSceneId() const { return activeId_; }
    bool IsLoading() const { return pending_ != nullptr; }

    Event<const std::string&> sceneLoaded;

    // Called by the world at the end of each frame.
    void Tick();

private:
    friend class World;
    explicit SceneManager(World& w) : world_(w) {}
    void Switch(const std::string& name);
    World& world_;
    std::string activeName_;
    int activeId_ = 1;
    int nextId_ = 2;
    std::shared_ptr<AsyncOperation> pending_;
    int pendingFrames_ = 0;
};

}  // namespace engine
