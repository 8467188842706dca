#pragma once

#include <memory>

#include "base/delegate.h"
#include "config/database/data_table.h"

namespace velk::SqliteDriver {

/// The configuration database's one connection, and the statements that read its tables. Main thread only.
///
/// A failure goes to `OnError` as a text, and the answer is none. The operations are static, so they may be called
/// before there is an instance. Table names, field names and conditions become SQL text and must come from program
/// code; keys and field values are bound and may come from anywhere.
class SQLiteHelper {
public:
    using Reporter = Action<const std::string&>;

    static inline Reporter OnLog;
    static inline Reporter OnError;

    explicit SQLiteHelper(const std::string& connectionStr) { OpenSql(connectionStr); }

    static void Initialize(const std::string& dbname, Reporter onLog, Reporter onError);
    /// Null until the first `Initialize`; closing doesn't take it away.
    static const std::shared_ptr<SQLiteHelper>& Instance() { return m_instance; }

    /// Closes the previous connection, whether or not the new one opens.
    static void OpenSql(const std::string& connectionStr);
    static void CloseSql();
    static bool IsOpen();

    static std::optional<DataTable> ExecuteQuery(std::string_view sqlQuery, std::span<const Cell> parameters = {});

    static std::optional<DataTable> GetReadFullTable(std::string_view name);
    static std::optional<DataTable> GetSelectWhere(std::string_view name, const Cell& sn);
    static std::optional<DataTable> GetSelectWhereCondition(std::string_view name, std::string_view fieldName,
                                                            const Cell& fieldValue);
    static std::optional<DataTable> GetSelectWhereConditionStr(std::string_view name, std::string_view conditionStr);
    /// 0 when the statement fails.
    static int GetSelectCount(std::string_view name);

    /// Inside `catch (...)`: gives `OnError`, if there is one, `prefix` and the description of what was caught.
    static void ReportCurrentException(const std::string& prefix);

private:
    static inline std::shared_ptr<SQLiteHelper> m_instance;
};

}  // namespace velk::SqliteDriver
