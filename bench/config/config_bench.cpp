/*
 * Times reading a table of 10,000 creatures, and looking up its rows by key, against direct SQLite
 * calls and an unordered_map. Both benchmarks first write generated rows to a database in a
 * temporary folder and install it through SQLiteLoad. The rows are filled and read back raw by
 * visitors that VisitColumns takes over the fields.
 */
#include <sqlite3.h>

#include <cstring>

#include "bench/support/comparison.h"
#include "config/sqlite_load.h"
#include "config/tables/actors/conf_creature.h"
#include "config/writer/config_writer.h"
#include "runtime/system/application.h"
#include "tests/support/temp_folder.h"

namespace velk::ZoEGame {
namespace {

constexpr int ROW_COUNT = 10'000;

/// Gives each field a value of a usual size.
struct Filler {
    // Starts at the row's number and goes up with each field, so neighbouring fields and rows get
    // different values.
    int seed;

    // Takes the columns that the overloads below do not, with values from 1 to 1000: a seed of 999
    // gives 1000, and 1000 gives 1 again.
    void operator()(const char*, auto& number) { number = (seed++ % 1000) + 1; }
    void operator()(const char*, bool& flag) { flag = seed++ % 2; }
    void operator()(const char* name, ConfigText& text) { text = "creature_" + std::to_string(seed++) + name; }
    // Lengths run from 0 to 3, so empty lists are covered too.
    void operator()(const char*, std::vector<int>& items) { items.assign(seed++ % 4, 7); }
};

void InstallCreatures(const test::TempFolder& folder) {
    std::vector<ConfCreature> rows(ROW_COUNT);
    for (int i = 0; i < ROW_COUNT; ++i) {
        ConfCreature::VisitColumns(rows[i], Filler{i});
        // Set after the visit, so that the filler cannot overwrite it. The keys are then 0 to
        // 9,999 without gaps, which the scattered lookups rely on.
        rows[i].sn = i;
    }
    Application::DataFolder = folder.Path();
    SQLiteLoad::OnLoadFileFromStreamingAsset(ConfigWriter().Add(rows).ToBytes());
}

// Takes one column per field, so the visit order must match the column order of the SELECT. The
// column starts at 0, so every row needs a new copier.
struct RawCopier {
    sqlite3_stmt* statement;
    int column = 0;

    void operator()(const char*, int& field) { field = sqlite3_column_int(statement, column++); }
    void operator()(const char*, bool& field) { field = sqlite3_column_int(statement, column++) == 1; }
    void operator()(const char*, float& field) {
        field = static_cast<float>(sqlite3_column_double(statement, column++));
    }

    void operator()(const char*, ConfigText& field) {
        field = reinterpret_cast<const char*>(sqlite3_column_text(statement, column++));
    }

    void operator()(const char*, std::vector<int>& field) {
        const auto* blob = static_cast<const char*>(sqlite3_column_blob(statement, column));
        // One int precedes the elements in the blob, so 16 bytes hold 16 / 4 - 1 = 3 elements, and
        // an empty list still takes 4 bytes. The column moves on here, after both calls have used
        // it.
        field.resize(sqlite3_column_bytes(statement, column++) / sizeof(int) - 1);
        if (!field.empty())
            std::memcpy(field.data(), blob + sizeof(int), field.size() * sizeof(int));
    }
};

// An error ends the loop just as the end of the table does. The caller's at(ROW_COUNT - 1) throws
// if rows are lacking.
std::vector<ConfCreature> ReadRaw(sqlite3* connection) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, "SELECT * FROM conf_Creature", -1, &statement, nullptr);
    std::vector<ConfCreature> rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
        ConfCreature::VisitColumns(rows.emplace_back(), RawCopier{statement});
    sqlite3_finalize(statement);
    return rows;
}

VELK_BENCHMARK(ConfigTableRead) {
    const test::TempFolder folder;
    InstallCreatures(folder);
    sqlite3* connection = nullptr;
    sqlite3_open_v2(folder.PathOf(SQLiteLoad::writeName).c_str(), &connection,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);

    const bench::Times times = bench::Compare(
        {.target = 2},
        [] {
            benchmark::DoNotOptimize(ConfCreature::array()->at(ROW_COUNT - 1));
            // Without this, later passes would find the rows already loaded and measure no
            // reading.
            ConfCreature::Loader::ClearCache();
        },
        [&] { benchmark::DoNotOptimize(ReadRaw(connection).at(ROW_COUNT - 1)); });
    bench::Report(std::to_string(static_cast<int>(times.velk * 1e9 / ROW_COUNT)) + " ns a row");
    sqlite3_close(connection);
}

VELK_BENCHMARK(ConfigLookup) {
    const test::TempFolder folder;
    InstallCreatures(folder);
    std::unordered_map<int, ConfCreature::Ptr> map;
    ConfCreature::ForEach([&](const ConfCreature::Ptr& row) { map[row->sn] = row; });

    const auto lookUpScattered = [](auto get) {
        for (int i = 0; i < 1000; ++i) {
            // 7919 shares no factor with 10,000, so the 1000 keys all differ and jump about the
            // table: 0, 7919, 5838, 3757 and so on. The largest product, 999 * 7919, fits an int.
            const ConfCreature::Ptr row = get(i * 7919 % ROW_COUNT);
            benchmark::DoNotOptimize(row->level);
        }
    };
    bench::Compare(
        {.target = 1.5, .noAllocation = true}, [&] { lookUpScattered([](int sn) { return ConfCreature::Get(sn); }); },
        [&] { lookUpScattered([&](int sn) { return map.find(sn)->second; }); });
}

}  // namespace
}  // namespace velk::ZoEGame
