/*
 * Bakes scenes written as text into navigation files with the pack tool, then loads them into the
 * path finding library and asks it for paths and walkable points. The library's x axis is the
 * game's mirrored, so x changes sign on the way in and out. Loaded data stays in the library until
 * UnLoadNavData, which the tests that load call at their end.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/io/file.h"
#include "base/text/format.h"
#include "runtime/navigation/library/path_finding.h"
#include "runtime/navigation/nav_data_format.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

class PackNavMesh : public test::RuntimeTest {
protected:
    bool Pack(std::string_view options = "") {
        const std::string command = Format("'{0}' navmesh '{1}/level.scene' '{1}/level.nav' {2} >'{1}/said' 2>&1",
                                           VELK_PACK, data.Path(), options);
        return std::system(command.c_str()) == 0;
    }
};

// A floor, a wall across it with a gap at its end, and a strip of water: what a level's content gives.
constexpr const char* LEVEL = R"({"children": [
  {"name": "Floor", "layer": 12, 
   "components": [{"$type": "Transform", "localPosition": [0, -0.5, 0]}, {"$type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Wall", "layer": 13, 
   "components": [{"$type": "Transform", "localPosition": [-2, 1, 0]}, {"$type": "BoxCollider", "size": [16, 2, 0.5]}]},
  {"name": "Water", "layer": 4, 
   "components": [{"$type": "Transform", "localPosition": [0, 0.25, 7]}, {"$type": "BoxCollider", "size": [20, 0.5, 2], "isTrigger": true}, {"$type": "NavMeshArea", "area": 1}]},
  {"name": "Ignored", "layer": 5, 
   "components": [{"$type": "Transform", "localPosition": [8, 1, -5]}, {"$type": "BoxCollider", "size": [2, 2, 2]}]}
]})";

// The floor spans x -10 to 10 and the wall, 16 wide around -2, covers -10 to 6, which leaves the
// gap from 6 to 10. The water lies outside the listed layers, yet its area still marks the floor
// under it.
TEST_F(PackNavMesh, BuildsAFileThatTheLibraryWalks) {
    data.Write("level.scene", LEVEL);
    ASSERT_TRUE(Pack("--layers 12,13 --radius 0.4 --tile-size 32")) << data.Read("said");
    const Bytes file = File::ReadBytes(data.PathOf("level.nav"));
    ASSERT_TRUE(LoadNavData(file.data()));

    // Round the wall's open end, with x mirrored into the library.
    const float from[3] = {0, 0, -3}, to[3] = {0, 0, 3};
    float* corners = nullptr;
    int length = 0;
    ASSERT_TRUE(FindNavPath(from, to, NavDataFormat::WALK, &corners, &length, 0));
    // The length counts floats, three to a corner, so 9 means start, end and at least one turn
    // between them.
    EXPECT_GE(length, 9);
    bool passedTheEnd = false;
    for (int i = 0; i < length; i += 3)
        passedTheEnd |= -corners[i] > 6;
    EXPECT_TRUE(passedTheEnd) << "the gap is at game x 6 to 10";
    // The library allocated the corners, so they go back to it to be freed.
    ClearIntPtr(corners);

    // The block on layer 5 stands at game x 8, hence -8 here. The point is walkable because the
    // block was not baked; the water point can be swum but not walked.
    const float water[3] = {0, 0, 7}, ignored[3] = {-8, 0, -5};
    EXPECT_FALSE(IsWalkable(water, NavDataFormat::WALK, 1));
    EXPECT_TRUE(IsWalkable(water, NavDataFormat::SWIM, 1));
    EXPECT_TRUE(IsWalkable(ignored, NavDataFormat::WALK, 1)) << "layer 5 was left out";
    UnLoadNavData();
}

// A floor with a tree trunk (a capsule) and a boulder (a sphere) standing on it.
constexpr const char* GROVE = R"({"children": [
  {"name": "Floor", "components": [{"$type": "Transform", "localPosition": [0, -0.5, 0]}, {"$type": "BoxCollider", "size": [24, 1, 24]}]},
  {"name": "Trunk", "components": [{"$type": "Transform", "localPosition": [0, 2, 0]}, {"$type": "CapsuleCollider", "radius": 1.5, "height": 4}]},
  {"name": "Boulder", "components": [{"$type": "Transform", "localPosition": [-6, 1.5, 0]}, {"$type": "SphereCollider", "radius": 1.5}]}
]})";

// Neither obstacle is a box, so this covers capsules and spheres. No layers are named, and the
// scene's objects have none either.
TEST_F(PackNavMesh, PathsGoRoundRoundObstacles) {
    data.Write("level.scene", GROVE);
    ASSERT_TRUE(Pack("--radius 0.4 --tile-size 32")) << data.Read("said");
    ASSERT_TRUE(LoadNavData(File::ReadBytes(data.PathOf("level.nav")).data()));
    // Straight through the trunk at game x 0, then through the boulder at game x -6 (x mirrored into the library).
    for (const float x : {0.0f, -6.0f}) {
        SCOPED_TRACE(x);
        const float from[3] = {-x, 0, -5}, to[3] = {-x, 0, 5};
        float* corners = nullptr;
        int length = 0;
        ASSERT_TRUE(FindNavPath(from, to, NavDataFormat::WALK, &corners, &length, 0));
        float widest = 0;
        // Start and end share the obstacle's x, so the largest sideways distance from that line
        // shows the detour. It must exceed the radius of 1.5 that both obstacles have.
        for (int i = 0; i < length; i += 3)
            widest = std::max(widest, std::abs(-corners[i] - x));
        ClearIntPtr(corners);
        EXPECT_GE(length, 9) << "a turn on the way";
        EXPECT_GT(widest, 1.5f) << "clear of the obstacle's side";
    }
    UnLoadNavData();
}

TEST_F(PackNavMesh, RefusesBadSettingsAndEmptyScenes) {
    data.Write("level.scene", LEVEL);
    EXPECT_FALSE(Pack("--radius -1"));
    EXPECT_THAT(data.Read("said"), testing::HasSubstr("radius"));
    // No object in the scene is on layer 20, so nothing is left to bake, and the run must fail
    // without writing an empty file.
    EXPECT_FALSE(Pack("--layers 20"));
    EXPECT_THAT(data.Read("said"), testing::HasSubstr("no geometry"));
    EXPECT_FALSE(data.Has("level.nav"));
}

}  // namespace
}  // namespace velk
