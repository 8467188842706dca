#pragma once

#include <epoxy/gl.h>

#include <map>

#include "runtime/graphics/device/command_buffer.h"

// The OpenGL objects behind assets. Internal to the device.
namespace velk::gl {

using Context = std::shared_ptr<void>;

struct Copy : GpuAsset::DeviceCopy {
    std::weak_ptr<void> context;
};

struct TextureCopy final : Copy {
    ~TextureCopy() override;
    void Upload(Texture& source);
    /// Of a multisampled one that has been drawn into since: its samples averaged into its texture, which is what
    /// shaders and reads see. The framebuffer bindings stay as they were.
    void Resolve(int width, int height);

    GLuint texture = 0;
    /// GL_TEXTURE_2D or GL_TEXTURE_2D_ARRAY.
    GLenum target = GL_TEXTURE_2D;
    /// One for each slice of a render texture; of a multisampled one, what it is resolved into.
    std::vector<GLuint> framebuffers;
    GLuint depthStencil = 0;
    /// Of a multisampled render texture: what is drawn into, and its colour.
    GLuint multisampled = 0;
    GLuint multisampledColor = 0;
    int samples = 1;
    /// Bound for drawing since its last resolve.
    bool unresolved = false;
    /// Levels of detail of a texture with a chain; 1 without one.
    int mipCount = 1;
    /// The size of each level, of a texture with a chain: what streaming counts.
    std::vector<std::size_t> levelBytes;
    bool isDepth = false;

private:
    void MakeMultisampled(int width, int height, GLenum internal, bool withDepth);
};

/// The levels that texture streaming leaves out of every texture with a chain, beyond the quality's mip limit: none
/// while it is off or while all of them fit the budget, else the fewest that make them fit, at most the quality's
/// maximum reduction. Levels come back as soon as the budget allows.
int StreamingReduction();

/// The most samples a pixel that a target of the format can have, at least 1.
int MaxSamples(GLenum internalFormat);
/// Of the render texture formats, in the order of `RenderTextureFormat`.
GLenum InternalFormat(RenderTextureFormat format);

struct BufferCopy final : Copy {
    ~BufferCopy() override;
    void Upload(GpuBuffer& source);

    GLuint buffer = 0;
};

struct MeshCopy final : Copy {
    ~MeshCopy() override;
    void Upload(Mesh& source);

    GLuint layout = 0;
    /// Vertices, indices and bone weights.
    GLuint buffers[3] = {};
};

struct Program {
    struct Uniform {
        PropertyId id;
        GLint location;
        GLenum type;
        /// Of an array: the elements up to the last that the program reads.
        GLint size;
        /// Declared as an array, even when the program reads only its first element and so counts one.
        bool array;
    };

    struct Block {
        PropertyId id;
        GLuint index;
    };

    /// 0 when the shader has no program that compiles.
    GLuint name = 0;
    std::vector<Uniform> uniforms;
    std::vector<Block> blocks;
};

struct ShaderCopy final : Copy {
    ~ShaderCopy() override;
    void Upload(Shader&) {}
    /// Compiled on first use; a source that fails is logged once, whichever variants fail.
    const Program& Variant(const Shader& source, const Keywords& keywords);

    std::map<Keywords, Program> variants;
    /// Whether a variant has failed to compile and been logged.
    bool failed = false;
};

/// The asset's copy in this context, made or brought up to date.
template <class T, class Source>
T& CopyOf(Source& asset, const Context& context) {
    if (!asset.deviceCopy || static_cast<Copy&>(*asset.deviceCopy).context.expired()) {
        asset.deviceCopy = std::make_unique<T>();
        static_cast<Copy&>(*asset.deviceCopy).context = context;
    }
    T& copy = static_cast<T&>(*asset.deviceCopy);
    if (std::exchange(copy.version, asset.Version()) != asset.Version())
        copy.Upload(asset);
    return copy;
}

}  // namespace velk::gl
