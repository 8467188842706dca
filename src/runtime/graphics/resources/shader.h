#pragma once

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "runtime/graphics/resources/property_block.h"

namespace velk {

/// `Premultiplied` is for colours already multiplied by their alpha, as a picture drawn with `Alpha` over clear
/// black holds them.
enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };

/// A fragment passes when its stencil value, under `readMask`, compares with `reference`.
struct StencilState {
    enum class Test { Always, Equal, NotEqual };
    /// What a passing fragment does to the bits of `writeMask`.
    enum class Operation { Replace, Keep, Zero, IncrementSaturate };

    Test test = Test::Always;
    std::uint8_t reference = 0;
    std::uint8_t readMask = 255;
    /// The bits that a passing fragment replaces by those of `reference`.
    std::uint8_t writeMask = 0;
    Operation passOperation = Operation::Replace;
    /// When named, the float properties whose values stand for `reference`, and for both masks, at each draw: from
    /// the draw's own values, else its material's, else the globals.
    std::optional<PropertyId> referenceProperty;
    std::optional<PropertyId> maskProperty;

    bool operator==(const StencilState&) const = default;
};

struct RenderState {
    /// From this queue on, things are drawn in sorting order and back to front.
    static constexpr int TRANSPARENT_QUEUE = 3000;

    int queue = 2000;
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    bool cullBack = true;
    bool colorWrite = true;
    StencilState stencil;

    bool operator==(const RenderState&) const = default;
};

using Keywords = std::set<std::string, std::less<>>;

/// A named program with the properties that it declares. docs/graphics.md describes the files in assets/shaders.
class Shader final : public GpuAsset {
public:
    /// A built-in shader, or one loaded from content that is still alive; empty when there is no such shader.
    static Ref<Shader> Find(std::string_view name);
    /// Makes a shader loaded from content known to `Find`, while it lives. A built-in one of the same name comes first.
    static void AddLoaded(const Ref<Shader>& shader);

    /// What every draw sees, unless its material or its own block says otherwise.
    static PropertyBlock& Globals();
    static Keywords& GlobalKeywords();
    static void SetGlobalKeyword(std::string_view keyword, bool on);
    static bool IsGlobalKeywordEnabled(std::string_view keyword) { return GlobalKeywords().contains(keyword); }

    /// The pass of a shader that declares none.
    static constexpr std::string_view FORWARD_PASS = "Forward";

    /// Without a source it has no program, and is drawn with a fallback. Throws `FormatException` for a bad header.
    explicit Shader(std::string name, std::string source = "");

    bool HasProgram() const { return !m_source.empty(); }
    const std::string& Source() const { return m_source; }
    /// The tags of the passes that it offers, such as "Forward", "ShadowCaster" or "DepthOnly".
    const std::vector<std::string>& Passes() const { return m_passes; }
    bool HasPass(std::string_view tag) const { return std::ranges::find(m_passes, tag) != m_passes.end(); }
    /// Files of assets/shaders that come between the prelude and its source.
    const std::vector<std::string>& Includes() const { return m_includes; }
    /// Macros that every variant has, before the prelude and the includes.
    const std::vector<std::string>& Defines() const { return m_defines; }

    /// The levels of detail that its source is written for, highest first (`//! lod`); none for a shader that is
    /// drawn at any level.
    const std::vector<int>& Lods() const { return m_lods; }
    /// The shader drawn in its place when none of its levels is within the limit (`//! fallback`); empty for none.
    const std::string& FallbackName() const { return m_fallback; }
    /// What draws in its place while the highest shader level of detail is `maximum`: itself at its highest level
    /// within it (0 for a shader without levels), else its fallback as that one resolves; null when the chain ends
    /// without a shader that fits, or comes back to one already in it. `level` is the level chosen.
    Shader* AtLod(int maximum, int& level);

    /// The declared properties, with their defaults.
    PropertyBlock defaults;
    RenderState state;
    /// Set by the directive `vertex`: the shader places its vertices itself, in `VertexWorld`.
    bool customVertex = false;

private:
    void ReadDirective(const std::vector<std::string>& words);
    void ReadStencil(const std::vector<std::string>& words);

    std::string m_source;
    std::vector<std::string> m_passes;
    std::vector<std::string> m_includes;
    std::vector<std::string> m_defines;
    std::vector<int> m_lods;
    std::string m_fallback;
};

}  // namespace velk
