#pragma once

#include "render/quality/lod/custom_lightmap_info.h"
#include "render/quality/lod/streaming_lod_group_base.h"

namespace velk::Quarv {

/// A streaming group on a static scene object: checked by the distance updater, cross-faded when it may be seen,
/// and its baked light-map data put back on each level as it loads. Main thread only.
class StreamingLODGroup : public StreamingLODGroupBase {
public:
    class SLodGroup final : public SLodGroupBase {
    public:
        SLodGroup() : SLodGroupBase(true, 0, true) {}
    };

    /// Built on the first enable, re-placed on later ones.
    void InitLODS();
    void ApplyLightmapInfo(const Ref<SceneObject>& obj) const;
    /// Removes the first level suffix that the name ends with, wherever it occurs; "_LOD0" to "_LOD6".
    static std::string GetKeyName(const std::string& fullname);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<StreamingLODGroup>& type);

    std::vector<CLOD::CustomLightmapInfo> lightmapInfos;
    float size = 0;

protected:
    void OnPostLoadLodObjFinish(int lod, const Ref<SceneObject>& obj) override;
};

}  // namespace velk::Quarv
