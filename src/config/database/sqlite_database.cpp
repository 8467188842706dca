/*
 * Runs SQL on one SQLite connection and copies the results into DataTables. A statement goes
 * through Prepare, binding, stepping and Finalize, all under m_lockObj. The lock is recursive
 * because the public operations call one another while holding it. When something throws midway,
 * the Statement's own deleter finalizes it.
 */
#include "config/database/sqlite_database.h"

#include <sqlite3.h>

#include "app/support/d.h"
#include "base/text/strings.h"
#include "base/text/utf.h"

namespace velk::SqliteDriver {
namespace {

/// Texts and blobs are borrowed until the statement is finalized.
struct Binder {
    sqlite3_stmt* statement;
    int index;

    int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
    int operator()(std::int64_t value) const { return sqlite3_bind_int64(statement, index, value); }
    int operator()(double value) const { return sqlite3_bind_double(statement, index, value); }

    // The data pointer of an empty string is not null, so this binds an empty text and not NULL.
    int operator()(const std::string& text) const {
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    int operator()(const Bytes& blob) const {
        // A null pointer would bind NULL.
        return blob.empty() ? sqlite3_bind_zeroblob(statement, index, 0)
                            : sqlite3_bind_blob64(statement, index, blob.data(), blob.size(), SQLITE_STATIC);
    }
};

/// The length is asked for after the pointer, because getting the pointer may convert the value.
ByteView ContentOf(sqlite3_value* value, const void* start) {
    return {static_cast<const std::uint8_t*>(start), static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

void AppendCell(DataTable::Row& row, sqlite3_value* value) {
    // The type is asked for before any getter, since a conversion would make the answer
    // meaningless. Contents are copied, because SQLite's pointers don't outlive the next step.
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: row.emplace_back(std::int64_t{sqlite3_value_int64(value)}); break;
        case SQLITE_FLOAT: row.emplace_back(sqlite3_value_double(value)); break;
        // The text pointer is fetched as an argument, hence before ContentOf asks for the length.
        // Stored text may be malformed, so it is made valid UTF-8 here.
        case SQLITE_TEXT: row.emplace_back(ToValidUtf8(AsText(ContentOf(value, sqlite3_value_text(value))))); break;
        case SQLITE_BLOB: {
            const ByteView blob = ContentOf(value, sqlite3_value_blob(value));
            // An empty blob becomes empty Bytes, which stays distinct from NULL.
            row.emplace_back(std::in_place_type<Bytes>, blob.begin(), blob.end());
            break;
        }
        // NULL ends up here: a default-made Cell holds monostate.
        default: row.emplace_back();
    }
}

DataTable::Row ReadRow(sqlite3_stmt* statement, int columns) {
    DataTable::Row row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns; ++column)
        AppendCell(row, sqlite3_column_value(statement, column));
    return row;
}

}  // namespace

void SqliteDatabase::Releaser::operator()(sqlite3* connection) const {
    // The v2 form tolerates statements that are still alive; the connection is then freed when the
    // last of them is finalized.
    sqlite3_close_v2(connection);
}

void SqliteDatabase::Releaser::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void SqliteDatabase::Open(const std::string& path) {
    // Our lock stands in for SQLite's own, which also makes it safe to read column values in place.
    constexpr int FLAGS = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;

    const std::lock_guard lock(m_lockObj);
    if (IsConnectionOpen)
        throw SqliteException("There is already an open connection");

    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &connection, FLAGS, nullptr);
    // SQLite usually hands out a connection even when opening fails, and it must be closed as
    // well. So it is taken over before the result is looked at.
    m_connection.reset(connection);
    if (result != SQLITE_OK) {
        m_connection.reset();
        throw SqliteException("Could not open database file: " + path);
    }
    IsConnectionOpen = true;
}

void SqliteDatabase::Close() {
    const std::lock_guard lock(m_lockObj);
    // Resetting an empty pointer does nothing, so closing twice is harmless.
    m_connection.reset();
    IsConnectionOpen = false;
}

DataTable SqliteDatabase::ExecuteQuery(std::string_view query, std::span<const Cell> parameters) {
    const std::lock_guard lock(m_lockObj);
    Statement statement = PrepareAndBind(query, parameters);
    const int columns = sqlite3_column_count(statement.get());

    DataTable table(columns);
    int step = sqlite3_step(statement.get());
    for (; step == SQLITE_ROW; step = sqlite3_step(statement.get()))
        table.AddRow(ReadRow(statement.get(), columns));
    // Only logged at this point. Finalize returns the failed step's error again and throws, so the
    // rows read so far don't reach the caller.
    if (step != SQLITE_DONE)
        D::error(LastError());

    Finalize(std::move(statement));
    return table;
}

void SqliteDatabase::ExecuteNonQuery(std::string_view query, std::span<const Cell> parameters) {
    const std::lock_guard lock(m_lockObj);
    Statement statement = PrepareAndBind(query, parameters);
    // One step has to complete the statement. A statement that yields a row gives SQLITE_ROW and
    // counts as failed.
    if (sqlite3_step(statement.get()) != SQLITE_DONE)
        throw SqliteException("Could not execute SQL statement.");
    Finalize(std::move(statement));
}

void SqliteDatabase::ExecuteScript(std::string_view script) {
    const std::lock_guard lock(m_lockObj);
    for (const std::string& piece : Split(script, ";"))
        if (!Trim(piece).empty())
            ExecuteNonQuery(piece);
}

Bytes SqliteDatabase::Serialize() {
    const std::lock_guard lock(m_lockObj);
    RequireOpen();

    sqlite3_int64 size = 0;
    // SQLite allocated the image, so sqlite3_free has to release it; the returned Bytes are a
    // copy.
    const std::unique_ptr<std::uint8_t, void (*)(void*)> image(sqlite3_serialize(m_connection.get(), "main", &size, 0),
                                                               &sqlite3_free);
    // Null with a size of 0 is taken as an empty image, not as an error.
    if (!image && size != 0)
        throw SqliteException(LastError());
    return {image.get(), image.get() + size};
}

SqliteDatabase::Statement SqliteDatabase::Prepare(std::string_view query) {
    const std::lock_guard lock(m_lockObj);
    RequireOpen();

    sqlite3_stmt* statement = nullptr;
    // An empty view may carry a null pointer, so a real empty text is passed. The length goes
    // along because a view needn't end in a zero. Only the first statement in the text is
    // compiled.
    const char* text = query.empty() ? "" : query.data();
    if (sqlite3_prepare_v2(m_connection.get(), text, static_cast<int>(query.size()), &statement, nullptr) != SQLITE_OK)
        throw SqliteException(LastError());
    return Statement(statement);
}

void SqliteDatabase::Finalize(Statement statement) {
    const std::lock_guard lock(m_lockObj);
    // release() gives up ownership so that the deleter doesn't finalize a second time, and calling
    // SQLite directly makes the result visible.
    if (sqlite3_finalize(statement.release()) != SQLITE_OK)
        throw SqliteException("Could not finalize SQL statement.");
}

SqliteDatabase::Statement SqliteDatabase::PrepareAndBind(std::string_view query, std::span<const Cell> parameters) {
    Statement statement = Prepare(query);
    int index = 0;
    // SQLite counts parameters from 1, hence the increment before use. Two values for a single
    // question mark fail at index 2 with SQLITE_RANGE; question marks without a value stay NULL.
    // The cells must outlive the statement, as Binder lends them out.
    for (const Cell& parameter : parameters)
        if (std::visit(Binder{statement.get(), ++index}, parameter) != SQLITE_OK)
            throw SqliteException(LastError());
    return statement;
}

void SqliteDatabase::RequireOpen() const {
    // IsConnectionOpen is public and can be changed from outside, so the pointer is checked too.
    if (!IsConnectionOpen || !m_connection)
        throw SqliteException("SQLite database is not open.");
}

std::string SqliteDatabase::LastError() const {
    // Copied into a string, because SQLite may overwrite its message at the next call.
    return sqlite3_errmsg(m_connection.get());
}

}  // namespace velk::SqliteDriver
