// Local reminders the device shows while the game is closed: a repeating notification is kept
// with every argument the game passed (id, title, message, first delay and repeat interval,
// colour, sound/vibration/lights, icons, sound name, channel, actions) and its first fire time.
// Scheduling an id again replaces the earlier schedule.
#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/RgbaImage.h"

namespace engine {

struct NotificationAction {
    std::string identifier;
    std::string title;
    std::string icon;
    bool foreground = true;
};

struct NotificationRequest {
    int id = 0;
    std::string title;
    std::string message;
    std::int64_t delayMs = 0;   // first delivery after this long
    std::int64_t repeatMs = 0;  // then every this long; 0: once
    Rgba bgColor{255, 255, 255, 255};
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string smallIcon = "notify_icon_small";
    std::string largeIcon;
    std::string soundName;  // empty: the device's default sound
    std::string channel = "default";
    std::vector<NotificationAction> actions;
    // Filled in when scheduled: local ISO 8601 times.
    std::string scheduledAt;
    std::string firstFire;
};

nlohmann::json ToJson(const NotificationRequest& n);
// Nothing (with the reason) when a field is missing or of the wrong type.
std::optional<NotificationRequest> NotificationFromJson(const nlohmann::json& j, std::string* why);

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    static LocalNotifications& Instance();
    template <typename T>
    static T* Install(std::unique_ptr<T> service) {
        T* raw = service.get();
        InstallRaw(std::move(service));
        return raw;
    }

    virtual void ScheduleRepeating(const NotificationRequest& request) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual std::vector<NotificationRequest> Scheduled() const = 0;  // by id

private:
    static void InstallRaw(std::unique_ptr<LocalNotifications> service);
};

}  // namespace engine
