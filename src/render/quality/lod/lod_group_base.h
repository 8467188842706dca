#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "base/math/shapes.h"
#include "base/math/vector.h"
#include "render/quality/lod/lod_dis_updater.h"
#include "runtime/scene/ref.h"

namespace velk {
class Material;
class PropertyBlock;
class PropertyId;
class Renderer;
class SceneObject;
class Transform;
}  // namespace velk

namespace velk::Quarv {

class LodGroupBase;
class LodGroupMgrBase;

/// A list of groups as the manager keeps them; a group's place in one is a node.
using LodGroupList = std::list<LodGroupBase*>;
using LodGroupNode = std::optional<LodGroupList::iterator>;
using LodRendererList = std::vector<Ref<Renderer>>;
using LodMaterialList = std::vector<Ref<Material>>;

/// The level-of-detail state of one object: up to four levels, each a set of scene objects, of which one is shown
/// (two while cross-fading). Level 0 is the most detailed and the index equal to the level count is the culled level.
///
/// It picks a level from the distance between its check position and the manager's reference position, keeps the
/// shown level and every coarser one loaded, loads the next finer level ahead of need and gives back what is no longer
/// wanted. How a level loads is the derived class's. One manager drives every group; a static group is checked by
/// the manager's distance updater, a dynamic one every frame. The owner disables the group before it goes.
/// Main thread only.
class LodGroupBase {
public:
    static constexpr float MaxCheckDis = 99999;
    static constexpr int MaxLodLevelSupport = 4;
    static constexpr float MinCheckFadingBoundsRadius = 1;
    static constexpr float MaxCheckFadingBoundsRadius = 100;
    static constexpr const char* KeyWord_LodFade = "LOD_FADE_CROSSFADE";
    /// The per-renderer fade vector of the mesh shaders: x is +p for the incoming level, -p for the outgoing one.
    static const PropertyId& ShaderProp_LodFade();

    /// One object of a level, with what a fade of it needs.
    struct LodObj {
        Ref<SceneObject> obj;  ///< empty while not loaded
        /// Mesh and skinned renderers among its active children, gathered on its first fade.
        std::unique_ptr<LodRendererList> renderers;
        /// Per renderer: its shared material, then its own copy made for fading.
        std::unique_ptr<LodMaterialList> materials;
    };

    struct LodLevel {
        LodObj obj;
        std::vector<LodObj> objs;  ///< the further objects; empty for a one-object level
        float distance = 0;        ///< the level's switch distance as given
        int ObjCount() const { return 1 + static_cast<int>(objs.size()); }
    };

    virtual ~LodGroupBase();
    LodGroupBase(const LodGroupBase&) = delete;
    LodGroupBase& operator=(const LodGroupBase&) = delete;

    /// Once before the first enable. More than four levels keep the first four.
    void Init(LodGroupMgrBase* mgr, int lodCount, Vector3 pos, Vector4 fadeDistances, Vector4 objCounts);

    bool IsStatic() const { return m_IsStatic; }
    std::uint8_t LodType() const { return m_LodType; }
    int LodCount() const { return static_cast<int>(m_LodLevels.size()); }
    bool IsEnable() const { return m_IsEnable; }
    Vector3 CheckPos() const { return m_CheckPos; }
    Vector4 CheckDisAdjusted() const { return m_CheckDisAdjusted; }
    int CurLod() const { return m_CurLod; }
    int CurLodOut() const { return m_CurLodOut; }
    int TargetLodShow() const { return m_TargetLodShow; }
    int TargetLodLoad() const { return m_TargetLodLoad; }
    int ForceLodLevel() const { return m_ForceLodLevelFinal; }
    bool IsForceLod() const { return m_ForceLodLevelFinal >= 0; }
    bool EnableFading() const;
    float LodBias() const;
    int LodLimitMin() const { return m_LodLimitMinFinal; }
    int LodLimitMax() const { return m_LodLimitMaxFinal; }
    Vector3 LodBufferDis() const;
    bool ShouldNextTargetLodLoad() const { return m_TargetLodLoad < m_TargetLodShow; }
    bool IsFading() const { return m_FadePercent < 1; }
    float FadePercent() const { return m_FadePercent; }
    std::uint32_t UpdaterHandler() const { return m_UpdaterHandler; }
    LodGroupMgrBase* Mgr() const { return m_Mgr; }

    void SetPosition(Vector3 pos);
    void SetLodLimitMin(int min);
    void SetLodLimitMax(int max);
    void SetLodLimit(int min, int max);
    void SetFadeDistance(int lod, float distance);
    void SetFadeDistances(Vector4 distances);
    void SetForceLodLevel(int lod);

    bool IsLodCullLevel(int lod) const { return static_cast<unsigned>(lod) >= static_cast<unsigned>(LodCount()); }
    bool IsLodShowing(int lod) const { return lod == m_CurLod || (IsFading() && lod == m_CurLodOut); }
    bool CheckLodShouldRelease(int lod) const { return lod < m_TargetLodLoad; }
    void ReleaseLodLevelNotFading(int lod);

    /// Empty for a level out of range or an index past the level's objects.
    Ref<SceneObject> GetLodObj(int lod, int index) const;
    /// `GetLodObj` tests true, without a handle made.
    bool HasLodObj(int lod, int index) const {
        const LodObj* found = const_cast<LodGroupBase*>(this)->FindLodObj(lod, index);
        return found && found->obj;
    }
    Ref<SceneObject> GetCurLodObj(int index) const { return GetLodObj(m_CurLod, index); }
    const std::vector<LodLevel>& LodLevels() const { return m_LodLevels; }

    void CheckAndUpdateLodImpl();

    /// The manager's pushes for every group of a type.
    void OnLodBiasChanged();
    void OnLodLimitChanged();
    void OnForceLodChanged();
    void OnLoadAllChanged();

    /// The distance updater's report: step by `change` (-1, 0 or +1), and whether the next finer level is wanted.
    void OnDisUpdaterLodChanged(int change, bool nextLodLoad);

    virtual void OnEnable() { OnEnableImpl(); }
    virtual void OnDisable() { OnDisableImpl(); }
    /// Disables first (with a warning when still enabled), then gives back whatever is left.
    virtual void Destroy();
    /// The per-frame check of a dynamic group.
    virtual void UpdateLod();
    /// After the shown level changed.
    virtual void OnCurLodChanged(int lastLod);
    /// One fading step: `fadeAdd` is (frame time / 0.6 s, frame time / 0.25 s). False when the fade is over.
    virtual bool UpdateFading(Vector2 fadeAdd);

    /// A derived class's report of one loaded object; false when refused, and the caller gives the object back.
    virtual bool OnLoadLodObj(int lod, int index, const Ref<SceneObject>& obj);

    /// Starts a switch to the show target, faded when it is worth it; false when nothing changes now.
    bool StartFade();
    void StopFade();
    void OnLodFadeOutEnd(int lod);
    void OnLodFadeInEnd(int lod);
    bool IsFastFade() const { return !IsLodCullLevel(m_CurLod) && !IsLodCullLevel(m_CurLodOut); }
    /// Undoes a level's fade set-up before it is released.
    void ResetLodLevelMaterials(int lod);

protected:
    LodGroupBase(bool isStatic, std::uint8_t lodType, bool checkBoundsBeforeFading);

    /// Where loaded level objects are placed.
    virtual Ref<Transform> ParentTransform() const = 0;
    /// Every object of the level is present.
    virtual bool IsLodLoaded(int lod) const = 0;
    /// Nothing of the level is loaded or loading.
    virtual bool IsLodReleased(int lod) const = 0;
    virtual void LoadLodLevelAsynImpl(int lod) = 0;
    /// A level whose objects have all arrived.
    virtual void OnLoadLodLevel(int lod);
    /// True when the derived class took the objects back; otherwise they are destroyed at once.
    virtual bool ReleaseLodLevelImpl(int lod);
    virtual void ReleaseLodLevel(int lod);

    void OnEnableImpl();
    void OnDisableImpl();
    void UpdateLodImpl();
    void SetTargetLodImpl(int lodShow, int lodLoad);
    void LoadLodLevelAsyn(int lod);
    void ResetLodStateAndFadeOutAll();
    void CheckAndReleaseAll();

    void AddToDisUpdater(bool updateLod);
    void ResetToDisUpdater();
    void RemoveFromDisUpdater();
    void AddToDynamicLodList(bool updateLod);
    void RemoveFromDynamicLodList();
    /// The callback bound to `OnDisUpdaterLodChanged`, made once.
    LodDisUpdater::DOnLodChanged& DelgateOnDisUpdaterLodChanged();

    std::vector<LodLevel> m_LodLevels;
    bool m_IsEnable = false;
    std::uint8_t m_LodType = 0;
    std::int8_t m_TargetLodShow = MaxLodLevelSupport;
    std::int8_t m_TargetLodLoad = MaxLodLevelSupport;
    std::int8_t m_CurLod = MaxLodLevelSupport;

private:
    LodObj* FindLodObj(int lod, int index) {
        if (IsLodCullLevel(lod))
            return nullptr;
        LodLevel& level = m_LodLevels[static_cast<std::size_t>(lod)];
        if (index < 1)
            return &level.obj;
        if (index < level.ObjCount())
            return &level.objs[static_cast<std::size_t>(index - 1)];
        return nullptr;
    }
    void RecalculateFinals();
    void CalculateCheckDisAdjusted();
    /// The static re-file that keeps the updater's thresholds in step with new limits or distances.
    void RefileIfStatic();
    void ForEachObj(int lod, const auto& action);

    bool CheckAndStartFadingImpl();
    bool InitLodLevelRenderers(int lod);
    bool InitLodObjRenderers(LodObj& obj);
    bool CalculateLodLevelBounds(int lod, bool init, Bounds& bounds);
    /// Joins the world bounds of the object's renderers into `bounds`; the first replaces it unless `init`.
    static bool CalculateLodObjBounds(const LodObj& obj, bool init, Bounds& bounds);
    bool ApplyLodLevelFading(int lod, float fade, bool start);
    bool ApplyLodObjFading(LodObj& obj, float fade, bool start);
    void ApplyLodLevelFadeEnd(int lod, bool visible);
    void ApplyLodObjFadeEnd(LodObj& obj, bool visible);
    void ResetLodObjMaterials(LodObj& obj);
    bool IsRealLoadedLevel(int lod) const { return !IsLodCullLevel(lod) && IsLodLoaded(lod); }

    LodGroupMgrBase* m_Mgr = nullptr;
    Vector3 m_CheckPos;
    Vector4 m_CheckDisAdjusted{MaxCheckDis, MaxCheckDis, MaxCheckDis, MaxCheckDis};
    bool m_IsStatic = false;
    bool m_CheckBoundsBeforeFading = false;
    std::int8_t m_CurLodOut = MaxLodLevelSupport;
    std::int8_t m_LodLimitMin = 0;
    std::int8_t m_LodLimitMinFinal = 0;
    std::int8_t m_LodLimitMax = MaxLodLevelSupport;
    std::int8_t m_LodLimitMaxFinal = MaxLodLevelSupport;
    std::int8_t m_ForceLodLevel = -1;
    std::int8_t m_ForceLodLevelFinal = -1;
    float m_FadePercent = 1;
    LodGroupNode m_FadingListNode;
    LodGroupNode m_DynamicListNode;
    std::uint32_t m_UpdaterHandler = 0;
    LodDisUpdater::DOnLodChanged m_OnDisUpdaterLodChangedCache;

    friend class LodGroupMgrBase;
};

}  // namespace velk::Quarv
