// The people's part of the automation console's state: where the mother is and where she is
// going, whether she is busy, what the husband and the son are doing (with their choices so
// far), and the neighbours' patrols.
#pragma once

namespace game {

void RegisterPeopleAutomation();

}  // namespace game
