/*
 * Records where a pass draws and what it clears, for the camera's frame to read back after
 * `Configure`, and sorts the queued passes.
 */
#include "runtime/graphics/pipeline/render_pass.h"

#include <algorithm>

namespace velk {

void RenderPass::Configure(CommandBuffer&, const RenderTextureDescriptor&) {}

void RenderPass::FrameCleanup(CommandBuffer&) {}

void RenderPass::ConfigureTarget(RenderTargetId color, LoadAction load) {
    m_colorTarget = std::move(color);
    m_load = load;
    m_overridesTarget = true;
}

void RenderPass::ConfigureClear(bool depth, std::optional<Color> color) {
    m_clear = CommandBuffer::Clear{color, depth};
}

void RenderPass::ResetTarget() {
    m_colorTarget = {};
    m_load = LoadAction::Load;
    // Left true, a pass that chose a target for one camera would keep drawing there for the next.
    m_overridesTarget = false;
    m_clear.reset();
}

void PassQueue::EnqueuePass(RenderPass& pass) {
    m_passes.push_back(&pass);
}

void PassQueue::Sort() {
    std::ranges::stable_sort(m_passes, {}, [](const RenderPass* pass) {
        // `RunPassesBefore` compares this same sum and stops at the first pass to reach its limit,
        // so both must agree: `BeforeOpaque` with offset 10 gives 160.
        return static_cast<int>(pass->renderPassEvent) + pass->eventOffset;
    });
}

}  // namespace velk
