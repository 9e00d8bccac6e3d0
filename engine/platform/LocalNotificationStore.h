// Local notifications on this machine: the schedule is kept in "notifications.json" in the data
// folder, rewritten crash-safely on every change and read back when the game starts again. An
// unreadable file is reported and set aside; the game starts with no schedule.
#pragma once
#include <filesystem>
#include <map>

#include "engine/platform/LocalNotifications.h"

namespace engine {

class LocalNotificationStore : public LocalNotifications {
public:
    static constexpr const char* fileName = "notifications.json";

    // An empty folder means the game's data folder, looked up on first use.
    explicit LocalNotificationStore(std::filesystem::path dataDir = {});

    void ScheduleRepeating(const NotificationRequest& request) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<NotificationRequest> Scheduled() const override;

    std::filesystem::path File() const;

private:
    void EnsureLoaded() const;
    void Save() const;

    std::filesystem::path dataDir_;
    mutable bool loaded_ = false;
    mutable std::map<int, NotificationRequest> byId_;
};

}  // namespace engine
