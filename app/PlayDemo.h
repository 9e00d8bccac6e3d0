// The short demo the play script runs when there is no display: a headless session that plays
// the way a player would (through the automation console's commands) and prints what happened.
#pragma once
#include "app/host/GameHost.h"

namespace app {

void InstallPlayDemo(GameHost& host);

}  // namespace app
