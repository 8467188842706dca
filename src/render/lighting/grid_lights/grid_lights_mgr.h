#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/scene/ref.h"

namespace velk {

class Camera;
class GridLightIndicator;
class Light;
class RenderContext;

/// Lets the scene carry up to 255 point and spot lights through a table texture instead of the pipeline's per-object
/// lights. While it is on, the engine lights of the registered indicators are switched off and binned into the table,
/// and every game or scene-view camera gets the table, the light arrays and "_GRID_LIGHT_TABLE" as globals; off, or
/// with no light left, the engine lights are handed back. Nothing switches it but game code. One instance for the
/// whole run; main thread only.
class GridLightsMgr {
public:
    class GridTable;

    static GridLightsMgr& Instance();

    bool Enable() const { return m_Enable; }
    void SetEnable(bool enable) { SwitchEnableImpl(enable); }

    /// Registers the indicator; one registered already is reported and ignored.
    void OnLightEnable(const Ref<GridLightIndicator>& indicator);
    /// Unregisters it; one that isn't registered is reported and ignored.
    void OnLightDisable(const Ref<GridLightIndicator>& indicator);
    std::uint32_t AllocGuid() { return m_GuidCounter++; }

    /// Rebuilds the table when the lights changed, at most once every 2 s while one is in use, and swaps a built one
    /// in 0.06 s after it was built.
    void CheckAndUpdateLightsGridTable();
    /// Spread over calls: 16 registry entries and 8 light positions at a time, unless `checkAll`.
    void UpdateLightsDirtyFlag(bool checkAll);
    void UpdateLightsGridTableImpl();

    void OnBeginCameraRendering(RenderContext& context, Camera& camera);
    void OnEndCameraRendering(RenderContext& context, Camera& camera);

    const GridTable& Table() const { return *m_GridTable; }
    GridTable& Table() { return *m_GridTable; }
    std::size_t LightCount() const { return m_Lights.size(); }
    bool IsDirty() const { return m_LightsDirty; }
    bool IsSubscribed() const { return m_Subscribed; }

    static constexpr const char* m_ProfilerTag = "Grid Light Begin Camera";

private:
    template <class>
    friend class Immortal;
    GridLightsMgr();

    void SwitchEnableImpl(bool enable);
    void AddLightImpl(const Ref<GridLightIndicator>& indicator);
    void RemoveLightImpl(std::uint32_t guid, const Ref<GridLightIndicator>& indicator);
    void OnEnableByAnyLight();
    void OnDisableByNoLight();
    void Unsubscribe();

    bool m_Enable = true;
    std::uint32_t m_GuidCounter = 1;
    /// Ordered by guid, which is the order of registration: it fixes the light indices and who is dropped beyond 255.
    std::map<std::uint32_t, Ref<GridLightIndicator>> m_Lights;
    /// The enumeration resumes at the first guid not below this one.
    std::uint32_t m_LastUpdateLight = 0;
    bool m_HasLastUpdateLight = false;
    float m_LastUpdateLightsTime = 0;
    std::vector<Ref<Light>> m_LightsBuffer;
    int m_LastCheckLightIdx = 0;
    bool m_LightsDirty = false;
    bool m_Subscribed = false;
    std::unique_ptr<GridTable> m_GridTable;
};

}  // namespace velk
