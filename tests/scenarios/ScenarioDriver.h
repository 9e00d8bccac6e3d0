// Drives the real hearthwick executable for whole-game scenarios: starts it headless with
// --control (and a data folder, a fixed clock and a seed), sends one JSON command a line and
// reads one JSON reply a line, as any tool of ours would.
#pragma once
#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace scenario {

std::string ExecutablePath();

class Game {
public:
    // Extra arguments follow --headless --control.
    explicit Game(std::vector<std::string> args);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Sends {"id": n, "cmd": cmd, ...fields} and returns the reply (throws on a broken pipe).
    nlohmann::json Send(const std::string& cmd, nlohmann::json fields = nlohmann::json::object());
    nlohmann::json SendRaw(const std::string& line);
    // Sends the command without waiting for its reply (to kill the game while it works on it).
    void Post(const std::string& cmd, nlohmann::json fields = nlohmann::json::object());
    // Sends quit and waits for the process; returns its exit status (or -1 if it was killed).
    int Quit();
    int Wait();
    void Kill(int signal);
    pid_t pid() const { return pid_; }

private:
    std::string ReadLine();
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
    int nextId_ = 1;
    bool exited_ = false;
    int status_ = 0;
};

}  // namespace scenario
