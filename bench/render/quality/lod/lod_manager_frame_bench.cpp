#include <memory>
#include <vector>

#include "bench/support/comparison.h"
#include "render/quality/lod/lod_group_mgr_base.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/scene_object.h"

namespace velk::bench {
namespace {

using namespace Quarv;

constexpr int ACTORS = 200, FADERS = 100, RENDERERS = 4;
constexpr float FRAME = 1.0f / 32;
constexpr int FADE_FRAMES = 8;  // 0.25 s

/// The game's two kinds of group in one manager. `reuse` off keeps no spare nodes or lists.
class Manager final : public LodGroupMgrBase {
public:
    explicit Manager(bool reuse) {
        InitBase(2);
        SetEnableFading(1, false);
        SetEnableQualityLodSetting(1, false);
        if (!reuse)
            m_MaxFreeNodes = m_MaxListCached = 0;
    }
};

/// An actor's group: its levels are models that its owner swaps, so each is "loaded" and nothing is made here.
class ActorGroup final : public LodGroupBase {
public:
    ActorGroup() : LodGroupBase(false, 1, false) {}

protected:
    Ref<Transform> ParentTransform() const override { return {}; }
    bool IsLodLoaded(int lod) const override { return !IsLodCullLevel(lod); }
    bool IsLodReleased(int) const override { return false; }
    void LoadLodLevelAsynImpl(int) override {}
    bool ReleaseLodLevelImpl(int) override { return true; }
};

/// A piece of scenery whose two levels, of four renderers each, are made at once. Without reuse it gathers its
/// renderers and material pairs anew for every fade; as the pairs are what keeps each renderer's fade copy, it puts
/// the shared materials back and destroys the copies when it drops them, and the next fade copies again.
class FadingGroup final : public LodGroupBase {
public:
    explicit FadingGroup(bool reuse) : LodGroupBase(false, 0, false), m_reuse(reuse) {
        m_root = SceneObject::Create("Scenery");
    }

    bool UpdateFading(Vector2 fadeAdd) override {
        const bool going = LodGroupBase::UpdateFading(fadeAdd);
        if (!going && !m_reuse)
            for (int lod = 0; lod < LodCount(); ++lod)
                ResetLodLevelMaterials(lod);
        return going;
    }

protected:
    Ref<Transform> ParentTransform() const override { return m_root->GetTransform(); }
    bool IsLodLoaded(int lod) const override { return !IsLodCullLevel(lod) && GetLodObj(lod, 0); }
    bool IsLodReleased(int lod) const override { return !IsLodLoaded(lod); }
    void LoadLodLevelAsynImpl(int lod) override {
        const Ref<SceneObject> level = SceneObject::Create("Level");
        for (int i = 0; i < RENDERERS; ++i) {
            const auto renderer = SceneObject::Create("Part", level->GetTransform())->AddComponent<MeshRenderer>();
            renderer->SetMaterial(m_material);
        }
        OnLoadLodObj(lod, 0, level);
    }

private:
    bool m_reuse;
    Ref<SceneObject> m_root;
    Ref<Material> m_material = MakeRef<Material>(Shader::Find("Unlit"));
};

/// 200 actors standing still and 100 pieces of scenery that switch between their two finest levels every 0.25 s,
/// so that about 100 fades run each frame and a few start and end.
struct World {
    explicit World(bool reuse) : manager(reuse) {
        manager.SetRefTarget(viewer->GetTransform());
        for (int i = 0; i < ACTORS; ++i) {
            auto& actor = actors.emplace_back(std::make_unique<ActorGroup>());
            actor->Init(&manager, 3, {static_cast<float>(i % 50), 0, static_cast<float>(i / 50) * 7}, {10, 20, 40, 0},
                        {1, 1, 1, 1});
            actor->OnEnable();
        }
        for (int i = 0; i < FADERS; ++i) {
            auto& scenery = faders.emplace_back(std::make_unique<FadingGroup>(reuse));
            scenery->Init(&manager, 3, {5, 0, 0}, {10, 20, 40, 0}, {1, 1, 1, 1});
            scenery->OnEnable();
        }
        for (int warm = 0; warm < 64; ++warm)
            Frame();
    }

    void Frame() {
        for (int i = frame % FADE_FRAMES; i < FADERS; i += FADE_FRAMES) {
            FadingGroup& scenery = *faders[static_cast<std::size_t>(i)];
            scenery.SetPosition({scenery.CheckPos().x < 10 ? 17.0f : 5.0f, 0, 0});
        }
        ++frame;
        manager.Update(FRAME);
    }

    Manager manager;
    Ref<SceneObject> viewer = SceneObject::Create("Viewer");
    std::vector<std::unique_ptr<ActorGroup>> actors;
    std::vector<std::unique_ptr<FadingGroup>> faders;
    int frame = 0;
};

}  // namespace

VELK_BENCHMARK(LodManagerFrame) {
    World ours(true), plain(false);
    Report(std::to_string(ours.manager.FadingLodCount()) + " fades running");
    Compare(
        {.target = 0.7, .noAllocation = true}, [&] { ours.Frame(); }, [&] { plain.Frame(); });
}

}  // namespace velk::bench
