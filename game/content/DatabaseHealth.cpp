// The health check of a content database file and the salvage of its completion counts. Both
// open the file read-only through SQLite and treat every failure as an answer, never a crash.
#include "game/content/DatabaseHealth.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "game/content/ContentSchema.h"

namespace game {
namespace {

// A read-only connection that closes itself; the message of a failed open in error.
class ReadOnlyDb {
public:
    explicit ReadOnlyDb(const std::filesystem::path& file) {
        // SQLite usually hands back a connection even when the open fails, and that connection
        // owns the message. The message is therefore copied first and the connection closed after
        // it; clearing db_ then makes get() return null and keeps the destructor from closing it
        // twice.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            error = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
    }
    ~ReadOnlyDb() {
        if (db_) sqlite3_close_v2(db_);
    }
    ReadOnlyDb(const ReadOnlyDb&) = delete;
    ReadOnlyDb& operator=(const ReadOnlyDb&) = delete;
    sqlite3* get() const { return db_; }
    std::string error;

private:
    sqlite3* db_ = nullptr;
};

// Runs one query; each row's first column as text. False with SQLite's message on failure.
bool Column0(sqlite3* db, const std::string& sql, std::vector<std::string>* rows, std::string* error,
             const char* bind = nullptr) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db);
        return false;
    }
    // SQLITE_STATIC means SQLite keeps the pointer without copying the text, so bind must stay
    // valid until the statement is finalized.
    if (bind) sqlite3_bind_text(s, 1, bind, -1, SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // A NULL column gives a null pointer, which becomes an empty string. Rows are appended, so
        // a caller that reuses the vector clears it first.
        const unsigned char* t = sqlite3_column_text(s, 0);
        rows->push_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    // The message is read before sqlite3_finalize. On a failure partway, the rows read so far stay
    // in rows although the result is false.
    if (rc != SQLITE_DONE) *error = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

// Looks at the file without SQLite, which would accept an empty file as a valid database with no
// tables. The tests run in order: opened, a regular file, not empty, then the 16-byte signature,
// whose last byte is a zero. A file shorter than 16 bytes fails the read length and counts as no
// SQLite database.
std::optional<std::string> HeaderFault(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
    struct stat st {};
    std::optional<std::string> fault;
    char header[16] = {};
    if (::fstat(fd, &st) != 0) fault = std::string("cannot be read (") + std::strerror(errno) + ")";
    else if (!S_ISREG(st.st_mode)) fault = "is not a file";
    else if (st.st_size == 0) fault = "is empty";
    else if (::pread(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
             std::memcmp(header, "SQLite format 3\0", 16) != 0)
        fault = "is not an SQLite database";
    ::close(fd);
    return fault;
}

// Adds one table's positive counts to out. A table name can't be bound as a parameter, so it is
// joined into the SQL and must come from a literal, as both callers do. If the statement can't be
// prepared, for instance because the table is missing, out stays as it was.
void ReadCounts(sqlite3* db, const char* table, std::map<int, int>& out) {
    sqlite3_stmt* s = nullptr;
    const std::string sql = std::string("SELECT Id, CompletionCount FROM ") + table;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return;
    std::map<int, int> read;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // SQLite columns may hold a value of another type than declared, and reading text or NULL
        // as an integer would quietly give 0 or a partial number, so such rows are skipped.
        if (sqlite3_column_type(s, 0) != SQLITE_INTEGER || sqlite3_column_type(s, 1) != SQLITE_INTEGER) continue;
        // Both values are range-checked as 64-bit before they are narrowed: a count of 4294967297
        // would otherwise typically become 1. Counts of zero are left out too, since they carry
        // nothing over.
        const sqlite3_int64 id = sqlite3_column_int64(s, 0), count = sqlite3_column_int64(s, 1);
        if (id > 0 && id <= INT32_MAX && count > 0 && count <= INT32_MAX)
            read[static_cast<int>(id)] = static_cast<int>(count);
    }
    sqlite3_finalize(s);
    // Rows read before a fault are still good: SQLite checks each page it reads.
    for (const auto& [id, count] : read) out[id] = count;
    (void)rc;
}

}  // namespace

// Returns the first fault found. The order matters: the header check comes before SQLite opens the
// file, and the integrity check before the schema queries that depend on readable pages.
std::optional<std::string> DatabaseFault(const std::filesystem::path& file) {
    if (auto fault = HeaderFault(file)) return fault;
    ReadOnlyDb db(file);
    if (!db.get()) return "cannot be opened (" + db.error + ")";
    std::vector<std::string> rows;
    std::string error;
    // The argument stops the check after three problems. An intact database answers with the
    // single row "ok"; otherwise the first row goes into the message.
    if (!Column0(db.get(), "PRAGMA integrity_check(3)", &rows, &error)) return "cannot be checked (" + error + ")";
    if (rows.empty() || rows[0] != "ok")
        return "fails the integrity check (" + (rows.empty() ? std::string("no answer") : rows[0]) + ")";
    for (const ContentTable& t : ContentSchema()) {
        rows.clear();
        if (!Column0(db.get(), "SELECT name FROM pragma_table_info(?1)", &rows, &error, t.name))
            return "cannot be read (" + error + ")";
        if (rows.empty()) return std::string("has no table ") + t.name;
        const std::set<std::string> present(rows.begin(), rows.end());
        for (const ContentColumn& c : t.columns)
            if (!present.count(c.name)) return std::string("has no column ") + c.name + " in table " + t.name;
    }
    rows.clear();
    if (!Column0(db.get(), "SELECT count(*) FROM Activities", &rows, &error)) return "cannot be read (" + error + ")";
    if (rows.empty() || rows[0] == "0") return "holds no activity";
    return std::nullopt;
}

// Doesn't ask DatabaseFault, because a damaged file is just where the counts need saving. Only the
// header has to be right, and the two tables are read independently, so one that fails doesn't
// cost the other its counts.
CompletionCounts ReadCompletionCounts(const std::filesystem::path& file) {
    CompletionCounts out;
    if (HeaderFault(file)) return out;
    ReadOnlyDb db(file);
    if (!db.get()) return out;
    ReadCounts(db.get(), "Activities", out.activities);
    ReadCounts(db.get(), "Jobs", out.jobs);
    return out;
}

}  // namespace game
