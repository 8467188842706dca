/*
 * Exercises the SQLite layer below the configuration tables. The earlier tests mostly query an
 * in-memory database for typed cells, error texts and the decoding of blobs by a type code. The
 * later ones drive SQLiteLoad through install, reload, close and failure, and judge it by the log,
 * the file on disk and a list of noted callbacks. A reload has two halves, the request and the
 * delivery of the bytes, and some tests act between them.
 */
#include <sys/resource.h>

#include <csignal>

#include "app/events/common.h"
#include "base/io/binary.h"
#include "base/io/file.h"
#include "config/database/sqlite_util.h"
#include "tests/config/config_test.h"
#include "tests/support/kept_globals.h"

namespace velk {
namespace {

using namespace SqliteDriver;
using namespace testing;
using test::ErrorOf;

constexpr const char* NO_RESULT = "SqliteDataReader 数据库读取为空 !!!";

class ConfigDatabase : public test::ConfigTest {
protected:
    ConfigDatabase() { memory.Open(); }

    /// On the one row of `select cells`.
    DataTable Select(const std::string& cells) {
        DataTable table = memory.ExecuteQuery("select " + cells);
        // The getters read the current row, which Read moves to.
        table.Read();
        return table;
    }

    Value Decode(const std::string& hex, int code) {
        return SqliteUtil::GetArrayData(Select("x'" + hex + "'"), 0, code);
    }

    SqliteDatabase memory{":memory:"};
};

auto Fails(const std::string& message) {
    return ThrowsMessage<SqliteException>(StrEq(message));
}

TEST_F(ConfigDatabase, GettersConvertNothing) {
    DataTable row = Select("4294967297, 2, 1, 0.1, cast(x'61ff' as text), NULL, x'010203', x''");
    // 4294967297 is 2^32 + 1, so the 32-bit getter returns its low half, 1, and does not throw.
    EXPECT_EQ(row.GetInt32(0), 1);
    EXPECT_EQ(row.GetInt64(0), 4294967297);
    EXPECT_FALSE(row.GetBoolean(0));
    // Only 1 counts as true: 2 is false, and so is 2^32 + 1 above, although its low half is 1.
    EXPECT_FALSE(row.GetBoolean(1));
    EXPECT_TRUE(row.GetBoolean(2));
    EXPECT_EQ(row.GetFloat(3), 0.1f);
    EXPECT_EQ(row.GetDouble(3), 0.1);
    EXPECT_EQ(row.GetString(4), "a\uFFFD");
    EXPECT_EQ(row.GetString(5), std::nullopt);
    EXPECT_TRUE(row.GetBlob(7).empty());

    Bytes buffer(4, 9);
    row.GetBytes(6, 0, buffer, 1, 2);
    EXPECT_THAT(buffer, ElementsAre(9, 1, 2, 9));
    // From offset 2 the buffer has room for 2 bytes and the blob has 3, so this fails even if the
    // 100 is first cut to the blob.
    EXPECT_THROW(row.GetBytes(6, 0, buffer, 2, 100), ArgumentException);

    EXPECT_THROW(row.GetFloat(0), InvalidCastException);
    EXPECT_THROW(row.GetInt32(3), InvalidCastException);
    EXPECT_THROW(row.GetString(6), InvalidCastException);
    EXPECT_THROW(row.GetBlob(4), InvalidCastException);
    EXPECT_THROW(row.GetInt32(5), NullReferenceException);
    EXPECT_THROW(row.GetInt32(8), IndexOutOfRangeException);
    EXPECT_THROW(row[1], ArgumentOutOfRangeException);

    // One value for eight columns is logged and refused, not thrown. Hence Read finds no second
    // row, and with no current row even the string getter throws.
    row.AddRow({1});
    EXPECT_THAT(log.errors, ElementsAre("The number of values in the row must match the number of column"));
    EXPECT_FALSE(row.Read());
    EXPECT_THROW(row.GetString(4), NullReferenceException);
}

TEST_F(ConfigDatabase, DriverSaysWhatFailed) {
    EXPECT_THAT([&] { memory.Open(); }, Fails("There is already an open connection"));
    EXPECT_THAT([&] { memory.ExecuteQuery("select * from t"); }, Fails("no such table: t"));

    memory.ExecuteScript("create table t (n unique); \n ; insert into t values (1);");
    // The first insert breaks the unique rule and ends the script, so 2 is never inserted and the
    // sum stays 1.
    EXPECT_THAT([&] { memory.ExecuteScript("insert into t values (1); insert into t values (2)"); },
                Fails("Could not execute SQL statement."));
    EXPECT_EQ(Select("sum(n) from t").GetInt32(0), 1);

    // With n = 1 this is abs of the smallest 64-bit integer, which has no positive counterpart.
    // The statement compiles and fails while it runs, so the error surfaces at its end; SQLite's
    // own text goes to the log.
    EXPECT_THAT([&] { Select("abs(-9223372036854775807 - n) from t"); }, Fails("Could not finalize SQL statement."));
    EXPECT_THAT(log.errors, ElementsAre("integer overflow"));

    memory.Close();
    EXPECT_THAT([&] { Select("1"); }, Fails("SQLite database is not open."));
    EXPECT_THAT([&] { memory.Open(data.Path()); }, Fails("Could not open database file: " + data.Path()));
}

TEST_F(ConfigDatabase, DecodesEveryBlobCode) {
    // Numbers are little-endian, a string has its length in front and an array a 4-byte count.
    // Codes 15 and 16 store each item in 4 bytes and keep only the low part: 45230100 is 0x12345
    // and becomes 0x2345.
    const std::tuple<int, const char*, Value> cases[] = {
        {1, "FEFFFFFF", -2},
        {2, "0361FF63", "a\uFFFDc"},
        {3, "0000C03F", 1.5f},
        {4, "02", true},
        {5, "FEFF", std::int16_t{-2}},
        {6, "80", std::uint8_t{128}},
        {7, "0100000001000000", std::int64_t{4294967297}},
        {8, "000000000000F83F", 1.5},
        {11, "020000000100000002000000", std::vector{1, 2}},
        {11, "00000000", std::vector<int>()},
        {12, "020000000003616263", std::vector<std::string>{"", "abc"}},
        {13, "010000000000C03F", std::vector{1.5f}},
        {14, "020000000002", std::vector{false, true}},
        {15, "0200000045230100FFFFFFFF", std::vector<std::int16_t>{0x2345, -1}},
        {16, "020000008001000007000000", Bytes{0x80, 7}},
        {17, "01000000FFFFFFFFFFFFFFFF", std::vector<std::int64_t>{-1}},
        {18, "01000000000000000000F83F", std::vector{1.5}},
    };
    for (const auto& [code, hex, expected] : cases)
        EXPECT_TRUE(Decode(hex, code) == expected) << code;
    for (const int code : {-1, 0, 9, 10, 19})
        EXPECT_TRUE(Decode("", code).Is<SqliteUtil::EmptyObject>()) << code;

    // The columns are read in order from one stream: code 6 takes the 7, code 2 takes the length 1
    // and the x. The 9 stays unread, and the old value of b is replaced.
    const Bytes record{7, 1, 'x', 9};
    BinaryReader reader(record);
    OrderedMap<std::string, Value> fields{{"b", 0}};
    SqliteUtil::GetRowIntermData(reader, 2, fields, std::vector{6, 2}, std::vector<std::string>{"a", "b"});
    EXPECT_EQ(fields.at("a").As<std::uint8_t>(), 7);
    EXPECT_EQ(fields.at("b").As<std::string>(), "x");
    EXPECT_EQ(reader.Remaining(), 1u);
}

TEST_F(ConfigDatabase, RefusesDamagedBlobs) {
    // Eight hex digits make one float, so 2047 of them and the count fill 4 + 8188 = 8192 bytes,
    // which still decodes.
    const std::string zeros(2047 * 8, '0');
    EXPECT_EQ(Decode("FF070000" + zeros, 13).As<std::vector<float>>().size(), 2047u);

    struct Case {
        int code;
        std::string hex;
        const char* error;
    };
    // The first case has all of its 2048 floats and is refused for its 8196 bytes. A count of -1
    // overflows, a string length of -1 (FFFFFFFF0F) is an IOException, and a length that runs past
    // five bytes is a FormatException.
    const Case cases[] = {
        {13, "00080000" + zeros + "00000000", "EndOfStreamException"},
        {11, "0200000001000000", "EndOfStreamException"},
        {11, "", "EndOfStreamException"},
        {12, "FFFFFF7F", "EndOfStreamException"},
        {2, "FFFFFFFF07", "EndOfStreamException"},
        {2, "FFFFFFFF0F", "IOException"},
        {2, "808080808000", "FormatException"},
        {11, "FFFFFFFF", "OverflowException"},
    };
    for (const Case& bad : cases)
        EXPECT_EQ(ErrorOf([&] { Decode(bad.hex, bad.code); }), bad.error) << bad.hex.substr(0, 16);
}

TEST_F(ConfigDatabase, BindsKeysAndValues) {
    // The columns have no type, so SQLite keeps 7 and '7' apart, and a key finds its row only when
    // bound with its own type.
    content.Execute("create table t (sn, x); insert into t values ('it''s', 1.5), (7, 2), ('7', 'two')");
    Install();

    const auto count = [](const std::optional<DataTable>& table) { return table.value().Rows.size(); };
    EXPECT_EQ(count(SQLiteHelper::GetSelectWhere("t", "it's")), 1u);
    // Pasted into the statement this would match all three rows; as a bound value it is a key that
    // no row has.
    EXPECT_EQ(count(SQLiteHelper::GetSelectWhere("t", "' or '1'='1")), 0u);
    EXPECT_EQ(SQLiteHelper::GetSelectWhere("t", 7).value()[0][1], Cell(2));
    EXPECT_EQ(SQLiteHelper::GetSelectWhere("t", "7").value()[0][1], Cell("two"));
    EXPECT_EQ(count(SQLiteHelper::GetSelectWhereCondition("t", "x", 1.5)), 1u);
    EXPECT_EQ(count(SQLiteHelper::GetSelectWhereConditionStr("t", "x < 3")), 2u);
    EXPECT_EQ(SQLiteHelper::GetSelectCount("t"), 3);
    EXPECT_THAT(log.errors, IsEmpty());
}

// Each noted callback carries the row count at the time of the call, so "loaded 1" also proves
// that the database could be queried by then.
class ConfigInstall : public test::ConfigTest {
protected:
    ConfigInstall() {
        content.Execute("create table t (sn); insert into t values (1)");
        ZoEGame::Events::Common::OnSQLConfigLoaded += Note("loaded");
        ZoEGame::Events::Common::OnSqlConfigReload += Note("reload");
    }

    Action<> Note(const char* what) {
        return [this, what] { calls.push_back(what + (" " + std::to_string(SQLiteHelper::GetSelectCount("t")))); };
    }

    std::vector<std::string> calls;
    const test::KeptGlobals kept{ZoEGame::Events::Common::OnSQLConfigLoaded, ZoEGame::Events::Common::OnSqlConfigReload,
                                 SQLiteLoad::OnLoadCachedConfigFinished};
};

TEST_F(ConfigInstall, CallsBackOnceOpenAndKeepsTheCallback) {
    SQLiteLoad::LoadSQLite(Note("overtaken"));
    SQLiteLoad::LoadSQLite(Note("first"));
    SQLiteLoad::OnLoadFile("Other.bytes", MakeRef<TextAsset>(content.ToBytes()));
    SQLiteLoad::OnLoadFile("ConfData.bytes", nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre("text asset is null"));
    EXPECT_FALSE(data.Has("ConfData.db"));

    Deliver(content.ToBytes());
    EXPECT_EQ(ToBytes(data.Read("ConfData.db")), content.ToBytes());
    // The database is already loaded, so this callback neither runs nor replaces "first", which
    // the next install calls again.
    SQLiteLoad::LoadSQLite(Note("ignored"));

    package.Write("Res/Config/ConfData.bytes", AsText(content.Execute("insert into t values (2)").ToBytes()));
    SQLiteLoad::LoadSQLiteEditor(package.Path());
    content.Execute("insert into t values (3)");
    Reload();
    // The callback runs before the loaded event. On a reload the reload event takes the callback's
    // place.
    EXPECT_THAT(calls, ElementsAre("first 1", "loaded 1", "first 2", "loaded 2", "reload 3", "loaded 3"));
    EXPECT_THAT(resources.loads, AllOf(SizeIs(3), Each(Field(&test::ScriptedResources::Load::releases, 1))));
}

TEST_F(ConfigInstall, QueriesAreSilentBeforeAnInstallAndReportedAfterAClose) {
    EXPECT_FALSE(SQLiteHelper::GetReadFullTable("t"));
    EXPECT_THAT(log.errors, IsEmpty());

    Install();
    SQLiteLoad::ReloadSqlite();
    SQLiteLoad::CloseSQLite();
    // An answer that arrives after the close must not open the database again.
    Deliver(content.ToBytes());
    EXPECT_FALSE(SQLiteLoad::resLoaded || SQLiteLoad::isInitSQL);
    EXPECT_TRUE(SQLiteHelper::Instance());
    EXPECT_EQ(SQLiteHelper::GetSelectCount("t"), 0);
    EXPECT_THAT(log.errors,
                ElementsAre(StartsWith("sqlQuery:select count(sn) from t    sqlCommand.ExecuteReader -> Exception:"),
                            NO_RESULT));
}

TEST_F(ConfigInstall, AFileThatCannotBeOpenedIsNoSuccess) {
    // Fine for the file system, too long for SQLite.
    for (int i = 0; i < 5; ++i)
        Application::DataFolder += "/" + std::string(200, 'x');
    Directory::Create(Application::DataFolder);

    SQLiteLoad::LoadSQLite(Note("finished"));
    Deliver(content.ToBytes());
    EXPECT_FALSE(SQLiteLoad::resLoaded || SQLiteLoad::isInitSQL);
    Install();
    EXPECT_FALSE(SQLiteLoad::resLoaded || SQLiteLoad::isInitSQL);
    EXPECT_THAT(log.errors, ElementsAre(StartsWith("数据库打开异常"), StartsWith("数据库打开异常")));
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(ConfigInstall, AReloadRecoversFromADamagedFile) {
    const Bytes whole = content.ToBytes();
    // The first keeps its header but lacks the later pages, the second has no header, and the
    // third is an empty database to SQLite.
    for (const Bytes& damaged : {Bytes(whole.begin(), whole.begin() + 4096), Bytes(5000, 'x'), Bytes()}) {
        SQLiteLoad::OnLoadFileFromStreamingAsset(damaged);
        TakeErrors();
        EXPECT_FALSE(SQLiteHelper::GetReadFullTable("t"));
        EXPECT_THAT(TakeErrors(), Contains(NO_RESULT));
        Reload();
        EXPECT_EQ(SQLiteHelper::GetSelectCount("t"), 1);
    }
}

TEST_F(ConfigInstall, AKillInMidWriteKeepsTheOldFile) {
    Install();
    const std::string old = data.Read("ConfData.db");
    const auto installTooMuch = [this] {
        // Growing a file past 20000 bytes raises SIGXFSZ, and the handler turns it into SIGKILL.
        // The process thus dies within the 50000 bytes, with no cleanup.
        const rlimit limit{20000, 20000};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        SQLiteLoad::ReloadSqlite();
        Deliver(Bytes(50000, 'x'));
    };
    // This style forks the running test, so the limit and the kill hit only the child, and the
    // parent can look at the file afterwards.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(installTooMuch(), KilledBySignal(SIGKILL), "");
    // Would fail if the new bytes were written straight over the old file.
    EXPECT_EQ(data.Read("ConfData.db"), old);
}

}  // namespace
}  // namespace velk
