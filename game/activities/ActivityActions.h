// The scene's action tables: how each activity is acted out (walk path, action names its events
// pass, the activity menu it opens, the mode it switches to) and how each job opens its
// mini-game. Entries are plain scene content; the launcher only finds and follows them.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/GameState.h"

namespace game {

// A list of scene bindings, raised in order (an editor's event list).
using SceneEvent = std::vector<std::function<void()>>;
void Raise(const SceneEvent& event);

struct ActivityActions {
    enum class PositionType : std::int32_t { Markers = 0, Points = 1 };

    std::string Name = "Activity_Names";
    std::string menuName;
    std::string sceneName;
    bool movePlayerToTarget = false;
    bool sceneTransition = false;
    bool openMenu = false;
    bool canChangeState = false;
    bool callBackToStartPosition = false;
    bool autoCallAfterDelay = false;
    bool showHealEffectOnPlayer = false;
    PositionType positionType = PositionType::Markers;
    bool customPath = false;
    float callBackDelay = 0;
    float healEffectActiveDelay = 0;
    GameState state = GameState::NONE;
    engine::Ref<engine::Transform> activityStartPosition;
    std::vector<glm::vec3> positionsVector{glm::vec3(0.0f)};
    std::vector<engine::Ref<engine::Transform>> positionsTransform{engine::Ref<engine::Transform>()};
    SceneEvent onReachedDestination;
    SceneEvent onCallBackReach;
    SceneEvent onActionStart;

    // The path in world positions; an empty marker slot counts as the origin.
    std::vector<glm::vec3> GetAllPositions() const;
    glm::vec3 GetCallBackPosition() const;
};

struct JobActions {
    std::string JobName = "JobName";
    GameState state = GameState::NONE;
    bool sceneTransition = false;
    bool openMiniGame = false;
    bool canChangeState = false;
    std::string miniGameName;
    std::string sceneName;
};

}  // namespace game
