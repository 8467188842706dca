#pragma once

#include <memory>

#include "base/containers/ordered_map.h"
#include "base/function_ref.h"
#include "config/database/data_table.h"
#include "config/loader/row_index.h"

namespace velk::ZoEGame {

/// The reads and caches of one row class, with the class erased so that they are compiled once. Use it through
/// `ConfigHelper<T>`, which describes the operations.
class RowCache {
public:
    enum class KeyKind { Integer, Text };

    using AnyRow = std::shared_ptr<const void>;
    using AnyList = std::shared_ptr<const void>;
    using Factory = FunctionRef<AnyRow(const SqliteDriver::DataTable&)>;
    using ListFactory = AnyList (*)(std::vector<AnyRow> rows);

    constexpr RowCache(KeyKind keyKind, ListFactory makeList) : m_keyKind(keyKind), m_makeList(makeList) {}

    /// Null unless the row is kept under this key.
    const AnyRow* FindKept(int id, std::string_view conf) const {
        const Table* table = FindTable(conf);
        return table ? table->byInteger.Find(id) : nullptr;
    }

    AnyRow Get(int id, std::string_view conf, Factory create);
    AnyRow Get(std::string_view id, std::string_view conf, Factory create);
    AnyList GetAll(std::string_view conf, Factory create);
    AnyRow GetFirstMatch(std::string_view conf, std::string_view condition, Factory create);
    bool GetMatches(std::string_view conf, std::string_view condition, Factory create, AnyList& list);

    /// The object for the reader's current row: the kept one, if there is one.
    AnyRow Build(KeyKind keyKind, const SqliteDriver::DataTable& reader, std::string_view conf, Factory create);

    void RegisterOnSqlConfigReload();
    void ClearCache();
    void ClearCacheByScene();
    void ClearCacheConfig();

private:
    struct Table {
        std::string name;
        RowIndex byInteger;
        OrderedMap<std::string, AnyRow> byText;
        /// Holds null after a whole-table query that failed.
        std::optional<AnyList> all;
    };

    const Table* FindTable(std::string_view conf) const {
        for (const Table& table : m_tables)
            if (std::string_view(table.name) == conf)
                return &table;
        return nullptr;
    }

    /// Good only until a factory or a callback runs.
    Table& TableFor(std::string_view conf);
    const AnyRow* FindKept(std::string_view id, std::string_view conf) const;
    void Keep(int id, std::string_view conf, AnyRow row);
    void Keep(std::string_view id, std::string_view conf, AnyRow row);

    template <class Key>
    AnyRow Lookup(Key id, std::string_view conf, Factory create);
    template <class Key>
    AnyRow BuildOnce(Key id, const SqliteDriver::DataTable& reader, std::string_view conf, Factory create);
    AnyRow BuildNew(const SqliteDriver::DataTable& reader, Factory create);
    void AppendRows(SqliteDriver::DataTable& reader, std::string_view conf, Factory create, std::vector<AnyRow>& rows);

    KeyKind m_keyKind;
    ListFactory m_makeList;
    /// Nearly always one.
    std::vector<Table> m_tables;
    bool m_registered = false;
};

}  // namespace velk::ZoEGame
