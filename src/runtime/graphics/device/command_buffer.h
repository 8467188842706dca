#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/graphics/resources/gpu_buffer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/spherical_harmonics.h"

namespace velk {

/// Where a command draws or what it reads: a render texture, a temporary that a buffer got by name, the target that
/// the camera being drawn ends in, or whatever target is bound when the command runs. Empty means the screen as a
/// target and nothing as a source.
class RenderTargetId {
public:
    enum class Kind { Texture, Temporary, CameraTarget, Current };

    RenderTargetId() = default;
    RenderTargetId(Ref<RenderTexture> texture) : m_texture(std::move(texture)) {}
    RenderTargetId(PropertyId temporary) : m_kind(Kind::Temporary), m_temporary(temporary) {}

    static RenderTargetId CameraTarget() { return RenderTargetId(Kind::CameraTarget); }
    static RenderTargetId Current() { return RenderTargetId(Kind::Current); }

    Kind GetKind() const { return m_kind; }
    const Ref<RenderTexture>& Texture() const { return m_texture; }
    PropertyId Temporary() const { return m_temporary; }
    bool IsEmpty() const { return m_kind == Kind::Texture && !m_texture; }

    bool operator==(const RenderTargetId& other) const {
        return m_kind == other.m_kind && m_texture == other.m_texture && m_temporary == other.m_temporary;
    }

private:
    explicit RenderTargetId(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::Texture;
    Ref<RenderTexture> m_texture;
    PropertyId m_temporary{0};
};

/// What happens to a target's old content when it is bound, and to the new content when drawing there ends.
enum class LoadAction { Load, Clear, DontCare };
enum class StoreAction { Store, DontCare };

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
        RenderTargetId target;
        /// Of a render texture array.
        int slice = 0;
        /// `Clear` clears colour and depth to zero.
        LoadAction load = LoadAction::Load;
        StoreAction store = StoreAction::Store;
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
        /// Front faces wind the other way round, as in a mirrored view.
        bool invertCulling = false;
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
        /// Which of the shader's passes: the program sees it as the macro `PASS`.
        int pass = 0;
    };

    /// One mesh at each of `matrices`, in a single draw. The matrices are shared, not copied, and must not change
    /// until the buffer has run.
    struct DrawInstanced {
        Ref<Mesh> mesh;
        Ref<Material> material;
        std::shared_ptr<const std::vector<Matrix4>> matrices;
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

    /// A render texture from the pool, known to the later commands of the frame by `id` until released.
    struct GetTemporary {
        PropertyId id;
        RenderTextureDescriptor descriptor;
    };

    struct ReleaseTemporary {
        PropertyId id;
    };

    /// Stretches the source over the whole destination as "_MainTex", through the material's pass; without a
    /// material, as it is. Without a source the material draws alone. The destination stays bound.
    struct BlitTarget {
        RenderTargetId source;
        RenderTargetId destination;
        Ref<Material> material;
        int pass = 0;
    };

    /// The texture that a target names when the command runs, written into `Shader::Globals()`.
    struct GlobalTarget {
        PropertyId id;
        RenderTargetId target;
    };

    /// A named stretch of work, for the device's profiler. Begins and ends pair up by name.
    struct Sample {
        std::string name;
        bool begins = true;
    };

    using Command =
        std::variant<SetTarget, Clear, SetViewProjection, Draw, SetViewport, SetGlobal, SetGlobalKeyword, DrawInstanced,
                     DrawIndirect, GetTemporary, ReleaseTemporary, BlitTarget, GlobalTarget, Sample>;

    /// Stretches `source` over all of `target`, as the material's "_MainTex"; without a material, as it is.
    void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target, const Ref<Material>& material = {});
    /// Between targets of any kind: see `BlitTarget`.
    void Blit(RenderTargetId source, RenderTargetId destination, const Ref<Material>& material = {}, int pass = 0);

    void GetTemporaryTarget(PropertyId id, const RenderTextureDescriptor& descriptor);
    void ReleaseTemporaryTarget(PropertyId id);
    void SetRenderTarget(RenderTargetId target, LoadAction load = LoadAction::Load,
                         StoreAction store = StoreAction::Store);
    void ClearRenderTarget(bool depth, bool color, Color background);
    /// With `state` in place of the material's, when given.
    void DrawMesh(const Ref<Mesh>& mesh, const Matrix4& localToWorld, const Ref<Material>& material, int pass = 0,
                  const PropertyBlock& properties = {}, const std::optional<RenderState>& state = std::nullopt);
    void SetViewProjectionMatrices(const Matrix4& view, const Matrix4& projection);
    void BeginSample(std::string sampleName) { commands.emplace_back(Sample{std::move(sampleName), true}); }
    void EndSample(std::string sampleName) { commands.emplace_back(Sample{std::move(sampleName), false}); }
    /// The texture of a temporary or other target, as it is when the command runs.
    void SetGlobalTarget(PropertyId id, RenderTargetId target) {
        commands.emplace_back(GlobalTarget{id, std::move(target)});
    }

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

    /// Empties it for reuse; the name stays.
    void Reset() { commands.clear(); }

    std::vector<Command> commands;
    /// For profiling; not read by the device.
    std::string name;
};

/// What a device does for the commands that change no pixels. `Current` targets are those last bound, and the
/// temporaries live until released or until `ReleaseAll`.
class TargetTable {
public:
    /// Empty for the screen, or for a temporary that is not there.
    Ref<RenderTexture> Resolve(const RenderTargetId& id) const;
    /// Runs the commands that only change this table or the globals; false for the others.
    bool Run(const CommandBuffer::Command& command);
    void Bind(Ref<RenderTexture> target) { m_bound = std::move(target); }
    /// Back to the pool.
    void ReleaseAll();

private:
    std::vector<std::pair<PropertyId, Ref<RenderTexture>>> m_temporaries;
    Ref<RenderTexture> m_bound;
};

}  // namespace velk
