#pragma once

#include "base/delegate.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/post_processing/volume_component.h"

namespace velk {

struct RenderingData;

/// Where in the post-processing the game's own components run: after depth of field and before the final combined
/// step, queue 8 and then queue 10. Each is walked in the stack's type order.
enum class PostProcessQueue { None = 0, BeforePostProcessBlend = 8, BeforePostProcess = 10 };

/// What the game's components share: made by `CustomPostProcess::CreateLibrary` in the step's first run and again
/// once that changes, and cleaned up when it is replaced or the step goes.
class PostProcessLibrary {
public:
    virtual ~PostProcessLibrary() = default;
    virtual void Cleanup() {}
};

/// What a component is given to record its work.
struct PostProcessParams {
    /// The one that `CustomPostProcess::CreateLibrary` made; null without.
    PostProcessLibrary* library = nullptr;
    CommandBuffer* buffer = nullptr;
    /// The picture so far, and a second target of the same size and format.
    PropertyId source{0};
    PropertyId destination{0};
    RenderTextureDescriptor descriptor;
    /// The material of the final combined step.
    Ref<Material> uberMaterial;
    /// Makes `material` the final step's from now on for this camera: it gets the current one's values and keywords.
    /// Nothing happens when it is already the one.
    Delegate<void(const Ref<Material>&)> updateUberMaterial;
};

/// The base of the game's own post-processing components. Main thread only, while a camera is drawn.
class CustomPostProcess : public VolumeComponent {
public:
    virtual PostProcessQueue RenderQueue() const = 0;
    /// Whether it wrote its result into the destination, which then becomes the source of what follows.
    virtual bool NeedSwapBuffer() const = 0;
    /// Records its work; false when nothing usable was recorded, in which case nothing is swapped.
    virtual bool Render(PostProcessParams& params, RenderingData& data) = 0;

    /// Made when the post-processing step first runs, and again in the first frame after this changes; without,
    /// components get no library.
    static inline Delegate<std::unique_ptr<PostProcessLibrary>()> CreateLibrary;
};

}  // namespace velk
