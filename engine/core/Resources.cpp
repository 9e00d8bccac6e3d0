/*
 * Templates and shared assets live in function-local static maps, built on first use, so code may
 * register from its own static initialisers in any order. Registering a path again replaces the
 * earlier entry.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, Template>& Templates() {
    static std::map<std::string, Template> t;
    return t;
}
}  // namespace

void Resources::RegisterTemplate(const std::string& path, std::function<GameObject*(World&, Transform*)> build) {
    Templates()[path] = Template{path, std::move(build)};
}

// The returned pointer stays valid while other paths are registered, since map nodes don't move.
// Registering the same path again overwrites the template it points to.
const Template* Resources::Load(const std::string& path) {
    auto& t = Templates();
    auto it = t.find(path);
    return it == t.end() ? nullptr : &it->second;
}

std::map<Resources::Key, std::shared_ptr<void>>& Resources::Assets() {
    static std::map<Key, std::shared_ptr<void>> a;
    return a;
}

std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Resources::Providers() {
    static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> p;
    return p;
}

void Resources::ClearAssets() { Assets().clear(); }

GameObject* Instantiate(const Template* tmpl, Transform* parent) {
    World* w = World::Current();
    if (!tmpl || !w || !tmpl->build) return nullptr;
    BuildScope scope(*w);
    return tmpl->build(*w, parent);
}

}  // namespace engine
