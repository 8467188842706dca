/*
 * Runs the pack tool's bundles command on a small content folder and checks that faulty input
 * leaves no bundle, while good input gives one that the runtime can find through its map.
 */
#include <cstdlib>

#include "base/text/format.h"
#include "engine/core/bundle_map/asset_reference_manager.h"
#include "runtime/assets/bundle_file.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

class PackBundles : public test::RuntimeTest {
protected:
    // Both output streams go to the file "said", which is rewritten by each run and holds the
    // reasons the tests look for.
    bool Pack(std::string_view options = "") {
        const std::string command =
            Format("'{0}' bundles '{1}/in' '{1}/out' {2} >'{1}/said' 2>&1", VELK_PACK, data.Path(), options);
        return std::system(command.c_str()) == 0;
    }
};

TEST_F(PackBundles, WritesBundlesAndTheirMapOnlyWhenAllIsSound) {
    data.Write("in/boot/main.prefab", R"({"components": [{"$type": "Main", "Limit": 60}]})");
    EXPECT_FALSE(Pack());
    EXPECT_THAT(data.Read("said"), testing::HasSubstr("main.prefab: components[0].Limit: Main has no such field."));

    data.Write("in/boot/main.prefab", R"({"components": [{"$type": "Main", "LimitFrameRate": 60}]})");
    // The content is valid now, so this failure comes from the type library that does not exist.
    EXPECT_FALSE(Pack("--types missing.so"));
    EXPECT_FALSE(data.Has("out/boot.bundle"));

    ASSERT_TRUE(Pack());
    EXPECT_TRUE(BundleFile(data.PathOf("out/boot.bundle")).Contains("main.prefab"));
    ZoEngine::Implement::AssetReferenceManager::loadMapConfigCallback(data.Read("out/bundlemap.map.txt"));
    EXPECT_EQ(ZoEngine::Implement::AssetReferenceManager::GetBundleName("main.prefab"), "boot.bundle");
}

}  // namespace
}  // namespace velk
