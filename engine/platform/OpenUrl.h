// Opening a link in the desktop's browser or store. Only http(s), market:, amzn: and mailto:
// links are opened; anything else is refused with an error line. The opener (xdg-open) is
// started with the link as one argument of an argument vector — never through a shell — with
// its standard input and output on /dev/null, so nothing it prints reaches the automation
// console. Headless runs only log "Open URL: <link>".
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

bool OpenUrl(const std::string& url);

class UrlOpener {
public:
    // Starts argv[0] with argv; true when it started. Replaceable for tests.
    using Spawn = std::function<bool(const std::vector<std::string>& argv, std::string* error)>;

    static bool Open(const std::string& url);
    static bool IsAllowed(const std::string& url, std::string* why = nullptr);

    static void SetProgram(const std::string& program);  // default "xdg-open"
    static const std::string& Program();
    static void SetSpawn(Spawn spawn);  // empty: the real spawn
    // Collects openers that have finished; with wait, waits for all of them.
    static void ReapChildren(bool wait = false);
    static std::size_t RunningChildren();
    // The real spawn: posix_spawnp, standard input and output on /dev/null.
    static bool SpawnProcess(const std::vector<std::string>& argv, std::string* error);
};

}  // namespace engine
