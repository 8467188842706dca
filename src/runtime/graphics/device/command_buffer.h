#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"

namespace velk {

/// Work for the graphics device, in order. It names materials and meshes, and so sees them as they are when it runs.
struct CommandBuffer {
    struct SetTarget {
        /// Empty for the screen.
        Ref<RenderTexture> target;
    };

    struct Clear {
        std::optional<Color> color;
        /// The stencil is always cleared.
        bool depth = true;
    };

    struct SetViewProjection {
        Matrix4 matrix;
    };

    struct Draw {
        Ref<Mesh> mesh;
        Ref<Material> material;
        Matrix4 localToWorld;
        /// Wins over the material's values.
        PropertyBlock properties;
        /// In place of the material's.
        std::optional<RenderState> state;
        /// For a mesh with bone weights: each bone's matrix from the mesh's space to the draw's.
        std::shared_ptr<const std::vector<Matrix4>> bones;
    };

    using Command = std::variant<SetTarget, Clear, SetViewProjection, Draw>;

    /// Stretches `source` over all of `target`, as the material's "_MainTex"; without a material, as it is.
    void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target, const Ref<Material>& material = {});

    std::vector<Command> commands;
};

}  // namespace velk
