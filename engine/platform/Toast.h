// Short messages over the game ("Your bet is reverted") and the platform's busy indicator.
// A toast shows for the seconds it was given, in real time; a new toast replaces the one on
// screen. While the busy indicator shows, the game ignores the back key.
#pragma once
#include <memory>
#include <string>

namespace engine {

class Toast {
public:
    virtual ~Toast() = default;

    static Toast& Instance();
    template <typename T>
    static T* Install(std::unique_ptr<T> toast) {
        T* raw = toast.get();
        InstallRaw(std::move(toast));
        return raw;
    }

    virtual void Show(const std::string& text, float seconds) = 0;
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;
    virtual std::string CurrentText() const = 0;  // empty when none shows
    virtual void ShowBusyIndicator(bool show) = 0;
    virtual bool IsBusyIndicatorShowing() const = 0;

private:
    static void InstallRaw(std::unique_ptr<Toast> toast);
};

}  // namespace engine
