// Puts the engine's modules into the host: the UI event system, physics, navigation, tweens and
// the renderer (a window, or the null renderer in headless runs), and hooks the host's
// presenting, screenshots and screen projection to the renderer.
#pragma once
#include "app/host/GameHost.h"

namespace app {

void InstallEngineModules(GameHost& host);

}  // namespace app
