/*
 * Turns row objects into an in-memory SQLite database and serialises it to bytes. `Add` has a row
 * visit its columns with a `Record`, which gathers a declaration and a cell for each; the
 * declarations then create the table and the cells fill it.
 */
#include "config/writer/config_writer.h"

#include "base/io/binary.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "config/database/sqlite_util.h"

namespace velk {

using SqliteDriver::Cell;

ConfigWriter::ConfigWriter() {
    m_database.Open();
}

ConfigWriter& ConfigWriter::Execute(std::string_view script) {
    m_database.ExecuteScript(script);
    return *this;
}

Bytes ConfigWriter::ToBytes() {
    return m_database.Serialize();
}

void ConfigWriter::CreateTable(std::string_view table, const Record& record) {
    // As the primary key, an integer `sn` would also set the order of the rows.
    const std::string columns = Join(record.declarations, ", ");
    // A second `Add` for the same table keeps the existing one and only appends. An `sn` that is
    // already there makes the insert fail.
    m_database.ExecuteNonQuery(Format("CREATE TABLE IF NOT EXISTS {0} ({1}, UNIQUE (sn))", table, columns));
}

void ConfigWriter::Insert(std::string_view table, const Record& record) {
    const std::vector<std::string> marks(record.cells.size(), "?");
    // Values are bound by position: three cells give "VALUES (?, ?, ?)". Cells must therefore stay
    // in the order of the declarations.
    m_database.ExecuteNonQuery(Format("INSERT INTO {0} VALUES ({1})", table, Join(marks, ", ")), record.cells);
}

void ConfigWriter::Record::operator()(const char* name, int field) {
    // Boolean columns arrive here too, by promotion to int, and are stored as 0 or 1.
    Append(name, "INTEGER", std::int64_t{field});
}

void ConfigWriter::Record::operator()(const char* name, double field) {
    Append(name, "REAL", field);
}

void ConfigWriter::Record::operator()(const char* name, const ZoEGame::ConfigText& field) {
    // A text that is not set gets a cell without a value, which keeps it apart from an empty text.
    Append(name, "TEXT", field ? Cell(*field) : Cell());
}

template <class Item>
void ConfigWriter::Record::operator()(const char* name, const std::vector<Item>& field) {
    BinaryWriter blob;
    // The item count comes first, so {7, 9} takes 4 + 8 = 12 bytes and an empty array 4.
    blob.Write(static_cast<std::int32_t>(field.size()));
    for (const Item& item : field) {
        if constexpr (std::is_same_v<Item, std::string>)
            blob.WriteString(item);
        else
            blob.Write(item);
    }
    if (blob.Written().size() > SqliteDriver::SqliteUtil::MAX_CELL_SIZE)
        throw ArgumentException("The array is too long for a cell.", name);
    Append(name, "BLOB", blob.Take());
}

// The template's body is visible only in this source, so an array column of another item type
// needs an instantiation here to link.
template void ConfigWriter::Record::operator()(const char*, const std::vector<int>&);
template void ConfigWriter::Record::operator()(const char*, const std::vector<float>&);
template void ConfigWriter::Record::operator()(const char*, const std::vector<std::string>&);

void ConfigWriter::Record::Append(const char* name, const char* type, Cell cell) {
    // Quoted, because some names are keywords.
    declarations.push_back(Format("\"{0}\" {1}", name, type));
    cells.push_back(std::move(cell));
}

}  // namespace velk
