// A prepared SQLite statement with values bound as parameters (never spliced into the SQL text),
// read column by column. A statement that fails to prepare or step writes one error line and
// then behaves as an empty result, so a query never throws.
#pragma once
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace game {

class SqlStatement {
public:
    SqlStatement(sqlite3* db, const std::string& sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool ok() const { return stmt_ != nullptr && !failed_; }
    // SQLite's message for the failure, when there was one ("attempt to write a readonly database").
    const std::string& error() const { return error_; }

    // Parameters count from 1, as in "?1".
    SqlStatement& Bind(int index, std::int64_t value);
    SqlStatement& Bind(int index, double value);
    SqlStatement& Bind(int index, const std::string& value);

    // Moves to the next row; false when there is none (or on an error, which is logged).
    bool Step();
    // Runs a statement that returns no rows; the number of rows it changed, or -1 on an error.
    int Execute();

    // Columns of the current row count from 0. NULL reads as 0 or "".
    std::int32_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool Bool(int column) const { return Int(column) != 0; }

private:
    void Fail(const char* what);
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
    bool failed_ = false;
    std::string error_;
};

}  // namespace game
