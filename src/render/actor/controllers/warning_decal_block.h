#pragma once

#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine {

/// What the two warning decals write through: the renderer on their object, found on first use, and a block that
/// takes the renderer's present values first, so that what the other setters wrote is kept.
struct WarningDecalBlock {
    Ref<Renderer> mRenderer;
    PropertyBlock mBlock;

    void Find(const Component& owner) {
        if (!mRenderer)
            mRenderer = owner.GetSceneObject()->GetComponent<Renderer>();
    }

    /// Nothing without a renderer.
    template <class Write>
    void Rewrite(const Component& owner, Write write) {
        Find(owner);
        if (!mRenderer)
            return;
        mBlock = mRenderer->properties;
        write(mBlock);
        mRenderer->properties = mBlock;
    }
};

}  // namespace velk::ZoEngine
