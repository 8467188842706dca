#include "runtime/graphics/device/gl_objects.h"

#include <array>

#include "base/io/file.h"
#include "base/text/format.h"
#include "runtime/assets/built_in.h"
#include "runtime/graphics/device/gl_skin.h"
#include "runtime/system/log.h"

namespace velk::gl {
namespace {

constexpr GLenum ASTC_FORMATS[] = {GL_COMPRESSED_RGBA_ASTC_4x4,   GL_COMPRESSED_RGBA_ASTC_5x5,
                                   GL_COMPRESSED_RGBA_ASTC_6x6,   GL_COMPRESSED_RGBA_ASTC_8x8,
                                   GL_COMPRESSED_RGBA_ASTC_10x10, GL_COMPRESSED_RGBA_ASTC_12x12};

void UploadBlocks(const Texture2D& source) {
    const GLenum format =
        At(ASTC_FORMATS, static_cast<int>(source.GetFormat()) - static_cast<int>(TextureFormat::ASTC_4x4));
    for (int level = 0; level < source.MipCount(); ++level) {
        const ByteView blocks = source.LevelData(level);
        glCompressedTexImage2D(GL_TEXTURE_2D, level, format, std::max(source.Width() >> level, 1),
                               std::max(source.Height() >> level, 1), 0, static_cast<GLsizei>(blocks.size()),
                               blocks.data());
    }
}

void UploadPixels(const Texture2D& source) {
    const bool alphaOnly = source.GetFormat() == TextureFormat::Alpha8;
    const GLenum format = alphaOnly ? GL_ALPHA : source.GetFormat() == TextureFormat::RGB24 ? GL_RGB : GL_RGBA;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), source.Width(), source.Height(), 0, format,
                 GL_UNSIGNED_BYTE, source.LevelData(0).data());
    // Alpha alone reads as white, so that one shader serves pictures and glyphs.
    for (const GLint channel : {0, 1, 2})
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + channel, alphaOnly ? GL_ONE : GL_RED + channel);
    if (source.MipCount() > 1)
        glGenerateMipmap(GL_TEXTURE_2D);
}

void AttachStage(GLuint program, GLenum stage, const std::string& source, std::string& errors) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    errors += log.data();
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

std::vector<Program::Uniform> UniformsOf(GLuint program) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    std::vector<Program::Uniform> uniforms;
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, name.size(), nullptr, &size, &type, name.data());
        uniforms.push_back({name.data(), glGetUniformLocation(program, name.data()), type});
    }
    return uniforms;
}

Program Compile(const Shader& shader, const Keywords& keywords) {
    std::string common;
    for (const std::string& keyword : keywords)
        common += "#define " + keyword + '\n';
    common += File::ReadText(BuiltIn::Folder() + "/shaders/prelude.inc") + "#line 1\n" + shader.Source();

    const GLuint program = glCreateProgram();
    std::string errors;
    AttachStage(program, GL_VERTEX_SHADER, "#version 300 es\n#define VERTEX\n" + common, errors);
    AttachStage(program, GL_FRAGMENT_SHADER, "#version 300 es\n#define FRAGMENT\n" + common, errors);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return {program, UniformsOf(program)};
    glDeleteProgram(program);
    Log::Error(Format("The shader '{0}' does not compile and is drawn with the fallback:\n{1}", shader.Name(), errors));
    return {};
}

}  // namespace

TextureCopy::~TextureCopy() {
    if (context.expired())
        return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depthStencil);
    glDeleteTextures(1, &texture);
}

void TextureCopy::Upload(Texture& source) {
    if (!texture)
        glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (const auto* image = dynamic_cast<const Texture2D*>(&source)) {
        hasMips = image->MipCount() > 1;
        return Texture2D::BlockSide(image->GetFormat()) > 1 ? UploadBlocks(*image) : UploadPixels(*image);
    }

    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, source.Width(), source.Height());
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, source.Width(), source.Height());
    // Set up as the read framebuffer, which leaves the target of a draw in progress alone.
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
}

MeshCopy::~MeshCopy() {
    if (context.expired())
        return;
    glDeleteVertexArrays(1, &layout);
    glDeleteBuffers(3, buffers);
}

void MeshCopy::Upload(Mesh& source) {
    if (!layout) {
        glGenVertexArrays(1, &layout);
        glGenBuffers(3, buffers);
    }
    const auto fill = [](GLenum target, GLuint buffer, const auto& items) {
        glBindBuffer(target, buffer);
        glBufferData(target, std::span(items).size_bytes(), items.data(), GL_DYNAMIC_DRAW);
    };
    const auto attribute = [](GLuint index, GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    glBindVertexArray(layout);
    fill(GL_ARRAY_BUFFER, buffers[0], source.Data().vertices);
    fill(GL_ELEMENT_ARRAY_BUFFER, buffers[1], source.Data().indices);
    attribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    attribute(1, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    attribute(2, 2, GL_FLOAT, offsetof(Vertex, uv));
    UploadSkin(source, buffers[2]);
}

ShaderCopy::~ShaderCopy() {
    if (!context.expired())
        for (const auto& [keywords, program] : variants)
            glDeleteProgram(program.name);
}

const Program& ShaderCopy::Variant(const Shader& source, const Keywords& keywords) {
    const auto [variant, isNew] = variants.try_emplace(source.HasProgram() ? keywords : Keywords());
    if (isNew && source.HasProgram())
        variant->second = Compile(source, keywords);
    else if (isNew)
        Log::Warning(Format("The shader '{0}' has no program and is drawn with the fallback.", source.Name()));
    return variant->second;
}

}  // namespace velk::gl
