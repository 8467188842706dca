#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources/project_resource_interface.h"
#include "render/quality/lod/lod_group_base.h"
#include "runtime/scene/component.h"

namespace velk::ZoEngine {
class IResLoader;
}

namespace velk::Quarv {

/// One authored level: its asset, its switch distance, and the live load while it is wanted.
struct StreamingLOD {
    std::string path;
    float fadeDistance = 0;
    /// The level's load; null when nothing is loaded or loading.
    ZoEngine::IResLoader* loader = nullptr;

    std::string pathInEditor() const { return {}; }
};

/// The component that puts a level-of-detail group on a scene object whose levels are separate assets: a level is
/// loaded through the resource manager only while the group wants it, and given back when it does not. At most four
/// levels, finest first; later ones are ignored. Main thread only.
class StreamingLODGroupBase : public Component {
public:
    /// The group, which loads and gives back through its component.
    class SLodGroupBase : public LodGroupBase {
    public:
        SLodGroupBase(bool isStatic, std::uint8_t lodType, bool checkBoundsBeforeFading)
            : LodGroupBase(isStatic, lodType, checkBoundsBeforeFading) {}

        void Init(LodGroupMgrBase* mgr, StreamingLODGroupBase* group, int lodCount, Vector3 pos, Vector4 fadeDistances,
                  Vector4 objCounts);
        void UpdatePositionByGroupObj();
        StreamingLODGroupBase* Group() const { return m_LodGroup; }

    protected:
        Ref<Transform> ParentTransform() const override;
        bool IsLodLoaded(int lod) const override;
        bool IsLodReleased(int lod) const override;
        void LoadLodLevelAsynImpl(int lod) override;
        bool ReleaseLodLevelImpl(int lod) override;

        StreamingLODGroupBase* m_LodGroup = nullptr;
    };

    virtual int CurLod() const { return m_Lod ? m_Lod->CurLod() : -1; }
    virtual int TargetLodShow() const { return m_Lod ? m_Lod->TargetLodShow() : -1; }
    int TargetLodLoad() const { return m_Lod ? m_Lod->TargetLodLoad() : -1; }
    SLodGroupBase* Lod() const { return m_Lod.get(); }

    void InitLodImpl();
    void UpdateLodFadeDistancesImpl();
    /// The object's position, or `offset` carried through its placement when there is one.
    Vector3 CalculatePosition() const;
    bool ValidateLod(int lod) const;
    bool IsLodReleased(int lod) const;
    void LoadAsyn(int lod);
    void OnLoadFinish(int lod, const std::string& name, const Ref<Object>& obj);
    bool OnReleaseLod(int lod);
    void CommonInitLodObj(const Ref<SceneObject>&) {}
    /// The level number, or "Culled" past the last level.
    std::string LodIdxToStr(int lod) const;

    void OnDestroy() override;

    static void Describe(TypeBuilder<StreamingLODGroupBase>& type);

    std::vector<StreamingLOD> steamingLods;
    /// The check point in the object's own space.
    Vector3 offset;

protected:
    /// After an accepted object.
    virtual void OnPostLoadLodObjFinish(int, const Ref<SceneObject>&) {}
    /// The authored levels that count: the first four.
    int UsedLodCount() const;
    Vector4 FadeDistancesOfLevels() const;

    std::unique_ptr<SLodGroupBase> m_Lod;
    int m_LastLodCount = 0;

private:
    /// Each level's load callback, made on its first load and handed out again for every later one.
    std::array<ZoEngine::LoadedCallback, LodGroupBase::MaxLodLevelSupport> m_LoadedCallbacks;
};

}  // namespace velk::Quarv
