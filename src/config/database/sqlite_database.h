#pragma once

#include <memory>
#include <mutex>

#include "base/errors.h"
#include "config/database/data_table.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velk::SqliteDriver {

struct SqliteException : Exception {
    using Exception::Exception;
};

/// One connection. Its operations take turns under one lock, and a failure throws `SqliteException`.
class SqliteDatabase {
    struct Releaser {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

public:
    /// Finalizes itself when it is dropped.
    using Statement = std::unique_ptr<sqlite3_stmt, Releaser>;

    /// Opens nothing yet.
    explicit SqliteDatabase(std::string path) : m_pathDB(std::move(path)) {}

    bool IsConnectionOpen = false;

    /// A missing file is created. One that is no database opens too, and fails at its first statement.
    void Open() { Open(m_pathDB); }
    void Open(const std::string& path);
    void Close();

    /// `parameters` are bound to the statement's question marks, in order.
    DataTable ExecuteQuery(std::string_view query, std::span<const Cell> parameters = {});
    /// For a statement that gives no rows.
    void ExecuteNonQuery(std::string_view query, std::span<const Cell> parameters = {});
    /// Cuts at every ';', also inside quotes, and stops at the first piece that fails.
    void ExecuteScript(std::string_view script);

    /// The whole database, as its file would hold it.
    Bytes Serialize();

    /// Null for a text without a statement.
    Statement Prepare(std::string_view query);
    /// Throws when the statement's last step failed.
    void Finalize(Statement statement);

private:
    Statement PrepareAndBind(std::string_view query, std::span<const Cell> parameters);
    void RequireOpen() const;
    std::string LastError() const;

    std::recursive_mutex m_lockObj;
    std::unique_ptr<sqlite3, Releaser> m_connection;
    std::string m_pathDB;
};

}  // namespace velk::SqliteDriver
