/*
 * Wraps one SQLite connection and its prepared statements, turning SQLite error codes into
 * std::runtime_error. A Statement borrows the connection's handle, takes its parameters, is
 * stepped row by row and is finalized at the end of its scope, so it must be gone before the
 * Database is. Nothing here takes the lock itself: a caller holds it from preparing until the last
 * column or change count is read, because the error text and the count belong to the connection
 * and another thread's call would replace them.
 */
#include "server/Database.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace server {

Statement::Statement(Database& database, std::string_view sql) : _database(database) {
    if (sqlite3_prepare_v2(database.Handle(), sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) !=
        SQLITE_OK) {
        database.Fail("cannot prepare a statement");
    }
}

Statement::~Statement() {
    sqlite3_finalize(_statement);
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may be gone
    // before the first Step.
    if (sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        _database.Fail("cannot bind a text");
    }
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t number) {
    if (sqlite3_bind_int64(_statement, index, number) != SQLITE_OK) {
        _database.Fail("cannot bind a number");
    }
    return *this;
}

bool Statement::Step() {
    int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code != SQLITE_DONE) {
        _database.Fail("a statement failed");
    }
    return false;
}

void Statement::Run() {
    while (Step()) {
    }
}

std::string Statement::Text(int column) const {
    // The order matters: reading the text may convert the value to UTF-8, and the byte count then
    // describes that converted form. A NULL column reads as an empty string, so only IsNull tells
    // the two apart.
    const unsigned char* text = sqlite3_column_text(_statement, column);
    int size = sqlite3_column_bytes(_statement, column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), size);
}

std::int64_t Statement::Integer(int column) const {
    return sqlite3_column_int64(_statement, column);
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

Database::Database(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &_handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. It holds the reason, which is
        // copied before the close, and it is closed here because a constructor that throws gets no
        // destructor call.
        std::string why = _handle != nullptr ? sqlite3_errmsg(_handle) : "out of memory";
        sqlite3_close(_handle);
        throw std::runtime_error("cannot open the database " + file.string() + ": " + why);
    }
    // A second writer (a restarted server on the same folder) waits instead of failing at once.
    sqlite3_busy_timeout(_handle, 5000);
    // The journal mode stays with the file, but the next two settings last only as long as the
    // connection, so they are made on each open.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA foreign_keys=ON");
}

Database::~Database() {
    sqlite3_close(_handle);
}

void Database::Execute(std::string_view sql) {
    char* error = nullptr;
    // sqlite3_exec wants a terminated string, which a string_view does not promise, hence the
    // copy. It runs several statements separated by semicolons and stops at the first that fails.
    if (sqlite3_exec(_handle, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("database: " + why);
    }
}

int Database::Changes() const {
    return sqlite3_changes(_handle);
}

void Database::Fail(std::string_view what) const {
    throw std::runtime_error("database: " + std::string(what) + ": " + sqlite3_errmsg(_handle));
}

}  // namespace server
