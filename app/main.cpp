// hearthwick: the game's executable. Parses the command line, wires the engine modules and the
// game into the host, and runs it (see docs/automation.md for --control and --script).
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/AssetCheck.h"
#include "app/EngineModules.h"
#include "app/PlayDemo.h"
#include "app/host/GameHost.h"
#include "engine/core/Application.h"
#include "engine/render/EngineDemo.h"
#include "game/GameEntry.h"

#ifndef HW_VERSION_TEXT
// Used only when the build does not define the version itself.
#define HW_VERSION_TEXT "0.0.0"
#endif
#ifndef HW_PACKAGE_ID
#define HW_PACKAGE_ID "com.hearthwick.game"
#endif

int main(int argc, char** argv) {
    engine::Application::SetVersion(HW_VERSION_TEXT);
    engine::Application::SetIdentifier(HW_PACKAGE_ID);

    app::HostOptions o;
    CLI::App cli{"Hearthwick — a young mother looks after her family in a 3D house."};
    cli.set_version_flag("--version", std::string("hearthwick ") + HW_VERSION_TEXT);
    cli.add_flag("--headless", o.headless, "Run without a window or sound, at a fixed 1/60 s frame step");
    // Parsed into a plain local, because o.seed must stay empty unless the option was given; `now`
    // and `seconds` work the same way.
    std::uint64_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source (same seed, same run)");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and logs (default: $XDG_DATA_HOME/hearthwick)");
    std::string now;
    auto* nowOpt = cli.add_option("--now", now, "Wall clock at start, local time, e.g. 2026-12-23T10:00:00");
    cli.add_flag("--control", o.control, "Read JSON commands from standard input, reply on standard output");
    cli.add_option("--script", o.script, "Read JSON commands from a file")->check(CLI::ExistingFile);
    double seconds = 0;
    auto* secondsOpt =
        cli.add_option("--seconds", seconds, "Play this many seconds, then quit")->check(CLI::NonNegativeNumber);
    // Any text is accepted here; an unknown name is turned down only after the asset and content
    // checks.
    cli.add_option("--demo", o.demo, "Run a demo: play (a short headless session), engine (engine showcase)");
    cli.add_flag("--check-content", o.checkContent, "Validate the content database and configuration, then exit");
    auto* widthOpt = cli.add_option("--width", o.width, "Window width (default: as the window was left, else 1280)")
                         ->check(CLI::Range(320, 7680));
    auto* heightOpt = cli.add_option("--height", o.height, "Window height (default: as the window was left, else 720)")
                          ->check(CLI::Range(240, 4320));
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 switches; the choice is remembered)");
    // 0 cannot be typed, so in o.fps it still means that no rate was given.
    cli.add_option("--fps", o.fps, "Frames per second in a window (default: the display's rate, else 60)")
        ->check(CLI::Range(1, 1000));
    // IsMember also rewrites the input to the listed spelling, so "HIGH" is stored as "high".
    cli.add_option("--quality", o.quality, "Graphics quality: low, high or auto (default: the saved choice, else auto)")
        ->check(CLI::IsMember({"low", "high", "auto"}, CLI::ignore_case));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version arrive here as exceptions too; cli.exit prints their text and
        // returns 0, and a nonzero code for real errors.
        return cli.exit(e);
    }
    if (*seedOpt) o.seed = seed;
    // Tests whether the options were present, not their values: --width 1280 sets sizeGiven
    // although it equals the default, and --width 800 alone gives 800 x 720.
    o.sizeGiven = *widthOpt || *heightOpt;
    if (*nowOpt) o.now = now;
    if (*secondsOpt) o.seconds = seconds;

    // The assets come first, so --check-content also ends with 2 when they fail. Both checks
    // finish before a host exists, and the content check's result becomes the exit code.
    if (!app::CheckAssets(std::cerr)) return 2;
    if (o.checkContent) return game::CheckContent(std::cout);

    app::InstallSignalHandlers();
    app::GameHost host(o);
    app::InstallEngineModules(host);
    game::RegisterGame();
    host.firstScene = game::FirstSceneName();
    if (o.demo == "engine") {
        // The engine demo loads no game scene; it fills the host's world from the callback, which
        // gets the host as an argument and captures nothing. Both fields have to be set before
        // Run.
        host.firstScene.clear();
        host.afterStart = [](app::GameHost& h) { engine::RunEngineDemoScene(h.world()); };
    } else if (o.demo == "play") {
        app::InstallPlayDemo(host);
    } else if (!o.demo.empty()) {
        // The names are compared exactly, so "Play" ends here with code 2, unlike --quality, which
        // ignores case. The host is already built by now and is destroyed without having run.
        std::cerr << "error: unknown demo \"" << o.demo << "\" (known: play, engine)\n";
        return 2;
    }
    return host.Run();
}
