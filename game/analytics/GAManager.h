// The one analytics call every part of the game makes: LogDesignEvent with a colon-separated
// name ("Settings:SoundOff"), echoed to the console as "FB:" + name and sent as an app event.
// Resource and error events are accepted and record nothing. The first manager registers; a
// later one removes itself.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "game/core/Caller.h"

namespace game {

class GAManager : public engine::Component {
public:
    enum class ItemType : std::int32_t { Job = 0, Furniture = 1, PlayerCustomization = 2, Activity = 4, Energy = 5 };
    enum class CurrencyType : std::int32_t { Coins = 0, Gems = 1 };

    static inline engine::ClassSlot<GAManager> Instance;

    void Awake() override;

    void LogDesignEvent(const std::string& eventName);
    void LogResourceEvent(bool isSink, CurrencyType currency, float amount, ItemType itemType,
                          const std::string& itemId);
    void LogErrorEvent(const std::string& error);
};

// LogDesignEvent on the registered manager; a missing manager is reported to the caller once.
void LogDesign(const std::string& eventName, Caller where = Caller::Here());

// Names taken from the content database go into event names with their blanks removed.
std::string WithoutBlanks(const std::string& text);

}  // namespace game
