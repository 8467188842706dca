#include "config/database/sqlite_util.h"
#include "fuzz/support/target.h"

namespace velk::SqliteDriver {

/// A type code, and then the cell.
VELK_FUZZ_TARGET(input) {
    if (input.empty())
        return;
    DataTable table(1);
    table.AddRow({Bytes(input.begin() + 1, input.end())});
    table.Read();
    fuzz::Expect(!SqliteUtil::GetArrayData(table, 0, input.front()).IsEmpty());
}

}  // namespace velk::SqliteDriver
