// The social SDK the game reports app events to: initialise (completion on a later frame),
// activate the app (a launch or a return from the background), log an app event with an
// optional value and named parameters. Every event handed over is also kept, numbered from 0,
// for the automation console's "events" command. Main thread only.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppEvent {
    std::string name;
    std::optional<double> value;
    std::map<std::string, std::string> params;
};

// {"name": ..., "value": number or null, "params": {...}}
nlohmann::json ToJson(const AppEvent& event);

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    // The installed SDK (the local one unless another was installed).
    static SocialSdk& Instance();
    template <typename T>
    static T* Install(std::unique_ptr<T> sdk);

    // onComplete runs on a later frame, whether or not the SDK came up; IsInitialized says which.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<double> value = std::nullopt,
                             const std::map<std::string, std::string>& params = {}) = 0;
    // Events handed over with index >= mark; `next` receives the index the next event will get.
    virtual std::vector<AppEvent> EventsSince(std::size_t mark, std::size_t* next = nullptr) const = 0;

private:
    static void InstallRaw(std::unique_ptr<SocialSdk> sdk);
};

template <typename T>
T* SocialSdk::Install(std::unique_ptr<T> sdk) {
    T* raw = sdk.get();
    InstallRaw(std::move(sdk));
    return raw;
}

}  // namespace engine
