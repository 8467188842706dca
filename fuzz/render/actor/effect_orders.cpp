#include <limits>

#include "fuzz/support/input_reader.h"
#include "fuzz/support/target.h"
#include "render/actor/controllers/motion_shadow_controller.h"
#include "render/actor/controllers/rect_warning_controller.h"
#include "render/actor/effects/effect_delay.h"
#include "render/actor/effects/effect_lod_group_mirv.h"
#include "render/actor/effects/effect_mgr_mirv.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/frame_driver.h"

namespace velk {
namespace {

using Quarv::EffectCtrlBase;
using Quarv::EffectHandle;
using Flag = EffectCtrlBase::Flag;

/// The shared reader, and counts that reach the extremes.
struct Reader : fuzz::InputReader {
    int Int() {
        switch (Byte() % 4) {
            case 0: return std::numeric_limits<int>::max();
            case 1: return std::numeric_limits<int>::min();
            default: return static_cast<int>(Byte()) - 64;
        }
    }
};

/// The game's effect manager on a resource manager whose loads finish when the input says, with effects parented
/// to objects that the input may destroy, and load callbacks that may start and stop effects.
struct World {
    explicit World(test::FrameDriver& driver) : frames(driver) {
        const Ref<SceneObject> level = SceneObject::CreateTemplate("fx");
        const Ref<SceneObject> sparks = SceneObject::Create("Sparks", level->GetTransform());
        sparks->AddComponent<ParticleSystem>();
        sparks->AddComponent<Quarv::EffectDelay>();
        effectTemplate = level;
        for (int i = 0; i < 3; ++i)
            parents.push_back(SceneObject::Create("Parent")->GetTransform());
        Quarv::StreamingLODMgr::Instance()->CheckAndInit();
        actor = SceneObject::Create("Actor");
        const auto skin = SceneObject::Create("Skin", actor->GetTransform())->AddComponent<SkinnedMeshRenderer>();
        skin->SetSharedMesh(Mesh::Quad());
        skin->SetMaterials({MakeRef<Material>(Shader::Find("Unlit"))});
        shadows = actor->AddComponent<ZoEngine::MotionShadowController>();
        decal = actor->AddComponent<ZoEngine::RectWarningController>();
    }

    void Deliver(Reader& read) {
        for (test::ScriptedResources::Load& load : resources.loads)
            if (load.callback && load.releases == 0 && read.Byte() % 2)
                resources.Deliver(load.name, Instantiate(effectTemplate));
    }

    void Create(Reader& read) {
        Quarv::CreateEffectParam param;
        const char* const paths[] = {"a.prefab", "b_long_name.prefab", "", "short", "c.prefab"};
        param.pathBase = paths[read.Byte() % std::size(paths)];
        const std::uint32_t flags[] = {Flag::IsSelf, Flag::IsScene, Flag::IsPlayer, Flag::IsNPC};
        param.flag = flags[read.Byte() % 4] | (read.Byte() % 4 == 0 ? Flag::Important : 0) |
                     (read.Byte() % 4 == 0 ? Flag::IgnoreDistance : 0) | (read.Byte() % 3 == 0 ? Flag::IsLoop : 0) |
                     (read.Byte() % 3 == 0 ? Flag::FixedRotation : 0);
        param.lifeTime = read.Float();
        param.priority = read.Int();
        param.layer = read.Int();
        param.speed = read.Float();
        if (read.Byte() % 2)
            param.transform.parent = parents[read.Byte() % parents.size()];
        param.transform.pos = {read.Float(), read.Float(), read.Float()};
        param.transform.scale = {read.Float(), 1, 1};
        const bool meddles = read.Byte() % 3 == 0;
        param.cbLoadObjFinish = [this, meddles](EffectCtrlBase* effect) {
            if (!meddles)
                return;
            mgr.StopEffect(effect->GetGuid(), effect->GetGuid() % 2 == 0);
            if (handles.size() < 64) {
                Quarv::CreateEffectParam again;
                again.pathBase = "a.prefab";
                again.flag = Flag::IsScene;
                handles.push_back(mgr.CreateEffectInstH(again));
            }
        };
        if (handles.size() < 256)
            handles.push_back(mgr.CreateEffectInstH(param));
    }

    EffectHandle& Pick(Reader& read) {
        static EffectHandle none;
        return handles.empty() ? none : handles[read.Byte() % handles.size()];
    }

    void Step(Reader& read) {
        switch (read.Byte() % 16) {
            case 0:
            case 1: Create(read); break;
            case 2: mgr.StopEffect(Pick(read).guid, read.Byte() % 2 == 0); break;
            case 3: frames.Step(read.Byte() / 64.0); break;
            case 4: Deliver(read); break;
            case 5:
                mgr.SetQualityLodSettings(static_cast<Quarv::QualityType>(read.Byte() % 5), read.Int(), read.Int(),
                                          read.Float());
                break;
            case 6: mgr.SetQualityLimitCount(static_cast<Quarv::QualityType>(read.Byte() % 4), read.Int()); break;
            case 7: {
                Ref<Transform>& parent = parents[read.Byte() % parents.size()];
                DestroyNow(parent->GetSceneObject());
                parent = SceneObject::Create("Parent")->GetTransform();
                break;
            }
            case 8:
                if (EffectCtrlBase* effect = Pick(read).EffectSafe()) {
                    switch (read.Byte() % 6) {
                        case 0: effect->SetSpeed(read.Float()); break;
                        case 1: effect->Pause(); break;
                        case 2: effect->Resume(); break;
                        case 3: effect->Play(); break;
                        case 4: effect->SetVisible(read.Byte() % 2 == 0, read.Byte()); break;
                        default: effect->UpdateTransformParams({parents[0], {read.Float(), 0, 0}, {}, {1, 1, 1}});
                    }
                }
                break;
            case 9: mgr.Release(); break;
            case 10: {
                const std::shared_ptr<Quarv::EffectProtoBase> proto = mgr.FindProto("c.prefab");
                proto->limit = read.Int() % 8;
                proto->approximateTime = read.Int();
                proto->lodCount = static_cast<int>(read.Byte() % 6) - 1;
                break;
            }
            case 11:
                shadows->StartMotionShadow(Shader::Find("Unlit"), read.Float(), read.Float(), read.Float(), read.Int(),
                                           {}, {}, read.Float(), read.Float(), read.Float(), {});
                break;
            case 12: shadows->BreakMotionShadow(); break;
            case 13:
                decal->SetRect(read.Float(), read.Float(), read.Float(), read.Byte() % 2);
                decal->SetFill(read.Float());
                break;
            default: mgr.Update(); break;
        }
    }

    /// No handle is alive whose guid the manager no longer gives to that controller.
    void CheckHandles() const {
        for (const EffectHandle& handle : handles)
            if (handle.IsAlive())
                fuzz::Expect(mgr.GetEffect(handle.guid, true) == handle.effect);
    }

    test::ScriptedResources resources;
    Quarv::EffectMgrMirv mgr;
    test::FrameDriver& frames;
    Ref<SceneObject> effectTemplate;
    Ref<SceneObject> actor;
    Ref<ZoEngine::MotionShadowController> shadows;
    Ref<ZoEngine::RectWarningController> decal;
    std::vector<Ref<Transform>> parents;
    std::vector<EffectHandle> handles;
};

void RunWorld(test::FrameDriver& frames, ByteView input) {
    World world(frames);
    Reader read{{input}};
    for (int steps = 0; !read.input.empty() && steps < 400; ++steps) {
        try {
            world.Step(read);
        } catch (const Exception&) {
            // What the Parts let through, such as a level count above four, is turned down by a throw.
        }
        world.CheckHandles();
    }
    world.mgr.Release();
    world.mgr.Update();
    for (const EffectHandle& handle : world.handles)
        fuzz::Expect(!handle.IsAlive());
    fuzz::Expect(world.mgr.RefCount(*world.mgr.FindProto("c.prefab")) == 0);
    fuzz::Expect(world.mgr.OverheadAcc() == 0);
    world.shadows->Release();
    DestroyNow(world.actor);
    // The template and the parents are the run's own too.
    DestroyNow(world.effectTemplate);
    for (const Ref<Transform>& parent : world.parents)
        if (parent)
            DestroyNow(parent->GetSceneObject());
}

}  // namespace

// Creates, stops, pauses, moves and updates effects in any order with any values (NaN, infinities, huge counts and
// priorities, layers outside 0..31), changes quality and prototypes on the way, destroys the objects that effects
// hang under, finishes loads in any order and lets load callbacks end and start effects; after-images and decals
// get the same kind of values. In the end every effect is gone and the counts are back to zero.
VELK_FUZZ_TARGET(input) {
    static test::FrameDriver frames;
    RunWorld(frames, input);
    // The manager and its spare effects are gone with the world; the frame frees what they destroyed.
    frames.Step();
}

}  // namespace velk
