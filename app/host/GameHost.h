// Runs the game: sets up the engine services from the command line (seed, clock, data folder,
// stores, console log), creates the world with the engine systems, loads the first scene and
// drives frames — headless at a fixed step as fast as the machine allows, or in a window held to
// the display's rate by a frame limiter (whether or not the driver waits for the display) —
// while the automation console or a script feeds commands. While nobody can see the window the
// loop draws nothing and waits on the desktop's events with a timeout, stepping the game with
// the real time passed so its clocks go on. A graceful quit
// (window closed, --seconds over, "quit", end of a script, SIGINT or SIGTERM) runs
// OnApplicationQuit and flushes the stores.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host/AutomationConsole.h"
#include "app/host/HostOptions.h"
#include "engine/core/World.h"
#include "engine/storage/FolderLock.h"

namespace app {

class GameHost {
public:
    explicit GameHost(HostOptions options);
    ~GameHost();

    // Hooks the executable fills with what the linked modules offer.
    std::vector<std::function<void(engine::World&, const HostOptions&)>> installers;
    std::string firstScene;
    // Presents a frame in a window (returns false when there is no window) and pumps its events.
    std::function<bool()> present;
    // Writes a PNG of the last frame; returns "" or the error text.
    std::function<std::string(const std::string& path)> screenshot;
    // Projects a world point to screen pixels through the main camera (set when a renderer's
    // cameras are linked in); query uses it for objects of the 3D scene.
    static inline std::function<std::optional<glm::vec2>(glm::vec3)> worldToScreen;
    // Runs once after the first scene is loaded (demos).
    std::function<void(GameHost&)> afterStart;
    // Prints a summary at the end of a headless run without control (the play demo).
    std::function<void(GameHost&)> summary;
    // Set by a renderer with a window: whether nobody can see it, waiting for its next event (at
    // most the given milliseconds), the display's refresh rate (0: unknown), and what to keep
    // before the run ends (the window's size).
    std::function<bool()> windowInactive;
    std::function<void(int timeoutMs)> waitWindowEvent;
    std::function<int()> displayRate;
    std::function<void()> beforeShutdown;

    // Frames per second a windowed loop holds: --fps, else the display's rate, else 60.
    double FrameRate() const;
    // How long an unseen window waits for the desktop between two game steps.
    static constexpr int kInactiveWaitMs = 150;

    // Prepares services and the world and loads the first scene. Returns false on a setup error.
    bool Start();
    // The whole run; returns the process exit code.
    int Run();
    // One frame at the host's frame step (commands use this so runs are reproducible).
    void Frame();
    void AdvanceSeconds(double seconds);
    void RequestQuit() { quitRequested_ = true; }
    // Runs OnApplicationQuit and flushes the stores; idempotent.
    void Shutdown();

    engine::World& world() { return *world_; }
    const HostOptions& options() const { return options_; }
    AutomationConsole& console() { return console_; }
    double playedSeconds() const { return played_; }

private:
    int RunScript();
    int RunControl();
    int RunLoop();
    HostOptions options_;
    std::unique_ptr<engine::World> world_;
    AutomationConsole console_;
    engine::FolderLock folderLock_;  // one game per data folder, from Start to the host's end
    bool quitRequested_ = false;
    bool shutDown_ = false;
    double played_ = 0;
};

// Set by SIGINT / SIGTERM.
bool SignalQuitRequested();
void InstallSignalHandlers();

}  // namespace app
