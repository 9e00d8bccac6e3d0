/*
 * Checks a link against a short list of schemes and hands it to an opener program running as a
 * child process. A request is validated and logged first; a headless run stops there, otherwise
 * finished children are collected and the program is started by the replacement spawn or the real
 * one. The program name, the replacement and the child list live in one function-local state
 * without a lock, so use it from one thread.
 */
#include "engine/platform/OpenUrl.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/ClassSlot.h"
#include "engine/core/Log.h"

// POSIX leaves this declaration to the program; the opener is started with this process's
// environment.
extern char** environ;

namespace engine {

namespace {

constexpr std::size_t kMaxUrlLength = 8192;

struct OpenerState {
    std::string program = "xdg-open";
    UrlOpener::Spawn spawn;
    // Openers started by SpawnProcess and not yet collected; a replacement spawn adds nothing
    // here.
    std::vector<pid_t> children;
    bool hooked = false;
};

OpenerState& State() {
    static OpenerState s;
    if (!s.hooked) {
        s.hooked = true;
        // Teardown restores the defaults but keeps the child list, so openers still running can be
        // collected later.
        OnWorldTeardown([] {
            State().program = "xdg-open";
            State().spawn = nullptr;
        });
    }
    return s;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool OpenUrl(const std::string& url) { return UrlOpener::Open(url); }

bool UrlOpener::IsAllowed(const std::string& url, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("empty link");
    if (url.size() > kMaxUrlLength) return refuse("link too long");
    // Read as unsigned, so bytes from 0x80 up, as in UTF-8 text, pass this test.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return refuse("control character in the link");
    // The web entries include the slashes, so "http:a" is refused, while the others need only the
    // colon.
    static const char* const kSchemes[] = {"http://", "https://", "market:", "amzn:", "mailto:"};
    for (const char* scheme : kSchemes)
        if (StartsWithNoCase(url, scheme)) {
            if (url.size() == std::strlen(scheme)) return refuse("nothing after the scheme");
            return true;
        }
    return refuse("only http, https, market, amzn and mailto links are opened");
}

bool UrlOpener::Open(const std::string& url) {
    std::string why;
    if (!IsAllowed(url, &why)) {
        Log::Error("Open URL: refused \"" + url + "\": " + why);
        return false;
    }
    Log::Info("Open URL: " + url);
    if (Application::isHeadless()) return true;
    // Collects earlier openers without blocking, so finished ones do not pile up as zombies.
    ReapChildren(false);
    OpenerState& s = State();
    const std::vector<std::string> argv = {s.program, url};
    std::string error;
    const bool started = s.spawn ? s.spawn(argv, &error) : SpawnProcess(argv, &error);
    if (!started) Log::Error("Open URL: could not start " + s.program + ": " + error);
    return started;
}

void UrlOpener::SetProgram(const std::string& program) { State().program = program.empty() ? "xdg-open" : program; }
const std::string& UrlOpener::Program() { return State().program; }
void UrlOpener::SetSpawn(Spawn spawn) { State().spawn = std::move(spawn); }

bool UrlOpener::SpawnProcess(const std::vector<std::string>& argv, std::string* error) {
    if (argv.empty()) {
        if (error) *error = "no program";
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output is the automation console's reply channel: the opener must not write there.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, and searches PATH when the program
    // name has no slash.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (error) *error = std::strerror(rc);
        return false;
    }
    State().children.push_back(pid);
    return true;
}

void UrlOpener::ReapChildren(bool wait) {
    auto& children = State().children;
    std::erase_if(children, [wait](pid_t pid) {
        int status = 0;
        pid_t r;
        // A signal can interrupt a blocking wait; without the retry an opener still running would
        // drop off the list.
        do r = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
        while (r < 0 && errno == EINTR);
        return r != 0;  // finished, or no longer ours to wait for
    });
}

// Openers that have ended but were not collected yet are counted too.
std::size_t UrlOpener::RunningChildren() { return State().children.size(); }

}  // namespace engine
