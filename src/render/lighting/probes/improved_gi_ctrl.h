#pragma once

#include <vector>

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;
class RenderContext;
struct CommandBuffer;

/// Publishes "_GlobalGIParams" (improved GI on, two intensity adjustments) for the cameras, and once packs a second
/// spherical-harmonics set saved with the scene (12 floats a baked probe) into the scene's light probes. The last
/// enabled controller that names a camera serves it, else the last enabled global one, else the default; a single
/// global controller writes the global once and needs no per-camera work. Main thread only.
class ImprovedGICtrl final : public Component {
public:
    static constexpr const char* PropID_GlobalGIParams = "_GlobalGIParams";
    static constexpr Vector4 DefaultGlobalGIParams{0, 1, 1, 0};

    Vector4 CurGlobalGIParams() const {
        return m_EnableImprovedGI ? Vector4(1, m_IntensityAdjust1, m_IntensityAdjust2, 0) : DefaultGlobalGIParams;
    }
    /// Through `buffer`, or directly without one.
    void SetGlobalGIParams(CommandBuffer* buffer) const;
    static void ResetGlobalGIParams(CommandBuffer* buffer);
    void ResetParams();
    /// The probe write, when improved GI is on and it has not been done.
    void UpdateProbesInfo();
    /// Drops destroyed controllers; true when there were any.
    static bool CheckAndRemoveEmptyCtrl();
    static void OnCtrlEnable(const Ref<ImprovedGICtrl>& ctrl);
    static void OnCtrlDisable(const Ref<ImprovedGICtrl>& ctrl);
    static const std::vector<Ref<ImprovedGICtrl>>& Controllers() { return s_Ctrls; }
    static bool CameraEventAdded() { return s_CameraEventAdded; }
    bool ProbesApplied() const { return m_ProbesApplied; }

    bool m_IsGlobal = true;
    std::vector<Ref<Camera>> m_TargetCameras;
    bool m_EnableImprovedGI = false;
    float m_IntensityAdjust1 = 1;
    float m_IntensityAdjust2 = 1;
    /// 12 floats for each baked probe, in their order: (s0, s1, s2, s3) of red, green and blue.
    std::vector<float> m_SavedProbes;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void UpdateProbes2();
    static void OnBeginCameraRendering(RenderContext& context, Camera& camera);
    static void Unsubscribe();

    bool m_ProbesApplied = false;
    static inline std::vector<Ref<ImprovedGICtrl>> s_Ctrls;
    static inline bool s_CameraEventAdded = false;
};

}  // namespace velk
