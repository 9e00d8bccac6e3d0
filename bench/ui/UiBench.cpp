// Cost of the UI per frame on a HUD-sized tree: a header of bars and counters, and a scroll list
// of 60 pooled rows (background, icon, two texts, a button each) in a fitted vertical layout.
// Layout is never cached, so these numbers are the price of always-correct rects.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

RectTransform* Box(World& w, const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size) {
    auto* rt = RectTransform::Of(CreateUiObject(w, name, parent));
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

struct Hud {
    explicit Hud(World& w) {
        w.AddSystem<InputSystem>();
        w.AddSystem<EventSystem>();
        GameObject* root = CreateUiObject(w, "HUD");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        for (int i = 0; i < 12; ++i) {
            Image* bar =
                Box(w, "Bar", root->transform(), {20.0f + 100 * i, 20}, {90, 20})->gameObject()->AddComponent<Image>();
            bar->type = Image::Type::Filled;
            bar->fillMethod = i % 2 ? Image::FillMethod::Horizontal : Image::FillMethod::Radial360;
            bar->fillAmount = 0.3f + 0.05f * i;
            Box(w, "Count", bar->transform(), {0, 22}, {90, 20})->gameObject()->AddComponent<Text>()->text =
                "<b>LVL:</b><color=#FFB700>12</color>";
        }
        RectTransform* view = Box(w, "View", root->transform(), {40, 80}, {400, 600});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        RectTransform* content = Box(w, "Content", view, {0, 0}, {400, 0});
        auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        list->fitToChildren = true;
        list->childControlWidth = true;
        list->spacing = 8;
        scroll->content = content;
        for (int i = 0; i < 60; ++i) {
            RectTransform* row = Box(w, "Row", content, {0, 0}, {0, 90});
            row->gameObject()->AddComponent<Image>();
            Box(w, "Icon", row, {8, 8}, {74, 74})->gameObject()->AddComponent<Image>();
            Box(w, "Title", row, {90, 8}, {200, 30})->gameObject()->AddComponent<Text>()->text = "Water the plants";
            Box(w, "Reward", row, {90, 44}, {200, 30})->gameObject()->AddComponent<Text>()->text = "+5 <b>XP</b>";
            RectTransform* go = Box(w, "Go", row, {300, 20}, {90, 50});
            go->gameObject()->AddComponent<Image>();
            go->gameObject()->AddComponent<Button>();
        }
    }
};

// What a renderer does each frame: one walk per layer, then every graphic's triangles or runs.
void BM_UiDrawList(benchmark::State& state) {
    Input::Reset();
    Screen::SetSize(1280, 720);
    World w;
    Hud hud(w);
    UiMesh mesh;
    std::size_t graphics = 0;
    for (auto _ : state) {
        mesh.Clear();
        graphics = 0;
        for (Canvas* layer : Canvas::DrawLayers(w))
            for (const UiDrawItem& item : layer->DrawList()) {
                item.graphic->PopulateMesh(mesh, item.geometry, item.color);
                if (auto* t = dynamic_cast<Text*>(item.graphic)) benchmark::DoNotOptimize(t->Runs().size());
                ++graphics;
            }
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["graphics"] = static_cast<double>(graphics);
}

// Asking widgets one by one (tools, tests, a scroll list's clamp): each query walks its parents.
void BM_UiSingleWidgetQueries(benchmark::State& state) {
    Input::Reset();
    Screen::SetSize(1280, 720);
    World w;
    Hud hud(w);
    std::vector<Graphic*> graphics;
    for (Canvas* layer : Canvas::DrawLayers(w)) graphics = layer->GraphicsInDrawOrder();
    for (auto _ : state)
        for (Graphic* g : graphics) benchmark::DoNotOptimize(g->rectTransform()->ScreenRect());
    state.counters["queries"] = static_cast<double>(graphics.size());
}

void BM_UiRaycast(benchmark::State& state) {
    Input::Reset();
    Screen::SetSize(1280, 720);
    World w;
    Hud hud(w);
    for (auto _ : state) benchmark::DoNotOptimize(UiRaycaster::Raycast(w, {380, 300}));
}

// A whole frame with a finger dragging the list: events, scroll, tint, layout on demand.
void BM_UiFrameWhileDragging(benchmark::State& state) {
    Input::Reset();
    Screen::SetSize(1280, 720);
    World w;
    Hud hud(w);
    Input::InjectPointerDown(0, {240, 600});
    w.Step(1.0f / 60);
    float y = 600;
    for (auto _ : state) {
        y = y > 100 ? y - 3 : 600;
        Input::InjectPointerMove(0, {240, y});
        w.Step(1.0f / 60);
    }
}

}  // namespace

BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiSingleWidgetQueries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameWhileDragging)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
