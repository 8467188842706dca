/*
 * Times a steady turnover of effects in the effect manager against creating and destroying plain
 * objects. ResidentTemplates stands in as the engine's resource manager, so loading costs little
 * more than a free list and a callback. Loads are queued when asked for, answered in Update, and
 * returned with their instance on Release. The ring of guids is filled and turned over once before
 * timing, so that the pools are already stocked. The manager must be released before the resources
 * it loads from go away.
 */
#include <algorithm>
#include <deque>
#include <list>
#include <memory>
#include <vector>

#include "base/text/format.h"
#include "bench/support/comparison.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/core/zoe_root.h"
#include "render/actor/effects/effect_mgr_mirv.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::bench {
namespace {

// At 50 replaced out of 500 in each frame, an effect lives for 10 frames.
constexpr int LIVE = 500, CHURN = 50;

/// A resource manager whose one template is resident: an instance comes from its own free list, on the resource
/// update of the next frame, and goes back there when its loader is released. Loaders are reused too.
class ResidentTemplates final : public ZoEngine::IProjectResource {
public:
    struct Load final : ZoEngine::IResLoader {
        int GetResId() const override { return 1; }
        void Release(float) override { owner->GiveBack(*this); }

        ResidentTemplates* owner = nullptr;
        ZoEngine::LoadedCallback callback;
        Ref<SceneObject> instance;
        // Cleared on answer or release, so that an entry left in m_Waiting is passed over.
        bool waiting = false;
    };

    explicit ResidentTemplates(Ref<SceneObject> templateObject) : m_Template(std::move(templateObject)) {
        m_Holder = SceneObject::Create("Pool");
        // Instances parented under the inactive holder stay inactive in the hierarchy.
        m_Holder->SetActive(false);
        ZoEngine::ZoERoot::UseResMgr(this);
    }
    ~ResidentTemplates() override { ZoEngine::ZoERoot::UseResMgr(nullptr); }

    /// The resource update: answers the loads asked since the last.
    void Update() {
        // Walked by index because a callback may ask for another load, which can reallocate
        // m_Waiting; such a load is answered in the same pass.
        for (std::size_t i = 0; i < m_Waiting.size(); ++i) {
            Load& load = *m_Waiting[i];
            // A loader released before its answer is skipped. If it was taken again meanwhile it
            // is listed twice: the first entry answers it and the second finds the flag cleared.
            if (!load.waiting)
                continue;
            load.waiting = false;
            load.instance = TakeInstance();
            // Moved out before the call, because the callback may release this loader, and
            // GiveBack would then destroy the function while it runs.
            if (const ZoEngine::LoadedCallback callback = std::exchange(load.callback, {}))
                callback("fx.prefab", load.instance);
        }
        m_Waiting.clear();
    }

    bool HasAsset(const std::string& name) override { return name == "fx.prefab"; }
    bool IsNeedDownload(const std::string&) override { return false; }
    bool IsNeedDownloadBundle(const std::string&) override { return false; }
    std::string GetAtlasName(const std::string&) override { return {}; }
    std::string GetBundleName(const std::string&) override { return {}; }
    void DebugLog() override {}
    // Asset and scene loads end up here as well; name and priority play no part, since there is
    // one template.
    Load* LoadAtlasAsync(const std::string&, ZoEngine::LoadedCallback callback, ZoEngine::LoadPriority) override {
        Load* load = TakeLoad();
        load->callback = std::move(callback);
        load->waiting = true;
        m_Waiting.push_back(load);
        return load;
    }
    Load* LoadAssetAsync(const std::string& name, const Type&, ZoEngine::LoadedCallback callback,
                         ZoEngine::LoadPriority priority) override {
        return LoadAtlasAsync(name, std::move(callback), priority);
    }
    Load* LoadSceneAsync(const std::string& name, ZoEngine::LoadedCallback callback, ZoEngine::LoadPriority priority,
                         SceneLoadMode) override {
        return LoadAtlasAsync(name, std::move(callback), priority);
    }
    Load* PreloadAsync(const std::string&, Action<>, bool) override { return nullptr; }

private:
    Load* TakeLoad() {
        if (m_FreeLoads.empty()) {
            // The list keeps its elements in place, so the pointers in m_FreeLoads and m_Waiting
            // stay valid as it grows.
            m_Loads.emplace_back().owner = this;
            return &m_Loads.back();
        }
        Load* load = m_FreeLoads.back();
        m_FreeLoads.pop_back();
        return load;
    }

    Ref<SceneObject> TakeInstance() {
        if (m_FreeInstances.empty())
            return Instantiate(m_Template);
        // A reused instance comes back as it was left, inactive and under the holder; only an
        // empty free list costs an Instantiate.
        Ref<SceneObject> instance = std::move(m_FreeInstances.back());
        m_FreeInstances.pop_back();
        return instance;
    }

    // To be called once for each loader taken, or it would stand in the free list twice.
    void GiveBack(Load& load) {
        load.waiting = false;
        load.callback = {};
        // Null if the load was never answered; then only the loader goes back.
        if (const Ref<SceneObject> instance = std::exchange(load.instance, nullptr)) {
            instance->SetActive(false);
            instance->GetTransform()->SetParent(m_Holder->GetTransform(), false);
            m_FreeInstances.push_back(instance);
        }
        m_FreeLoads.push_back(&load);
    }

    Ref<SceneObject> m_Template;
    Ref<SceneObject> m_Holder;
    std::list<Load> m_Loads;
    std::vector<Load*> m_FreeLoads;
    std::vector<Load*> m_Waiting;
    std::vector<Ref<SceneObject>> m_FreeInstances;
};

/// The plain way: each effect is a new object and a new record, destroyed when it ends.
struct PlainEffect {
    Ref<SceneObject> object;
    float lifeTime = 0;
};

}  // namespace

VELK_BENCHMARK(EffectChurn) {
    const Ref<SceneObject> effectTemplate = SceneObject::CreateTemplate("fx");
    effectTemplate->AddComponent<MeshRenderer>()->mesh = Mesh::Quad();
    // Registers itself before the effect manager is created and begins to ask for loads.
    ResidentTemplates resources(effectTemplate);
    Quarv::EffectMgrMirv::CreateInstance();
    Quarv::EffectMgrBase& mgr = *Quarv::EffectMgrBase::Instance();
    Quarv::StreamingLODMgr::Instance()->CheckAndInit();

    Quarv::CreateEffectParam param;
    param.pathBase = "fx.prefab";
    param.flag = Quarv::EffectCtrlBase::IsScene;
    param.priority = Quarv::EffectMgrBase::DefaultPriority;
    param.layer = 29;
    // The live guids, oldest first from `oldest`, in a ring that never grows.
    std::vector<std::uint32_t> live(LIVE);
    std::size_t oldest = 0;
    const auto churn = [&] {
        for (int i = 0; i < CHURN; ++i) {
            // The ring starts with zeros, so the first ten rounds pass guid 0 before any slot
            // holds an effect.
            mgr.StopEffect(live[oldest], true);
            live[oldest] = mgr.CreateEffectInstH(param).guid;
            oldest = (oldest + 1) % live.size();
        }
        // Answers the loads asked for so far before the frame runs.
        resources.Update();
        FrameLoop::RunFrame();
    };
    // Ten rounds fill the 500 slots and ten more replace each once.
    for (int frame = 0; frame < 20; ++frame)
        churn();
    const auto alive = [&] {
        return std::ranges::count_if(live, [&](std::uint32_t guid) { return mgr.GetEffect(guid, true) != nullptr; });
    };
    // With fewer effects alive the manager would be timed on less work than the baseline.
    if (alive() != LIVE)
        Report("effects were refused");

    std::deque<PlainEffect> plain;
    const auto plainChurn = [&] {
        // The first call finds the deque empty and creates all 500; later ones swap 50.
        for (int i = 0; i < CHURN && !plain.empty(); ++i) {
            Destroy(plain.front().object);
            plain.pop_front();
        }
        while (plain.size() < LIVE) {
            PlainEffect effect{Instantiate(effectTemplate), 0};
            effect.object->SetLayer(29);
            plain.push_back(std::move(effect));
        }
        for (PlainEffect& effect : plain)
            effect.lifeTime += ::velk::Time::DeltaTime();
        FrameLoop::RunFrame();
    };

    // One call is one frame: 50 effects end, 50 start, and all are updated.
    const Times times = Compare({.target = 0.3, .noAllocation = true}, churn, plainChurn);
    // The times are in seconds, so 1e6 turns them into microseconds.
    Report(Format("{0} effects live; a frame: {1:F1} us ours, {2:F1} us baseline", alive(), times.velk * 1e6,
                  times.baseline * 1e6));
    // The loads go back while their resource manager is still there.
    mgr.Release();
    FrameLoop::RunFrame();
}

}  // namespace velk::bench
