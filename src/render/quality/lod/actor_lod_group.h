#pragma once

#include <memory>

#include "render/quality/lod/dynamic_lod_group.h"
#include "render/quality/lod/i_actor_lod_group.h"

namespace velk::Quarv {

class ActorLODCtrlBase;
class StreamingLODMgr;

/// The group of one actor. It follows the actor's entity and lets the manager pick the level by distance, but loads
/// nothing: a change of level only tells the controller, which asks the actor's owner to swap the model. Its object
/// is reused with its controller. Main thread only.
class ActorLODGroup final : public DynamicLODGroup, public IActorLODGroup {
public:
    static constexpr const char* ASSET_SUFFIX = "_lod0";

    class SLodGroupActor final : public SLodGroupDyn {
    public:
        explicit SLodGroupActor(ActorLODGroup* group) : SLodGroupDyn(1), m_ActorGroup(group) {}
        void UpdateLod() override;
        void OnCurLodChanged(int lastLod) override;

    protected:
        bool IsLodLoaded(int lod) const override { return !IsLodCullLevel(lod); }
        bool IsLodReleased(int) const override { return false; }
        void LoadLodLevelAsynImpl(int) override {}
        bool ReleaseLodLevelImpl(int) override { return true; }

    private:
        ActorLODGroup* m_ActorGroup;
    };

    /// Binds it to the manager and its controller, with a new core.
    void InitManager(StreamingLODMgr* mgr, const std::shared_ptr<ActorLODCtrlBase>& ctrl);

    bool Init(const Param& param) override;
    void Destory() override;
    void UpdateLodParams(int minLod, float lodBias) override;
    int CurLodIndex() const override { return m_Lod ? m_Lod->CurLod() : -1; }
    std::string GetAssetName(int lod) const override { return AssetNameOf(lod); }
    std::string GetAssetSuffix(int lod) const override;
    /// The group's own name of the level's model, "" outside its levels: good until the group is set up anew or
    /// destroyed.
    const std::string& AssetNameOf(int lod) const;

    void InitLODS();
    void UpdateLodParamsInfo();
    const Param& GetParam() const { return m_Param; }

    static void Describe(TypeBuilder<ActorLODGroup>& type);

private:
    /// Puts the group object where the entity is, while the entity exists.
    void FollowEntity();

    StreamingLODMgr* m_Mgr = nullptr;
    std::weak_ptr<ActorLODCtrlBase> m_ActorCtrl;
    Param m_Param;
};

}  // namespace velk::Quarv
