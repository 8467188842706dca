/*
 * Ties a static streaming group to its component's enable and disable calls. The first enable
 * builds the group and later ones only move it to the object's current place, so loaded state held
 * by the group is not rebuilt. When the group accepts a loaded level, the post-load hook gives it
 * the owner's layer and its light-map data.
 */
#include "render/quality/lod/streaming_lod_group.h"

#include "base/reflection/describe.h"
#include "render/actor/effects/effect_util.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(CLOD::CustomLightmapInfo, "CLOD.CustomLightmapInfo")
    .Field("m_RenderName", &CLOD::CustomLightmapInfo::m_RenderName)
    .Field("m_LightmapIndex", &CLOD::CustomLightmapInfo::m_LightmapIndex)
    .Field("m_LightmapScaleOffset", &CLOD::CustomLightmapInfo::m_LightmapScaleOffset);

VELK_REGISTER_TYPE(StreamingLODGroup, "Quarv.StreamingLODGroup");

void StreamingLODGroup::Describe(TypeBuilder<StreamingLODGroup>& type) {
    type.Base<StreamingLODGroupBase>()
        .Field("lightmapInfos", &StreamingLODGroup::lightmapInfos)
        .Field("size", &StreamingLODGroup::size);
}

void StreamingLODGroup::OnEnable() {
    InitLODS();
    m_Lod->OnEnable();
}

void StreamingLODGroup::OnDisable() {
    if (m_Lod)
        m_Lod->OnDisable();
}

// An existing group takes only a new position here; changed fade distances reach it through
// `UpdateLodFadeDistancesImpl`.
void StreamingLODGroup::InitLODS() {
    if (m_Lod) {
        m_Lod->UpdatePositionByGroupObj();
        return;
    }
    // Must exist before `InitLodImpl`, which dereferences `m_Lod` unchecked.
    m_Lod = std::make_unique<SLodGroup>();
    StreamingLODMgr::Instance()->CheckAndInit();
    InitLodImpl();
}

void StreamingLODGroup::OnPostLoadLodObjFinish(int, const Ref<SceneObject>& obj) {
    if (obj->Layer() != GetSceneObject()->Layer())
        EffectUtil::SetLayer(obj, GetSceneObject()->Layer());
    ApplyLightmapInfo(obj);
}

void StreamingLODGroup::ApplyLightmapInfo(const Ref<SceneObject>& obj) const {
    CLOD::ApplyLightmapInfos(obj, lightmapInfos, &GetKeyName);
}

// Objects that differ only in their level suffix share one key: "Rock_LOD0" and "Rock_LOD2" both
// give "Rock".
std::string StreamingLODGroup::GetKeyName(const std::string& fullname) {
    return CLOD::RemoveLevelSuffix(fullname, {"_LOD0", "_LOD1", "_LOD2", "_LOD3", "_LOD4", "_LOD5", "_LOD6"});
}

}  // namespace velk::Quarv
