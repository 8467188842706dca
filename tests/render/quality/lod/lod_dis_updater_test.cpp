/*
 * Checks the integer distance updater against the float rule in CalculateLod. A Group files a
 * position and squared thresholds under a handle; UpdateStaticLods compares them with the viewer
 * and calls back with a level step and a load flag, and the group applies both and files new
 * thresholds. A group far from its final level therefore gets there over several passes, which
 * Settle runs. Other tests cover the storage behind the handles: slot reuse, growth, clamping and
 * records that move during delivery.
 */
#include "render/quality/lod/lod_dis_updater.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

namespace velk::test {
namespace {

using Quarv::LodDisUpdater;

constexpr Vector4 EDGES{10, 20, 40, 80};
constexpr Vector3 BUFFERS{5, 5, 15};

// A static group as the updater sees it: it steps as told and re-files its thresholds, as a real group does.
struct Group {
    LodDisUpdater* updater = nullptr;
    Vector3 pos;
    int lod = 4;
    bool next = false;
    int minLod = 0, maxLod = 4;
    std::uint32_t handle = 0;
    int calls = 0;
    std::function<void(Group&)> onCall;
    bool checkDirection = false;  // each call must step toward the float rule's level, seen from the origin

    Vector3 Thresholds() const { return LodDisUpdater::CalculateCheckDisSQ(lod, next, minLod, maxLod, EDGES, BUFFERS); }
    LodDisUpdater::DOnLodChanged Callback() {
        // The lambda captures this, so a group must stay at its address once filed; the tests keep
        // groups as locals or behind unique_ptr.
        return [this](int change, bool load) {
            ++calls;
            if (checkDirection) {
                int target = lod;
                bool targetNext = next;
                LodDisUpdater::CalculateLod(target, targetNext, minLod, maxLod, pos, {}, EDGES, BUFFERS);
                // The two comparisons give the sign of the move: from level 4 with target 0 it is
                // -1. This has to run before lod is changed below.
                EXPECT_EQ(change, (target > lod) - (target < lod)) << "a result reached the wrong group";
            }
            lod += change;
            next = load;
            // Thresholds() reads lod and next, so both must be updated first. onCall comes last,
            // when this record is already filed again.
            updater->ResetStaticLod(handle, pos, Thresholds(), Callback());
            if (onCall)
                onCall(*this);
        };
    }
    void File() { handle = updater->AddStaticLod(pos, Thresholds(), Callback()); }
};

// Passes until nothing changes, as the frames after a move do.
void Settle(LodDisUpdater& updater, Vector3 viewer) {
    // A pass moves a group by one level at most, so the four steps from 4 to 0 fit well within
    // sixteen passes.
    for (int frame = 0; frame < 16; ++frame)
        updater.UpdateStaticLods(viewer);
}

TEST(LodDisUpdater, CalculateLodHasStrictEdgesWithBuffers) {
    struct Case {
        float distance;
        int from;
        bool fromNext;
        int lod;
        bool next;
    };
    // Edge of level 1 at 10 m: coarser beyond 15, finer again only below 10, loaded ahead inside 15, kept to 25.
    // Culled beyond 85 m, the last level back below 80 m.
    const Case cases[] = {{12, 0, false, 0, false},    {15, 0, false, 0, false},    {15.01f, 0, false, 1, true},
                          {10, 1, false, 1, true},     {9.99f, 1, false, 0, false}, {14.9f, 1, false, 1, true},
                          {15.1f, 1, false, 1, false}, {24.9f, 1, true, 1, true},   {25.1f, 1, true, 2, true},
                          {500, 4, false, 4, false},   {84, 4, false, 4, true},     {79, 4, false, 3, false},
                          {86, 3, false, 4, true},     {1, 7, false, 0, false}};
    for (const Case c : cases) {
        int lod = c.from;
        bool next = c.fromNext;
        // Unlike a pass, one call goes all the way: level 7 is outside 0 to 4 and still ends at 0
        // for 1 m. At 86 m, level 3 becomes 4 with next set, as 86 is below 80 + 15.
        LodDisUpdater::CalculateLod(lod, next, 0, 4, {c.distance, 0, 0}, {}, EDGES, BUFFERS);
        EXPECT_EQ(lod, c.lod) << c.distance << " from " << c.from;
        EXPECT_EQ(next, c.next) << c.distance << " from " << c.from;
    }
    int lod = 0;
    bool next = true;
    // With both limits at 2 the 1000 m have no say, and next is cleared because no finer level is
    // allowed.
    LodDisUpdater::CalculateLod(lod, next, 2, 2, {1000, 0, 0}, {}, EDGES, BUFFERS);
    EXPECT_EQ(lod, 2);
    EXPECT_FALSE(next);
}

TEST(LodDisUpdater, ThresholdsFollowTheLevelAndLimits) {
    // Level 0 lies under the lower limit of 1, and level 4 in the next check lies over the upper
    // limit of 3; such levels get fixed values instead of squared edges.
    const Vector3 below = LodDisUpdater::CalculateCheckDisSQ(0, false, 1, 4, EDGES, BUFFERS);
    EXPECT_EQ(below, (Vector3{0, -1, 0}));
    EXPECT_EQ(LodDisUpdater::CalculateCheckDisSQ(4, false, 0, 3, EDGES, BUFFERS), (Vector3{1e16f, 1e16f, 1e16f}));
    const Vector3 mid = LodDisUpdater::CalculateCheckDisSQ(1, true, 0, 4, EDGES, BUFFERS);
    // The values are the squares of 10, the edge for going finer, of 20 + 5 for going coarser, and
    // of 10 + 15 for keeping the finer level; the last is negative while next is set.
    EXPECT_FLOAT_EQ(mid.x, 100);
    EXPECT_FLOAT_EQ(mid.y, 625);
    EXPECT_FLOAT_EQ(mid.z, -625);
    EXPECT_LT(LodDisUpdater::CalculateCheckDisSQ(0, true, 0, 4, EDGES, BUFFERS).z, 0);
    // Both unreachable forms store as the largest value.
    LodDisUpdater updater;
    const auto record = updater.CalculateLodData({}, below);
    EXPECT_EQ(record.checkDisSQ[1], LodDisUpdater::DisSQIntFarInfinity);
    EXPECT_EQ(updater.CalculateLodData({}, {1e16f, 1e16f, 1e16f}).checkDisSQ[0], LodDisUpdater::DisSQIntFarInfinity);
}

TEST(LodDisUpdater, PassIsSkippedUntilTheViewerMovesHalfAMetre) {
    LodDisUpdater updater;
    Group group{&updater, {12, 0, 0}, 0};
    group.File();
    updater.UpdateStaticLods({});
    EXPECT_EQ(group.calls, 0);
    updater.UpdateStaticLods({});  // not dirty, no move
    // One 0.4 m move is under the half metre, so it takes two to cause a pass. Frame 8 puts the
    // group 12 + 3.2 = 15.2 m away. The last frame is at 16 m, where level 1 keeps its finer level
    // loaded until 25 m, so no second call follows.
    for (int frame = 1; frame <= 10; ++frame)
        updater.UpdateStaticLods({-0.4f * static_cast<float>(frame), 0, 0});
    // The passes ran at 0.8, 1.6, 2.4 and 3.2 m only, so the group crossed 15 m at the last of them.
    EXPECT_EQ(group.calls, 1);
    EXPECT_EQ(group.lod, 1);
}

TEST(LodDisUpdater, IntegerPassAgreesWithTheFloatRule) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-120, 120);
    LodDisUpdater updater;
    std::vector<std::unique_ptr<Group>> groups;
    for (int i = 0; i < 300; ++i) {
        groups.push_back(std::make_unique<Group>(Group{&updater, {coordinate(random), 0, coordinate(random)}}));
        groups.back()->File();
    }
    Vector3 viewer;
    for (int step = 0; step < 40; ++step) {
        viewer += Vector3{3.1f, 0, -2.3f};
        Settle(updater, viewer);
        for (const auto& group : groups) {
            const float distance = (group->pos - viewer).Magnitude();
            bool nearEdge = false;
            // Stored positions are rounded to eighths of a metre, so the two rules may differ
            // right at an edge. The list holds each edge plus 0, 5 and 15, such as 40, 45 and 55.
            for (float edge : {10.f, 15.f, 20.f, 25.f, 35.f, 40.f, 45.f, 55.f, 80.f, 85.f, 95.f})
                nearEdge |= std::abs(distance - edge) < 0.25f;
            if (nearEdge)
                continue;
            // The rule depends on the level held before, so it starts from the group's own state;
            // a settled group must come out unchanged.
            int lod = group->lod;
            bool next = group->next;
            LodDisUpdater::CalculateLod(lod, next, 0, 4, group->pos, viewer, EDGES, BUFFERS);
            EXPECT_EQ(lod, group->lod) << distance;
            EXPECT_EQ(next, group->next) << distance;
        }
    }
}

TEST(LodDisUpdater, HandlesOutliveNeitherRemovalNorReuse) {
    LodDisUpdater updater;
    Group a{&updater, {1, 0, 0}, 1, true}, b{&updater, {2, 0, 0}, 1, false};
    a.File();
    b.File();
    EXPECT_EQ(updater.StaticLodsNextLodLoadCount(), 1);
    const auto old = a.handle;
    EXPECT_TRUE(updater.RemoveStaticLod(old));
    EXPECT_EQ(updater.StaticLodsNextLodLoadCount(), 0);
    EXPECT_FALSE(updater.ValidateHandle(old));
    EXPECT_FALSE(updater.RemoveStaticLod(old));
    a.File();
    EXPECT_EQ(a.handle & 0xFFFF, old & 0xFFFF);  // the slot is reused with a new counter
    EXPECT_FALSE(updater.ValidateHandle(old));
    EXPECT_TRUE(updater.ValidateHandle(a.handle) && updater.ValidateHandle(b.handle));
    EXPECT_EQ(updater.StaticLodsNextLodLoadCount(), 1);
    // 1 m is stored as 8. The handle of b still finds its record after a was removed and filed
    // again.
    EXPECT_EQ(updater.FindRecord(a.handle)->pos[0], 8);
    EXPECT_EQ(updater.FindRecord(b.handle)->pos[0], 16);
    EXPECT_NE(a.handle, 0u);
}

TEST(LodDisUpdater, GrowsByDoublingUpToTheSixteenBitCap) {
    LodDisUpdater updater;
    std::vector<std::uint32_t> handles;
    // 257 is one more than 256, so doubling ends at 512. No pass runs in this test, so the null
    // callbacks are not called.
    for (int i = 0; i < 257; ++i)
        handles.push_back(updater.AddStaticLod({static_cast<float>(i), 0, 0}, {0, 1, 0}, nullptr));
    EXPECT_EQ(updater.Capacity(), 512);
    // Growth must carry the records over: handles given out earlier still lead to their own
    // positions.
    for (int i = 0; i < 257; ++i)
        ASSERT_EQ(updater.FindRecord(handles[static_cast<std::size_t>(i)])->pos[0], std::min(i * 8, 16383));
    for (int i = 257; i < LodDisUpdater::MaxStaticLods; ++i)
        ASSERT_NE(updater.AddStaticLod({}, {0, 1, 0}, nullptr), LodDisUpdater::InvalidHandle);
    EXPECT_EQ(updater.Capacity(), LodDisUpdater::MaxStaticLods);
    EXPECT_EQ(updater.AddStaticLod({}, {0, 1, 0}, nullptr), LodDisUpdater::InvalidHandle);
    EXPECT_EQ(updater.StaticLodsCount(), LodDisUpdater::MaxStaticLods);
    for (const auto handle : handles)
        ASSERT_TRUE(updater.ValidateHandle(handle));
    updater.ResetBufferSize(10);  // below the count: ignored
    EXPECT_EQ(updater.Capacity(), LodDisUpdater::MaxStaticLods);
}

TEST(LodDisUpdater, FarGroupsSitOnTheMapBox) {
    LodDisUpdater updater;
    // 3000 m would be 24000 eighths and is held at 16383, which is 2047.875 m.
    EXPECT_EQ(updater.CalculateLodData({3000, -3000, 1e30f}, {}).pos, (LodDisUpdater::Int3{16383, -16383, 16383}));
    // 1.06 m is 8.48 eighths and becomes 8; its negative becomes -8, where rounding down would
    // give -9. NaN is stored as 0.
    EXPECT_EQ(updater.CalculateLodData({std::nanf(""), 1.06f, -1.06f}, {}).pos, (LodDisUpdater::Int3{0, 8, -8}));
    // Measured from the face: a viewer at 2000 m sees the 3 km group as 47.875 m away.
    Group group{&updater, {3000, 0, 0}, 4};
    group.File();
    Settle(updater, {2000, 0, 0});
    // 47.875 m is below 80 but not below 40, hence level 3; the true 1000 m would have left the
    // group culled.
    EXPECT_EQ(group.lod, 3);
}

// Results are delivered last to first while callbacks re-file and remove other records; each result must reach
// the group it was computed for, and a removed group must hear nothing.
TEST(LodDisUpdater, DeliveryFollowsRecordsThatCallbacksMove) {
    std::mt19937 random(11);
    for (int round = 0; round < 50; ++round) {
        LodDisUpdater updater;
        std::vector<std::unique_ptr<Group>> groups;
        for (int i = 0; i < 40; ++i) {
            // Distances run from 1.3 to 37.3 m, so each group has at least two levels to step down
            // from 4, and callbacks get many chances to remove others.
            groups.push_back(std::make_unique<Group>(Group{&updater, {static_cast<float>(i % 13) * 3 + 1.3f, 0, 0}}));
            groups.back()->checkDirection = true;
            groups.back()->File();
        }
        std::map<Group*, bool> removed;
        for (auto& group : groups)
            group->onCall = [&, g = group.get()](Group&) {
                auto& other = *groups[random() % groups.size()];
                // Looking up a group that is not in the map yet adds it as false, so the map needs
                // no setup.
                if (&other != g && !removed[&other] && random() % 3 == 0) {
                    EXPECT_TRUE(updater.RemoveStaticLod(other.handle));
                    removed[&other] = true;
                }
            };
        // The earlier callback is copied into old before onCall is overwritten; calling the member
        // from inside itself would recurse without end.
        for (auto& group : groups)
            group->onCall = [&, old = group->onCall](Group& g) {
                EXPECT_FALSE(removed[&g]) << "a removed group was called";
                old(g);
            };
        Settle(updater, {});
        for (const auto& group : groups) {
            if (removed[group.get()])
                continue;
            // Groups that were not removed must have settled where the float rule puts them,
            // whatever was removed around them.
            int lod = group->lod;
            bool next = group->next;
            LodDisUpdater::CalculateLod(lod, next, 0, 4, group->pos, {}, EDGES, BUFFERS);
            EXPECT_EQ(group->lod, lod);
            EXPECT_EQ(group->next, next);
        }
    }
}

}  // namespace
}  // namespace velk::test
