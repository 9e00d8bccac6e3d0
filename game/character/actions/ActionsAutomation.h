// The mother's acting on the automation console's state ("actions"): what she holds in each
// hand, whether her lips move, which mesh she wears, the animator's action flags that are on,
// and the scene sets of the bedtime story and the party.
#pragma once

namespace game {

void RegisterActionsAutomation();

}  // namespace game
