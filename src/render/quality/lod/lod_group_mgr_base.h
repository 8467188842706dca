#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/quality/lod/lod_group_base.h"

namespace velk {
class Camera;
}

namespace velk::Quarv {

/// The one manager of all level-of-detail groups. It keeps per group type the bias, minimum level, fading switch
/// and buffer distances, follows a reference position, and once a frame checks the static groups in one batched
/// pass, updates every dynamic group and steps every cross-fade. Setting changes reach every group of the type.
///
/// The game's manager derives from it, sets `Instance` and declares the types. Groups register while enabled and
/// must be disabled before they go. Every list walk tolerates a group that removes itself or another group.
/// Main thread only.
class LodGroupMgrBase {
public:
    static constexpr int MaxLodLevelSupport = 4;
    static constexpr Vector3 LodBufferDis{5, 5, 15};
    static constexpr float LodFadeTime = 0.6f;
    static constexpr float LodFadeTimeInv = 1.6666666f;
    static constexpr float LodFadeTimeFast = 0.25f;
    static constexpr float LodFadeTimeFastInv = 4;
    static constexpr int MaxCachedFreeNodes = 256;
    static constexpr int MaxListCached = 64;
    static constexpr float RefPosLongJumpDistanceSQ = 1600;

    struct LodTypeData {
        float lodBias = 1;
        float lodBiasFinal = 1;
        int lodLimit = 0;
        int lodLimitFinal = 0;
        bool enableFading = true;
        /// The type follows the engine's global bias and maximum level.
        bool enableQualityLodSetting = true;
        Vector3 lodBufferDis = LodBufferDis;
    };

    virtual ~LodGroupMgrBase();
    LodGroupMgrBase(const LodGroupMgrBase&) = delete;
    LodGroupMgrBase& operator=(const LodGroupMgrBase&) = delete;

    static LodGroupMgrBase* Instance() { return s_Instance; }

    /// False when already initialised.
    bool InitBase(int lodTypesCount);
    /// Only clears the initialised flag.
    void OnExit() { m_IsInit = false; }
    bool IsInit() const { return m_IsInit; }

    LodDisUpdater& GetLodDisUpdater() { return m_LodDisUpdater; }
    bool IsLongJump() const { return m_IsLongJump; }
    bool EnableUpdate() const { return m_EnableUpdate; }
    const Ref<Transform>& RefTarget() const { return m_RefTarget; }
    void SetRefTarget(const Ref<Transform>& target) { m_RefTarget = target; }
    Vector3 ReferencePos() const { return m_ReferencePos; }
    const Ref<Camera>& RefCamera() const { return m_RefCamera; }
    void SetRefCamera(const Ref<Camera>& camera);
    // The editor's views do not exist in the built game.
    bool IsFocusSceneView() const { return false; }
    bool UseRefTargetInSceneView() const { return false; }
    bool LoadByAssetDatabase() const { return false; }

    int LodTypeCount() const { return static_cast<int>(m_LodTypeDatas.size()); }
    bool ValidateLodType(int type) const { return type >= 0 && type < LodTypeCount(); }
    /// Also turns an invalid type into -1.
    bool ValidateLodType(int& type);

    float GetTypeBaseLodBias(int type) const;
    float GetLodBias(int type) const;
    void SetLodBias(int type, float bias);
    float GetBaseLodBias() const { return m_LodBias; }
    void SetBaseLodBias(float bias);
    int GetTypeBaseLodLimitMin(int type) const;
    int GetLodLimitMin(int type) const;
    void SetLodLimitMin(int type, int limit);
    bool GetEnableQualityLodSetting(int type) const;
    void SetEnableQualityLodSetting(int type, bool enable);
    bool GetTypeBaseEnableFading(int type) const;
    bool GetBaseEnableFading() const { return m_EnableFading; }
    /// The global switch, no long jump, and the type's switch.
    bool GetEnableFading(int type) const;
    void SetEnableFading(int type, bool enable);
    void SetBaseEnableFading(bool enable);
    virtual void OnQualityEnableFading(bool enable) { SetBaseEnableFading(enable); }
    Vector3 GetDefaultLodBufferDis(int type) const;
    /// Records already in the distance updater keep their thresholds until they are re-filed.
    void SetDefaultLodBufferDis(int type, Vector3 bufferDis);
    int GetForceLodLevel(int) const { return -1; }
    bool GetLoadAllLod(int) const { return false; }
    bool GetFindLodInChild(int) const { return false; }

    // Editor settings: each only warns in the built game.
    void SetForceLodLevel(int type, int lod);
    void SetLoadAllLod(int type, bool enable);
    void SetFindLodInChild(int type, bool enable);
    void SetUseRefTargetInSceneView(bool enable);
    void SetLoadByAssetDatabase(bool enable);
    void EnableSceneEditMode(int, bool) {}
    void EnableEditorLoadMode(bool) {}
    void UpdateIsFocusSceneView() {}
    /// Nothing in the built game: the streaming groups load through the resource manager.
    Ref<SceneObject> EditorLoadAsset(int type, const std::string& path, const std::string& editorPath,
                                     const Ref<Transform>& parent);

    void SetEnableUpdate(bool enable, bool updateIfEnable, bool stopFadingIfDisable);

    virtual void AddLodGroup(LodGroupBase* group);
    virtual void RemoveLodGroup(LodGroupBase* group);
    bool HasLodGroup(LodGroupBase* group) const { return m_AllLodsDict.contains(group); }
    int LodGroupCount() const { return static_cast<int>(m_AllLodsList.size()); }
    int DynamicLodCount() const { return static_cast<int>(m_DynamicLods.size()); }
    int FadingLodCount() const { return static_cast<int>(m_FadingLods.size()); }

    LodGroupNode AddDynamicLodGroup(LodGroupBase* group);
    void RemoveDynamicLodGroup(LodGroupNode& node);
    LodGroupNode AddFadingLodGroup(LodGroupBase* group);
    void RemoveFadingLodGroup(LodGroupNode& node);

    std::uint32_t AddToDisUpdater(int curLod, bool nextLodLoad, int minLod, int maxLod,
                                  const LodDisUpdater::DOnLodChanged& callback, Vector3 pos, Vector4 checkDis,
                                  Vector3 bufferDis);
    bool ResetToDisUpdater(std::uint32_t handle, int curLod, bool nextLodLoad, int minLod, int maxLod,
                           const LodDisUpdater::DOnLodChanged& callback, Vector3 pos, Vector4 checkDis,
                           Vector3 bufferDis);
    bool RemoveFromDisUpdater(std::uint32_t handle) { return m_LodDisUpdater.RemoveStaticLod(handle); }
    void CalculateLod(int& curLod, bool& nextLodLoad, int minLod, int maxLod, Vector3 pos, Vector4 checkDis,
                      Vector3 bufferDis) const;

    /// True without a reference camera.
    bool CheckVisibleInRefCamera(const Bounds& bounds);
    /// True without a camera, else when `pos` is less than `distanceIn` outside every plane.
    bool CheckVisibleInRefCamera(Vector3 pos, float distanceIn);
    /// `distance` is how far `pos` lies outside the view; `isIn` below `distanceIn`, `isOut` beyond `distanceOut`.
    void CheckVisibleInRefCamera(Vector3 pos, float distanceIn, float distanceOut, bool& isIn, bool& isOut,
                                 float& distance);

    std::unique_ptr<LodRendererList> AllocRenderersList();
    void FreeRenderersList(std::unique_ptr<LodRendererList>& list);
    std::unique_ptr<LodMaterialList> AllocMaterialsList();
    void FreeMaterialsList(std::unique_ptr<LodMaterialList>& list);

    virtual void Update(float dt);

    void OnLodBiasChanged(int type);
    void OnLodLimitChanged(int type);
    void OnForceLodChanged(int type);
    void OnLoadAllChanged(int type);
    void StopAllFadingLods(int type);

protected:
    LodGroupMgrBase();

    virtual void UpdateReferencePos(float dt);
    void UpdateReferencePosImpl();
    void UpdateDynamicLods();
    void UpdateFadingLods(float dt);
    bool CheckAndUpdateCameraPlanesImpl();
    void UpdateCameraPlanesImpl(const Camera& camera);
    void OnAllLodEvent(int type, void (LodGroupBase::*action)());

    static inline LodGroupMgrBase* s_Instance = nullptr;

    /// How many spare nodes and lists are kept; the constants unless a measurement says otherwise.
    int m_MaxFreeNodes = MaxCachedFreeNodes;
    int m_MaxListCached = MaxListCached;

private:
    float CalculateLodBiasFinalImpl(int type) const;
    int CalculateLodLimitFinalImpl(int type) const;
    LodGroupList::iterator TakeNode(LodGroupList& list, LodGroupBase* group);
    void GiveNode(LodGroupList& list, LodGroupList::iterator node, LodGroupList::iterator& cursor);
    Camera* CameraInUse() const;

    LodDisUpdater m_LodDisUpdater;
    LodGroupList m_AllLodsList;
    LodGroupList::iterator m_CurAllLodsNode;
    std::unordered_map<LodGroupBase*, LodGroupList::iterator> m_AllLodsDict;
    /// Entries of `m_AllLodsDict` kept for the next group, as many as spare nodes are.
    std::vector<decltype(m_AllLodsDict)::node_type> m_FreeDictEntries;
    LodGroupList m_DynamicLods;
    LodGroupList::iterator m_CurDynamicLodNode;
    LodGroupList m_FadingLods;
    LodGroupList::iterator m_CurFadingLodNode;
    LodGroupList m_FreeNodes;
    std::vector<std::unique_ptr<LodRendererList>> m_RenderersListCache;
    std::vector<std::unique_ptr<LodMaterialList>> m_MaterialsListCache;
    std::vector<LodTypeData> m_LodTypeDatas;
    bool m_IsInit = false;
    float m_QualityLastLodBias = 1;
    float m_LodBias = 1;
    int m_QualityLastLodLimit = 0;
    bool m_EnableFading = true;
    bool m_IsLongJump = true;
    bool m_EnableUpdate = true;
    bool m_InAllLodWalk = false;
    Ref<Transform> m_RefTarget;
    Vector3 m_ReferencePos;
    Ref<Camera> m_RefCamera;
    Ref<Camera> m_RefCameraFinal;
    std::array<Plane, 6> m_CameraPlanesCache{};
    bool m_CameraPlanesValid = false;
};

}  // namespace velk::Quarv
