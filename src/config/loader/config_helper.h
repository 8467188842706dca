#pragma once

#include "config/database/sqlite_helper.h"
#include "config/loader/row_cache.h"

namespace velk::ZoEGame {

/// Rows and lists stay good after their caches were cleared, with the values of the database they came from.
template <class T>
using ConfigRow = std::shared_ptr<const T>;
template <class T>
using ConfigList = std::shared_ptr<const std::vector<ConfigRow<T>>>;

/// Reads a table's rows as objects of `T`, whose member `sn` is the key in column 0: an integer or a text. The client
/// and hot-update packages share one set of caches for each `T`. Main thread only.
///
/// A table in `ConfigCacheMap` gives the same object for a key, however it is read, until the database is reloaded or
/// `Events::Common::ClearConfigCacheByScene` is raised. Any other table costs a query and new objects each time, but
/// for its whole list, which is kept until the next frame.
///
/// A query that fails, or a row that can't be built, goes to `SQLiteHelper::OnError` and counts as not found.
template <class T>
class ConfigHelper {
public:
    using Factory = ConfigRow<T> (*)(const SqliteDriver::DataTable& reader);

    static ConfigRow<T> Get(int id, std::string_view confName, Factory create) {
        if (SqliteDriver::SQLiteHelper::Instance())
            if (const RowCache::AnyRow* kept = s_cache.FindKept(id, confName))
                return std::static_pointer_cast<const T>(*kept);
        return AsRow(s_cache.Get(id, confName, create));
    }

    static ConfigRow<T> Get(std::string_view id, std::string_view confName, Factory create) {
        return AsRow(s_cache.Get(id, confName, create));
    }

    static ConfigRow<T> Get(std::span<const float> /*id*/, std::string_view /*confName*/, Factory /*create*/) {
        throw NotImplementedException("A key cannot be an array.");
    }

    static bool GetConfig(int id, std::string_view confName, Factory create, ConfigRow<T>& config) {
        config = Get(id, confName, create);
        return config != nullptr;
    }

    /// An empty key is never found.
    static bool GetConfig(std::string_view id, std::string_view confName, Factory create, ConfigRow<T>& config) {
        config = SqliteDriver::SQLiteHelper::Instance() && !id.empty() ? Get(id, confName, create) : nullptr;
        return config != nullptr;
    }

    static bool GetConfig(std::span<const float> id, std::string_view confName, Factory create, ConfigRow<T>& config) {
        config = Get(id, confName, create);
        return config != nullptr;
    }

    /// Every row, in the database's order; null when the query failed. A row that can't be built throws.
    static ConfigList<T> GetArrayList(std::string_view conf, Factory create) {
        return AsList(s_cache.GetAll(conf, create));
    }

    /// Walks `GetArrayList`; `action` may clear the caches.
    static void ForEach(FunctionRef<void(const ConfigRow<T>&)> action, std::string_view conf, Factory create) {
        if (const ConfigList<T> list = GetArrayList(conf, create))
            for (const ConfigRow<T>& row : *list)
                action(row);
    }

    /// The first match. `condition` is SQL and must not hold text from outside.
    static bool GetConfigByCondition(std::string_view confName, std::string_view condition, Factory create,
                                     ConfigRow<T>& res) {
        res = AsRow(s_cache.GetFirstMatch(confName, condition, create));
        return res != nullptr;
    }

    /// Every match; none at all is a success. After a failure `list` holds the rows before the bad one, or is null
    /// when the query itself failed.
    static bool GetConfigByCondition(std::string_view confName, std::string_view condition, Factory create,
                                     ConfigList<T>& list) {
        RowCache::AnyList matches;
        const bool isComplete = s_cache.GetMatches(confName, condition, create, matches);
        list = AsList(std::move(matches));
        return isComplete;
    }

    /// The object for the reader's current row, kept by integer key if the table is key-cached.
    static ConfigRow<T> GetConfByDic(const SqliteDriver::DataTable& reader, std::string_view conf, Factory create) {
        return AsRow(s_cache.Build(RowCache::KeyKind::Integer, reader, conf, create));
    }

    /// The same by text key.
    static ConfigRow<T> GetConfByDic2(const SqliteDriver::DataTable& reader, std::string_view conf, Factory create) {
        return AsRow(s_cache.Build(RowCache::KeyKind::Text, reader, conf, create));
    }

    /// Lets the two events clear `T`'s caches. Every read that keeps something does this itself.
    static void RegisterOnSqlConfigReload() { s_cache.RegisterOnSqlConfigReload(); }
    /// Drops everything and leaves the events.
    static void ClearCache() { s_cache.ClearCache(); }
    /// Drops everything.
    static void ClearCacheByScene() { s_cache.ClearCacheByScene(); }
    /// Drops the lists that last one frame.
    static void ClearCacheConfig() { s_cache.ClearCacheConfig(); }

private:
    using List = std::vector<ConfigRow<T>>;

    static ConfigRow<T> AsRow(RowCache::AnyRow row) { return std::static_pointer_cast<const T>(std::move(row)); }
    static ConfigList<T> AsList(RowCache::AnyList list) {
        return std::static_pointer_cast<const List>(std::move(list));
    }

    static RowCache::AnyList MakeList(std::vector<RowCache::AnyRow> rows) {
        auto list = std::make_shared<List>(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            (*list)[i] = AsRow(std::move(rows[i]));
        return list;
    }

    static inline constinit RowCache s_cache{
        std::is_integral_v<decltype(T::sn)> ? RowCache::KeyKind::Integer : RowCache::KeyKind::Text, &MakeList};
};

}  // namespace velk::ZoEGame
