#pragma once

#include "config/database/sqlite_database.h"
#include "config/loader/config_row.h"

namespace velk {

/// Builds a configuration database from row objects, for tests and game content. Link `velk_config_writer`.
///
///     ConfigWriter writer;
///     writer.Add<ConfParam>({{"SAVE_LOG_SIZE", "10"}}).Add<ConfFootStep>({{.sn = 10, .VoiceSn = 3}});
///     SQLiteLoad::OnLoadFileFromStreamingAsset(writer.ToBytes());
///
/// Throws `SqliteException`, for a key that is there twice among others.
class ConfigWriter {
public:
    ConfigWriter();

    /// Creates the table of `T` if need be, and appends the rows, which are read back in this order.
    template <class T>
    ConfigWriter& Add(const std::vector<T>& rows = {}) {
        CreateTable(T::confName, RecordOf(T()));
        for (const T& row : rows)
            Insert(T::confName, RecordOf(row));
        return *this;
    }

    /// Runs SQL, for what no row object can say: a damaged cell, a missing column.
    ConfigWriter& Execute(std::string_view script);

    /// The content of "ConfData.bytes".
    Bytes ToBytes();

private:
    /// A row's columns, as SQL declares them, and its cells.
    struct Record {
        std::vector<std::string> declarations;
        std::vector<SqliteDriver::Cell> cells;

        void operator()(const char* name, int field);
        void operator()(const char* name, double field);
        void operator()(const char* name, const ZoEGame::ConfigText& field);
        /// Throws `ArgumentException` for an array that is too long to be read back.
        template <class Item>
        void operator()(const char* name, const std::vector<Item>& field);

        void Append(const char* name, const char* type, SqliteDriver::Cell cell);
    };

    template <class T>
    static Record RecordOf(const T& row) {
        Record record;
        T::VisitColumns(row, record);
        return record;
    }

    void CreateTable(std::string_view table, const Record& record);
    void Insert(std::string_view table, const Record& record);

    SqliteDriver::SqliteDatabase m_database{":memory:"};
};

}  // namespace velk
