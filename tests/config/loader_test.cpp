/*
 * Checks what the table classes keep in memory and when they let go of it. Tests fill the writer's
 * content, install it and compare row pointers: an equal pointer means a cached row, a different
 * one a row read anew. Caches are emptied by a reload, by the scene event or, for some tables, by
 * the next-frame hook, which the tests run by hand. Further tests cover bad rows, queries without
 * a match and the index of spawns by scene.
 */
#include <dlfcn.h>

#include "app/events/common.h"
#include "config/table_utils.h"
#include "config/tables/actors/conf_foot_step.h"
#include "config/tables/conf_param.h"
#include "config/tables/world/conf_calendar.h"
#include "tests/config/config_test.h"

namespace velk::ZoEGame {
namespace {

using namespace testing;

class ConfigLoader : public test::ConfigTest {
protected:
    ConfigLoader() {
        // The keys are out of order, so that a list in table order can be told from a sorted one.
        content.Add<ConfFootStep>({{10, 100}, {0, 200}, {-3, 300}})
            .Add<ConfCalendar>({{2, 24}, {1, 48}})
            .Add<ConfParam>({{"it's", "a"}, {"", "b"}});
    }

    // The hook is emptied before it is called, so each queued action runs once and may queue
    // another for the next frame.
    static void RunNextFrameHook() { std::exchange(Functions::Common::NextFrameExecute, {}).SafeInvoke(); }

    /// Changes the installed database behind the caches' back.
    static void Tamper(std::string_view sql) { ASSERT_TRUE(SqliteDriver::SQLiteHelper::ExecuteQuery(sql)); }
};

template <class T>
std::vector<int> KeysOf(const ConfigList<T>& list) {
    std::vector<int> keys;
    for (const ConfigRow<T>& row : Require(list, "The list"))
        keys.push_back(row->sn);
    return keys;
}

TEST_F(ConfigLoader, KeyCachedRowsAreOneObjectHoweverTheyAreRead) {
    Install();
    const auto byKey = ConfFootStep::Get(0);
    ConfFootStep::Ptr byCondition;
    // Rows 0 and -3 both match. The first in the table is taken, and it is the object already
    // cached under key 0.
    ASSERT_TRUE(ConfFootStep::GetConfigByCondition("VoiceSn > 100", byCondition));
    const auto all = ConfFootStep::array();
    const auto params = ConfParam::array();
    EXPECT_THAT(KeysOf(all), ElementsAre(10, 0, -3));
    EXPECT_EQ(byKey->VoiceSn, 200);
    EXPECT_EQ(byCondition, byKey);
    EXPECT_EQ(all->at(1), byKey);
    EXPECT_FALSE(ConfFootStep::Get(5));

    // With the tables gone, the answers below can only come from the caches, which the frame hook
    // must leave alone for these two classes.
    Tamper("drop table conf_FootStep");
    Tamper("drop table conf_Param");
    RunNextFrameHook();
    EXPECT_EQ(ConfFootStep::array(), all);
    EXPECT_EQ(ConfFootStep::Get(-3), all->at(2));
    EXPECT_EQ(ConfParam::Get("it's"), params->at(0));

    ConfParam::Ptr unnamed = ConfParam::Get("");
    EXPECT_EQ(unnamed, params->at(1));
    // Get finds the row with the empty name, but GetConfig refuses that name and resets the
    // pointer it was given.
    EXPECT_FALSE(ConfParam::GetConfig("", unnamed));
    EXPECT_FALSE(unnamed);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(ConfigLoader, OtherTablesKeepOnlyTheirListAndOnlyForAFrame) {
    Install();
    EXPECT_NE(ConfCalendar::Get(1), ConfCalendar::Get(1));
    // The second round shows that a new list is again dropped at the next frame, not just the
    // first one.
    for (int frame = 0; frame < 2; ++frame) {
        const auto list = ConfCalendar::array();
        EXPECT_THAT(KeysOf(list), ElementsAre(2, 1));
        EXPECT_EQ(ConfCalendar::array(), list);
        RunNextFrameHook();
        EXPECT_NE(ConfCalendar::array()->front(), list->front());
    }
}

TEST_F(ConfigLoader, EveryClearDropsEveryClassAndLeavesHeldRowsAlone) {
    Install();
    // The sequence covers each kind of clear after itself and after the other. The held rows stay
    // alive, so a new row cannot reuse an old address and pass for the cached one.
    for (const bool byScene : {false, false, true, true, false}) {
        const auto step = ConfFootStep::Get(10);
        const auto param = ConfParam::Get("it's");
        if (byScene)
            Events::Common::ClearConfigCacheByScene.SafeInvoke();
        else
            Reload();
        // A reload leaves its event without handlers, while a scene clear leaves some on it.
        // Caches filled afterwards must be dropped in both states.
        EXPECT_EQ(Events::Common::OnSqlConfigReload.IsNull(), !byScene);
        EXPECT_NE(ConfFootStep::Get(10), step);
        EXPECT_NE(ConfParam::Get("it's"), param);
        EXPECT_EQ(param->value, "a");
    }

    int sum = 0;
    ConfFootStep::ForEach([&](const ConfFootStep::Ptr& row) {
        // Reloading inside the loop must not disturb the list being walked: 100 + 200 + 300 are
        // still all visited.
        Reload();
        sum += row->VoiceSn;
    });
    EXPECT_EQ(sum, 600);
}

TEST_F(ConfigLoader, AMissingOrEmptyListLastsUntilTheReload) {
    content.Execute("drop table conf_FootStep");
    Install();
    EXPECT_FALSE(ConfFootStep::array());
    EXPECT_THAT(TakeErrors(), SizeIs(2));
    // The log was just emptied, so its silence shows that the failure is remembered and the query
    // is not repeated.
    ConfFootStep::ForEach([](const auto&) { FAIL(); });
    EXPECT_THAT(log.errors, IsEmpty());

    // Adding no rows still creates the table, so the list now exists and is empty, where before it
    // was null.
    content.Add<ConfFootStep>();
    Reload();
    EXPECT_THAT(KeysOf(ConfFootStep::array()), IsEmpty());
    content.Add<ConfFootStep>({{4, 1}});
    Reload();
    EXPECT_THAT(KeysOf(ConfFootStep::array()), ElementsAre(4));
}

TEST_F(ConfigLoader, ABadRowIsReportedExceptInAWholeTableRead) {
    content.Execute("update conf_FootStep set VoiceSn = 'x' where sn = 0; alter table conf_Calendar drop seasonName");
    Install();
    EXPECT_FALSE(ConfFootStep::Get(0));
    EXPECT_FALSE(ConfCalendar::Get(1));
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("conf_FootStep 表找不到SN=0 的数据\nInvalidCast"),
                                          StartsWith("conf_Calendar 表找不到SN=1 的数据\nIndexOutOfRange")));

    // Starts out set, to show that the failed read below resets it.
    ConfFootStep::Ptr row = ConfFootStep::Get(10);
    ConfFootStep::List list;
    EXPECT_FALSE(ConfFootStep::GetConfigByCondition("sn=0", row));
    EXPECT_FALSE(row);
    // The condition 1 holds for each row. Reading stops at the bad second row and returns false,
    // with row 10 already in the list.
    EXPECT_FALSE(ConfFootStep::GetConfigByCondition("1", list));
    EXPECT_THAT(KeysOf(list), ElementsAre(10));
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("conf_FootStep condition=sn=0 \n InvalidCast"),
                                          StartsWith("conf_FootStep condition=1 \n InvalidCast")));

    // A whole-table read lets the exception through, and does so again the second time, so no
    // partial list was cached.
    EXPECT_THROW(ConfFootStep::array(), InvalidCastException);
    EXPECT_THROW(ConfFootStep::array(), InvalidCastException);
}

TEST_F(ConfigLoader, NoMatchDiffersFromAFailedQuery) {
    Install();
    ConfCalendar::Ptr row;
    ConfCalendar::List list;
    EXPECT_FALSE(ConfCalendar::GetConfigByCondition("sn=9", row));
    // For a list, no match is a success with an empty list; only a failed query returns false and
    // a null list.
    EXPECT_TRUE(ConfCalendar::GetConfigByCondition("sn=9", list));
    EXPECT_THAT(KeysOf(list), IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_FALSE(ConfCalendar::GetConfigByCondition("nothing={9}", list));
    EXPECT_FALSE(list);
}

TEST_F(ConfigLoader, WithoutADatabaseOnlyIntegerKeysComplain) {
    ConfParam::Ptr param;
    EXPECT_FALSE(ConfParam::GetConfig("it's", param));
    EXPECT_FALSE(ConfParam::Get("it's"));
    EXPECT_FALSE(ConfCalendar::array());
    EXPECT_FALSE(ConfFootStep::Get(10));
    EXPECT_THAT(log.errors, ElementsAre("SQLiteHelper.Instance() == null"));
    EXPECT_THROW(ConfParam::Loader::Get(std::vector{1.0f}, "conf_Param", ConfParam::Create), NotImplementedException);
}

TEST_F(ConfigLoader, APackageSharesTheCaches) {
    Install();
    void* library = dlopen(CONFIG_TEST_PACKAGE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(library) << dlerror();
    const auto findParam = reinterpret_cast<const void* (*)(const char*)>(dlsym(library, "FindParam"));
    const ConfParam::Ptr ours = ConfParam::Get("it's");
    ASSERT_TRUE(ours);
    // RTLD_LOCAL keeps the library's symbols to itself, yet an equal address proves that both
    // sides use one cache.
    EXPECT_EQ(findParam("it's"), ours.get());
}

TEST_F(ConfigLoader, IndexesSpawnsOneSceneAtATime) {
    content.Add<ConfCreatureSpawnMethod>({{.sn = 1, .sceneSn = 5, .groupId = 70},
                                          {.sn = 2, .sceneSn = 5, .groupId = 80},
                                          {.sn = 3, .sceneSn = 6, .groupId = 70},
                                          {.sn = 4, .sceneSn = 6, .groupId = 90}});
    EXPECT_FALSE(TableUtils::GetConfCreatureSpawnMethodBySceneSn(5));
    Install();

    const auto group = TableUtils::GetListByCreatureSpawnGroupId(5, 70);
    EXPECT_THAT(KeysOf(group), ElementsAre(1));
    // Null although row 3 fits, and the call does not index scene 6 either: group 90 still has no
    // scene.
    EXPECT_FALSE(TableUtils::GetListByCreatureSpawnGroupId(6, 70));
    EXPECT_FALSE(TableUtils::GetListByCreatureSpawnGroupId(5, 90));
    EXPECT_EQ(TableUtils::GetSceneSnByCreatureSpawnGroupId(90), 0);

    EXPECT_THAT(KeysOf(TableUtils::GetConfCreatureSpawnMethodBySceneSn(6)), ElementsAre(3, 4));
    // Indexing scene 6 added row 3 to the list that the caller already holds, while group 70 keeps
    // the scene it was first found in, 5.
    EXPECT_THAT(KeysOf(group), ElementsAre(1, 3));
    EXPECT_EQ(TableUtils::GetSceneSnByCreatureSpawnGroupId(70), 5);
    EXPECT_EQ(TableUtils::GetSceneSnByCreatureSpawnGroupId(90), 6);

    Reload();
    EXPECT_EQ(TableUtils::GetSceneSnByCreatureSpawnGroupId(70), 0);
}

}  // namespace
}  // namespace velk::ZoEGame
