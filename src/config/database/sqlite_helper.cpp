/*
 * Keeps the shared connection to the configuration database and builds the queries on its tables.
 * The Get functions format their SQL and pass it through Select to ExecuteQuery, which turns
 * exceptions into a report and an empty optional. The connection lives in this file, not in the
 * helper instance, so replacing the instance closes nothing by itself.
 */
#include "config/database/sqlite_helper.h"

#include "base/text/format.h"
#include "config/database/sqlite_database.h"

namespace velk::SqliteDriver {
namespace {

/// Shared, because a log listener that runs in mid-query may close or replace it.
std::shared_ptr<SqliteDatabase> sqlConnection;

void Report(const SQLiteHelper::Reporter& reporter, const std::string& text) {
    if (reporter)
        reporter(text);
}

std::optional<DataTable> Select(const std::string& query, std::span<const Cell> parameters = {}) {
    std::optional<DataTable> table = SQLiteHelper::ExecuteQuery(query, parameters);
    // Sent when there is no table at all; a table with zero rows is a normal result. A failed
    // query thus gives two reports, the first from ExecuteQuery.
    if (!table)
        Report(SQLiteHelper::OnError, "SqliteDataReader 数据库读取为空 !!!");
    return table;
}

}  // namespace

void SQLiteHelper::Initialize(const std::string& dbname, Reporter onLog, Reporter onError) {
    // The reporters are set before the instance is made, because its constructor opens the
    // database and already reports through them.
    OnLog = std::move(onLog);
    OnError = std::move(onError);
    m_instance = std::make_shared<SQLiteHelper>(dbname);
}

void SQLiteHelper::OpenSql(const std::string& connectionStr) {
    try {
        // The assignment lets go of the old connection before the new one opens. If Open throws,
        // an unopened object stays behind, which is why IsOpen checks the flag as well as the
        // pointer.
        sqlConnection = std::make_shared<SqliteDatabase>(connectionStr);
        sqlConnection->Open();
        Report(OnLog, "数据库: " + connectionStr + " 连接成功!!!");
    } catch (...) {
        ReportCurrentException("数据库打开异常");
    }
}

void SQLiteHelper::CloseSql() {
    try {
        // A query in progress holds its own reference, so the connection closes only when that
        // query is done.
        sqlConnection.reset();
        Report(OnLog, "数据库关闭。");
    } catch (...) {
        ReportCurrentException("数据库关闭异常!!!\n");
    }
}

bool SQLiteHelper::IsOpen() {
    return sqlConnection && sqlConnection->IsConnectionOpen;
}

std::optional<DataTable> SQLiteHelper::ExecuteQuery(std::string_view sqlQuery, std::span<const Cell> parameters) {
    try {
        // The local copy keeps the connection alive for the whole query, even if sqlConnection is
        // changed meanwhile.
        const std::shared_ptr<SqliteDatabase> connection = sqlConnection;
        return Require(connection, "The database connection").ExecuteQuery(sqlQuery, parameters);
    } catch (...) {
        ReportCurrentException("sqlQuery:" + std::string(sqlQuery) + "    sqlCommand.ExecuteReader -> Exception:");
        return std::nullopt;
    }
}

std::optional<DataTable> SQLiteHelper::GetReadFullTable(std::string_view name) {
    return Select(Format("SELECT * FROM {0}", name));
}

std::optional<DataTable> SQLiteHelper::GetSelectWhere(std::string_view name, const Cell& sn) {
    return GetSelectWhereCondition(name, "sn", sn);
}

std::optional<DataTable> SQLiteHelper::GetSelectWhereCondition(std::string_view name, std::string_view fieldName,
                                                               const Cell& fieldValue) {
    // For "item" and "id" the text is "select * from item where id = ?", and the value is bound as
    // a span of one cell. A NULL value matches no row, because in SQL nothing equals NULL.
    return Select(Format("select * from {0} where {1} = ?", name, fieldName), {&fieldValue, 1});
}

std::optional<DataTable> SQLiteHelper::GetSelectWhereConditionStr(std::string_view name,
                                                                  std::string_view conditionStr) {
    return Select(Format("select * from {0} where {1}", name, conditionStr));
}

int SQLiteHelper::GetSelectCount(std::string_view name) {
    // count(sn) leaves out rows whose sn is NULL: with sn values 1, NULL and 2 it gives 2.
    std::optional<DataTable> table = Select(Format("select count(sn) from {0}", name));
    // Read has to put the cursor on the single result row before the number can be fetched.
    return table && table->Read() ? table->GetInt32(0) : 0;
}

void SQLiteHelper::ReportCurrentException(const std::string& prefix) {
    // Without a listener the exception isn't even described.
    if (OnError)
        OnError(prefix + CurrentException()->ToString());
}

}  // namespace velk::SqliteDriver
