#pragma once
// One SQLite connection shared by the server's threads. cpp-httplib answers each request on a
// thread of its pool, so every use of the connection goes through Lock(), and a statement is
// only touched while that lock is held. Values reach SQL only as bound parameters: a statement
// is prepared from a fixed text and its question marks are filled with Bind.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class Database;

// A prepared statement, reset and cleared on destruction so the next use starts clean.
class Statement {
public:
    Statement(Database& database, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in SQL.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t number);
    // Steps once; true while a row is there to read.
    bool Step();
    // Runs to completion; throws on a failed step (a constraint broken included).
    void Run();
    std::string Text(int column) const;
    std::int64_t Integer(int column) const;
    bool IsNull(int column) const;

private:
    Database& _database;
    sqlite3_stmt* _statement = nullptr;
};

class Database {
public:
    // Opens (or creates) the file in write-ahead-log mode. Throws std::runtime_error naming the
    // file when it cannot be opened.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::unique_lock<std::mutex> Lock() { return std::unique_lock(_mutex); }
    // Runs fixed SQL without parameters (schema, pragmas); the caller holds the lock.
    void Execute(std::string_view sql);
    // The rows the last statement changed; the caller holds the lock.
    int Changes() const;

    sqlite3* Handle() const { return _handle; }
    [[noreturn]] void Fail(std::string_view what) const;

private:
    sqlite3* _handle = nullptr;
    std::mutex _mutex;
};

}  // namespace server
