/*
 * Keeps one toast text with its end time and a busy flag, and lets the overlay read them. Showing
 * a toast or changing the busy state makes sure an overlay exists; the overlay then polls through
 * callbacks that capture this object, which is why destruction has to cut them first. Expiry needs
 * no timer: the end time is compared with the clock whenever someone asks.
 */
#include "engine/platform/LocalToast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Overlays.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

namespace {
ServiceSlot<Toast>& Slot() {
    static ServiceSlot<Toast> slot([] { return std::make_unique<LocalToast>(); });
    return slot;
}
}  // namespace

Toast& Toast::Instance() { return Slot().Get(); }
void Toast::InstallRaw(std::unique_ptr<Toast> toast) { Slot().Install(std::move(toast)); }

LocalToast::~LocalToast() {
    // The overlay reads this toast every frame until its deferred destruction: cut it off now.
    if (GameObject* o = overlay_.Get()) {
        if (auto* view = o->GetComponent<ToastOverlay>()) {
            view->currentText = nullptr;
            view->busy = nullptr;
        }
        if (World* w = World::Current()) w->Destroy(o);
    }
}

LocalToast* LocalToast::Current() { return dynamic_cast<LocalToast*>(&Toast::Instance()); }

void LocalToast::Show(const std::string& text, float seconds) {
    // Written as a negation so that NaN is refused too; a toast already showing is left as it was.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Warning(Log::Cat("Toast: \"", text, "\" asked for ", seconds, " s; not shown"));
        return;
    }
    text_ = text;
    hideAt_ = Time::unscaledTime() + seconds;
    Log::Info("Toast: " + text);
    EnsureOverlay();
}

void LocalToast::EnsureOverlay() {
    World* world = World::Current();
    // With neither a world nor an overlay the new state is kept but nothing is built, and the next
    // toast or busy change tries again. An existing overlay is refreshed at once instead of on its
    // next Update.
    if (!world || overlay_.Get()) {
        if (GameObject* o = overlay_.Get()) o->GetComponent<ToastOverlay>()->Refresh();
        return;
    }
    // The toast service outlives no world: teardown replaces it together with the overlay.
    overlay_ = BuildToastOverlay(
        *world, [this] { return CurrentText(); }, [this] { return busy_; });
}

void LocalToast::Hide() {
    text_.clear();
    hideAt_ = 0;
    if (GameObject* o = overlay_.Get()) o->GetComponent<ToastOverlay>()->Refresh();
}

bool LocalToast::IsShowing() const { return !text_.empty() && Time::unscaledTime() < hideAt_; }

std::string LocalToast::CurrentText() const { return IsShowing() ? text_ : std::string(); }

float LocalToast::secondsLeft() const {
    return IsShowing() ? static_cast<float>(hideAt_ - Time::unscaledTime()) : 0.0f;
}

void LocalToast::ShowBusyIndicator(bool show) {
    if (busy_ == show) return;
    busy_ = show;
    Log::Info(show ? "Toast: busy indicator on" : "Toast: busy indicator off");
    EnsureOverlay();
}

}  // namespace engine
