#include <cstdlib>
#include <thread>

#include "base/io/file.h"
#include "base/reflection/type_of.h"
#include "bench/support/comparison.h"
#include "runtime/assets/bundle.h"
#include "runtime/assets/bundle_file.h"
#include "runtime/display/display.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/frame_loop.h"
#include "tests/support/temp_folder.h"

namespace velk::bench {
namespace {

constexpr int SOURCES = 20;

/// A source that no program has had before: its own number is a macro of it.
std::string Source(int number) {
    return "//! name Bench/Shader" + std::to_string(number) + "\n#define SHADE " + std::to_string(number) +
           "\n#ifdef FRAGMENT\nvec4 Shade() {\n    return vec4(vec3(float(SHADE % 7) / 7.0), 1.0);\n}\n#endif\n";
}

template <class T>
Ref<T> Await(const LoadRequest<T>& request) {
    for (; !request->isDone; std::this_thread::yield())
        FrameLoop::RunFrame();
    return request->result;
}

/// Draws once with the shader, and waits until the picture is there.
void DrawWith(const Ref<Shader>& shader, const Ref<RenderTexture>& target) {
    const Ref<Material> material = MakeRef<Material>(shader);
    GraphicsDevice::Current().Blit(nullptr, target, material);
    GraphicsDevice::Current().ReadPixels(target, {0, 0, 1, 1});
    DestroyNow(material);
}

}  // namespace

// Each turn loads sources that no program has had, so that every draw compiles afresh, as a first draw does.
VELK_BENCHMARK(ShaderAssetLoad) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    const std::unique_ptr<Display> display = Display::OpenOffscreen();
    const test::TempFolder folder;
    const Ref<RenderTexture> target = MakeRef<RenderTexture>(4, 4);
    int next = 0;
    Compare(
        {.target = 1.2, .realTime = true},
        [&] {
            std::vector<BundleEntry> entries;
            for (int i = 0; i < SOURCES; ++i)
                entries.push_back({"Shader" + std::to_string(i) + ".shader", {}, ToBytes(Source(next++))});
            const Ref<Bundle> bundle =
                Await(Bundle::Open(folder.Write("shaders.bundle", AsText(BundleFile::Encode(std::move(entries))))));
            for (int i = 0; i < SOURCES; ++i)
                DrawWith(
                    Await(bundle->LoadAsset("Shader" + std::to_string(i) + ".shader", TypeOf<Shader>())).As<Shader>(),
                    target);
            bundle->Unload(true);
        },
        [&] {
            for (int i = 0; i < SOURCES; ++i) {
                const std::string path = folder.Write("Shader" + std::to_string(i) + ".glsl", Source(next++));
                const Ref<Shader> shader = MakeRef<Shader>("Shader", File::ReadText(path));
                DrawWith(shader, target);
                DestroyNow(shader);
            }
        });
}

}  // namespace velk::bench
