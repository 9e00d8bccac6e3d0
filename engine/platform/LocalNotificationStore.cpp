/*
 * Keeps the notification schedule in memory, keyed by id, and mirrors it to a JSON file. Each
 * public operation that needs the schedule calls EnsureLoaded first, which reads the file once;
 * every change is then followed by Save, which writes the whole schedule again. ToJson and
 * NotificationFromJson are the two halves of the file format, so a field added to one must be
 * added to the other. The code here records when notifications are due but does not deliver them.
 */
#include "engine/platform/LocalNotificationStore.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/ServiceSlot.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/Paths.h"
#include "engine/storage/SafeFile.h"

namespace engine {

namespace {

ServiceSlot<LocalNotifications>& Slot() {
    static ServiceSlot<LocalNotifications> slot([] { return std::make_unique<LocalNotificationStore>(); });
    return slot;
}

// Reads one optional field. An absent key counts as success and leaves "out" at its default, so
// files written before a field existed still load; only a value of the wrong type fails, with the
// reason in "why" if the caller gave one.
template <typename T>
bool Take(const nlohmann::json& j, const char* key, T& out, std::string* why) {
    if (!j.contains(key)) return true;  // absent: the default stands
    try {
        out = j.at(key).get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        if (why) *why = std::string("\"") + key + "\" has the wrong type";
        return false;
    }
}

}  // namespace

LocalNotifications& LocalNotifications::Instance() { return Slot().Get(); }
void LocalNotifications::InstallRaw(std::unique_ptr<LocalNotifications> service) { Slot().Install(std::move(service)); }

nlohmann::json ToJson(const NotificationRequest& n) {
    nlohmann::json actions = nlohmann::json::array();
    for (const auto& a : n.actions)
        actions.push_back(
            {{"identifier", a.identifier}, {"title", a.title}, {"icon", a.icon}, {"foreground", a.foreground}});
    return {{"id", n.id},
            {"title", n.title},
            {"message", n.message},
            {"delayMs", n.delayMs},
            {"repeatMs", n.repeatMs},
            {"bgColor", {n.bgColor.r, n.bgColor.g, n.bgColor.b, n.bgColor.a}},
            {"sound", n.sound},
            {"vibrate", n.vibrate},
            {"lights", n.lights},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"soundName", n.soundName},
            {"channel", n.channel},
            {"actions", actions},
            {"scheduledAt", n.scheduledAt},
            {"firstFire", n.firstFire}};
}

std::optional<NotificationRequest> NotificationFromJson(const nlohmann::json& j, std::string* why) {
    // The id is the one required field, because the schedule is keyed by it. A value such as 3.0
    // is refused as well, since JSON parsing makes it a floating-point number.
    if (!j.is_object() || !j.contains("id") || !j.at("id").is_number_integer()) {
        if (why) *why = "a notification needs a whole-number \"id\"";
        return std::nullopt;
    }
    NotificationRequest n;
    std::vector<int> colour;
    // The chain stops at the first field that fails, so "why" names that field.
    bool ok = Take(j, "id", n.id, why) && Take(j, "title", n.title, why) && Take(j, "message", n.message, why) &&
              Take(j, "delayMs", n.delayMs, why) && Take(j, "repeatMs", n.repeatMs, why) &&
              Take(j, "bgColor", colour, why) && Take(j, "sound", n.sound, why) && Take(j, "vibrate", n.vibrate, why) &&
              Take(j, "lights", n.lights, why) && Take(j, "smallIcon", n.smallIcon, why) &&
              Take(j, "largeIcon", n.largeIcon, why) && Take(j, "soundName", n.soundName, why) &&
              Take(j, "channel", n.channel, why) && Take(j, "scheduledAt", n.scheduledAt, why) &&
              Take(j, "firstFire", n.firstFire, why);
    if (!ok) return std::nullopt;
    if (j.contains("bgColor")) {
        // Tested only when the key is present, since an empty list here would otherwise look the
        // same as an absent colour, which keeps the default white.
        if (colour.size() != 4) {
            if (why) *why = "\"bgColor\" needs four values";
            return std::nullopt;
        }
        // The channels were read as int so that clamping comes before narrowing: 300 becomes 255,
        // where a direct cast to a byte would wrap it to 44.
        for (int& c : colour) c = std::clamp(c, 0, 255);
        n.bgColor = {static_cast<std::uint8_t>(colour[0]), static_cast<std::uint8_t>(colour[1]),
                     static_cast<std::uint8_t>(colour[2]), static_cast<std::uint8_t>(colour[3])};
    }
    if (j.contains("actions")) {
        if (!j.at("actions").is_array()) {
            if (why) *why = "\"actions\" must be a list";
            return std::nullopt;
        }
        for (const auto& a : j.at("actions")) {
            NotificationAction act;
            if (!a.is_object() || !Take(a, "identifier", act.identifier, why) || !Take(a, "title", act.title, why) ||
                !Take(a, "icon", act.icon, why) || !Take(a, "foreground", act.foreground, why)) {
                // Take has already given the reason for a bad field, so this fills in only the
                // non-object case. It relies on the caller passing in an empty string.
                if (why && why->empty()) *why = "an action must be an object";
                return std::nullopt;
            }
            n.actions.push_back(std::move(act));
        }
    }
    return n;
}

LocalNotificationStore::LocalNotificationStore(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

std::filesystem::path LocalNotificationStore::File() const {
    return (dataDir_.empty() ? Paths::DataDir() : dataDir_) / fileName;
}

// Const because Scheduled also triggers it; the members it fills are mutable.
void LocalNotificationStore::EnsureLoaded() const {
    if (loaded_) return;
    // Set before the read, so a file that cannot be read is reported once and not tried again.
    // Later calls work from the empty schedule.
    loaded_ = true;
    const auto file = File();
    FileRead read = ReadWholeFile(file, 1u << 20);
    // No file simply means nothing was saved yet, so it is not logged as an error.
    if (read.status == ReadStatus::Missing) return;
    std::string why;
    if (read.status == ReadStatus::Failed) why = read.error;
    nlohmann::json doc;
    if (why.empty()) {
        JsonParseOutcome parsed = ParseJsonText(read.text, file.string());
        if (!parsed.value) why = parsed.error;
        else doc = std::move(*parsed.value);
        if (why.empty() && (!doc.is_object() || !doc.contains("notifications") || !doc.at("notifications").is_array()))
            why = "not a notification schedule";
    }
    // Entries collect in a local map and reach byId_ only if all of them parse. One bad entry
    // therefore rejects the whole file instead of leaving half a schedule. If an id appears twice,
    // the later entry wins.
    std::map<int, NotificationRequest> loaded;
    if (why.empty()) {
        for (const auto& j : doc.at("notifications")) {
            auto n = NotificationFromJson(j, &why);
            if (!n) break;
            loaded[n->id] = std::move(*n);
        }
    }
    if (!why.empty()) {
        std::string moveError;
        // The file is moved away because the next Save writes to the same path and would replace
        // its contents.
        const auto aside = MoveAside(file, ".broken", &moveError);
        Log::Error("Notifications: cannot read " + file.string() + " (" + why + "); starting with no schedule" +
                   (aside.empty() ? "" : "; the file is kept as " + aside.string()));
        return;
    }
    byId_ = std::move(loaded);
}

void LocalNotificationStore::Save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, n] : byId_) list.push_back(ToJson(n));
    const nlohmann::json doc = {{"notifications", list}};
    const auto file = File();
    if (!dataDir_.empty()) Paths::EnsureDirectory(dataDir_);
    std::string error;
    // The replace handler turns invalid UTF-8 in a title or message into the replacement
    // character; the default handler would throw. If the write fails, the error is logged and the
    // schedule in memory stays as it is.
    if (!WriteFileAtomically(file, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", {},
                             &error))
        Log::Error("Notifications: cannot save " + file.string() + ": " + error);
}

void LocalNotificationStore::ScheduleRepeating(const NotificationRequest& request) {
    // Refused before anything is loaded or changed, so an existing schedule with the same id stays
    // in place. Zero is allowed for both: due at once, and no repeat.
    if (request.delayMs < 0 || request.repeatMs < 0) {
        Log::Error(
            Log::Cat("Notifications: notification ", request.id, " has a negative delay or interval; not scheduled"));
        return;
    }
    EnsureLoaded();
    NotificationRequest n = request;
    // Both times come from one clock reading, so they differ by exactly the delay: with delayMs
    // 90000, scheduling at 12:00:00 gives a first fire of 12:01:30. Values the caller put in these
    // two fields are overwritten.
    const auto now = Clock::Now();
    n.scheduledAt = Clock::FormatLocal(now);
    n.firstFire = Clock::FormatLocal(now + std::chrono::milliseconds(request.delayMs));
    const bool replaces = byId_.count(n.id) > 0;
    Log::Info(Log::Cat("Notifications: ", replaces ? "rescheduled " : "scheduled ", n.id, " \"", n.title,
                       "\" first at ", n.firstFire,
                       n.repeatMs > 0 ? Log::Cat(", then every ", n.repeatMs / 1000.0, " s") : std::string()));
    byId_[n.id] = std::move(n);
    Save();
}

void LocalNotificationStore::Cancel(int id) {
    EnsureLoaded();
    // An unknown id changes nothing, so the file is not rewritten.
    if (byId_.erase(id) == 0) return;
    Log::Info(Log::Cat("Notifications: cancelled ", id));
    Save();
}

void LocalNotificationStore::CancelAll() {
    EnsureLoaded();
    if (byId_.empty()) return;
    byId_.clear();
    Log::Info("Notifications: cancelled all");
    Save();
}

std::vector<NotificationRequest> LocalNotificationStore::Scheduled() const {
    EnsureLoaded();
    std::vector<NotificationRequest> out;
    // The map iterates in rising id order, which gives the order the interface promises. The
    // entries are copies, so changing them does not affect the schedule.
    for (const auto& [id, n] : byId_) out.push_back(n);
    return out;
}

}  // namespace engine
