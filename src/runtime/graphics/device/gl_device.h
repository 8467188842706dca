#pragma once

#include <memory>
#include <string_view>

#include "runtime/graphics/device/graphics_device.h"

namespace velk {

namespace gl {
struct Program;
}

/// OpenGL ES 3, on the context that is current for its whole life. The screen is a render texture of its own, so it
/// can be read at any time and needs no window.
class GlDevice final : public GraphicsDevice {
public:
    void Execute(const CommandBuffer& buffer) override;
    Bitmap ReadPixels(const Ref<RenderTexture>& target, Rect area) override;
    /// OpenGL ES 3.1 and later.
    bool SupportsComputeShaders() const override;
    bool SupportsRenderTextureFormat(RenderTextureFormat format) const override;
    int MaxSamples(RenderTextureFormat format) const override;
    int MaxAnisotropy() const override;

    /// Copies the screen to the context's own framebuffer.
    void CopyToWindow();

private:
    void Run(const CommandBuffer::SetTarget& command);
    void Run(const CommandBuffer::Clear& command);
    void Run(const CommandBuffer::SetViewProjection& command) {
        m_viewProjection = command.matrix;
        m_eye = command.eye ? Vector4(*command.eye, 1) : Vector4();
        m_invertCulling = command.invertCulling;
    }
    void Run(const CommandBuffer::SetViewport& command);
    void Run(const CommandBuffer::SetGlobal& command) { CommandBuffer::Apply(command); }
    void Run(const CommandBuffer::SetGlobalKeyword& command) { CommandBuffer::Apply(command); }
    void Run(const CommandBuffer::Draw& command);
    void Run(const CommandBuffer::DrawInstanced& command);
    void Run(const CommandBuffer::DrawIndirect& command);
    void Run(const CommandBuffer::BlitTarget& command);
    void Run(const CommandBuffer::Sample& command);
    /// Those that only change `m_targets`.
    void Run(const CommandBuffer::GetTemporary& command) { m_targets.Run(command); }
    void Run(const CommandBuffer::ReleaseTemporary& command) { m_targets.Run(command); }
    void Run(const CommandBuffer::GlobalTarget& command) { m_targets.Run(command); }
    void Bind(const Ref<RenderTexture>& target, int slice = 0);

    /// Binds the program and its values for a draw of `mesh`; null when there is nothing to draw. A `mirrored` draw
    /// places its triangles turned inside out, so its culling is turned round.
    const gl::Program* Prepare(const Ref<Mesh>& mesh, const Ref<Material>& material, const Matrix4& localToWorld,
                               const PropertyBlock& properties, const std::optional<RenderState>& state,
                               const ObjectLighting& lighting, std::string_view instancing, bool skinned, int pass = 0,
                               bool mirrored = false);

    /// Device copies watch this: once it is gone, so are their names.
    std::shared_ptr<void> m_context = std::make_shared<char>();
    Ref<RenderTexture> m_screen;
    Ref<RenderTexture> m_noShadow;
    Ref<RenderTexture> m_noShadowArray;
    Ref<Texture2DArray> m_noReflection;
    Matrix4 m_viewProjection;
    /// w is 0 without a camera.
    Vector4 m_eye;
    bool m_invertCulling = false;
    TargetTable m_targets;
    /// The bound target's store action was `DontCare`.
    bool m_dropOnLeave = false;
    unsigned m_instanceBuffer = 0;
    PropertyBlock m_drawValues;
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
