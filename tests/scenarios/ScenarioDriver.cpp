/*
 * Runs the game as a child process with its standard input and output joined to two pipes, and
 * exchanges newline-ended JSON over them. The constructor spawns the child; Send writes one
 * command and blocks in ReadLine until a whole line has arrived, while Post only writes. Replies
 * are paired with commands by order alone, so the reply to a Post still stands first in line for
 * the next Send. Wait records the exit status once, and Kill and the destructor check that record
 * before signalling.
 */
#include "ScenarioDriver.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

extern char** environ;

namespace scenario {

std::string ExecutablePath() { return std::string(HW_BINARY_DIR) + "/app/hearthwick"; }

Game::Game(std::vector<std::string> args) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    // If the child kept the write end of its own input, closing toChild_ in Quit could never give
    // it end of file.
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::string exe = ExecutablePath();
    std::vector<std::string> all = {exe, "--headless", "--control"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, exe.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    if (rc != 0) throw std::runtime_error("cannot start " + exe + ": " + std::strerror(rc));
    toChild_ = in[1];
    fromChild_ = out[0];
    // With SIGPIPE ignored, writing to a dead game makes write fail, which Send and Post turn into
    // an exception, instead of ending the test process.
    signal(SIGPIPE, SIG_IGN);
}

Game::~Game() {
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
}

std::string Game::ReadLine() {
    // One read may bring half a line or several; whatever follows the newline stays in buffer_ for
    // the next call.
    for (;;) {
        auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        char buf[65536];
        ssize_t n = read(fromChild_, buf, sizeof buf);
        if (n <= 0) throw std::runtime_error("the game closed its output");
        buffer_.append(buf, static_cast<std::size_t>(n));
    }
}

nlohmann::json Game::SendRaw(const std::string& line) {
    std::string l = line + "\n";
    if (write(toChild_, l.data(), l.size()) != static_cast<ssize_t>(l.size()))
        throw std::runtime_error("cannot write to the game");
    return nlohmann::json::parse(ReadLine());
}

void Game::Post(const std::string& cmd, nlohmann::json fields) {
    fields["id"] = nextId_++;
    fields["cmd"] = cmd;
    std::string l = fields.dump() + "\n";
    if (write(toChild_, l.data(), l.size()) != static_cast<ssize_t>(l.size()))
        throw std::runtime_error("cannot write to the game");
}

nlohmann::json Game::Send(const std::string& cmd, nlohmann::json fields) {
    fields["id"] = nextId_++;
    fields["cmd"] = cmd;
    return SendRaw(fields.dump());
}

int Game::Wait() {
    // A child can be reaped only once, so later calls return the stored status.
    if (exited_) return status_;
    int st = 0;
    waitpid(pid_, &st, 0);
    exited_ = true;
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return status_;
}

int Game::Quit() {
    Send("quit");
    close(toChild_);
    toChild_ = -1;
    return Wait();
}

void Game::Kill(int sig) {
    if (!exited_) kill(pid_, sig);
}

}  // namespace scenario
