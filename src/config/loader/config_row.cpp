/*
 * Copies the cells of the current row into typed fields, with one overload for each supported
 * column type. Each call takes the cell at `m_column` and moves it on by one, so the order of the
 * calls alone pairs fields with cells.
 */
#include "config/loader/config_row.h"

#include "config/database/sqlite_util.h"

namespace velk::ZoEGame {

using SqliteDriver::SqliteUtil;

void CellReader::operator()(const char* /*name*/, int& field) {
    field = m_reader.GetInt32(m_column++);
}

void CellReader::operator()(const char* /*name*/, bool& field) {
    field = m_reader.GetBoolean(m_column++);
}

void CellReader::operator()(const char* /*name*/, float& field) {
    field = m_reader.GetFloat(m_column++);
}

void CellReader::operator()(const char* /*name*/, double& field) {
    field = m_reader.GetDouble(m_column++);
}

void CellReader::operator()(const char* /*name*/, ConfigText& field) {
    field = m_reader.GetString(m_column++);
}

// The cell starts with a 32-bit count: three integers take 4 + 12 = 16 bytes.
void CellReader::operator()(const char* /*name*/, std::vector<int>& field) {
    field = SqliteUtil::GetArray<int>(m_reader, m_column++);
}

void CellReader::operator()(const char* /*name*/, std::vector<float>& field) {
    field = SqliteUtil::GetArray<float>(m_reader, m_column++);
}

void CellReader::operator()(const char* /*name*/, std::vector<std::string>& field) {
    field = SqliteUtil::GetArray<std::string>(m_reader, m_column++);
}

}  // namespace velk::ZoEGame
