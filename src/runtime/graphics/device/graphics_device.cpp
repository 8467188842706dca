/*
 * Holds what devices share, such as reading the screen and a blit outside a longer buffer, and a
 * device that draws nothing but records the commands of the current frame. Its record is cleared
 * by the first buffer of a new frame, so the readers compare frame numbers too.
 */
#include "runtime/graphics/device/graphics_device.h"

#include "base/immortal.h"
#include "runtime/scene/time.h"
#include "runtime/system/screen.h"

namespace velk {

GraphicsDevice& GraphicsDevice::Desktop() {
    static Immortal<RecordingDevice> device;
    return *device;
}

// An empty target stands for the screen. Its alpha is marked as unused, so the picture counts as
// opaque.
Bitmap GraphicsDevice::ReadScreen() {
    Bitmap picture = ReadPixels({}, {0, 0, static_cast<float>(Screen::Width), static_cast<float>(Screen::Height)});
    picture.hasAlpha = false;
    return picture;
}

void GraphicsDevice::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target, const Ref<Material>& material) {
    CommandBuffer buffer;
    buffer.Blit(source, target, material);
    Execute(buffer);
}

void RecordingDevice::Execute(const CommandBuffer& buffer) {
    // Several buffers in one frame add up; only the first of a new frame clears the list.
    if (std::exchange(m_frame, Time::FrameCount()) != Time::FrameCount())
        m_commands.clear();
    for (const CommandBuffer::Command& command : buffer.commands) {
        // The target table handles its own commands. Of the rest, only a change of target matters
        // to it.
        if (!m_targets.Run(command))
            if (const auto* bind = std::get_if<CommandBuffer::SetTarget>(&command))
                m_targets.Bind(m_targets.Resolve(bind->target));
        m_commands.push_back(command);
        if (std::holds_alternative<CommandBuffer::Draw>(command) ||
            std::holds_alternative<CommandBuffer::DrawInstanced>(command) ||
            std::holds_alternative<CommandBuffer::DrawIndirect>(command))
            ++m_drawCalls;
    }
}

const std::vector<CommandBuffer::Command>& RecordingDevice::Commands() const {
    static const std::vector<CommandBuffer::Command> none;
    return m_frame == Time::FrameCount() ? m_commands : none;
}

// Nothing was drawn, so only the size of the picture follows the request.
Bitmap RecordingDevice::ReadPixels(const Ref<RenderTexture>&, Rect area) {
    return Bitmap::OfSize(Math::ToInt(area.width), Math::ToInt(area.height));
}

std::vector<CommandBuffer::Draw> RecordingDevice::Draws() const {
    std::vector<CommandBuffer::Draw> draws;
    for (const CommandBuffer::Command& command : m_commands)
        if (const auto* draw = std::get_if<CommandBuffer::Draw>(&command); draw && m_frame == Time::FrameCount())
            draws.push_back(*draw);
    return draws;
}

}  // namespace velk
