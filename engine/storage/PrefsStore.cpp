#include "engine/storage/PrefsStore.h"

#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/SafeFile.h"

namespace engine {
namespace {

bool IsValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
        static const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// "20261223-100000", from the engine's wall clock so that headless runs name files reproducibly.
std::string Stamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

struct Loaded {
    bool ok = false;
    bool missing = false;
    nlohmann::json values;
    std::string error;
};

Loaded LoadObject(const std::filesystem::path& file) {
    Loaded out;
    FileRead read = ReadWholeFile(file);
    if (read.status == ReadStatus::Missing) {
        out.missing = true;
        out.error = file.string() + " is missing";
        return out;
    }
    if (read.status != ReadStatus::Ok) {
        out.error = read.error;
        return out;
    }
    JsonParseOutcome parsed = ParseJsonText(read.text, file.string());
    if (!parsed.value) {
        out.error = parsed.error;
        return out;
    }
    if (!parsed.value->is_object()) {
        out.error = file.string() + " does not hold a JSON object";
        return out;
    }
    out.ok = true;
    out.values = std::move(*parsed.value);
    return out;
}

}  // namespace

PrefsStore::PrefsStore(const std::filesystem::path& file) { Open(file); }

std::filesystem::path PrefsStore::BackupOf(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + ".bak");
}

std::filesystem::path PrefsStore::TempOf(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + ".tmp");
}

void PrefsStore::Open(const std::filesystem::path& file) {
    Detach();
    file_ = file;
    if (!file_.empty()) LoadFromDisk();
}

void PrefsStore::Detach() {
    file_.clear();
    values_ = nlohmann::json::object();
    dirty_ = false;
    fileIsGood_ = false;
}

void PrefsStore::LoadFromDisk() {
    // A save interrupted by a crash leaves its temporary files; the real file is still whole.
    for (const auto& leftover : {TempOf(file_), TempOf(BackupOf(file_))}) {
        std::error_code ec;
        if (std::filesystem::remove(leftover, ec))
            Log::Info(Log::Cat("removed the unfinished save ", leftover.string()));
    }

    Loaded main = LoadObject(file_);
    if (main.ok) {
        values_ = std::move(main.values);
        fileIsGood_ = true;
        return;
    }
    if (main.missing) return;  // first run

    std::string aside;
    std::string moveError;
    std::filesystem::path moved = MoveAside(file_, ".unreadable-" + Stamp(), &moveError);
    if (!moved.empty()) aside = "kept it as " + moved.string();
    else aside = "could not keep it aside (" + moveError + ")";

    const auto backup = BackupOf(file_);
    Loaded saved = LoadObject(backup);
    if (!saved.ok) {
        Log::Error(Log::Cat("preferences ", file_.string(), " could not be read (", main.error, "); ", aside, "; ",
                            saved.missing ? "no backup" : "the backup is unusable too (" + saved.error + ")",
                            ", starting with defaults"));
        return;
    }
    values_ = std::move(saved.values);
    dirty_ = true;
    Log::Error(Log::Cat("preferences ", file_.string(), " could not be read (", main.error, "); ", aside,
                        "; restored the backup ", backup.string()));
    // Put the restored values back in place at once, so that a crash before the game's next
    // flush does not start the following run from defaults. The backup stays as it is.
    if (!moved.empty()) Write(false);
}

bool PrefsStore::GetBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_boolean()) return defaultValue;
    return it->get<bool>();
}

std::int32_t PrefsStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (it->is_number_unsigned()) {
        auto u = it->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(hi) ? static_cast<std::int32_t>(u) : defaultValue;
    }
    if (it->is_number_integer()) {
        auto v = it->get<std::int64_t>();
        return v >= lo && v <= hi ? static_cast<std::int32_t>(v) : defaultValue;
    }
    return defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void PrefsStore::SetBool(const std::string& key, bool value) { Put(key, value); }

void PrefsStore::SetInt(const std::string& key, std::int32_t value) { Put(key, value); }

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    if (!IsValidUtf8(value)) {
        Log::Error(Log::Cat("preferences: the text for key \"", key, "\" is not valid UTF-8; not stored"));
        return;
    }
    Put(key, value);
}

void PrefsStore::Put(const std::string& key, nlohmann::json value) {
    if (!IsValidUtf8(key)) {
        Log::Error("preferences: a key is not valid UTF-8; not stored");
        return;
    }
    auto it = values_.find(key);
    // Same type and value: nothing to save, so repeated whole-copy saves cost no disk write.
    if (it != values_.end() && it->type() == value.type() && *it == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PrefsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (values_.empty()) return;
    values_ = nlohmann::json::object();
    dirty_ = true;
}

bool PrefsStore::Flush() {
    if (!dirty_) return true;
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    return Write(true);
}

bool PrefsStore::Write(bool keepBackup) {
    std::string text;
    try {
        text = values_.dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        Log::Error(Log::Cat("could not save preferences to ", file_.string(), ": ", e.what()));
        return false;
    }
    std::string error;
    const auto backup = keepBackup && fileIsGood_ ? BackupOf(file_) : std::filesystem::path();
    if (!WriteFileAtomically(file_, text, backup, &error)) {
        Log::Error(Log::Cat("could not save preferences to ", file_.string(), ": ", error));
        return false;
    }
    dirty_ = false;
    fileIsGood_ = true;
    return true;
}

}  // namespace engine
