#pragma once

#include <array>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "runtime/graphics/resources/gpu_buffer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/spherical_harmonics.h"

namespace velk {

/// How one draw is lit: which of the frame's lights reach it, the probe light around it and its light map.
struct ObjectLighting {
    static constexpr int MAX_LIGHTS = 8;

    /// Places in the frame's light table, the most important first; -1 ends the list.
    std::array<std::int8_t, MAX_LIGHTS> lights{-1, -1, -1, -1, -1, -1, -1, -1};
    bool receiveShadows = true;
    /// In place of the ambient light, with the probes' occlusion of up to four shadowing lights.
    std::optional<SphericalHarmonics> probe;
    Vector4 probeOcclusion{1, 1, 1, 1};
    /// -1 for none.
    int lightMapIndex = -1;
    /// Scale (x, y) and offset (z, w) from the mesh's coordinates into the light map.
    Vector4 lightMapScaleOffset{1, 1, 0, 0};
    /// The faces of the reflection probes around it, the more important first; empty for the sky's colour.
    std::array<Ref<Texture>, 2> reflections;
    /// How much of the second one shows.
    float reflectionBlend = 0;
    float reflectionIntensity = 1;

    int LightCount() const;
};

/// Work for the graphics device, in order. It names materials and meshes, and so sees them as they are when it runs.
struct CommandBuffer {
    struct SetTarget {
        /// Empty for the screen.
        Ref<RenderTexture> target;
        /// Of a render texture array.
        int slice = 0;
    };

    /// In pixels of the target, from its bottom left. Setting a target resets it to the whole target.
    struct SetViewport {
        Rect pixels;
    };

    struct Clear {
        std::optional<Color> color;
        /// The stencil is always cleared.
        bool depth = true;
    };

    struct SetViewProjection {
        Matrix4 matrix;
        /// Where the camera is, for lighting and fog; without one nothing is fogged.
        std::optional<Vector3> eye;
    };

    /// A value of `Shader::Globals`, set when the buffer runs.
    struct SetGlobal {
        PropertyId id;
        PropertyBlock::Item value;
    };

    struct SetGlobalKeyword {
        std::string keyword;
        bool on = true;
    };

    struct Draw {
        Ref<Mesh> mesh;
        Ref<Material> material;
        Matrix4 localToWorld;
        /// Wins over the material's values.
        PropertyBlock properties;
        /// In place of the material's.
        std::optional<RenderState> state;
        ObjectLighting lighting;
        /// For a mesh with bone weights: each bone's matrix from the mesh's space to the draw's.
        std::shared_ptr<const std::vector<Matrix4>> bones;
    };

    /// One mesh at each of `matrices`, in a single draw.
    struct DrawInstanced {
        Ref<Mesh> mesh;
        Ref<Material> material;
        std::vector<Matrix4> matrices;
        PropertyBlock properties;
        std::optional<RenderState> state;
        ObjectLighting lighting;
    };

    /// A mesh drawn as many times as the five numbers at `argumentsOffset` of `arguments` say. The shader tells the
    /// copies apart by their instance number, typically to read records that the material binds.
    struct DrawIndirect {
        Ref<Mesh> mesh;
        Ref<Material> material;
        Ref<GpuBuffer> arguments;
        std::size_t argumentsOffset = 0;
        PropertyBlock properties;
        std::optional<RenderState> state;
        ObjectLighting lighting;
    };

    using Command = std::variant<SetTarget, Clear, SetViewProjection, Draw, SetViewport, SetGlobal, SetGlobalKeyword,
                                 DrawInstanced, DrawIndirect>;

    /// Stretches `source` over all of `target`, as the material's "_MainTex"; without a material, as it is.
    void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target, const Ref<Material>& material = {});

    void SetGlobalFloat(PropertyId id, float value) { commands.emplace_back(SetGlobal{id, value}); }
    void SetGlobalInt(PropertyId id, int value) { commands.emplace_back(SetGlobal{id, value}); }
    void SetGlobalVector(PropertyId id, Vector4 value) { commands.emplace_back(SetGlobal{id, value}); }
    void SetGlobalColor(PropertyId id, Color value) {
        commands.emplace_back(SetGlobal{id, Vector4(value.r, value.g, value.b, value.a)});
    }
    void SetGlobalMatrix(PropertyId id, const Matrix4& value) { commands.emplace_back(SetGlobal{id, value}); }
    void SetGlobalTexture(PropertyId id, Ref<Texture> value) { commands.emplace_back(SetGlobal{id, std::move(value)}); }
    void SetGlobalFloatArray(PropertyId id, std::span<const float> values);
    void SetGlobalVectorArray(PropertyId id, std::span<const Vector4> values);
    void SetGlobalMatrixArray(PropertyId id, std::span<const Matrix4> values);
    void EnableKeyword(std::string keyword) { commands.emplace_back(SetGlobalKeyword{std::move(keyword), true}); }
    void DisableKeyword(std::string keyword) { commands.emplace_back(SetGlobalKeyword{std::move(keyword), false}); }

    /// What `SetGlobal` and `SetGlobalKeyword` do, for the devices.
    static void Apply(const SetGlobal& command);
    static void Apply(const SetGlobalKeyword& command);

    std::vector<Command> commands;
};

}  // namespace velk
