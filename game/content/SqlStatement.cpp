/*
 * Takes one SQLite query from preparation to release: the constructor compiles it, Bind fills its
 * parameters, and Step or Execute runs it. After a Step that returned true, the column readers
 * fetch the row's values. The first failure is latched in failed_ and never cleared, so later
 * Bind, Step and Execute calls leave SQLite alone and the first error text is kept.
 */
#include "game/content/SqlStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

namespace game {

// Keeps a copy of the SQL for the error lines. The connection is borrowed: the destructor
// finalizes the statement but leaves db open.
SqlStatement::SqlStatement(sqlite3* db, const std::string& sql) : db_(db), sql_(sql) {
    if (!db_) {
        failed_ = true;
        error_ = "the content database is not open";
        engine::Log::Error(engine::Log::Cat("Content database is not open; query dropped: ", sql_));
        return;
    }
    if (sqlite3_prepare_v2(db_, sql_.c_str(), static_cast<int>(sql_.size()), &stmt_, nullptr) != SQLITE_OK) {
        Fail("prepare");
        stmt_ = nullptr;
    }
}

SqlStatement::~SqlStatement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

// Must directly follow the failing call, because sqlite3_errmsg describes the connection's most
// recent one.
void SqlStatement::Fail(const char* what) {
    failed_ = true;
    error_ = sqlite3_errmsg(db_);
    engine::Log::Error(engine::Log::Cat("Content database ", what, " failed (", error_, "): ", sql_));
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
    if (ok() && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail("bind");
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, double value) {
    if (ok() && sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) Fail("bind");
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so value may be a temporary that is
    // gone before Step.
    if (ok() &&
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail("bind");
    return *this;
}

bool SqlStatement::Step() {
    if (!ok()) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail("step");
    return false;
}

int SqlStatement::Execute() {
    if (!ok()) return -1;
    int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        Fail("step");
        return -1;
    }
    // Read straight after the step, because the count belongs to the connection's latest INSERT,
    // UPDATE or DELETE, not to this statement.
    return sqlite3_changes(db_);
}

std::int32_t SqlStatement::Int(int column) const {
    if (!stmt_) return 0;
    // Out-of-range numbers saturate rather than wrap into a different meaning.
    const sqlite3_int64 v = sqlite3_column_int64(stmt_, column);
    // Example: a stored 3000000000 comes back as 2147483647.
    return static_cast<std::int32_t>(std::clamp<sqlite3_int64>(v, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

double SqlStatement::Real(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0; }

std::string SqlStatement::Text(int column) const {
    if (!stmt_) return {};
    // The text is fetched before its byte count, so that the count fits the UTF-8 form even when
    // SQLite has to convert the value.
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

}  // namespace game
