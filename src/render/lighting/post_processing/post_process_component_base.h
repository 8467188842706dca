#pragma once

#include "runtime/graphics/post_processing/custom_post_process.h"

namespace velk {

class Material;
class PostProcessDataLibraryBase;

/// The queues that the post-processing walks, 8 and then 10; `None` is never walked.
enum class EPostProcessRenderQueue { None = 0, BeforePostProcessBlend = 8, BeforePostProcess = 10 };

/// The base of the game's screen effects, which the post-processing runs from the camera's volume stack. Game code
/// drives them only through their parameters and active flag. Main thread only, while a camera is drawn.
class PostProcessComponentBase : public CustomPostProcess {
public:
    using UpdateUberMtrDelegate = Delegate<void(const Ref<Material>&)>;

    /// What `Render` is given.
    struct RenderParams {
        /// Null without custom data, or when it is not the game's own library.
        PostProcessDataLibraryBase* lib = nullptr;
        CommandBuffer* cmd = nullptr;
        /// The picture so far, and a second target of the same size and format.
        PropertyId src{0};
        PropertyId dst{0};
        RenderTextureDescriptor descriptor;
        Ref<Material> uberMtr;
        UpdateUberMtrDelegate updateUberMtr;

        /// Makes `material` the final combined step's for the rest of this camera; see `PostProcessParams`.
        void UpdateUberMtr(const Ref<Material>& material) const;
    };

    virtual EPostProcessRenderQueue GetRenderQueue() const = 0;
    /// Every component of the game's returns true; the queue walk does not read it.
    virtual bool IsTileCompatible() const { return true; }
    /// Records the effect; false when nothing usable was recorded, and then nothing is swapped.
    virtual bool Render(RenderParams& params, RenderingData& renderingData) = 0;

private:
    PostProcessQueue RenderQueue() const final { return static_cast<PostProcessQueue>(GetRenderQueue()); }
    bool Render(PostProcessParams& params, RenderingData& data) final;
};

}  // namespace velk
