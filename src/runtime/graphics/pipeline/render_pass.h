#pragma once

#include <string>
#include <vector>

#include "runtime/graphics/device/command_buffer.h"

namespace velk {

class RenderContext;
struct RenderingData;

/// Where in a camera's frame a pass runs. Passes may use the numbers in between: a pass at `BeforeOpaque + 10` runs
/// after those at `BeforeOpaque`. Within one number, passes run in the order they were queued.
enum class RenderPassEvent {
    BeforeRendering = 0,
    BeforeShadows = 50,
    AfterShadows = 100,
    BeforeOpaque = 150,
    AfterOpaque = 300,
    BeforeSky = 350,
    AfterSky = 400,
    BeforeTransparent = 450,
    AfterTransparent = 500,
    BeforePostProcessing = 550,
    AfterPostProcessing = 600,
    AfterEverything = 1000,
};

/// A step of a camera's frame that a feature adds. It is queued anew for every camera that wants it, and may be
/// queued for several cameras in one frame. Main thread only.
class RenderPass {
public:
    virtual ~RenderPass() = default;

    /// Before `Execute`, for this camera: where the pass draws. Unless it says otherwise, it draws into the camera's
    /// colour target as it stands.
    virtual void Configure(CommandBuffer& buffer, const RenderTextureDescriptor& cameraTarget);
    /// Its work. What it records runs once it hands its buffer to `context`.
    virtual void Execute(RenderContext& context, RenderingData& data) = 0;
    /// After the camera, for whatever the pass made for it.
    virtual void FrameCleanup(CommandBuffer& buffer);

    /// Where the pass draws, and what becomes of the target's old content; for use inside `Configure`.
    void ConfigureTarget(RenderTargetId color, LoadAction load = LoadAction::Load);
    /// Clears the target when the pass begins.
    void ConfigureClear(bool depth, std::optional<Color> color);

    const RenderTargetId& ColorTarget() const { return m_colorTarget; }
    LoadAction ColorLoad() const { return m_load; }
    /// False until `ConfigureTarget`: the pass then draws where the camera does.
    bool OverridesTarget() const { return m_overridesTarget; }
    const std::optional<CommandBuffer::Clear>& ClearOnBegin() const { return m_clear; }

    /// For internal use: forgets the last camera's target set-up.
    void ResetTarget();

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterOpaque;
    /// An offset within the event, for passes that must run in a fixed order among each other.
    int eventOffset = 0;
    std::string name;

private:
    RenderTargetId m_colorTarget;
    LoadAction m_load = LoadAction::Load;
    bool m_overridesTarget = false;
    std::optional<CommandBuffer::Clear> m_clear;
};

/// The passes queued for one camera, run in event order.
class PassQueue {
public:
    /// Runs at its event; it must live until the camera is drawn.
    void EnqueuePass(RenderPass& pass);

    const std::vector<RenderPass*>& Passes() const { return m_passes; }
    /// Orders by event and offset, keeping the queued order among equals.
    void Sort();
    void Clear() { m_passes.clear(); }

private:
    std::vector<RenderPass*> m_passes;
};

/// Something the game adds to every camera's frame: it makes its passes once and queues those that a camera needs.
/// `Create` runs when it is added to the pipeline, and `Dispose` when it is removed. Main thread only.
class RendererFeature {
public:
    virtual ~RendererFeature() = default;

    virtual void Create() = 0;
    /// For every camera, each frame: `queue.EnqueuePass` what this camera needs.
    virtual void AddRenderPasses(PassQueue& queue, RenderingData& data) = 0;
    virtual void Dispose() {}

    /// An inactive feature queues nothing.
    bool isActive = true;
    std::string name;
};

}  // namespace velk
