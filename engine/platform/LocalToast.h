// The toast of this machine: the text and its end time, read against the real frame clock (a
// paused game still sees its toast go away). Each toast and busy-indicator change is logged.
// The first toast or busy indicator builds the ToastOverlay layer (see Overlays.h) that shows them.
#pragma once
#include "engine/core/Object.h"
#include "engine/platform/Toast.h"

namespace engine {

class GameObject;

class LocalToast : public Toast {
public:
    LocalToast() = default;
    ~LocalToast() override;
    LocalToast(const LocalToast&) = delete;
    LocalToast& operator=(const LocalToast&) = delete;
    static LocalToast* Current();

    void Show(const std::string& text, float seconds) override;
    void Hide() override;
    bool IsShowing() const override;
    std::string CurrentText() const override;
    void ShowBusyIndicator(bool show) override;
    bool IsBusyIndicatorShowing() const override { return busy_; }
    float secondsLeft() const;

private:
    void EnsureOverlay();

    std::string text_;
    Ref<GameObject> overlay_;
    double hideAt_ = 0;
    bool busy_ = false;
};

}  // namespace engine
