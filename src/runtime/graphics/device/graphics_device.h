#pragma once

#include "runtime/graphics/device/command_buffer.h"
#include "runtime/system/replaceable.h"

namespace velk {

/// What turns commands into pixels. Until a display is opened the current one records and draws nothing.
/// Main thread only.
class GraphicsDevice : public Replaceable<GraphicsDevice> {
public:
    static GraphicsDevice& Desktop();

    /// Commands whose mesh or material is gone are skipped.
    virtual void Execute(const CommandBuffer& buffer) = 0;
    /// An area of `target`, or of the screen; what lies outside it is clear black.
    virtual Bitmap ReadPixels(const Ref<RenderTexture>& target, Rect area) = 0;
    /// Whether it can run shaders that filter a whole picture.
    virtual bool SupportsImageEffects() const { return true; }
    /// Whether shaders can read structured buffers and compute, as indirect draws of generated work expect.
    virtual bool SupportsComputeShaders() const { return false; }
    /// Whether it can draw into render textures of the format.
    virtual bool SupportsRenderTextureFormat(RenderTextureFormat format) const = 0;
    /// The most samples a pixel that a colour target of the format, with depth, can be drawn with; 1 for none.
    virtual int MaxSamples(RenderTextureFormat format) const = 0;
    /// The most that anisotropic filtering offers; 1 without it.
    virtual int MaxAnisotropy() const = 0;

    /// The draws that went to the driver (for the recording device, that it recorded) since it was made; a frame's
    /// is the difference over it.
    std::int64_t DrawCalls() const { return m_drawCalls; }

    /// The whole screen, without alpha.
    Bitmap ReadScreen();
    /// At once: see `CommandBuffer::Blit`.
    void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target, const Ref<Material>& material = {});

protected:
    std::int64_t m_drawCalls = 0;
};

/// Keeps the commands of the current frame.
class RecordingDevice final : public GraphicsDevice {
public:
    void Execute(const CommandBuffer& buffer) override;
    Bitmap ReadPixels(const Ref<RenderTexture>& target, Rect area) override;
    /// It draws nothing, so it takes every format.
    bool SupportsRenderTextureFormat(RenderTextureFormat) const override { return true; }
    int MaxSamples(RenderTextureFormat) const override { return 8; }
    int MaxAnisotropy() const override { return 16; }

    bool SupportsComputeShaders() const override { return supportsComputeShaders; }

    std::vector<CommandBuffer::Draw> Draws() const;
    /// All commands of the current frame.
    const std::vector<CommandBuffer::Command>& Commands() const;

    bool supportsComputeShaders = true;

private:
    TargetTable m_targets;
    std::vector<CommandBuffer::Command> m_commands;
    std::int64_t m_frame = 0;
};

}  // namespace velk
