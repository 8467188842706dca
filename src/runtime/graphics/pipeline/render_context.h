#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/rendering.h"

namespace velk {

class Camera;
class Light;
class ReflectionProbe;
class VolumeStack;

/// What a draw may carry besides its material: the lights, probes and maps of each object, which the lighting shaders
/// read. A cull gathers lights and probes only when asked, and a draw call leaves out what it is not asked for.
enum class PerObjectData : std::uint32_t {
    None = 0,
    LightProbe = 1,
    ReflectionProbes = 2,
    LightData = 4,
    LightIndices = 8,
    Lightmaps = 16,
    All = 31,
};

constexpr PerObjectData operator|(PerObjectData a, PerObjectData b) {
    return static_cast<PerObjectData>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(PerObjectData set, PerObjectData flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

/// How to cull: taken from a camera with `FromCamera`, and then changed at will.
struct CullingParameters {
    /// Takes the camera's view, layers and position, whether it is enabled or not.
    static CullingParameters FromCamera(const Camera& camera);

    /// The camera whose draw sources are asked; it need not be enabled.
    const Camera* camera = nullptr;
    std::uint32_t cullingMask = ~0u;
    /// The view that is culled against, for the draws and the lights and probes alike.
    Matrix4 viewProjection;
    /// Where levels of detail are measured from, and the lens they assume.
    Vector3 lodOrigin;
    float lodFieldOfView = 60;
    float lodOrthographicSize = 5;
    bool lodOrthographic = false;
    float lodBias = 1;
    /// What to gather besides the draws: lights for `LightData` or `LightIndices`, probes for `ReflectionProbes`.
    PerObjectData perObjectData = PerObjectData::None;
};

/// What a cull found, in draw order. Lights and probes are gathered only when the parameters' per-object data asks.
struct CullResults {
    CullingParameters parameters;
    /// Sorted: opaque near to far, then the rest by sorting layer and order, far to near.
    std::vector<DrawItem> items;
    /// Of the frame's lights, those that reach the view: directional ones, and the others whose range it meets.
    std::vector<Light*> visibleLights;
    /// Those whose bounds the view meets.
    std::vector<ReflectionProbe*> visibleReflectionProbes;
    /// For each of `items`, the places in `visibleLights` of the lights that light it, the most important first;
    /// only with `LightIndices`.
    std::vector<std::vector<int>> lightIndexMap;
};

/// Which of the culled draws to draw.
struct FilteringSettings {
    static constexpr int OPAQUE_QUEUE_MAX = 2500;

    /// Inclusive.
    int queueMin = std::numeric_limits<int>::min();
    int queueMax = std::numeric_limits<int>::max();
    std::uint32_t layerMask = ~0u;
    std::uint32_t renderingLayerMask = ~0u;

    static FilteringSettings Opaque() { return {.queueMax = OPAQUE_QUEUE_MAX}; }
    static FilteringSettings Transparent() { return {.queueMin = OPAQUE_QUEUE_MAX + 1}; }
};

/// How to draw them.
struct DrawingSettings {
    /// A draw is drawn when its shader answers to one of these, through the first pass that answers; empty takes every
    /// draw, through its first pass.
    std::vector<std::string> passTags;
    /// In place of each draw's material, with the draw's own values kept.
    Ref<Material> overrideMaterial;
    int overrideMaterialPass = 0;
    /// Without `LightData` or `LightIndices` a draw has no lights of its own; without `LightProbe` it takes the
    /// ambient light; without `ReflectionProbes` the sky's colour; without `Lightmaps` no light map.
    PerObjectData perObjectData = PerObjectData::All;
};

/// In place of the materials' depth and stencil state, for the draws of one call.
struct RenderStateBlock {
    std::optional<StencilState> stencil;
    std::optional<bool> depthWrite;
    std::optional<BlendMode> blend;
};

/// What the passes of a camera are told.
struct RenderingData {
    Camera* camera = nullptr;
    CullResults* cullResults = nullptr;
    /// The target that the scene is drawn into; it may be a half-float one for post-processing.
    RenderTextureDescriptor cameraTarget;
    /// The target's identity for commands: use it, or `RenderTargetId::CameraTarget()`.
    RenderTargetId colorTarget;
    /// This camera's blended post-processing; null without.
    VolumeStack* volumeStack = nullptr;
    bool postProcessing = false;
    bool hdr = false;
    bool isOverlay = false;
};

/// The frame's link to the device: passes hand it buffers and draw calls, and it runs them in order at `Submit`.
/// One exists while the pipeline draws; main thread only.
class RenderContext {
public:
    /// Copies its commands; the buffer may be reused at once. `CameraTarget` ids in it become the camera's target.
    void ExecuteCommandBuffer(const CommandBuffer& buffer);
    /// Takes its commands over, and leaves it empty.
    void ExecuteCommandBuffer(CommandBuffer&& buffer);
    /// Asks the draw sources what the parameters' camera sees.
    CullResults Cull(const CullingParameters& parameters);
    /// Into `results`, reusing its storage.
    void Cull(const CullingParameters& parameters, CullResults& results);
    /// Of what a cull found, those that the filter lets through, drawn as the settings say.
    void DrawRenderers(const CullResults& results, const DrawingSettings& drawing, const FilteringSettings& filtering,
                       const std::optional<RenderStateBlock>& state = std::nullopt);
    /// Runs everything given so far on the device.
    void Submit();

    /// For the pipeline: the camera target that `CameraTarget` ids stand for.
    void SetCameraTarget(RenderTargetId target) { m_cameraTarget = std::move(target); }
    const RenderTargetId& CameraTarget() const { return m_cameraTarget; }

private:
    void Take(CommandBuffer::Command& command) const;
    static void GatherLighting(const CullingParameters& parameters, CullResults& results);
    void SortItems(std::vector<DrawItem>& items);

    CommandBuffer m_pending;
    RenderTargetId m_cameraTarget;
    std::vector<DrawItem> m_scratch;
    using Key = std::tuple<bool, int, int, int, int, float, std::uint32_t>;
    std::vector<std::pair<Key, std::uint32_t>> m_keys;
};

/// Command buffers to be reused: a pass takes one, fills it and gives it back, so that the frame allocates nothing
/// once warm. Main thread only.
struct CommandBufferPool {
    static std::unique_ptr<CommandBuffer> Get(std::string name = {});
    /// Empties it and keeps it for the next `Get`.
    static void Release(std::unique_ptr<CommandBuffer> buffer);
};

}  // namespace velk
