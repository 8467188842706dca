#include "app/support/string_cache.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "base/immortal.h"

namespace velk {
namespace {

struct Table {
    std::shared_mutex mutex;
    std::int32_t Id = StringCache::NO_ID;
    // The first text answers for NO_ID. A deque never moves its texts, which the map's keys view.
    std::deque<std::string> id2String{""};
    std::unordered_map<std::string_view, std::int32_t> string2Id;
};

Table& TheTable() {
    static Immortal<Table> table;
    return *table;
}

}  // namespace

std::int32_t StringCache::GetOrAddId(std::string_view key) {
    if (const std::int32_t id = GetId(key); id != NO_ID)
        return id;

    Table& table = TheTable();
    const std::lock_guard lock(table.mutex);
    // Another thread may have added it since the look-up.
    if (const auto found = table.string2Id.find(key); found != table.string2Id.end())
        return found->second;
    table.string2Id.emplace(table.id2String.emplace_back(key), ++table.Id);
    return table.Id;
}

std::int32_t StringCache::GetId(std::string_view key) {
    Table& table = TheTable();
    const std::shared_lock lock(table.mutex);
    const auto found = table.string2Id.find(key);
    return found == table.string2Id.end() ? NO_ID : found->second;
}

const std::string& StringCache::GetString(std::int32_t id) {
    Table& table = TheTable();
    const std::shared_lock lock(table.mutex);
    return table.id2String[id <= table.Id ? static_cast<std::size_t>(std::int64_t{id} - NO_ID) : 0];
}

}  // namespace velk
