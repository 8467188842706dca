#pragma once

#include "config/loader/config_helper.h"

/// Makes a struct the row class of a table, from the one list of its columns:
///
///     #define VELK_COLUMNS(COLUMN) COLUMN(int, sn) COLUMN(ConfigText, name)
///     struct ConfTitle {
///         VELK_CONFIG_ROW(ConfTitle, "conf_Title", VELK_COLUMNS)
///     };
///     #undef VELK_COLUMNS
///
/// Each column becomes a field and is read by position, so the list's order is the table's. The types are those that
/// `CellReader` takes. The struct stays an aggregate: `ConfTitle(7, "Elder")` and `ConfTitle{.sn = 7}` both make one.
/// The static members are those of `ConfigHelper`; `VisitColumns` calls `visit(name, field)` for each column in order.
#define VELK_CONFIG_ROW(Class, table, COLUMNS)                                               \
    COLUMNS(VELK_CONFIG_FIELD)                                                               \
                                                                                             \
    using Loader = ::velk::ZoEGame::ConfigHelper<Class>;                                     \
    using Key = std::conditional_t<std::is_integral_v<decltype(sn)>, int, std::string_view>; \
    using Ptr = ::velk::ZoEGame::ConfigRow<Class>;                                           \
    using List = ::velk::ZoEGame::ConfigList<Class>;                                         \
                                                                                             \
    static constexpr std::string_view confName = table;                                      \
                                                                                             \
    static List array() {                                                                    \
        return Loader::GetArrayList(confName, Create);                                       \
    }                                                                                        \
    static bool GetConfig(Key id, Ptr& config) {                                             \
        return Loader::GetConfig(id, confName, Create, config);                              \
    }                                                                                        \
    static Ptr Get(Key id) {                                                                 \
        return Loader::Get(id, confName, Create);                                            \
    }                                                                                        \
    static void ForEach(::velk::FunctionRef<void(const Ptr&)> action) {                      \
        Loader::ForEach(action, confName, Create);                                           \
    }                                                                                        \
    static bool GetConfigByCondition(std::string_view condition, List& res) {                \
        return Loader::GetConfigByCondition(confName, condition, Create, res);               \
    }                                                                                        \
    static bool GetConfigByCondition(std::string_view condition, Ptr& res) {                 \
        return Loader::GetConfigByCondition(confName, condition, Create, res);               \
    }                                                                                        \
    static Ptr Create(const ::velk::SqliteDriver::DataTable& reader) {                       \
        auto row = std::make_shared<Class>();                                                \
        VisitColumns(*row, ::velk::ZoEGame::CellReader(reader));                             \
        return row;                                                                          \
    }                                                                                        \
    template <class Row, class Visitor>                                                      \
    static void VisitColumns(Row& row, Visitor&& visit) {                                    \
        COLUMNS(VELK_CONFIG_VISIT)                                                           \
    }

#define VELK_CONFIG_FIELD(Type, name) Type name{};
#define VELK_CONFIG_VISIT(Type, name) visit(#name, row.name);

namespace velk::ZoEGame {

/// None for a NULL cell.
using ConfigText = std::optional<std::string>;

/// Fills one field after the other from the cells of the current row.
class CellReader {
public:
    explicit CellReader(const SqliteDriver::DataTable& reader) : m_reader(reader) {}

    void operator()(const char* name, int& field);
    void operator()(const char* name, bool& field);
    void operator()(const char* name, float& field);
    void operator()(const char* name, double& field);
    void operator()(const char* name, ConfigText& field);
    void operator()(const char* name, std::vector<int>& field);
    void operator()(const char* name, std::vector<float>& field);
    void operator()(const char* name, std::vector<std::string>& field);

private:
    const SqliteDriver::DataTable& m_reader;
    int m_column = 0;
};

}  // namespace velk::ZoEGame
