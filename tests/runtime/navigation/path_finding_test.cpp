/*
 * Checks the navigation library from the outside: a mesh is built from a test scene or a forest of
 * pillars, loaded as raw bytes, and then asked for paths, rays, heights and obstacles. Game points
 * are mirrored into the library's frame on the way in and mirrored back on the way out. The loaded
 * mesh is global to the library, so each fixture loads it in its constructor and unloads it in its
 * destructor. Results come in buffers that the library allocates, which are copied and then handed
 * back through ClearIntPtr.
 */
#include "runtime/navigation/library/path_finding.h"

#include <atomic>
#include <cstring>
#include <random>
#include <thread>

#include "runtime/navigation/nav_data_format.h"
#include "runtime/navigation/nav_mesh_area.h"
#include "runtime/navigation/nav_mesh_builder.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics.h"
#include "tests/support/physics_scene.h"
#include "tests/support/pillar_forest.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk {
namespace {

using test::IsNear;
using test::PhysicsScene;

constexpr int WALK = NavDataFormat::WALK;
constexpr int SWIM = NavDataFormat::SWIM;

// The debug callback captures nothing and so can reach the messages only through static storage.
// The list outlives a single test, which is why the fixture and the tests clear it before they
// count on it.
std::vector<std::string>& Said() {
    static std::vector<std::string> said;
    return said;
}

/// The library's side of a game point, and back.
struct Point {
    explicit Point(Vector3 game) : xyz{-game.x, game.y, game.z} {}
    float xyz[3];
};

// The two frames differ in the sign of x, so negating it once more undoes Point: game (3, 1, 2)
// goes in as (-3, 1, 2) and comes back as (3, 1, 2).
Vector3 FromLibrary(const float* p) {
    return {-p[0], p[1], p[2]};
}

struct Navigation : test::RuntimeTest {
    // The tests take their tolerances from these same settings, such as agentRadius and cellSize,
    // so the expected values follow when a setting changes.
    static inline NavMeshSettings settings = [] {
        NavMeshSettings s;
        s.layerMask = 1 << PhysicsScene::TERRAIN_LAYER | 1 << PhysicsScene::COLLIDER_LAYER;
        return s;
    }();

    Navigation() {
        // The area has to be on the pond before the mesh is built, because the build is what
        // writes areas into the file. Set later, it would leave the pond as ordinary ground for
        // the water tests.
        level.pond->GetSceneObject()->AddComponent<NavMeshArea>()->area = NavDataFormat::WATER;
        file = BuildNavMesh(settings);
        Said().clear();
        RegisterDebugCallback([](const char* message) { Said().emplace_back(message); });
        EXPECT_TRUE(LoadNavData(file.data()));
    }

    // The destructor body runs before the members are destroyed, so the bytes given to LoadNavData
    // outlive the loaded mesh.
    ~Navigation() override { UnLoadNavData(); }

    /// The corners, or nothing when no path was found.
    static std::optional<std::vector<Vector3>> PathBetween(Vector3 from, Vector3 to, int flags = WALK) {
        float* buffer = nullptr;
        int length = 0;
        if (!FindNavPath(Point(from).xyz, Point(to).xyz, flags, &buffer, &length, 0))
            return std::nullopt;
        std::vector<Vector3> corners;
        // The length counts floats and not corners: a length of 9 is three corners, read at 0, 3
        // and 6. The corners are copied out before the buffer is given back.
        for (int i = 0; i + 2 < length; i += 3)
            corners.push_back(FromLibrary(buffer + i));
        ClearIntPtr(buffer);
        return corners;
    }

    struct Hit {
        Vector3 point, normal;
    };

    // A hit yields two separate buffers, and each must be released on its own. Without a hit the
    // result is empty.
    static std::optional<Hit> RayBetween(Vector3 from, Vector3 to, int flags = WALK) {
        float *point = nullptr, *normal = nullptr;
        if (!Raycast(Point(from).xyz, Point(to).xyz, flags, &point, &normal))
            return std::nullopt;
        const Hit hit{FromLibrary(point), FromLibrary(normal)};
        ClearIntPtr(point);
        ClearIntPtr(normal);
        return hit;
    }

    PhysicsScene level;
    Bytes file;
};

TEST_F(Navigation, APathGoesAroundTheHouse) {
    const Vector3 front{0, 0, -2}, behind{0, 0, -14};
    const auto path = PathBetween(front, behind);
    ASSERT_TRUE(path);
    // A straight line would have only its two ends, so a third corner shows that the path bends.
    ASSERT_GE(path->size(), 3u);
    EXPECT_THAT(path->front(), IsNear(front, 0.3f));
    EXPECT_THAT(path->back(), IsNear(behind, 0.3f));
    for (std::size_t i = 0; i + 1 < path->size(); ++i) {
        // The corners lie on the ground, so the check runs one unit above it, where a ray would
        // strike the walls. Its length is capped at the next corner so that a collider beyond it
        // does not count.
        const Vector3 a = (*path)[i] + Vector3::Up(), b = (*path)[i + 1] + Vector3::Up();
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(a, b - a, hit, Vector3::Distance(a, b), 1 << PhysicsScene::COLLIDER_LAYER))
            << "corner " << i << " to the next crosses " << hit.collider->Name();
    }
}

// A goal that cannot be reached still gives a path, which ends as near to it as the mesh allows.
// Callers that need to arrive must compare the last corner with the goal. Here the plateau begins
// at z = -12, and the mesh stops an agent's radius short of it.
TEST_F(Navigation, APathToThePlateauEndsAtTheNearestReachablePoint) {
    const Vector3 top{-14, 3, -14};
    const auto path = PathBetween({-14, 0, -6}, top);
    ASSERT_TRUE(path);
    const Vector3 end = path->back();
    EXPECT_LT(end.y, 0.5f);
    EXPECT_NEAR(end.x, -14, 1);
    EXPECT_NEAR(end.z, -12 + settings.agentRadius, 0.5f) << "it stops before the plateau's near side";
}

TEST_F(Navigation, TheRayMeetsWallsAndTheOuterEdgeWithTheirNormals) {
    const auto wall = RayBetween({6, 0, -8}, {0, 0, -8});
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->point.z, -8.0f) << "an axis that does not change stays exact";
    EXPECT_EQ(wall->point.y, 0.0f);
    // The mesh keeps an agent's radius away from walls, so the ray stops there and not at the
    // wall's own face at x = 3.2. Two cells of slack allow for the rounding of the mesh to its
    // grid.
    EXPECT_NEAR(wall->point.x, 3.2f + settings.agentRadius, 2 * settings.cellSize);
    EXPECT_THAT(wall->normal, IsNear(Vector3::Right(), 0.05f));

    const auto edge = RayBetween({15, 0, -16}, {40, 0, -16});
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->point.x, 20 - settings.agentRadius, 2 * settings.cellSize);
    EXPECT_THAT(edge->normal, IsNear(-Vector3::Right(), 0.05f));

    EXPECT_FALSE(RayBetween({15, 0, -16}, {16, 0, -16}));
}

TEST_F(Navigation, HeightsFollowTheHillWithinACell) {
    for (const auto& [x, z] : {std::pair{8.0f, 8.0f}, {6.0f, 9.0f}, {10.5f, 6.5f}, {8.0f, 3.0f}, {15.0f, 15.0f}}) {
        const Vector3 probe{x, level.GroundAt(x, z) + 0.5f, z};
        EXPECT_NEAR(GetPolyHeight(Point(probe).xyz, WALK), level.GroundAt(x, z), settings.cellHeight) << x << ", " << z;
    }
}

TEST_F(Navigation, WaterIsForSwimmers) {
    const Point pond(Vector3{10, 0, -10});
    // The last argument decides how strict the answer is. With 1 the pond refuses a walker, while
    // with 0 the same point passes because of the ground nearby.
    EXPECT_FALSE(IsWalkable(pond.xyz, WALK, 1));
    EXPECT_TRUE(IsWalkable(pond.xyz, SWIM, 1));
    EXPECT_TRUE(IsWalkable(pond.xyz, WALK, 0)) << "walkable ground lies within the pick extents";
    EXPECT_FALSE(IsWalkable(Point(Vector3{10, 20, -10}).xyz, SWIM, 1));

    // Across the pond: walkers go round it, swimmers through.
    const auto walk = PathBetween({5, 0, -10}, {15, 0, -10});
    ASSERT_TRUE(walk);
    ASSERT_GT(walk->size(), 2u);
    // The first and last corners are the given ends, which lie at z = -10 themselves and would
    // fail this check, so only the corners between them are looked at.
    for (std::size_t i = 1; i + 1 < walk->size(); ++i)
        EXPECT_GT(std::abs((*walk)[i].z + 10), 2.5f) << "corner " << i << " is in the water";
    const auto swim = PathBetween({8.5f, 0, -10}, {11.5f, 0, -11}, SWIM);
    ASSERT_TRUE(swim);
    EXPECT_EQ(swim->size(), 2u);
}

TEST_F(Navigation, AnObstacleClosesTheDoorOnceAppliedAndOpensItWhenRemoved) {
    const Vector3 inside{0, 0, -8}, outside{0, 0, -2};
    // A blocked door still yields a partial path, so a path alone proves nothing. Its last corner
    // must also lie close to the goal.
    const auto reaches = [&] {
        const auto path = PathBetween(inside, outside);
        return path && Vector3::Distance(path->back(), outside) < 0.3f;
    };
    ASSERT_TRUE(reaches());
    const int door = AddCylinderObstacle(Point(Vector3{0, 0, -5}).xyz, 1.2f, 2);
    ASSERT_NE(door, 0);
    EXPECT_TRUE(reaches()) << "not applied yet";
    EXPECT_FALSE(IsPosInBlock(Point(Vector3{0, 1, -5}).xyz));
    // Adding an obstacle only queues it. The mesh and IsPosInBlock show it after this call, and
    // the removal below is likewise followed by an update before the door is tried again.
    UpdateObstacle();
    EXPECT_FALSE(reaches());
    EXPECT_TRUE(IsPosInBlock(Point(Vector3{0, 1, -5}).xyz));

    EXPECT_TRUE(RemoveObstacle(door));
    // An id that was not given out is refused with false.
    EXPECT_FALSE(RemoveObstacle(door + 12345));
    UpdateObstacle();
    EXPECT_TRUE(reaches());
    EXPECT_FALSE(IsPosInBlock(Point(Vector3{0, 1, -5}).xyz));
}

TEST_F(Navigation, ABoxObstacleTurnsAsTheGameTurnsIt) {
    const float half[3] = {3, 1, 0.2f};
    ASSERT_NE(AddBoxObstacle(Point(Vector3{14, 1, -16}).xyz, half, 90), 0);
    UpdateObstacle();
    // A quarter turn lays its long side along z.
    EXPECT_TRUE(IsPosInBlock(Point(Vector3{14.1f, 1, -13.5f}).xyz));
    // Turned, the box spans x from 13.8 to 14.2 and z from -19 to -13. This point is 2.5 off along
    // x and so outside, though the unturned box, 3 to each side along x, would hold it.
    EXPECT_FALSE(IsPosInBlock(Point(Vector3{16.5f, 1, -16.1f}).xyz));
}

TEST_F(Navigation, NearestPolygonAndPickExtents) {
    int ref = 0;
    float* point = nullptr;
    FindNearestPoly(Point(Vector3{18, 1.5f, -18}).xyz, nullptr, WALK, &ref, &point);
    ASSERT_NE(ref, 0);
    EXPECT_THAT(FromLibrary(point), IsNear({18, 0, -18}, 0.2f));
    ClearIntPtr(point);

    // The point is 1.5 above the ground. The extents in force before reach down that far, but half
    // a unit does not.
    EXPECT_EQ(SetPolyPickExtern(0.5f, 0.5f, 0.5f), 0.5f);
    FindNearestPoly(Point(Vector3{18, 1.5f, -18}).xyz, nullptr, WALK, &ref, &point);
    // The variable still held the first polygon, so zero shows that a miss overwrites it.
    EXPECT_EQ(ref, 0);
    EXPECT_EQ(point, nullptr);
    SetPolyPickExtern(-1, 1, 1);
    EXPECT_THAT(Said(), testing::Contains(testing::HasSubstr("Pick extents")));
}

TEST_F(Navigation, WithoutAMeshNothingIsFound) {
    UnLoadNavData();
    float* buffer = nullptr;
    // Starts at a value that no result has, so the zero below proves that the failed call wrote
    // it.
    int length = -1;
    const Point p(Vector3{15, 0, 15});
    EXPECT_FALSE(FindNavPath(p.xyz, p.xyz, WALK, &buffer, &length, 0));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(GetPolyHeight(p.xyz, WALK), 0);
    EXPECT_FALSE(IsWalkable(p.xyz, WALK, 0));
    EXPECT_EQ(AddCylinderObstacle(p.xyz, 1, 1), 0);
    // The pointer is to a local variable and not to a buffer of the library, which must report it
    // and not free it.
    ClearIntPtr(&length);
    EXPECT_THAT(Said(), testing::Contains(testing::HasSubstr("did not hand out")));
}

TEST_F(Navigation, CallsFromSeveralThreadsTakeTurns) {
    // The workers only count, and the totals are compared after the joins: three threads of 100
    // rounds each make 300.
    std::atomic<int> found = 0, heights = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                found += PathBetween({15, 0, -16}, {-15, 0, -18}).has_value();
                heights += GetPolyHeight(Point(Vector3{15, 0.5f, -16}).xyz, WALK) < 0.2f;
                RayBetween({15, 0, -16}, {40, 0, -16});
            }
        });
    threads.emplace_back([] {
        for (int i = 0; i < 50; ++i) {
            // The straight line from (15, -16) to (-15, -18) crosses x = 0 at z = -17, exactly
            // where this obstacle comes and goes. The searches therefore run while the mesh
            // changes on their very route, and must find a path in either state.
            const int obstacle = AddCylinderObstacle(Point(Vector3{0, 0, -17}).xyz, 1, 2);
            UpdateObstacle();
            RemoveObstacle(obstacle);
            UpdateObstacle();
        }
    });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(found, 300);
    EXPECT_EQ(heights, 300);
}

/// A floor among a staggered grid of pillars, cut into thousands of small polygons, with ways that wind.
struct Forest : test::RuntimeTest {
    static constexpr float SIDE = test::PillarForest::SIDE;

    Forest() {
        file = test::PillarForest::Build();
        EXPECT_TRUE(LoadNavData(file.data()));
    }

    ~Forest() override { UnLoadNavData(); }

    /// The path's corners, in the library's frame.
    static std::vector<float> Corners(const float* from, const float* to) {
        float* buffer = nullptr;
        int length = 0;
        EXPECT_TRUE(FindNavPath(from, to, WALK, &buffer, &length, 0));
        // If the search failed, the length is still 0 and the list comes out empty, which the
        // caller's size check then catches.
        std::vector<float> corners(buffer, buffer + length);
        ClearIntPtr(buffer);
        return corners;
    }

    Bytes file;
};

TEST_F(Forest, ALongPathReachesItsEnd) {
    // The seed is fixed, so a trip that fails can be repeated.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-SIDE / 2 + 1, SIDE / 2 - 1);
    // Draws points until one lies on the mesh, since a random spot may fall inside a pillar.
    const auto onTheMesh = [&](float* p) {
        do
            p[0] = place(random), p[1] = 0, p[2] = place(random);
        while (!IsWalkable(p, WALK, 1));
    };
    for (int trip = 0; trip < 40; ++trip) {
        // From one side of the forest to the other: the search meets thousands of polygons on its way.
        float a[3], b[3];
        onTheMesh(a), onTheMesh(b);
        // Pushes the ends into the outer quarters, at least half a side apart along x. A moved end
        // can land in a pillar, so both are tested again and the trip is skipped if either is off
        // the mesh.
        a[0] = std::min(a[0], -SIDE / 4), b[0] = std::max(b[0], SIDE / 4);
        if (!IsWalkable(a, WALK, 1) || !IsWalkable(b, WALK, 1))
            continue;
        const std::vector<float> corners = Corners(a, b);
        ASSERT_GE(corners.size(), 6u);
        // The last three floats are the final corner, x first and z last. Everything here stays in
        // the library's frame, so nothing is mirrored.
        EXPECT_NEAR(corners[corners.size() - 3], b[0], 0.01f) << "trip " << trip;
        EXPECT_NEAR(corners[corners.size() - 1], b[2], 0.01f) << "trip " << trip;
    }
}

/// A copy of the file with `change` made to it, and a zero byte after it as a text asset has.
Bytes Damaged(Bytes file, const std::function<void(Bytes&)>& change) {
    change(file);
    // LoadNavData receives a bare pointer without a size, so in a file that was cut short this
    // zero is what marks the end.
    file.push_back(0);
    return file;
}

void PutAt(Bytes& file, std::size_t offset, std::int32_t value) {
    // Copied bytewise because the offset need not be aligned for an integer.
    std::memcpy(file.data() + offset, &value, sizeof value);
}

TEST_F(Navigation, ADamagedFileLoadsNothingAndSaysWhy) {
    constexpr std::size_t HEADER = NavDataFormat::PREFIX_SIZE;
    constexpr std::size_t TABLE = HEADER + sizeof(NavDataHeader);
    // The first record of the table tells where its tile starts, counted from the start of the
    // file, so the tile cases can damage the tile itself and not its record.
    const std::size_t firstTile = [&] {
        NavDataTile tile;
        std::memcpy(&tile, file.data() + TABLE, sizeof tile);
        return std::size_t{tile.offset};
    }();
    // The cases run from the outside in: the text prefix, the header, the tile table and then a
    // tile. Each one breaks a single thing, so that one check has to catch it. The tile count is
    // tried twice, once absurdly large and once as the file's own size in bytes, a smaller number
    // whose table would still run past the end.
    const struct {
        const char* what;
        std::function<void(Bytes&)> change;
    } cases[] = {
        {"start", [](Bytes& f) { f[0] = 'X'; }},
        {"version", [](Bytes& f) { f[7] = '2'; }},
        {"length", [](Bytes& f) { f[9] = 'g'; }},
        {"cut in the magic", [](Bytes& f) { f.resize(2); }},
        {"cut in the length", [](Bytes& f) { f.resize(12); }},
        {"shorter than its header", [](Bytes& f) { std::memcpy(f.data() + 8, "00000020", 8); }},
        {"cell size", [](Bytes& f) { PutAt(f, HEADER + 12, 0); }},
        {"tile size", [](Bytes& f) { PutAt(f, HEADER + 20, 100000); }},
        {"tile count", [](Bytes& f) { PutAt(f, HEADER + 60, 1 << 30); }},
        {"table outside", [&](Bytes& f) { PutAt(f, HEADER + 60, static_cast<std::int32_t>(f.size())); }},
        {"tile offset", [&](Bytes& f) { PutAt(f, TABLE, static_cast<std::int32_t>(f.size())); }},
        {"tile size", [&](Bytes& f) { PutAt(f, TABLE + 4, 0x7fffffff); }},
        {"tile magic", [&](Bytes& f) { f[firstTile] ^= 0xff; }},
        {"tile place", [&](Bytes& f) { PutAt(f, firstTile + 8, 99999); }},
    };
    for (const auto& [what, change] : cases) {
        Said().clear();
        const Bytes damaged = Damaged(file, change);
        EXPECT_FALSE(LoadNavData(damaged.data())) << what;
        // Exactly one message is wanted: a silent failure and a second complaint about the same
        // damage both fail here.
        EXPECT_EQ(Said().size(), 1u) << what;
        EXPECT_EQ(GetPolyHeight(Point(Vector3{15, 0, 15}).xyz, WALK), 0) << what << ": nothing stays loaded";
    }
    EXPECT_FALSE(LoadNavData(nullptr));
    // The intact file loads again after all the refusals, so a failed load leaves nothing behind
    // that blocks the next one.
    EXPECT_TRUE(LoadNavData(file.data()));
}

}  // namespace
}  // namespace velk
