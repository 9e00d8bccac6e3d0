// A key-value preferences store kept in one JSON file: typed reads with defaults, typed writes,
// and an explicit Flush that is crash-safe (the file on disk is always a complete save, and the
// previous one is kept as "<file>.bak"). A store that cannot be read is moved aside and replaced
// by its backup or by defaults, with one error line; opening never fails the game. A value read
// as its default because the file holds another type there is reported once with a warning. The
// store never writes a file it could not read back.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class PrefsStore {
public:
    // A store with no file: it keeps values in memory only and Flush writes nothing.
    PrefsStore() = default;
    explicit PrefsStore(const std::filesystem::path& file);
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Replaces the values in memory by those of file (see the recovery rules above). Values set
    // before and not flushed are dropped. An empty path makes the store memory-only.
    void Open(const std::filesystem::path& file);
    // Forgets the file and every value; nothing is written (flush first to keep changes).
    void Detach();
    const std::filesystem::path& File() const { return file_; }

    // A key that is absent, or holds a value of another type (or an integer outside 32 bits),
    // reads as the default; the second case writes a warning line once per key.
    bool GetBool(const std::string& key, bool defaultValue) const;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;

    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, std::int32_t value);
    // Texts must be valid UTF-8 (the file is JSON); others are refused with an error line.
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    // Every key held, in sorted order.
    std::vector<std::string> Keys() const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the values to the file if anything changed since the last successful flush.
    // Returns true when the file now holds the values in memory (always, for a memory-only store);
    // on failure an error line is written and the changes stay pending for the next flush.
    // Inside a hold (below) it writes nothing and returns true: the hold's end flushes.
    bool Flush();
    bool IsDirty() const { return dirty_; }

    // While a Hold is alive, flushes are held back; when the last one ends the store flushes
    // once. Changes made under a hold therefore reach the file together or not at all (a process
    // killed in between loses them all), which is what a payment and its record need.
    class Hold {
    public:
        explicit Hold(PrefsStore& store) : store_(&store) { ++store_->holds_; }
        Hold(Hold&& other) noexcept : store_(other.store_) { other.store_ = nullptr; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;
        ~Hold() {
            if (store_) store_->EndHold();
        }

    private:
        PrefsStore* store_;
    };
    [[nodiscard]] Hold HoldFlushes() { return Hold(*this); }
    bool IsHeld() const { return holds_ > 0; }
    // Flushes what is in memory now and then calls then(flushed): at once when no hold is open,
    // else right after the flush at the end of the last hold. For writes elsewhere that must
    // never get ahead of this store (the content database's completion counts).
    void FlushThen(std::function<void(bool flushed)> then);

    // The companion files next to the store's file.
    static std::filesystem::path BackupOf(const std::filesystem::path& file);
    static std::filesystem::path TempOf(const std::filesystem::path& file);

private:
    void Put(const std::string& key, nlohmann::json value);
    void LoadFromDisk();
    bool Write(bool keepBackup);
    void EndHold();
    void WarnDefault(const std::string& key, const nlohmann::json& held, const std::string& wanted,
                     const std::string& defaultText) const;

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
    // True once the file on disk is known to be a good save (loaded or written by us); only such
    // a file may become the backup, so an unreadable file never replaces a good backup.
    bool fileIsGood_ = false;
    int holds_ = 0;
    std::vector<std::function<void(bool)>> afterFlush_;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
