// The command line of the hearthwick executable, parsed into one record.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct HostOptions {
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::string dataDir;             // empty: the default data folder
    std::optional<std::string> now;  // local time "2026-12-23T10:00:00"
    bool control = false;            // JSON commands on stdin, replies on stdout
    std::string script;              // JSON commands from a file
    std::optional<double> seconds;   // run this long, then quit gracefully
    std::string demo;                // "engine", "play", ...
    bool checkContent = false;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;          // --width or --height: the remembered window size is not used
    bool fullscreen = false;         // --fullscreen (else the remembered choice)
    int fps = 0;                     // windowed frame rate; 0: the display's (60 Hz when unknown)
    std::string quality;             // --quality low|high|auto; empty: the saved choice
    float frameStep = 1.0f / 60.0f;  // headless frame step
};

}  // namespace app
