/*
 * Maps scene names to builders and swaps one scene for another. A background load only records the
 * request; Tick counts it down and then makes the same Switch that LoadScene makes at once.
 * Listeners hear of the new scene after its builder has run and the build scope has closed, world
 * systems first, then the sceneLoaded event.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, SceneManager::Builder>& Registry() {
    static std::map<std::string, SceneManager::Builder> r;
    return r;
}
constexpr int kLoadFrames = 2;
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool SceneManager::IsSceneInBuild(const std::string& name) { return Registry().count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!IsSceneInBuild(name)) {
        Log::Error(Log::Cat("Scene '", name, "' couldn't be loaded because it has not been added to the build"));
        return op;
    }
    pending_ = op;
    pendingFrames_ = kLoadFrames;
    op->progress = 0.1f;
    return op;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsSceneInBuild(name)) {
        Log::Error(Log::Cat("Scene '", name, "' couldn't be loaded because it has not been added to the build"));
        return;
    }
    Switch(name);
}

void SceneManager::Tick() {
    if (!pending_) return;
    // With kLoadFrames at 2, the first Tick after a request leaves 1 and reports 0.9, and the
    // second reaches 0 and switches.
    if (--pendingFrames_ > 0) {
        pending_->progress = 0.9f;
        return;
    }
    auto op = pending_;
    // Cleared before the switch, so a load requested by the builder or a listener is kept for
    // later Ticks.
    pending_ = nullptr;
    Switch(op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
}

void SceneManager::Switch(const std::string& name) {
    world_.DestroyScene(activeId_);
    activeId_ = nextId_++;
    activeName_ = name;
    {
        BuildScope scope(world_);
        Registry()[name](world_);
    }
    // A copy, so the loop holds even if a system's handler changes the world's list.
    const std::vector<WorldSystem*> systems = world_.sortedSystems_;
    for (WorldSystem* s : systems) s->OnSceneLoaded(name);
    sceneLoaded.Invoke(name);
}

}  // namespace engine
