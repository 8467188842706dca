#pragma once

#include <memory>

#include "runtime/graphics/device/graphics_device.h"

namespace velk {

/// OpenGL ES 3, on the context that is current for its whole life. The screen is a render texture of its own, so it
/// can be read at any time and needs no window.
class GlDevice final : public GraphicsDevice {
public:
    void Execute(const CommandBuffer& buffer) override;
    Bitmap ReadPixels(const Ref<RenderTexture>& target, Rect area) override;
    bool SupportsRenderTextureFormat(RenderTextureFormat format) const override;

    /// Copies the screen to the context's own framebuffer.
    void CopyToWindow();

private:
    void Run(const CommandBuffer::SetTarget& command);
    void Run(const CommandBuffer::Clear& command);
    void Run(const CommandBuffer::SetViewProjection& command) {
        m_viewProjection = command.matrix;
        m_invertCulling = command.invertCulling;
    }
    void Run(const CommandBuffer::Draw& command);
    void Run(const CommandBuffer::BlitTarget& command);
    void Run(const CommandBuffer::Sample& command);
    /// Those that `TargetTable` runs.
    void Run(const auto& command) { m_targets.Run(command); }
    void Bind(const Ref<RenderTexture>& target);

    /// Device copies watch this: once it is gone, so are their names.
    std::shared_ptr<void> m_context = std::make_shared<char>();
    Ref<RenderTexture> m_screen;
    Matrix4 m_viewProjection;
    bool m_invertCulling = false;
    TargetTable m_targets;
};

/// An OpenGL ES 3 context that needs no display, current while it exists. Throws `NotSupportedException`.
class OffscreenContext {
public:
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    void* m_display = nullptr;
    void* m_context = nullptr;
};

}  // namespace velk
