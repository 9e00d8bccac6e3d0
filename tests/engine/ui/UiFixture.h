// A fresh world with input and the UI event system, a 1280x720 screen and helpers to build
// widgets and move a finger. Time is virtual: every frame is 1/60 s.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Input::Reset();
        Screen::SetSize(1280, 720);
        world.AddSystem<InputSystem>();
        events = &world.AddSystem<EventSystem>();
    }
    ~UiTest() override {
        Input::Reset();
        Screen::SetSize(1280, 720);
    }

    // A root canvas scaled for 1280x720 (match 0.5).
    Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        GameObject* go = CreateUiObject(world, name);
        Canvas* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        go->AddComponent<CanvasScaler>();
        return c;
    }

    // A widget at `pos` (top-left corner, canvas units) of size `size`, anchored top-left.
    RectTransform* Box(const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size) {
        GameObject* go = CreateUiObject(world, name, parent);
        auto* rt = RectTransform::Of(go);
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }

    Image* Panel(const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size) {
        return Box(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    }

    Button* MakeButton(const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size, int* clicks) {
        Image* img = Panel(name, parent, pos, size);
        Button* b = img->gameObject()->AddComponent<Button>();
        if (clicks) b->onClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    void Down(glm::vec2 p, int id = 0) {
        Input::InjectPointerDown(id, p);
        Frame();
    }
    void MoveTo(glm::vec2 p, int id = 0) {
        Input::InjectPointerMove(id, p);
        Frame();
    }
    void Up(glm::vec2 p, int id = 0) {
        Input::InjectPointerUp(id, p);
        Frame();
    }
    void Tap(glm::vec2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }
    // Down at `from`, then `steps` frames of movement to `to`, then up there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 10, int id = 0) {
        Down(from, id);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps), id);
        Up(to, id);
    }

    World world;
    EventSystem* events = nullptr;
};

}  // namespace engine::testing
