/*
 * Keeps process-wide settings in one shared struct that the Application and Screen statics read
 * and write. Quit only records a request and a code; the loop has to poll quitRequested and then
 * read exitCode.
 */
#include "engine/core/Application.h"

namespace engine {
namespace {
struct AppState {
    std::string version = "0.1.0";
    std::string identifier = "com.hearthwick.game";
    std::string deviceModel = "Linux desktop";
    bool headless = false;
    bool quit = false;
    int exitCode = 0;
    int width = 1280;
    int height = 720;
    float dpi = 96;
};
AppState& A() {
    static AppState a;
    return a;
}
}  // namespace

// Returns a reference into the shared struct, so a later SetVersion shows through it.
const std::string& Application::version() { return A().version; }
const std::string& Application::identifier() { return A().identifier; }
const std::string& Application::deviceModel() { return A().deviceModel; }
void Application::SetVersion(const std::string& v) { A().version = v; }
void Application::SetIdentifier(const std::string& id) { A().identifier = id; }
void Application::SetDeviceModel(const std::string& m) { A().deviceModel = m; }
bool Application::isHeadless() { return A().headless; }
void Application::SetHeadless(bool h) { A().headless = h; }
void Application::Quit(int code) {
    A().quit = true;
    A().exitCode = code;
}
bool Application::quitRequested() { return A().quit; }
int Application::exitCode() { return A().exitCode; }
// Drops the code too, so exitCode reads 0 again.
void Application::ClearQuit() {
    A().quit = false;
    A().exitCode = 0;
}

int Screen::width() { return A().width; }
int Screen::height() { return A().height; }
void Screen::SetSize(int w, int h) {
    // Each side is checked alone, so SetSize(1920, 0) sets the width and leaves the height as it
    // was.
    if (w > 0) A().width = w;
    if (h > 0) A().height = h;
}
float Screen::dpi() { return A().dpi; }
void Screen::SetDpi(float d) {
    if (d > 0) A().dpi = d;
}

}  // namespace engine
