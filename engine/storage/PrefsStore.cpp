// The preferences store: loading with recovery (backup, files kept aside), typed reads that say
// when a saved value is of the wrong type, and crash-safe flushes that are checked to read back.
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

// Checks text before it enters the store, because the JSON library's dump throws on invalid UTF-8
// and one bad string would then make the save of all values fail.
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
        // The last continuation byte is at i + extra and must lie inside the string: a three-byte
        // lead at index 0 of a two-byte string gives 2 >= 2 and is refused.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 gives
            // 0xE9.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
        static const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // minimum is indexed by the number of continuation bytes. C0 80 decodes to 0, below the
        // 0x80 that a two-byte form must reach, so it is refused.
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// A save this large is refused on reading, so it is never written either.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// "20261223-100000", from the engine's wall clock so that headless runs name files reproducibly.
std::string Stamp() { return Clock::FileStamp(Clock::Now()); }

// A value as it stands in the file, cut short for a log line.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// When ok and missing are both false, the file is there but unusable, and that is the case that
// starts the recovery in LoadFromDisk.
struct Loaded {
    bool ok = false;
    bool missing = false;
    nlohmann::json values;
    std::string error;
};

Loaded LoadObject(const std::filesystem::path& file) {
    Loaded out;
    FileRead read = ReadWholeFile(file, kMaxFileBytes);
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
    warned_.clear();
}

void PrefsStore::LoadFromDisk() {
    // A save interrupted by a crash leaves its temporary files; the real file is still whole.
    for (const auto& of : {file_, BackupOf(file_)})
        for (const auto& leftover : LeftoverTempFilesOf(of)) {
            std::error_code ec;
            if (std::filesystem::remove(leftover, ec))
                Log::Info(Log::Cat("removed the unfinished save ", leftover.string()));
        }

    const auto backup = BackupOf(file_);
    Loaded main = LoadObject(file_);
    if (main.ok) {
        values_ = std::move(main.values);
        fileIsGood_ = true;
        return;
    }
    if (main.missing) {
        // A first run, unless a backup says otherwise: the save itself was removed by hand or
        // lost, and the backup is the newest complete one there is.
        Loaded saved = LoadObject(backup);
        if (saved.missing) return;
        if (!saved.ok) {
            Log::Warning(Log::Cat("preferences ", file_.string(), " are missing and the backup is unusable (",
                                  saved.error, "); starting with defaults"));
            return;
        }
        values_ = std::move(saved.values);
        dirty_ = true;
        Log::Info(Log::Cat("preferences ", file_.string(), " were missing; restored the backup ", backup.string()));
        Write(false);
        return;
    }

    std::string aside;
    std::string moveError;
    std::filesystem::path moved = MoveAside(file_, ".unreadable-" + Stamp(), &moveError);
    if (!moved.empty()) aside = "kept it as " + moved.string();
    else aside = "could not keep it aside (" + moveError + ")";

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

void PrefsStore::WarnDefault(const std::string& key, const nlohmann::json& held, const std::string& wanted,
                             const std::string& defaultText) const {
    if (!warned_.insert(key).second) return;
    Log::Warning(Log::Cat("preferences ", file_.empty() ? std::string("in memory") : file_.string(), ": \"", key,
                          "\" holds ", Shown(held), ", not ", wanted, "; read as the default ", defaultText));
}

bool PrefsStore::GetBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (!it->is_boolean()) {
        WarnDefault(key, *it, "true or false", defaultValue ? "true" : "false");
        return defaultValue;
    }
    return it->get<bool>();
}

std::int32_t PrefsStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (it->is_number_unsigned()) {
        auto u = it->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(hi)) return static_cast<std::int32_t>(u);
    } else if (it->is_number_integer()) {
        auto v = it->get<std::int64_t>();
        if (v >= lo && v <= hi) return static_cast<std::int32_t>(v);
    }
    WarnDefault(key, *it, "a whole number of 32 bits", std::to_string(defaultValue));
    return defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (!it->is_string()) {
        WarnDefault(key, *it, "a text", Shown(nlohmann::json(defaultValue)));
        return defaultValue;
    }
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

// The one path by which the setters change values_, so the key check and the dirty mark apply to
// each of them.
void PrefsStore::Put(const std::string& key, nlohmann::json value) {
    if (!IsValidUtf8(key)) {
        Log::Error("preferences: a key is not valid UTF-8; not stored");
        return;
    }
    // The type is compared as well because the library treats 1 and 1.0 as equal: GetInt reads a
    // stored 1.0 as its default, so SetInt with 1 has to replace it.
    auto it = values_.find(key);
    // Same type and value: nothing to save, so repeated whole-copy saves cost no disk write.
    if (it != values_.end() && it->type() == value.type() && *it == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.contains(key); }

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_.items()) keys.push_back(key);
    return keys;
}

void PrefsStore::DeleteKey(const std::string& key) {
    // erase returns the number of entries removed, so deleting an absent key causes no save.
    if (values_.erase(key) > 0) dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (values_.empty()) return;
    values_ = nlohmann::json::object();
    dirty_ = true;
}

bool PrefsStore::Flush() {
    if (holds_ > 0) return true;
    if (!dirty_) return true;
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    return Write(true);
}

void PrefsStore::FlushThen(std::function<void(bool flushed)> then) {
    if (holds_ > 0) {
        afterFlush_.push_back(std::move(then));
        return;
    }
    const bool flushed = Flush();
    if (then) then(flushed);
}

void PrefsStore::EndHold() {
    if (--holds_ > 0) return;
    const bool flushed = Flush();
    // A callback may open a hold of its own; it gets its own list.
    auto waiting = std::move(afterFlush_);
    afterFlush_.clear();
    for (auto& then : waiting)
        if (then) then(flushed);
}

bool PrefsStore::Write(bool keepBackup) {
    std::string text;
    try {
        text = values_.dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        Log::Error(Log::Cat("could not save preferences to ", file_.string(), ": ", e.what()));
        return false;
    }
    // What the next start could not read must not replace a good save.
    if (text.size() > kMaxFileBytes) {
        Log::Error(Log::Cat("could not save preferences to ", file_.string(), ": ", text.size(),
                            " bytes are more than a save may hold"));
        return false;
    }
    if (JsonParseOutcome back = ParseJsonText(text, file_.string()); !back.value) {
        Log::Error(
            Log::Cat("could not save preferences to ", file_.string(), ": it would not read back (", back.error, ")"));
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
