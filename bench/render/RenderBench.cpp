// Frame cost of the renderer at 1280 x 720 on SDL's offscreen driver (Mesa llvmpipe on CI):
// a scene of 200 objects (about 2 000 triangles, 8 materials, a shadowing sun) under 300 UI
// widgets, drawn and headless (null renderer), against an empty clear-and-present frame.
// Counters: draw calls and triangles per frame. Run:
//   SDL_VIDEODRIVER=offscreen bench_render --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct Spinner : Component {
    // The step is scaled by frame time, so the turning speed does not depend on the frame rate. It
    // changes the object's transform on each update, which is the work the movers argument of
    // BM_SceneFrame adds.
    void Update() override { transform()->Rotate({0, 30 * Time::deltaTime(), 0}); }
};

// Hands the renderer back through `render`, which points at the system installed in the returned
// world. Callers must therefore keep that world alive while they use the pointer, as both
// benchmarks do with a local.
std::unique_ptr<World> MakeWorld(bool headless, RenderSystem*& render) {
    // The final 0 keeps a driver already chosen in the environment. This has to come before
    // RenderSystem::Install, which gets the window options.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetEcho(false);
    Screen::SetSize(1280, 720);
    auto w = std::make_unique<World>();
    w->AddSystem<InputSystem>();
    GraphicsOptions o;
    o.headless = headless;
    // With vsync on, presenting could wait for the display and the benchmark would time that wait.
    o.window.vsync = false;
    render = &RenderSystem::Install(*w, o);
    GameObject* cam = w->CreateObject("Camera");
    cam->AddComponent<Camera>();
    cam->transform()->SetLocalPosition({0, 14, -18});
    cam->transform()->LookAt({0, 0, 0});
    return w;
}

void BuildScene(World& w, int movers) {
    BuildScope scope(w);
    GameObject* sun = w.CreateObject("Sun");
    sun->transform()->SetLocalRotation(Transform::Euler({50, -30, 0}));
    sun->AddComponent<Light>();
    // Over the eight steps red rises from 0.4 to 0.89 while blue falls from 0.6 to 0.25, so no two
    // materials share a colour.
    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < 8; ++i)
        mats.push_back(std::make_shared<Material>(glm::vec4(0.4f + 0.07f * i, 0.5f, 0.6f - 0.05f * i, 1)));
    mats[3]->SetFloat("Hue", 40);
    auto box = Primitives::Box();                 // 12 triangles
    auto cone = Primitives::Cone(0.5f, 1.0f, 4);  // 8 triangles
    w.CreateObject("Floor")->AddComponent<MeshRenderer>(Primitives::Plane({40, 40}), mats[0]);
    // With the floor this makes 200 objects. Odd indices take the box and even ones the cone, so
    // 99 * 12 + 100 * 8 = 1988 triangles stand on the floor.
    for (int i = 0; i < 199; ++i) {
        GameObject* go = w.CreateObject("Object");
        // Twenty columns by ten rows, 1.8 apart: object 45 is column 5, row 2, at x -8 and z -4.4.
        go->transform()->SetLocalPosition({(i % 20) * 1.8f - 17, 0.5f, (i / 20) * 1.8f - 8});
        go->AddComponent<MeshRenderer>(i % 2 ? box : cone, mats[i % 8]);
        if (i < movers) go->AddComponent<Spinner>();
    }
}

// Each of the 150 rows is a background image with one child graphic, 15 icons and 135 texts, which
// gives the 300 widgets.
void BuildUi(World& w) {
    BuildScope scope(w);
    GameObject* c = CreateUiObject(w, "Canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<CanvasScaler>();
    RectTransform::Of(c)->Stretch();
    // Four bytes per pixel, all 200. The icons share this one sprite.
    auto icon = Sprite::FromPixels("Icon", 32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 200));
    for (int i = 0; i < 150; ++i) {
        GameObject* row = CreateUiObject(w, "Row", c->transform());
        auto* rt = RectTransform::Of(row);
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        // Six columns by 25 rows: row 149 lands at (1060, 676) and ends at (1260, 700), within
        // 1280 x 720 canvas units.
        rt->anchoredPosition = {(i % 6) * 210.0f + 10, (i / 6) * 28.0f + 4};
        rt->sizeDelta = {200, 24};
        auto* img = row->AddComponent<Image>();
        img->color = {0.3f, 0.2f, 0.15f, 0.6f};
        GameObject* label = CreateUiObject(w, i % 10 == 0 ? "Icon" : "Label", row->transform());
        auto* lrt = RectTransform::Of(label);
        lrt->Stretch();
        if (i % 10 == 0) {
            label->AddComponent<Image>()->sprite = icon;
        } else {
            auto* t = label->AddComponent<Text>();
            t->text = "Row " + std::to_string(i) + " <color=#FFD28A>12</color>";
            t->fontSize = 14;
            t->color = {1, 1, 1, 1};
        }
    }
}

void RunFrames(benchmark::State& state, World& w, RenderSystem& render) {
    for (int i = 0; i < 10; ++i) w.Step(1.0f / 60.0f);  // warm up: uploads, batches, glyphs
    for (auto _ : state) {
        w.Step(1.0f / 60.0f);
        render.Present();
        // glFinish returns only when the GL commands are complete, so the iteration includes the
        // drawing and not just its submission.
        if (!render.isNull()) glFinish();
    }
    // Read once after the loop, so the counters describe the state after the last frame and are
    // not averages.
    state.counters["drawCalls"] = render.stats().drawCalls;
    state.counters["triangles"] = render.stats().triangles;
    state.counters["uiDrawCalls"] = render.stats().uiDrawCalls;
}

void BM_EmptyFrame(benchmark::State& state) {
    RenderSystem* render = nullptr;
    auto w = MakeWorld(false, render);
    // Without a real renderer there is nothing to measure, so the run reports an error instead of
    // a misleadingly low time.
    if (render->isNull()) return state.SkipWithError("no window");
    RunFrames(state, *w, *render);
}

void BM_SceneFrame(benchmark::State& state) {
    RenderSystem* render = nullptr;
    // The first argument is "drawn", so 0 asks for the headless renderer. Only a drawn run treats
    // a null renderer as a failure.
    auto w = MakeWorld(state.range(0) == 0, render);
    if (state.range(0) != 0 && render->isNull()) return state.SkipWithError("no window");
    BuildScene(*w, static_cast<int>(state.range(1)));
    BuildUi(*w);
    RunFrames(state, *w, *render);
}

}  // namespace

// Wall time also covers work a software GL driver does on its own threads, which the main thread's
// CPU time would miss.
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
// Args: drawn (1) or headless (0); objects that keep moving.
BENCHMARK(BM_SceneFrame)
    ->ArgNames({"drawn", "movers"})
    ->Args({1, 0})
    ->Args({1, 10})
    ->Args({0, 0})
    ->Args({0, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
