/*
 * Runs the install through a packed asset bundle and the frame loop, instead of handing over the
 * bytes. Publish writes and packs a database, a load or reload asks for it, and Settle must come
 * before the queries. The second round has to replace what the first one cached.
 */
#include "config/param_utils.h"
#include "config/sqlite_load.h"
#include "config/table_utils.h"
#include "config/tables/conf_param.h"
#include "config/writer/config_writer.h"
#include "engine/core/resources/asset_bundle_manager.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEGame {
namespace {

class PackedDatabase : public test::RuntimeTest, protected test::PackedWorld {
protected:
    void Publish(const char* speed, const std::vector<ConfCreatureSpawnMethod>& spawns) {
        ConfigWriter writer;
        writer.Add<ConfParam>({{"SPEED", speed}}).Add<ConfCreatureSpawnMethod>(spawns);
        content.Write("config/ConfData.bytes", AsText(writer.ToBytes()));
        Pack();
    }

    /// Until the install has ended and has let go of its bundle.
    void Settle() {
        ASSERT_TRUE(frames.RunUntil([] { return SQLiteLoad::resLoaded; }));
        // The flag can be set before the bundle is released, hence the few extra frames.
        frames.RunFor(5);
        EXPECT_TRUE(ZoEngine::Implement::AssetBundleManager::GetBundleMaps().empty());
    }
};

TEST_F(PackedDatabase, IsInstalledFromItsBundleAndAReloadForgetsEvenAnEmptyScene) {
    Publish("1", {});
    Start();
    SQLiteLoad::LoadSQLite({});
    Settle();
    // Scene 5 is now cached as an empty list, which the reload must drop for the new spawn to
    // show.
    EXPECT_TRUE(TableUtils::GetConfCreatureSpawnMethodBySceneSn(5)->empty());

    Publish("2", {{.sn = 1, .sceneSn = 5}});
    SQLiteLoad::ReloadSqlite();
    Settle();
    EXPECT_EQ(TableUtils::GetConfCreatureSpawnMethodBySceneSn(5)->size(), 1u);
    EXPECT_EQ(ParamUtils::IntParse("SPEED"), 2);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace velk::ZoEGame
