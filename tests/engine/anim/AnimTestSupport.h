// A character for animation tests: an object with a built skeleton, an animator running the
// given controller, and the world stepped at 60 frames per second.
#pragma once
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Engine.h"

namespace hwtest {

struct Character {
    engine::GameObject* go = nullptr;
    engine::Animator* animator = nullptr;
    engine::HumanoidRig* rig = nullptr;
    engine::AvatarPtr avatar;
};

inline Character MakeCharacter(engine::World& w, std::shared_ptr<engine::AnimatorController> controller,
                               const char* name = "Tavi") {
    Character c;
    c.go = w.CreateObject(name);
    c.rig = c.go->AddComponent<engine::HumanoidRig>();
    c.avatar = c.rig->BuildSkeleton();
    c.animator = c.go->AddComponent<engine::Animator>();
    c.animator->controller = std::move(controller);
    c.animator->avatar = c.avatar;
    return c;
}

inline void Seconds(engine::World& w, double s) { w.Advance(s, 1.0f / 60.0f); }

}  // namespace hwtest
