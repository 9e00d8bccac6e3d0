// Schedules the repeating reminder that brings the player back: once before its first frame, with
// one of four texts drawn at random, first after a day and then every three days, always under id
// 1 so that each start replaces the earlier schedule.
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace game {

class SetLocalNotifications : public engine::Component {
public:
    static constexpr int notificationId = 1;
    static constexpr long long firstDelayMs = 86400000;       // one day
    static constexpr long long repeatIntervalMs = 259200000;  // three days

    std::array<std::string, 4> notificationTexts{
        "Looks like your husband might need something! Play now to see what he wants!",
        "Curious to see how you would fare as an interior designer? Head back to the game to upgrade your "
        "furniture now! ",
        "Uh oh, looks like Tavi\u2019s health is quite low. Play now to see how you can help her feel better!",
        "Did you know? Jobs are a great way to earn enough cash to upgrade your Tavi\u2019s looks!",
    };

    void Start() override { SendingLocalNotifications(); }
    void SendingLocalNotifications();
};

}  // namespace game
