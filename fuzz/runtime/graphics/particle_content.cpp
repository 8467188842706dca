#include "base/reflection/type_of.h"
#include "fuzz/support/target.h"
#include "runtime/assets/content_library.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/trail_renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

/// An effect's text as "a.prefab", and every other name a file with the same content.
class Echo final : public ContentLibrary {
public:
    explicit Echo(ByteView content) : m_content(content) {}
    ~Echo() override { UnloadAll(); }

    bool Contains(const std::string& name) const override { return name.starts_with("a."); }

private:
    Bytes ReadFile(const std::string&) const override { return {m_content.begin(), m_content.end()}; }
    ContentLibrary* Locate(const std::string&, const std::string&) override { return this; }

    ByteView m_content;
};

}  // namespace

/// Loads the input as an effect, whatever its fields say, and plays it for a few frames: every system stays within
/// its count, and what a field got wrong is only logged.
VELK_FUZZ_TARGET(input) {
    static const bool quiet = (Log::SetConsoleEnabled(false), true);
    (void)quiet;
    FrameLoop::RunFrame();
    Echo library(input);
    Ref<SceneObject> effect;
    try {
        if (const auto source = library.Load("a.prefab", TypeOf<Object>()).As<SceneObject>())
            effect = Instantiate(source);
    } catch (const FormatException&) {
    }
    if (!effect)
        return;
    const Ref<SceneObject> eye = SceneObject::Create("Camera");
    eye->SetActive(false);
    const auto camera = eye->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    std::vector<DrawItem> items;
    const auto systems = effect->GetComponentsInChildren<ParticleSystem>(Include::Inactive);
    for (const Ref<ParticleSystem>& system : systems)
        // Enough to reach every module, few enough for any number of systems.
        system->maxParticles = std::min(system->maxParticles, 200);
    for (int frame = 0; frame < 4; ++frame) {
        effect->GetTransform()->SetPosition({static_cast<float>(frame), 0, 0});
        for (const Ref<ParticleSystem>& system : systems)
            if (system) {
                system->Simulate(0.25f, false, frame == 0);
                system->Emit(3);
            }
        FrameLoop::RunFrame();
        items.clear();
        for (const Ref<Renderer>& renderer : effect->GetComponentsInChildren<Renderer>(Include::Inactive))
            if (renderer)
                renderer->CollectDraws(&*camera, items);
        for (const Ref<ParticleSystem>& system : systems)
            if (system)
                fuzz::Expect(system->ParticleCount() <= std::max(system->maxParticles, 0));
    }
    DestroyNow(effect);
    DestroyNow(eye);
}

}  // namespace velk
