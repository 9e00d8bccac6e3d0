// Templates ("prefabs") registered by resource path, and typed assets by path. A subsystem
// registers its own templates next to its code; Load returns nothing for an unknown path and
// Instantiate builds a fresh copy under a parent, bringing it alive once it is complete.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class GameObject;
class Transform;
class World;

struct Template {
    std::string path;
    // Builds the object tree under `parent` (may be null) and returns its root.
    std::function<GameObject*(World&, Transform* parent)> build;
};

class Resources {
public:
    static void RegisterTemplate(const std::string& path, std::function<GameObject*(World&, Transform*)> build);
    static const Template* Load(const std::string& path);
    static bool Exists(const std::string& path) { return Load(path) != nullptr; }

    // Any shared asset (sprites, clips, level data) by path, with optional on-demand providers
    // that can produce an asset for a path prefix (e.g. pictures read from SVG files).
    template <typename T>
    static void RegisterAsset(const std::string& path, std::shared_ptr<T> asset) {
        Assets()[{std::type_index(typeid(T)), path}] = std::move(asset);
    }
    template <typename T>
    static void RegisterProvider(std::function<std::shared_ptr<T>(const std::string& path)> provider) {
        Providers()[std::type_index(typeid(T))] = [provider](const std::string& p) -> std::shared_ptr<void> {
            return provider(p);
        };
    }
    template <typename T>
    static std::shared_ptr<T> LoadAsset(const std::string& path) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        auto& a = Assets();
        if (auto it = a.find(key); it != a.end()) return std::static_pointer_cast<T>(it->second);
        auto& p = Providers();
        if (auto it = p.find(std::type_index(typeid(T))); it != p.end()) {
            auto made = it->second(path);
            if (made) a[key] = made;
            return std::static_pointer_cast<T>(made);
        }
        return nullptr;
    }
    static void ClearAssets();

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::shared_ptr<void>>& Assets();
    static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Providers();
};

// Builds a copy of the template under `parent` in the current world; null for a null template.
GameObject* Instantiate(const Template* tmpl, Transform* parent = nullptr);

}  // namespace engine
