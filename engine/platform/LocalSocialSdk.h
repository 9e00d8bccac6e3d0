// The social SDK on this machine: app events are appended as JSON lines to "app-events.jsonl" in
// the data folder ({"time", "name", "value", "params"}, one event per line, flushed at once) and
// kept in memory (the latest 10000) for the automation console. Initialisation completes on the
// next frame; SetFailNextInitialize makes the next one fail, for tests of the retry path.
#pragma once
#include <deque>
#include <filesystem>
#include <memory>

#include "engine/platform/SocialSdk.h"

namespace engine {

class LocalSocialSdk : public SocialSdk {
public:
    static constexpr const char* fileName = "app-events.jsonl";
    static constexpr std::size_t memoryLimit = 10000;

    // An empty folder means the game's data folder, looked up when the first event is written.
    explicit LocalSocialSdk(std::filesystem::path dataDir = {});

    // The installed SDK when it is this local one, else null.
    static LocalSocialSdk* Current();

    void Initialize(std::function<void()> onComplete) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<double> value = std::nullopt,
                     const std::map<std::string, std::string>& params = {}) override;
    std::vector<AppEvent> EventsSince(std::size_t mark, std::size_t* next = nullptr) const override;

    void SetFailNextInitialize(bool fail) { failNext_ = fail; }
    int activationCount() const { return activations_; }
    int initializeCount() const { return initializeCalls_; }
    std::filesystem::path EventFile() const;

private:
    void Append(const AppEvent& event);

    std::filesystem::path dataDir_;
    bool initialized_ = false;
    bool failNext_ = false;
    int activations_ = 0;
    int initializeCalls_ = 0;
    std::deque<AppEvent> events_;
    std::size_t firstIndex_ = 0;
    bool fileErrorReported_ = false;
    std::shared_ptr<int> lifeline_ = std::make_shared<int>(0);
};

}  // namespace engine
