/*
 * Carries a run of the game from service setup to the final flush. Run calls Start, picks one of
 * three drivers (script, control input or the free loop) and ends with Shutdown; a script in a
 * window hands over to the free loop unless a quit was asked for. Commands step the world through
 * Frame at a fixed step, while a windowed RunLoop uses measured time. Quit requests come from
 * signals, the application and the console, and the drivers test for them between steps or
 * commands.
 */
#include "app/host/GameHost.h"

#include <poll.h>
#include <unistd.h>

#include <cmath>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"

namespace app {
namespace {
// A signal handler may portably do little more than store to a volatile sig_atomic_t, so it only
// sets this and the loops poll it.
volatile std::sig_atomic_t g_signalQuit = 0;
void OnSignal(int) { g_signalQuit = 1; }
}  // namespace

bool SignalQuitRequested() { return g_signalQuit != 0; }

void InstallSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

GameHost::GameHost(HostOptions options) : options_(std::move(options)), console_(*this) {}

// The lock goes last: until the world is gone, no other game may take the folder. Shutdown does
// nothing when Run has already called it.
GameHost::~GameHost() {
    Shutdown();
    world_.reset();
    folderLock_.Release();
}

bool GameHost::Start() {
    using namespace engine;
    Application::SetHeadless(options_.headless);
    Application::ClearQuit();
    Screen::SetSize(options_.width, options_.height);

    const std::uint64_t seed =
        options_.seed ? *options_.seed
                      : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(seed);

    Clock::TimePoint start = Clock::SystemNow();
    if (options_.now) {
        std::string why;
        auto parsed = Clock::ParseLocal(*options_.now, &why);
        if (!parsed) {
            std::cerr << "error: --now expects local time like 2026-12-23T10:00:00 in the years 1970 to 9999, got \""
                      << *options_.now << "\" (" << why << ")\n";
            return false;
        }
        start = *parsed;
    }
    if (options_.headless) {
        Clock::UseVirtualClock(start);
    } else {
        Clock::UseRealClock();
        // The shift is the wanted time less the system time, so asking for one hour ahead shifts
        // by about 3600 seconds and the clock then runs on from there.
        if (options_.now) Clock::Shift(std::chrono::duration<double>(start - Clock::SystemNow()).count());
    }

    if (!options_.dataDir.empty()) Paths::SetDataDir(options_.dataDir);
    auto dataDir = Paths::DataDir();
    if (!Paths::EnsureDirectory(dataDir)) {
        std::cerr << "error: cannot create the data folder " << dataDir << "\n";
        return false;
    }
    // Before anything in the folder is touched: a second game would overwrite the first one's
    // saves with its own.
    if (std::string why; !folderLock_.Acquire(dataDir, &why)) {
        Log::Error(why);
        return false;
    }
    Log::SetFile((dataDir / "hearthwick.log").string());
    Log::Info(Log::Cat("Hearthwick ", Application::version(), options_.headless ? " (headless)" : "", ", data folder ",
                       dataDir.string(), ", seed ", seed));
    Prefs::Open(dataDir);

    world_ = std::make_unique<World>();
    world_->AddSystem<InputSystem>();
    for (auto& install : installers) install(*world_, options_);
    if (!firstScene.empty()) {
        if (!SceneManager::IsSceneInBuild(firstScene)) {
            Log::Error(Log::Cat("The first scene \"", firstScene, "\" is not part of the build"));
            return false;
        }
        world_->scenes().LoadScene(firstScene);
    }
    if (afterStart) afterStart(*this);
    return true;
}

void GameHost::Frame() {
    world_->Step(options_.frameStep);
    played_ += engine::Time::unscaledDeltaTime();
    if (present) present();
}

void GameHost::AdvanceSeconds(double seconds) {
    const double step = options_.frameStep;
    // With a step of 0.02, 0.5 seconds is 25 frames. A positive time under half a step rounds to 0
    // and is raised to one frame, while 0 seconds runs none.
    long frames = std::lround(seconds / step);
    if (frames < 1 && seconds > 0) frames = 1;
    for (long i = 0; i < frames && !quitRequested_; ++i) {
        Frame();
        if (engine::Application::quitRequested() || SignalQuitRequested()) quitRequested_ = true;
    }
}

void GameHost::Shutdown() {
    if (shutDown_ || !world_) return;
    shutDown_ = true;
    if (beforeShutdown) beforeShutdown();
    world_->SendApplicationQuit();
    engine::Prefs::FlushAll();
    engine::Log::Info("Quit");
}

int GameHost::Run() {
    if (!Start()) return 2;
    int code = 0;
    if (!options_.script.empty()) code = RunScript();
    else if (options_.control) code = RunControl();
    else code = RunLoop();
    if (summary && !options_.control) summary(*this);
    Shutdown();
    return code != 0 ? code : engine::Application::exitCode();
}

int GameHost::RunScript() {
    std::ifstream in(options_.script);
    if (!in) {
        engine::Log::Error(engine::Log::Cat("Cannot read the script ", options_.script));
        return 2;
    }
    std::string line;
    while (!quitRequested_ && std::getline(in, line)) {
        // The first test rules out blank lines, so the index in the second is valid; an indented "
        // # note" counts as a comment too.
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        std::cout << console_.HandleLine(line) << std::endl;
        if (console_.quitRequested()) quitRequested_ = true;
        if (SignalQuitRequested() || engine::Application::quitRequested()) quitRequested_ = true;
    }
    // A windowed run goes on after its script until the window closes.
    if (!options_.headless && !quitRequested_) return RunLoop();
    return 0;
}

int GameHost::RunControl() {
    // Keeps what has arrived of an unfinished line: a read may stop in the middle of a command,
    // and the rest comes with a later one.
    std::string pending;
    char buf[4096];
    while (!quitRequested_) {
        if (SignalQuitRequested() || engine::Application::quitRequested()) break;
        // Headless: the game only moves when a command says so, so block on input. In a window,
        // frames go on at the display's pace and commands are taken between them.
        pollfd pfd{STDIN_FILENO, POLLIN, 0};
        // The 200 ms timeout lets a headless run look at the quit flags without input; 0 keeps a
        // window's frames from waiting on stdin.
        int ready = poll(&pfd, 1, options_.headless ? 200 : 0);
        if (ready > 0) {
            ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) break;  // input closed: quit gracefully
            pending.append(buf, static_cast<std::size_t>(n));
            std::size_t nl;
            while ((nl = pending.find('\n')) != std::string::npos) {
                std::string line = pending.substr(0, nl);
                pending.erase(0, nl + 1);
                if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
                std::cout << console_.HandleLine(line) << std::endl;
                if (console_.quitRequested()) {
                    quitRequested_ = true;
                    break;
                }
            }
        } else if (ready < 0 && errno != EINTR) {
            // EINTR means a signal arrived, and the test at the top of the loop decides what
            // follows; other poll errors end the run here.
            break;
        }
        if (!options_.headless && !quitRequested_) {
            Frame();
        }
    }
    return 0;
}

double GameHost::FrameRate() const {
    if (options_.fps > 0) return options_.fps;
    const int display = displayRate ? displayRate() : 0;
    return display > 0 ? display : 60.0;
}

int GameHost::RunLoop() {
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / FrameRate()));
    auto last = clock::now();
    auto next = last;
    while (!quitRequested_) {
        if (SignalQuitRequested() || engine::Application::quitRequested()) break;
        // `played_` is a sum of rounded steps and may end a hair under the limit; the small margin
        // prevents an extra frame.
        if (options_.seconds && played_ + 1e-9 >= *options_.seconds) break;
        if (options_.headless) {
            Frame();
            continue;
        }
        const bool unseen = windowInactive && windowInactive();
        // Nobody sees the window: nothing is drawn; the game steps as the desktop's events come,
        // or every little while, with the real time passed (its clocks need it).
        if (unseen && waitWindowEvent) waitWindowEvent(kInactiveWaitMs);
        auto now = clock::now();
        // Measured after the wait above, so an unseen window's step covers the time spent waiting.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world_->Step(dt);
        played_ += engine::Time::unscaledDeltaTime();
        if (present && !present()) break;
        if (unseen) {
            // Restarts the limiter's count, so the first visible frame is not measured against a
            // due time from before.
            next = clock::now();
            continue;
        }
        // The frame limiter: the next frame starts one period after this one was due. A loop
        // that fell more than a period behind starts counting again from now instead of
        // rushing to catch up.
        next += period;
        now = clock::now();
        // With a 20 ms period and a frame due at 100 ms, arriving at 130 resets the count to 130.
        // Arriving at 110 does not: the sleep returns at once and the next frame is due at 120,
        // which makes up the delay.
        if (now > next + period) next = now;
        else std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace app
