// The sun and the cameras: the main camera on the touch camera (pan within the house's bounds,
// pinch and wheel zoom, focus glides), the UI camera, and the furniture and tutorial cameras,
// which wait switched off until the furniture panel or the tutorial takes over the view.
#include "engine/input/TouchCamera.h"
#include "engine/input/TouchInputController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Reference.h"
#include "game/scenes/house/HouseParts.h"

namespace game::house {
namespace {
constexpr int kUiLayer = 5;

engine::GameObject* CameraObject(engine::World& w, const std::string& name, glm::vec3 at, glm::vec3 lookAt) {
    engine::GameObject* go = w.CreateObject(name);
    go->transform()->SetPosition(at);
    go->transform()->LookAt(lookAt);
    return go;
}

engine::Camera* SceneCamera(engine::GameObject* go, float depth) {
    auto* cam = go->AddComponent<engine::Camera>();
    cam->fieldOfView = 50.0f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 120.0f;
    cam->depth = depth;
    cam->backgroundColor = {0.80f, 0.88f, 0.93f, 1};  // a pale summer sky past the street
    cam->cullingMask &= ~(1u << kUiLayer);
    return cam;
}
}  // namespace

void BuildCameras(engine::World& w, House& house, const HouseLayout& l) {
    // Warm afternoon sun from the front, a little from the left; soft sky and ground light
    // keep the walls that face away from it warm rather than grey.
    engine::GameObject* sun = w.CreateObject("Sun");
    sun->transform()->SetPosition({-5, 20, -12});
    sun->transform()->LookAt({2, 0, 5});
    auto* light = sun->AddComponent<engine::Light>();
    light->color = {1.0f, 0.93f, 0.82f};
    light->intensity = 0.95f;
    light->ambientSkyColor = {0.66f, 0.70f, 0.78f};
    light->ambientGroundColor = {0.50f, 0.42f, 0.34f};
    light->ambientIntensity = 1.15f;
    light->shadowStrength = 0.4f;
    house.sun = sun;

    engine::GameObject* main = CameraObject(w, "MainCamera", l.cameraStart, l.cameraLookAt);
    main->tag = "MainCamera";
    engine::Camera* cam = SceneCamera(main, 0);
    auto* input = main->AddComponent<engine::TouchInputController>();
    // Pointers that start on the interface are the interface's: no floor taps through buttons.
    input->isPointerOverUI = [](glm::vec2 p) {
        engine::EventSystem* events = engine::EventSystem::current();
        return events && events->WidgetAt(p) != nullptr;
    };
    auto* touch = main->AddComponent<engine::TouchCamera>();
    engine::UseCameraLens(*touch, cam);
    touch->boundsMin = l.cameraBoundsMin;
    touch->boundsMax = l.cameraBoundsMax;
    touch->zoomMin = 6.0f;
    touch->zoomMax = 26.0f;
    touch->groundHeight = 0.0f;
    touch->focusTime = 0.6f;
    house.mainCamera = main;

    engine::GameObject* ui = w.CreateObject("UICamera");
    auto* uiCam = ui->AddComponent<engine::Camera>();
    uiCam->depth = 10;
    uiCam->clearFlags = engine::CameraClearFlags::DepthOnly;
    uiCam->cullingMask = 1u << kUiLayer;
    uiCam->orthographic = true;
    house.uiCamera = ui;

    // The furniture camera flies from the main camera's pose to a piece's view and back.
    engine::GameObject* furniture = CameraObject(w, "FurnitureCamera", l.cameraStart, l.cameraLookAt);
    SceneCamera(furniture, 1);
    furniture->SetActive(false);
    house.furnitureCamera = furniture;

    // The tutorial's camera looks at the living room, where the first steps happen.
    engine::GameObject* tutorial = CameraObject(w, "TutorialCamera", {-3.5f, 11.0f, -5.5f}, {-3.8f, 0.0f, 3.0f});
    SceneCamera(tutorial, 1);
    tutorial->SetActive(false);
    house.tutorialCamera = tutorial;

    Reference* ref = Reference::Instance.Get();
    if (!ref) ref = w.FindObjectOfType<Reference>(true);
    if (ref) {
        ref->MainCamera = main;
        ref->UICamera = ui;
        ref->FurnitureCamera = furniture;
        ref->TutorialCamera = tutorial;
    }
}

}  // namespace game::house
