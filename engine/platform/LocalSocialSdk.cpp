/*
 * Stands in for a social network's SDK by recording app events on this machine. LogAppEvent checks
 * an event, appends it as one JSON line to a file and keeps it in a bounded queue in memory, from
 * which EventsSince serves readers that remember a position. Initialize completes later through
 * RunLater, and ActivateApp is ignored until it has succeeded; logging events does not depend on
 * it.
 */
#include "engine/platform/LocalSocialSdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/ServiceSlot.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {
ServiceSlot<SocialSdk>& Slot() {
    static ServiceSlot<SocialSdk> slot([] { return std::make_unique<LocalSocialSdk>(); });
    return slot;
}
}  // namespace

nlohmann::json ToJson(const AppEvent& event) {
    nlohmann::json j;
    j["name"] = event.name;
    // The "value" key is written even when the event has none, as null, so a missing value stays
    // distinct from 0.
    j["value"] = event.value ? nlohmann::json(*event.value) : nlohmann::json(nullptr);
    j["params"] = nlohmann::json::object();
    for (const auto& [k, v] : event.params) j["params"][k] = v;
    return j;
}

SocialSdk& SocialSdk::Instance() { return Slot().Get(); }
void SocialSdk::InstallRaw(std::unique_ptr<SocialSdk> sdk) { Slot().Install(std::move(sdk)); }

LocalSocialSdk::LocalSocialSdk(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

LocalSocialSdk* LocalSocialSdk::Current() { return dynamic_cast<LocalSocialSdk*>(&SocialSdk::Instance()); }

void LocalSocialSdk::Initialize(std::function<void()> onComplete) {
    ++initializeCalls_;
    // The flag is taken and cleared at the call, so it fails just this one attempt, even if
    // another Initialize follows before the callback runs.
    const bool fail = failNext_;
    failNext_ = false;
    Log::Info("Social SDK: initialising");
    RunLater(
        [this, fail, done = std::move(onComplete)] {
            if (fail) Log::Warning("Social SDK: initialisation failed");
            else {
                initialized_ = true;
                Log::Info("Social SDK: initialised");
            }
            // Runs after a failure too, so completion alone does not mean the SDK is initialised.
            if (done) done();
        },
        0, lifeline_);
}

void LocalSocialSdk::ActivateApp() {
    if (!initialized_) {
        Log::Warning("Social SDK: ActivateApp before initialisation; ignored");
        return;
    }
    ++activations_;
    Log::Info("Social SDK: app activated");
}

void LocalSocialSdk::LogAppEvent(const std::string& name, std::optional<double> value,
                                 const std::map<std::string, std::string>& params) {
    if (name.empty()) {
        Log::Error("Social SDK: an app event needs a name; dropped");
        return;
    }
    // JSON has no NaN or infinity; such a value would make the whole line unreadable.
    if (value && !std::isfinite(*value)) {
        Log::Error("Social SDK: app event \"" + name + "\" has a value that is not a number; dropped");
        return;
    }
    AppEvent e{name, value, params};
    Append(e);
    events_.push_back(std::move(e));
    // Dropping the oldest event raises firstIndex_, so an event keeps its absolute position while
    // the queue moves on.
    if (events_.size() > memoryLimit) {
        events_.pop_front();
        ++firstIndex_;
    }
}

// Marks are absolute positions, not queue indexes. With firstIndex_ 10 and five events held,
// "next" is 15; mark 12 returns the last three, mark 3 starts at 10 because older events are gone,
// and mark 15 returns nothing.
std::vector<AppEvent> LocalSocialSdk::EventsSince(std::size_t mark, std::size_t* next) const {
    if (next) *next = firstIndex_ + events_.size();
    std::vector<AppEvent> out;
    for (std::size_t i = std::max(mark, firstIndex_); i < firstIndex_ + events_.size(); ++i)
        out.push_back(events_[i - firstIndex_]);
    return out;
}

std::filesystem::path LocalSocialSdk::EventFile() const {
    return (dataDir_.empty() ? Paths::DataDir() : dataDir_) / fileName;
}

void LocalSocialSdk::Append(const AppEvent& event) {
    nlohmann::json line = ToJson(event);
    line["time"] = Clock::FormatLocal(Clock::Now());
    const auto file = EventFile();
    if (!dataDir_.empty()) Paths::EnsureDirectory(dataDir_);
    // An indent of -1 puts the object on one line, and line breaks inside strings are escaped, so
    // each event takes exactly one line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // User-only like every file of the data folder, and never written through a link.
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    int err = ok ? 0 : errno;
    if (ok) {
        struct stat st {};
        // The mode given to open applies only when it creates the file. An existing file with
        // group or other bits, such as 0644, is narrowed here.
        if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, 0600);
        // One write of one line: O_APPEND keeps lines whole even if two writers met.
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n != static_cast<ssize_t>(text.size())) {
            ok = false;
            // A short write sets no errno, so a full disk is reported as the cause.
            err = n < 0 ? errno : ENOSPC;
        }
        // Close runs whatever happened before, but its error counts only if the write succeeded,
        // which keeps the first cause.
        if (::close(fd) != 0 && ok) {
            ok = false;
            err = errno;
        }
    }
    if (!ok) {
        // Said once: a full disk would otherwise write an error line per event.
        if (!fileErrorReported_) Log::Error("Social SDK: cannot write " + file.string() + ": " + std::strerror(err));
        fileErrorReported_ = true;
        return;
    }
    // A success arms the report again, so a later failure is logged anew.
    fileErrorReported_ = false;
}

}  // namespace engine
