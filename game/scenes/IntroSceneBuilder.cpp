/*
 * Builds the splash screen as three full-size pictures on one canvas: a still of the first frame,
 * the video surface and a still of the last frame. A separate object plays the clip, the surface
 * gets a pointer to that player, and the intro component receives all of them and is told when the
 * clip reaches its end.
 */
#include "game/scenes/IntroSceneBuilder.h"

#include "engine/platform/VideoClip.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/ui/Ui.h"
#include "game/analytics/FBAnalyticsManager.h"
#include "game/analytics/GAManager.h"
#include "game/intro/IntroScene.h"
#include "game/intro/VideoSurface.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {
// Runs the clip's own drawing function for a single frame, so the still matches the video without
// a separate image file. A clip with no drawing function leaves the image as it was constructed.
std::shared_ptr<engine::Sprite> Still(const engine::VideoClip& clip, long frame, const char* name) {
    engine::RgbaImage image(clip.width, clip.height);
    if (clip.draw) clip.draw(frame, image);
    return engine::Sprite::FromPixels(name, image.width(), image.height(), image.pixels());
}

engine::GameObject* Picture(engine::World& w, engine::GameObject* parent, const char* name,
                            std::shared_ptr<engine::Sprite> sprite) {
    engine::GameObject* go = ui::Node(w, name, parent->transform());
    ui::Fill(go);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return go;
}
}  // namespace

void BuildIntroScene(engine::World& w) {
    // The intro's own analytics, so that its design events are recorded; the gameplay scene
    // brings the long-lived ones.
    w.CreateObject("GAManager")->AddComponent<GAManager>();
    w.CreateObject("FBAnalyticsManager")->AddComponent<FBAnalyticsManager>();

    auto clip = engine::MakeSplashClip();
    engine::GameObject* canvas = ui::MakeCanvas(w, "Intro", 0);
    canvas->AddComponent<engine::Image>()->color = {0.16f, 0.1f, 0.06f, 1.0f};
    engine::GameObject* first = Picture(w, canvas, "FirstFrame", Still(*clip, 0, "SplashFirstFrame"));
    engine::GameObject* surface = Picture(w, canvas, "Video", nullptr);
    // Frames count from 0, so a clip of 90 frames ends at 89.
    engine::GameObject* last = Picture(w, canvas, "LastFrame", Still(*clip, clip->frameCount - 1, "SplashLastFrame"));
    last->SetActive(false);

    engine::GameObject* playerGo = w.CreateObject("SplashVideo");
    auto* player = playerGo->AddComponent<engine::VideoPlayer>();
    player->clip = clip;
    player->playOnAwake = true;
    player->Prepare();
    surface->AddComponent<VideoSurface>()->player = player;

    auto* intro = w.CreateObject("IntroScene")->AddComponent<IntroScene>();
    intro->firstFrame = first;
    intro->lastFrame = last;
    intro->rawImage = surface->GetComponent<engine::Image>();
    intro->videoPlayer = player;
    // The callback holds a Ref and checks it, so an end signal that arrives after the intro
    // component is gone does nothing.
    engine::Ref<IntroScene> ref(intro);
    player->loopPointReached.Subscribe([ref](engine::VideoPlayer&) {
        if (IntroScene* i = ref.Get()) i->EndReached();
    });
}

}  // namespace game
