/*
 * Finds rows by key, by SQL condition or as a whole table, and decides which to keep. Whatever the
 * query, its rows go through Build, which gives the kept object for a key-cached table and
 * otherwise calls the factory. Kept rows and lists sit in `m_tables` under the table's name, with
 * separate indexes for integer and text keys. Building a row also subscribes to the events that
 * empty these caches, so kept rows don't outlast a reload.
 */
#include "config/loader/row_cache.h"

#include "app/events/common.h"
#include "app/support/d.h"
#include "config/database/sqlite_helper.h"
#include "config/loader/config_cache_map.h"
#include "config/table_utils.h"

namespace velk::ZoEGame {
namespace {

using SqliteDriver::DataTable;
using SqliteDriver::SQLiteHelper;

bool IsKeyCached(std::string_view conf) {
    return ConfigCacheMap::Map().contains(conf);
}

void ReportFailedConditionRead(std::string_view conf, std::string_view condition) {
    SQLiteHelper::ReportCurrentException(Format("{0} condition={1} \n ", conf, condition));
}

}  // namespace

RowCache::AnyRow RowCache::Get(int id, std::string_view conf, Factory create) {
    if (!SQLiteHelper::Instance()) {
        D::error("SQLiteHelper.Instance() == null");
        return nullptr;
    }
    return Lookup(id, conf, create);
}

RowCache::AnyRow RowCache::Get(std::string_view id, std::string_view conf, Factory create) {
    return Lookup(id, conf, create);
}

template <class Key>
RowCache::AnyRow RowCache::Lookup(Key id, std::string_view conf, Factory create) {
    constexpr bool IS_INTEGER = std::is_same_v<Key, int>;
    using Bound = std::conditional_t<IS_INTEGER, std::int64_t, std::string>;

    // This spares the query. Only key-cached tables keep rows, so for any other table the search
    // misses and the database is asked.
    if (const AnyRow* kept = FindKept(id, conf))
        return *kept;
    std::optional<DataTable> reader = SQLiteHelper::GetSelectWhere(conf, Bound(id));
    if (!reader || !reader->Read())
        return nullptr;
    // A factory that throws leaves nothing kept, so the next look-up of this key tries again.
    try {
        return Build(IS_INTEGER ? KeyKind::Integer : KeyKind::Text, *reader, conf, create);
    } catch (...) {
        SQLiteHelper::ReportCurrentException(Format("{0} 表找不到SN={1} 的数据\n", conf, id));
        return nullptr;
    }
}

RowCache::AnyList RowCache::GetAll(std::string_view conf, Factory create) {
    // An engaged `all` is an answer even when it holds null, so a failed query isn't repeated
    // until the list is dropped.
    if (const Table* table = FindTable(conf); table && table->all)
        return *table->all;

    AnyList list;
    if (std::optional<DataTable> reader = SQLiteHelper::GetReadFullTable(conf)) {
        std::vector<AnyRow> rows;
        AppendRows(*reader, conf, create, rows);
        list = m_makeList(std::move(rows));
    }

    // The entry is looked up again because a factory may have read other tables meanwhile, and
    // growing `m_tables` moves its entries. A row that throws never gets this far, so no partial
    // list is kept.
    TableFor(conf).all = list;
    // An empty or missing list must not outlive a reload either.
    RegisterOnSqlConfigReload();
    // The callback isn't tied to `conf`: it drops the lists of all tables that aren't key-cached.
    if (!IsKeyCached(conf))
        Functions::Common::NextFrameExecute += {this, &RowCache::ClearCacheConfig};
    return list;
}

RowCache::AnyRow RowCache::GetFirstMatch(std::string_view conf, std::string_view condition, Factory create) {
    std::optional<DataTable> reader = SQLiteHelper::GetSelectWhereConditionStr(conf, condition);
    if (!reader || !reader->Read())
        return nullptr;
    try {
        // A condition doesn't tell the type of the key, so the one given for the row class picks
        // the index.
        return Build(m_keyKind, *reader, conf, create);
    } catch (...) {
        ReportFailedConditionRead(conf, condition);
        return nullptr;
    }
}

bool RowCache::GetMatches(std::string_view conf, std::string_view condition, Factory create, AnyList& list) {
    list = nullptr;
    std::optional<DataTable> reader = SQLiteHelper::GetSelectWhereConditionStr(conf, condition);
    if (!reader)
        return false;

    std::vector<AnyRow> rows;
    bool isComplete = true;
    try {
        // `rows` is filled in place and keeps what was built before a throw: if the third of five
        // rows fails, the list holds two and the result is false.
        AppendRows(*reader, conf, create, rows);
    } catch (...) {
        ReportFailedConditionRead(conf, condition);
        isComplete = false;
    }
    list = m_makeList(std::move(rows));
    return isComplete;
}

void RowCache::AppendRows(DataTable& reader, std::string_view conf, Factory create, std::vector<AnyRow>& rows) {
    rows.reserve(reader.Rows.size());
    while (reader.Read())
        rows.push_back(Build(m_keyKind, reader, conf, create));
}

RowCache::AnyRow RowCache::Build(KeyKind keyKind, const DataTable& reader, std::string_view conf, Factory create) {
    if (!IsKeyCached(conf))
        return BuildNew(reader, create);
    if (keyKind == KeyKind::Integer)
        return BuildOnce(reader.GetInt32(0), reader, conf, create);
    // This local owns the text that BuildOnce only views, so it must live until that call returns.
    const std::optional<std::string> key = reader.GetString(0);
    return BuildOnce<std::string_view>(Require(key, "A row's key"), reader, conf, create);
}

template <class Key>
RowCache::AnyRow RowCache::BuildOnce(Key id, const DataTable& reader, std::string_view conf, Factory create) {
    // Lists and condition queries arrive here without a look-up of their own. The kept row wins
    // over the one just read, so that all holders of a key share one object.
    if (const AnyRow* kept = FindKept(id, conf))
        return *kept;
    AnyRow row = BuildNew(reader, create);
    Keep(id, conf, row);
    return row;
}

RowCache::AnyRow RowCache::BuildNew(const DataTable& reader, Factory create) {
    RegisterOnSqlConfigReload();
    return create(reader);
}

RowCache::Table& RowCache::TableFor(std::string_view conf) {
    const Table* found = FindTable(conf);
    // Adding an entry may move the others, so a Table pointer or reference taken earlier is no
    // longer good.
    return found ? const_cast<Table&>(*found) : m_tables.emplace_back(Table{.name = std::string(conf)});
}

const RowCache::AnyRow* RowCache::FindKept(std::string_view id, std::string_view conf) const {
    const Table* table = FindTable(conf);
    return table ? table->byText.TryGet(id) : nullptr;
}

void RowCache::Keep(int id, std::string_view conf, AnyRow row) {
    TableFor(conf).byInteger[id] = std::move(row);
}

void RowCache::Keep(std::string_view id, std::string_view conf, AnyRow row) {
    TableFor(conf).byText[id] = std::move(row);
}

void RowCache::RegisterOnSqlConfigReload() {
    // However many rows are built, the handlers are added once; ClearCache lowers the flag so that
    // a later read adds them again.
    if (std::exchange(m_registered, true))
        return;
    Events::Common::OnSqlConfigReload += {this, &RowCache::ClearCache};
    Events::Common::ClearConfigCacheByScene += {this, &RowCache::ClearCacheByScene};
}

void RowCache::ClearCache() {
    ClearCacheByScene();
    Events::Common::OnSqlConfigReload -= {this, &RowCache::ClearCache};
    Events::Common::ClearConfigCacheByScene -= {this, &RowCache::ClearCacheByScene};
    m_registered = false;
}

// The subscriptions and `m_registered` stay as they are, so rows read after a scene change are
// still covered by both events.
void RowCache::ClearCacheByScene() {
    TableUtils::Clear();
    m_tables.clear();
}

void RowCache::ClearCacheConfig() {
    // Kept rows stay. Resetting `all`, rather than storing null in it, makes GetAll query again.
    for (Table& table : m_tables)
        if (!IsKeyCached(table.name))
            table.all.reset();
}

}  // namespace velk::ZoEGame
