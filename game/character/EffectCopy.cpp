/*
 * Puts an active copy of an effect into the current world at a given pose and schedules its
 * removal.
 */
#include "game/character/EffectCopy.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace game {

engine::GameObject* CopyEffect(engine::GameObject* source, glm::vec3 position, glm::quat rotation, float lifetime) {
    engine::World* w = engine::World::Current();
    if (!source || !w) return nullptr;
    engine::GameObject* copy = nullptr;
    if (const engine::Template* tmpl = engine::Resources::Load("Effects/" + source->name))
        copy = engine::Instantiate(tmpl, nullptr);
    if (!copy) {
        copy = w->CreateObject(source->name);
        // Only a bare copy takes the source's local scale; a template copy keeps its own.
        copy->transform()->SetLocalScale(source->transform()->localScale());
    }
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    copy->SetActive(true);
    // Zero or less schedules no removal.
    if (lifetime > 0) w->Destroy(copy, lifetime);
    return copy;
}

}  // namespace game
