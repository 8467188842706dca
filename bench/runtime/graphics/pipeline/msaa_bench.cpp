#include "bench/support/comparison.h"

#include "base/random.h"
#include "runtime/display/display.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"

namespace velk::bench {

// One frame of tilted squares drawn into a 960 x 540 target with four samples a pixel, resolved and finished on the
// device (a pixel of the resolved picture is read back), against the same frame into a plain target.
VELK_BENCHMARK(MsaaResolve) {
    Screen::Width = 960;
    Screen::Height = 540;
    const std::unique_ptr<Display> display = Display::OpenOffscreen();
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -30});
    Random random(5);
    const auto material = MakeRef<Material>(Shader::Find("Unlit"));
    for (int i = 0; i < 300; ++i) {
        const auto renderer = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Quad();
        renderer->SetMaterial(material);
        renderer->GetTransform()->SetPosition({random.Range(-25.0f, 25.0f), random.Range(-14.0f, 14.0f), 0});
        renderer->GetTransform()->SetLocalEulerAngles({0, 0, random.Range(0.0f, 90.0f)});
        renderer->GetTransform()->SetLocalScale(Vector3::One() * random.Range(0.5f, 3.0f));
    }
    RenderTextureDescriptor descriptor{960, 540};
    const auto plain = MakeRef<RenderTexture>(descriptor);
    descriptor.msaaSamples = 4;
    const auto multisampled = MakeRef<RenderTexture>(descriptor);
    const auto frame = [&](const Ref<RenderTexture>& target) {
        camera->targetTexture = target;
        RenderPipeline::RenderFrame();
        GraphicsDevice::Current().ReadPixels(target, {0, 0, 1, 1});
    };
    frame(multisampled);
    frame(plain);
    Compare(
        {.target = 2, .realTime = true}, [&] { frame(multisampled); }, [&] { frame(plain); });
}

}  // namespace velk::bench
