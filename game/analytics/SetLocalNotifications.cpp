/*
 * Builds one repeating notification request with a randomly drawn text and hands it to the
 * platform scheduler.
 */
#include "game/analytics/SetLocalNotifications.h"

#include "engine/core/Random.h"
#include "engine/platform/LocalNotifications.h"

namespace game {

void SetLocalNotifications::SendingLocalNotifications() {
    // The index must stay within 0 to 3 for the four texts, so this relies on Range leaving out
    // its upper bound.
    const int pick = engine::Random::Range(0, static_cast<int>(notificationTexts.size()));
    engine::NotificationRequest request;
    request.id = notificationId;
    // With these two delays the reminders fall 1, 4, 7 and so on days after scheduling.
    request.delayMs = firstDelayMs;
    request.repeatMs = repeatIntervalMs;
    request.title = "Hearthwick";
    request.message = notificationTexts[static_cast<std::size_t>(pick)];
    request.bgColor = engine::Rgba{255, 68, 68, 255};
    request.sound = true;
    request.vibrate = true;
    request.lights = true;
    request.largeIcon = "app_icon";
    request.soundName = "";
    request.channel = "default";
    request.actions.clear();
    engine::LocalNotifications::Instance().ScheduleRepeating(request);
}

}  // namespace game
