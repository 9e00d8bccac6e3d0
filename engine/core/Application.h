// What the platform tells the game about itself: version text, package identifier, the device
// model, whether it runs headless, the screen size, and a graceful-quit request that the frame
// loop of the executable honours.
#pragma once
#include <string>

namespace engine {

class Application {
public:
    static const std::string& version();
    static const std::string& identifier();
    static const std::string& deviceModel();
    static void SetVersion(const std::string& v);
    static void SetIdentifier(const std::string& id);
    static void SetDeviceModel(const std::string& m);

    static bool isHeadless();
    static void SetHeadless(bool headless);

    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    static void ClearQuit();
};

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static float dpi();
    static void SetDpi(float dpi);
};

}  // namespace engine
