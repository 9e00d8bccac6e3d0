// The toast of this machine: the text and its end time, read against the real frame clock (a
// paused game still sees its toast go away). Each toast and busy-indicator change is logged.
#pragma once
#include "engine/platform/Toast.h"

namespace engine {

class LocalToast : public Toast {
public:
    static LocalToast* Current();

    void Show(const std::string& text, float seconds) override;
    void Hide() override;
    bool IsShowing() const override;
    std::string CurrentText() const override;
    void ShowBusyIndicator(bool show) override;
    bool IsBusyIndicatorShowing() const override { return busy_; }
    float secondsLeft() const;

private:
    std::string text_;
    double hideAt_ = 0;
    bool busy_ = false;
};

}  // namespace engine
