#include "game/stats/SpeedUpActivity.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInputController.h"
#include "game/core/Reference.h"
#include "game/core/Seams.h"
#include "game/stats/UserPrefs.h"

namespace game {

void SpeedUpActivity::Awake() {
    // Lower floors (and anyone without the manager at hand) reach normal speed through the seam.
    engine::Ref<SpeedUpActivity> self(this);
    Seams::normalSpeed = [self] {
        if (SpeedUpActivity* s = self.Get()) s->NormalSpeed();
    };
}

void SpeedUpActivity::OnDestroy() {
    Unsubscribe();
    if (Instance.Get() == this || !Instance) {
        Instance = nullptr;
        Seams::normalSpeed = nullptr;
    }
}

void SpeedUpActivity::Start() {
    isOnce = true;
    enableSpeedUp = UserPrefs::isTutorialFinished;
    Instance = this;
    FindInput();
}

void SpeedUpActivity::OnEnable() { FindInput(); }

void SpeedUpActivity::OnDisable() { Unsubscribe(); }

void SpeedUpActivity::FindInput() {
    if (subscribed_ && !input) subscribed_ = false;  // the controller went away with our tokens
    if (!input) {
        if (Reference* ref = Reference::Instance.Get())
            if (engine::GameObject* cam = ref->MainCamera.Get())
                input = cam->GetComponent<engine::TouchInputController>();
        if (!input)
            if (engine::World* w = engine::World::Current())
                input = w->FindObjectOfType<engine::TouchInputController>();
    }
    engine::TouchInputController* in = input.Get();
    if (!in || subscribed_ || !isActiveAndEnabled()) return;
    keyLongPressDuration = in->longPressDuration;
    progressToken_ = in->onLongPressProgress.Subscribe([this](float p, glm::vec2 at) { OnLongTapProgress(p, at); });
    upToken_ = in->onFingerUp.Subscribe([this](glm::vec2) { OnPointerUp(); });
    subscribed_ = true;
}

void SpeedUpActivity::Unsubscribe() {
    if (!subscribed_) return;
    // Only while the controller still exists: its events went with it otherwise.
    if (engine::TouchInputController* in = input.Get()) {
        in->onLongPressProgress.Unsubscribe(progressToken_);
        in->onFingerUp.Unsubscribe(upToken_);
    }
    subscribed_ = false;
}

void SpeedUpActivity::Update() {
    // The input may be built after this component; look again now and then (a scene search).
    if (!subscribed_ && engine::Time::frameCount() % 60 == 0) FindInput();
    // The Space key held is a long press of its own, measured in real time like a finger's.
    const double now = engine::Time::unscaledTime();
    if (engine::Input::GetKey(engine::Key::Space)) {
        if (keyDownSince_ < 0) keyDownSince_ = now;
        const float held = static_cast<float>(now - keyDownSince_);
        const float progress = keyLongPressDuration > 0 ? std::min(1.0f, held / keyLongPressDuration) : 1.0f;
        OnLongTapProgress(progress, engine::Input::mousePosition());
    } else if (keyDownSince_ >= 0) {
        keyDownSince_ = -1;
        OnPointerUp();
    }
}

void SpeedUpActivity::OnLongTapProgress(float progress, glm::vec2) {
    if (progress > kProgressThreshold) SpeedUp();
}

void SpeedUpActivity::ShowSpeedupToturial(std::function<void()> onStart) {
    enableSpeedUp = true;
    if (engine::GameObject* hint = speedUpToturial.Get()) hint->SetActive(true);
    OnToturialStart = std::move(onStart);
}

bool SpeedUpActivity::isHintShowing() const {
    const engine::GameObject* hint = speedUpToturial.Get();
    return hint && hint->activeSelf();
}

void SpeedUpActivity::SpeedUp() {
    if (!enableSpeedUp || !isOnce) return;
    if (engine::Time::timeScale() == 0.0f) return;  // a full-screen ad holds the game still
    engine::Time::SetTimeScale(kFastTimeScale);
    if (isHintShowing()) ToturialEnd();
}

void SpeedUpActivity::NormalSpeed() {
    isOnce = true;
    // A full-screen ad holds the game still (scale 0) until it closes; a finger lifted or an
    // activity checked meanwhile must not start the game under it.
    if (engine::Time::timeScale() != 0.0f) engine::Time::SetTimeScale(1.0f);
}

void SpeedUpActivity::OnPointerUp() { NormalSpeed(); }

bool SpeedUpActivity::isFast() const { return engine::Time::timeScale() == kFastTimeScale; }

void SpeedUpActivity::ToturialEnd() {
    // Run once: the tutorial ends the hint a second time when its last walk arrives, and that
    // must not start the walk again.
    std::function<void()> onStart = std::move(OnToturialStart);
    OnToturialStart = nullptr;
    if (onStart) onStart();
    if (engine::GameObject* hint = speedUpToturial.Get()) hint->SetActive(false);
    UserPrefs::isSpeedUpTutorialFinished = true;
    UserPrefs::Save();
}

}  // namespace game
