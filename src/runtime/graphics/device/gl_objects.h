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

    GLuint texture = 0;
    /// GL_TEXTURE_2D or GL_TEXTURE_2D_ARRAY.
    GLenum target = GL_TEXTURE_2D;
    /// One for each slice of a render texture.
    std::vector<GLuint> framebuffers;
    GLuint depthStencil = 0;
    /// Levels of detail of a texture with a chain; 1 without one.
    int mipCount = 1;
    bool isDepth = false;
};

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
        /// Of an array.
        GLint size;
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
