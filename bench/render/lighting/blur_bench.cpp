/*
 * Times the Blurs component at 1920 x 1080 against the same sequence of draws recorded by hand in
 * DirectBlits. Both take their material from one library, use the same source and destination
 * names, and reset, record and execute a command buffer on each call, so what differs is how the
 * commands come about.
 */
#include "bench/support/comparison.h"
#include "render/lighting/blurs/blurs.h"
#include "render/lighting/post_processing/quarv_post_process_data.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/pipeline/render_context.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"

namespace velk::bench {
namespace {

constexpr int WIDTH = 1920, HEIGHT = 1080;

/// The same pyramid written out by hand: five half-size layers, two passes on the last, two combines, the final.
struct DirectBlits {
    explicit DirectBlits(Ref<Material> material) : material(std::move(material)) {
        // The numbered names are put together once here, so that Run spends no time on building
        // strings.
        for (int layer = 1; layer <= 5; ++layer) {
            layers.emplace_back("_PlainBlurTex" + std::to_string(layer));
            combines.emplace_back("_PlainBlurTexB" + std::to_string(layer));
        }
    }

    void Draw(PropertyId target, int pass) {
        buffer.SetRenderTarget(target, LoadAction::DontCare, StoreAction::Store);
        buffer.DrawMesh(Mesh::Quad(), quad, material, pass);
    }

    void Run() {
        buffer.Reset();
        buffer.SetViewProjectionMatrices(Matrix4(), Matrix4());
        // The layers come out as 960 x 540, 480 x 270, 240 x 135, 120 x 68 and 60 x 34. Halving
        // rounds up, so 135 becomes 68 and no size can reach zero.
        int w = WIDTH / 2, h = HEIGHT / 2;
        PropertyId from = source;
        for (std::size_t layer = 0; layer < 5; ++layer) {
            buffer.GetTemporaryTarget(layers[layer], {w, h, 0});
            buffer.SetGlobalVector("_CoCParams", {0.1f, -0.1f, 0.1f, -0.1f});
            buffer.SetGlobalFloat("_BlurR", 1);
            buffer.SetGlobalTarget("_MainTex", from);
            Draw(layers[layer], layer == 4 ? 4 : 0);
            from = layers[layer];
            w = (w + 1) / 2;
            h = (h + 1) / 2;
        }
        // The loop has halved once more after the last layer, to 30 x 17, so doubling gives back
        // that layer's 60 x 34. This holds because both of its sides are even.
        buffer.GetTemporaryTarget(combines[4], {w * 2, h * 2, 0});
        buffer.SetGlobalTarget("_MainTex", layers[4]);
        Draw(combines[4], 5);
        buffer.ReleaseTemporaryTarget(layers[4]);
        // The first round draws combines[4] into layers[3], the second layers[2] into layers[1].
        // The targets are loaded rather than discarded because they already hold the downsampled
        // picture that the pass draws over.
        for (const std::size_t layer : {std::size_t{3}, std::size_t{1}}) {
            buffer.SetGlobalTarget("_BlurTex", layer == 3 ? combines[4] : layers[2]);
            buffer.SetGlobalVector("_CoCParams", {0.1f, -0.1f, 0.1f, -0.1f});
            buffer.SetGlobalFloat("_BlurR", 1);
            buffer.SetGlobalVector("_CoCParamsUp", {0.1f, -0.1f, 1, 0});
            buffer.SetRenderTarget(layers[layer], LoadAction::Load, StoreAction::Store);
            buffer.DrawMesh(Mesh::Quad(), quad, material, 6);
        }
        // Each temporary target is released only after the last draw that reads it; layers[1] has
        // to stay for the final pass.
        buffer.ReleaseTemporaryTarget(combines[4]);
        buffer.ReleaseTemporaryTarget(layers[3]);
        buffer.ReleaseTemporaryTarget(layers[2]);
        buffer.SetRenderTarget(destination, LoadAction::DontCare, StoreAction::Store);
        buffer.SetGlobalTarget("_BlurTex", layers[1]);
        buffer.SetGlobalVector("_CoCParamsUp", {1, 0, 0, 0});
        buffer.SetGlobalTarget("_MainTex", source);
        buffer.DrawMesh(Mesh::Quad(), quad, material, 7);
        buffer.ReleaseTemporaryTarget(layers[1]);
        buffer.ReleaseTemporaryTarget(layers[0]);
        GraphicsDevice::Current().Execute(buffer);
    }

    Ref<Material> material;
    PropertyId source{"_BenchSource"};
    PropertyId destination{"_BenchDestination"};
    std::vector<PropertyId> layers, combines;
    // The view and projection are identities, so a quad one unit wide needs a scale of 2 to span
    // clip space from -1 to 1.
    Matrix4 quad = Matrix4::TRS({}, {}, {2, 2, 1});
    CommandBuffer buffer;
};

}  // namespace

VELK_BENCHMARK(BlurPyramid) {
    const auto library = QuarvPostProcessData::CreateDefault()->CreateLibrary(nullptr);
    Blurs blurs;
    blurs.strength.Override(1);
    blurs.maxRadius.Override(1);
    CommandBuffer buffer;
    RenderingData data;
    const RenderTextureDescriptor frame{WIDTH, HEIGHT, 0};
    PostProcessComponentBase& component = blurs;
    DirectBlits direct(static_cast<QuarvPostProcessDataLibrary&>(*library).blur);
    GraphicsDevice& device = GraphicsDevice::Current();
    Compare(
        {.target = 1.2, .noAllocation = true},
        [&] {
            buffer.Reset();
            PostProcessComponentBase::RenderParams params{library.get(), &buffer, PropertyId("_BenchSource"),
                                                          PropertyId("_BenchDestination"), frame};
            component.Render(params, data);
            device.Execute(buffer);
        },
        [&] { direct.Run(); });
}

}  // namespace velk::bench
