// What the tutorial needs in the house: the mess at the first cleaning spot (a decal of dust,
// crumbs and scattered toys on its own material, so that it can fade while she sweeps), a bobbing
// arrow over the living-room coffee table, and the spot by that table she walks to. All of it
// waits hidden until the tutorial shows it.
#include <cmath>
#include <cstdint>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenComponent.h"
#include "game/scenes/house/HouseKit.h"
#include "game/scenes/house/HouseParts.h"

namespace game::house {
namespace {
using glm::vec3;

// A small generator of our own, so the mess looks the same on every run and every machine.
struct Lcg {
    std::uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
};

void Blend(engine::Bitmap& b, int x, int y, glm::vec4 c) {
    if (x < 0 || y < 0 || x >= b.width || y >= b.height) return;
    const glm::u8vec4 was = b.At(x, y);
    const float a = c.a + was.a / 255.0f * (1 - c.a);
    if (a <= 0) return;
    auto mix = [&](float now, std::uint8_t old) {
        return static_cast<std::uint8_t>(
            std::round((now * c.a + old / 255.0f * (was.a / 255.0f) * (1 - c.a)) / a * 255.0f));
    };
    b.Set(x, y, {mix(c.r, was.r), mix(c.g, was.g), mix(c.b, was.b), static_cast<std::uint8_t>(std::round(a * 255))});
}

void Blob(engine::Bitmap& b, float cx, float cy, float r, glm::vec4 c) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d >= 1) continue;
            Blend(b, x, y, {c.r, c.g, c.b, c.a * (1 - d * d)});
        }
}

void Rect(engine::Bitmap& b, int x0, int y0, int w, int h, glm::vec4 c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) Blend(b, x, y, c);
}

// Dust clouds, crumbs, scraps of paper and a few building bricks, on a transparent ground.
std::shared_ptr<engine::Texture> MessTexture() {
    constexpr int kSize = 256;
    engine::Bitmap b(kSize, kSize, {0, 0, 0, 0});
    Lcg r{20261223u};
    const float c = kSize / 2.0f;
    for (int i = 0; i < 40; ++i) {
        const float a = r.Next() * 6.2832f, d = std::sqrt(r.Next()) * 0.36f * kSize;
        Blob(b, c + std::cos(a) * d, c + std::sin(a) * d * 0.8f, 14 + r.Next() * 26,
             {0.42f + r.Next() * 0.1f, 0.33f, 0.24f, 0.18f + r.Next() * 0.2f});
    }
    for (int i = 0; i < 220; ++i) {
        const float a = r.Next() * 6.2832f, d = std::sqrt(r.Next()) * 0.44f * kSize;
        Blob(b, c + std::cos(a) * d, c + std::sin(a) * d * 0.8f, 1.5f + r.Next() * 2.5f,
             {0.5f + r.Next() * 0.25f, 0.38f, 0.22f, 0.9f});
    }
    const glm::vec4 bricks[] = {
        {0.9f, 0.3f, 0.3f, 1}, {0.25f, 0.55f, 0.85f, 1}, {0.98f, 0.8f, 0.25f, 1}, {0.35f, 0.7f, 0.4f, 1}};
    for (int i = 0; i < 9; ++i) {
        const int x = static_cast<int>(40 + r.Next() * 170), y = static_cast<int>(50 + r.Next() * 150);
        const bool wide = r.Next() > 0.5f;
        Rect(b, x, y, wide ? 18 : 11, wide ? 11 : 18, bricks[i % 4]);
        Rect(b, x + 2, y + 2, 4, 4, {1, 1, 1, 0.35f});
    }
    for (int i = 0; i < 5; ++i)
        Rect(b, static_cast<int>(30 + r.Next() * 190), static_cast<int>(30 + r.Next() * 190), 14, 10,
             {0.97f, 0.95f, 0.9f, 0.95f});
    auto texture = std::make_shared<engine::Texture>(std::move(b), "TutorialMess");
    return texture;
}
}  // namespace

void BuildTutorialProps(engine::World& w, House& house, const HouseLayout&) {
    engine::Transform* root = w.CreateObject("Tutorial", house.root->transform())->transform();

    // The mess lies just ahead of the first cleaning spot, where the broom sweeps.
    engine::Transform* spot = house.cleaningPositions.empty() ? nullptr : house.cleaningPositions.front();
    const vec3 at = spot ? spot->position() + spot->forward() * 0.7f : vec3(-3.6f, 0, 4.0f);
    auto material = std::make_shared<engine::Material>(glm::vec4(1.0f));
    material->name = "TutorialDirt";
    material->blendMode = engine::BlendMode::Alpha;
    material->castShadows = false;
    material->SetMainTexture(MessTexture());
    engine::GameObject* dirt =
        Part(w, root, "Dirt", engine::Primitives::Plane({2.2f, 1.8f}), material, {at.x, 0.015f, at.z});
    dirt->SetActive(false);
    house.tutorialDirt = dirt;

    // The arrow floats over the coffee table and bobs gently.
    vec3 table{-6.4f, 0, 3.0f};
    if (auto it = house.furniture.find("CoffeeTableLounge"); it != house.furniture.end())
        table = it->second->transform()->position();
    engine::GameObject* arrow = w.CreateObject("TableArrow", root);
    arrow->transform()->SetPosition(table + vec3(0, 1.5f, 0));
    engine::GameObject* body = w.CreateObject("Body", arrow->transform());
    const glm::vec4 orange{1.0f, 0.55f, 0.15f, 1};
    Part(w, body->transform(), "Shaft", engine::Primitives::Cylinder(0.09f, 0.5f, 16), Glow(orange), {0, 0.45f, 0});
    Part(w, body->transform(), "Head", engine::Primitives::Cone(0.24f, 0.36f, 20), Glow(orange), {0, 0.02f, 0},
         {180, 0, 0});
    auto* bob = body->AddComponent<engine::SlideTween>();
    bob->from = vec3(0, 0.25f, 0);
    bob->to = vec3(0, 0, 0);
    bob->duration = 0.6f;
    bob->ease = engine::Ease::QuadInOut;
    bob->loop = engine::LoopMode::PingPong;
    bob->playOnEnable = true;
    arrow->SetActive(false);
    house.tableArrow = arrow;

    // Where she stands to look at the table: beside it towards the TV, out of the furniture
    // camera's close view of the table.
    house.tutorialFurniturePosition =
        Spot(w, house.markers ? house.markers : root, "TutorialFurniturePosition", table + vec3(-1.3f, 0, -1.5f), 45);
}

}  // namespace game::house
