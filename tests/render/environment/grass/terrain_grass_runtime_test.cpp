#include "render/environment/grass/terrain_grass_runtime.h"

#include <set>

#include "runtime/graphics/device/graphics_device.h"
#include "tests/render/environment/grass/grass_world.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using Status = InstancingItemArea::Status;

/// The grass of the walk, on a device that records what each frame draws.
class GrassWalk : public RuntimeTest {
protected:
    struct Drawn {
        int draws = 0;
        /// Each instance's position, with how often it was drawn.
        std::map<std::pair<int, int>, int> instances;
    };

    GrassWalk() { world.Start(); }

    /// The indirect draws of the last frame and the instances that they drew.
    Drawn LastFrame() const {
        Drawn drawn;
        for (const auto& command : device.Commands()) {
            const auto* draw = std::get_if<CommandBuffer::DrawIndirect>(&command);
            if (!draw)
                continue;
            ++drawn.draws;
            const std::uint32_t count = draw->arguments->ArgumentsAt(draw->argumentsOffset).instanceCount;
            const BufferBinding records = draw->material->GetBuffer("GrassPositionAndRotBuffer");
            EXPECT_EQ(records.size, count * sizeof(Vector4));
            const auto* data = reinterpret_cast<const Vector4*>(records.buffer->Data().data());
            for (std::uint32_t i = 0; i < count; ++i)
                ++drawn.instances[{Math::ToInt(data[i].x), Math::ToInt(data[i].z)}];
        }
        return drawn;
    }

    /// Runs frames until the fades are over and tells what the last one drew.
    Drawn Settle() {
        frames.RunFor(1);
        return LastFrame();
    }

    InstancingItemArea* Area(int x, int y) const { return world.runtime->settings.Find({x, y}); }

    static void ExpectEach(const Drawn& drawn, std::size_t count) {
        EXPECT_EQ(drawn.instances.size(), count);
        for (const auto& [position, times] : drawn.instances)
            ASSERT_EQ(times, 1) << "duplicated at " << position.first << ", " << position.second;
    }

    RecordingDevice device;
    GraphicsDevice::Scope scope{device};
    GrassWorld world;
};

TEST_F(GrassWalk, AreasLoadFadeAndLeaveSoftlyWithoutDuplicates) {
    const std::string dense = world.AreaName(0, 0), sparse = world.AreaName(1, 1);
    frames.Step();
    ASSERT_TRUE(Area(0, 0));
    EXPECT_EQ(Area(0, 0)->status, Status::Loading);
    EXPECT_FALSE(Area(1, 1));
    EXPECT_EQ(world.LoadsOf(dense), 1);

    // 20 x 20 blades around the camera: 400 instances in one batch of 512 and none fading once settled.
    world.resources.Deliver(dense, world.Cell(0, 0, {81, 81}, 20));
    frames.StepFrames(2);
    EXPECT_EQ(Area(0, 0)->status, Status::Loaded);
    const Drawn fadingIn = LastFrame();
    ExpectEach(fadingIn, 400);
    Drawn drawn = Settle();
    EXPECT_EQ(drawn.draws, 1);
    ExpectEach(drawn, 400);

    // Over to the sparse area: the dense one leaves softly and draws nothing.
    world.MoveTo({400, 400});
    frames.Step();
    EXPECT_EQ(Area(0, 0)->status, Status::Unloading);
    world.resources.Deliver(sparse, world.Cell(1, 1, {396, 396}, 2));
    drawn = Settle();
    ExpectEach(drawn, 4);
    for (const auto& command : device.Commands()) {
        if (const auto* draw = std::get_if<CommandBuffer::DrawIndirect>(&command)) {
            EXPECT_EQ(draw->material->GetVector("_Grass_Anchor_Position"), Vector4(256, 256, 0, 0))
                << "the area's values travel on the batch's material";
        }
    }

    // Back within 15 s: shown again without a new load and without a second copy of the items.
    frames.RunFor(5);
    world.MoveTo({100, 100});
    frames.Step();
    EXPECT_EQ(Area(0, 0)->status, Status::Loaded);
    EXPECT_EQ(world.LoadsOf(dense), 1);
    drawn = Settle();
    ExpectEach(drawn, 400);

    // Away for more than 15 s: emptied, its buffers and its load given back.
    const Ref<GpuBuffer> buffer = Area(0, 0)->instancingDataList.at(0)->positionBufferList.at(0)[0].first;
    world.MoveTo({400, 400});
    frames.RunFor(16);
    EXPECT_EQ(Area(0, 0)->status, Status::Empty);
    EXPECT_TRUE(Area(0, 0)->instancingDataList.empty());
    EXPECT_FALSE(buffer->IsValid());
    EXPECT_EQ(world.resources.loads.front().releases, 1);
    ExpectEach(LastFrame(), 4);

    // The sparse area too, once left for long enough; then both come back with their own items once.
    world.MoveTo({100, 100});
    frames.RunFor(16);
    EXPECT_EQ(Area(1, 1)->status, Status::Empty);
    EXPECT_EQ(world.LoadsOf(dense), 2);
    world.resources.Deliver(dense, world.Cell(0, 0, {81, 81}, 20));
    ExpectEach(Settle(), 400);
    world.MoveTo({400, 400});
    frames.Step();
    EXPECT_EQ(world.LoadsOf(sparse), 2);
    world.resources.Deliver(sparse, world.Cell(1, 1, {396, 396}, 2));
    ExpectEach(Settle(), 4);
    EXPECT_TRUE(world.runtime->activeNodes.size() < 64);

    // Destroying the runtime gives everything back at once.
    DestroyNow(world.runtime->GetSceneObject());
    frames.Step();
    for (const auto& load : world.resources.loads)
        EXPECT_LE(load.releases, 1);
    EXPECT_EQ(std::ranges::count_if(world.resources.loads, [](const auto& load) { return load.releases == 1; }), 4);
    EXPECT_EQ(LastFrame().draws, 0);
}

TEST_F(GrassWalk, GrassLoadedAroundAViewerAtTheOriginIsDetected) {
    world.MoveTo({0, 0});
    world.camera->GetTransform()->SetPosition({0, 0, 0});
    frames.Step();
    world.resources.Deliver(world.AreaName(0, 0), world.Cell(0, 0, {1, 1}, 10));
    ExpectEach(Settle(), 100);
}

}  // namespace
}  // namespace velk::test
