/*
 * Keeps the OpenGL side of textures, buffers, meshes and shaders. Texture, buffer and mesh copies
 * make their GL names on the first upload, refill them when uploaded again, and delete them on
 * destruction, but only while their context lives. A texture's upload branches on its kind: a
 * picture, an array, or a render texture, which also gets framebuffers and perhaps multisampled
 * storage that is later resolved into the texture. Pictures with a mip chain join one set for all
 * contexts, from which the streaming reduction is worked out. Shader programs are compiled variant
 * by variant, when one is asked for.
 */
#include "runtime/graphics/device/gl_objects.h"

#include <array>
#include <set>
#include <tuple>
#include <utility>

#include "base/io/file.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "runtime/assets/built_in.h"
#include "runtime/graphics/device/gl_skin.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/system/log.h"

namespace velk::gl {
namespace {

// Indexed by a format's distance from ASTC_4x4, so the order must follow the enumerators of
// TextureFormat.
constexpr GLenum ASTC_FORMATS[] = {GL_COMPRESSED_RGBA_ASTC_4x4,   GL_COMPRESSED_RGBA_ASTC_5x5,
                                   GL_COMPRESSED_RGBA_ASTC_6x6,   GL_COMPRESSED_RGBA_ASTC_8x8,
                                   GL_COMPRESSED_RGBA_ASTC_10x10, GL_COMPRESSED_RGBA_ASTC_12x12};

// Expects the texture to be bound to GL_TEXTURE_2D. Every level comes from the source, as OpenGL
// ES does not generate mipmaps for compressed formats.
void UploadBlocks(const Texture2D& source) {
    const GLenum format =
        At(ASTC_FORMATS, static_cast<int>(source.GetFormat()) - static_cast<int>(TextureFormat::ASTC_4x4));
    for (int level = 0; level < source.MipCount(); ++level) {
        const ByteView blocks = source.LevelData(level);
        // A side never falls below 1: a 64 by 16 picture is 2 by 1 at level 5, since 16 >> 5 is 0.
        glCompressedTexImage2D(GL_TEXTURE_2D, level, format, std::max(source.Width() >> level, 1),
                               std::max(source.Height() >> level, 1), 0, static_cast<GLsizei>(blocks.size()),
                               blocks.data());
    }
}

// Sends level 0 alone; the driver generates any further levels from it, so it must be in place
// before they are asked for.
void UploadPixels(const Texture2D& source) {
    // The swizzle is set for every format, not just this one, so a texture that was Alpha8 before
    // gets its colours back on the next upload.
    const bool alphaOnly = source.GetFormat() == TextureFormat::Alpha8;
    const GLenum format = alphaOnly ? GL_ALPHA : source.GetFormat() == TextureFormat::RGB24 ? GL_RGB : GL_RGBA;
    // Rows are packed without padding. With the default alignment of 4, an RGB24 row of 3 pixels
    // would be read as 12 bytes instead of 9.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), source.Width(), source.Height(), 0, format,
                 GL_UNSIGNED_BYTE, source.LevelData(0).data());
    // Alpha alone reads as white, so that one shader serves pictures and glyphs.
    for (const GLint channel : {0, 1, 2})
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + channel, alphaOnly ? GL_ONE : GL_RED + channel);
    if (source.MipCount() > 1)
        glGenerateMipmap(GL_TEXTURE_2D);
}

// Does not check whether the stage compiled: a broken stage makes the link fail, and that is where
// Compile looks. The log is appended either way.
void AttachStage(GLuint program, GLenum stage, const std::string& source, std::string& errors) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    errors += log.data();
    glAttachShader(program, shader);
    // This only marks the shader for deletion; it lives for as long as it is attached to the
    // program and goes with it.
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
        glGetActiveUniform(program, static_cast<GLuint>(index), name.size(), nullptr, &size, &type, name.data());
        const GLint location = glGetUniformLocation(program, name.data());
        // Members of blocks have no location of their own; arrays are named by their first element.
        if (location < 0)
            continue;
        std::string_view plain(name.data());
        // OpenGL reports an array such as _Bones as _Bones[0]. The suffix is cut so that a lookup
        // by the plain name finds it, and the flag remembers that it was there.
        const bool array = plain.ends_with("[0]");
        if (array)
            plain.remove_suffix(3);
        uniforms.push_back({plain, location, type, size, array});
    }
    return uniforms;
}

// Bindings are state of the program, so setting them once after linking is enough: the buffer for
// block 2 goes to binding point 2.
std::vector<Program::Block> BlocksOf(GLuint program) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &count);
    std::vector<Program::Block> blocks;
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 128> name{};
        glGetActiveUniformBlockName(program, static_cast<GLuint>(index), name.size(), nullptr, name.data());
        // Each block gets its own binding point, its index.
        glUniformBlockBinding(program, static_cast<GLuint>(index), static_cast<GLuint>(index));
        blocks.push_back({std::string_view(name.data()), static_cast<GLuint>(index)});
    }
    return blocks;
}

/// The program of one variant; empty, with what the compiler said in `errors`, when it does not compile.
Program Compile(const Shader& shader, const Keywords& keywords, std::string& errors) {
    // Both stages share this text. The defines come first because the prelude, the includes and
    // the source may all test them, and the source comes last so that it can use what the others
    // declare.
    std::string common;
    for (const std::string& keyword : keywords)
        common += "#define " + keyword + '\n';
    for (const std::string& define : shader.Defines())
        common += "#define " + define + '\n';
    if (shader.customVertex)
        common += "#define CUSTOM_VERTEX\n";
    // The prelude learns what comes after it: "lighting.inc" as INCLUDES_LIGHTING.
    for (const std::string& include : shader.Includes())
        common += "#define INCLUDES_" + ToUpper(include.substr(0, include.find('.'))) + '\n';
    common += File::ReadText(BuiltIn::Folder() + "/shaders/prelude.inc");
    for (const std::string& include : shader.Includes())
        common += File::ReadText(BuiltIn::Folder() + "/shaders/" + include);
    // Restarts the line count, so that compiler messages give lines of the shader's own source and
    // not of the joined text.
    common += "#line 1\n" + shader.Source();

    const GLuint program = glCreateProgram();
    // The version directive has to come before everything else, so it is added here and not in the
    // shared text. VERTEX or FRAGMENT tells that text which stage it is in.
    AttachStage(program, GL_VERTEX_SHADER, "#version 300 es\n#define VERTEX\n" + common, errors);
    AttachStage(program, GL_FRAGMENT_SHADER, "#version 300 es\n#define FRAGMENT\n" + common, errors);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return {program, UniformsOf(program), BlocksOf(program)};
    // Stages that compile may still fail to link, for one by using more texture units than a stage has.
    std::array<char, 2048> log{};
    glGetProgramInfoLog(program, log.size(), nullptr, log.data());
    errors += log.data();
    glDeleteProgram(program);
    return {};
}

}  // namespace

/// The textures with a chain in every context, and how often the set or their sizes have changed.
struct Streamed {
    // Not owned. Each copy takes itself out on destruction, so no pointer here dangles.
    std::set<const TextureCopy*> copies;
    // Lets StreamingReduction see with one comparison that its last answer is out of date.
    std::uint64_t changes = 0;
};

Streamed& StreamedTextures() {
    static Streamed streamed;
    return streamed;
}

// A copy is in the streamed set exactly when it has level sizes. It leaves the set before the
// context is checked, because the set outlives contexts. With the context gone its names are gone
// too. Names still 0 are ignored by OpenGL, so parts that were never made need no test.
TextureCopy::~TextureCopy() {
    if (!levelBytes.empty()) {
        StreamedTextures().copies.erase(this);
        ++StreamedTextures().changes;
    }
    if (context.expired())
        return;
    glDeleteFramebuffers(static_cast<GLsizei>(framebuffers.size()), framebuffers.data());
    glDeleteFramebuffers(1, &multisampled);
    glDeleteRenderbuffers(1, &multisampledColor);
    glDeleteRenderbuffers(1, &depthStencil);
    glDeleteTextures(1, &texture);
}

namespace {

struct TargetFormat {
    GLenum internal;
};

/// In the order of `RenderTextureFormat`.
constexpr TargetFormat TARGET_FORMATS[] = {
    {GL_RGBA8}, {GL_DEPTH_COMPONENT24}, {GL_R8}, {GL_R8_SNORM}, {GL_RG8}, {GL_RGBA4}, {GL_RGBA16F}};

// The first call only reserves storage for all slices; each slice is then filled by itself, as its
// pixels lie in a separate picture.
void UploadArray(const Texture2DArray& source) {
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, source.Width(), source.Height(), source.Slices(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int slice = 0; slice < source.Slices(); ++slice)
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, slice, source.Width(), source.Height(), 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, source.Slice(slice).pixels.data());
}

}  // namespace

// Tries 0, 1, 2 and so on until the chains fit. With one chain of 4, 1 and 0.25 MB, no mip limit
// and a budget of 2 MB, dropping none leaves 5.25 MB and dropping one leaves 1.25 MB, so the
// answer is 1, if the maximum allows it.
int StreamingReduction() {
    if (!QualitySettings::streamingMipmapsActive)
        return 0;
    const Streamed& streamed = StreamedTextures();
    const int limit = std::max(QualitySettings::globalTextureMipmapLimit, 0);
    const int most = std::max(QualitySettings::streamingMipmapsMaxLevelReduction, 0);
    const double budget = static_cast<double>(QualitySettings::streamingMipmapsMemoryBudget) * 1024 * 1024;
    // The inputs of the last answer. The first change count can't occur in practice, so the first
    // call always computes.
    static std::tuple<std::uint64_t, int, int, double> known{~0ull, 0, 0, 0};
    static int reduction = 0;
    // Stores the new inputs and compares the old ones with them; if equal, the sum over all copies
    // is skipped.
    if (std::exchange(known, {streamed.changes, limit, most, budget}) == known)
        return reduction;
    const auto bytesAt = [&](int dropped) {
        double total = 0;
        for (const TextureCopy* copy : streamed.copies) {
            // The smallest level always counts: with 3 levels, a limit of 1 and 3 dropped, the
            // first level kept is 2, not 4.
            const auto first = static_cast<std::size_t>(std::min(limit + dropped, copy->mipCount - 1));
            for (std::size_t level = first; level < copy->levelBytes.size(); ++level)
                total += static_cast<double>(copy->levelBytes[level]);
        }
        return total;
    };
    // Starts again from 0 rather than from the last answer, which is how levels come back. At the
    // maximum it stops, even if the total is still over budget.
    reduction = 0;
    while (reduction < most && bytesAt(reduction) > budget)
        ++reduction;
    return reduction;
}

GLenum InternalFormat(RenderTextureFormat format) {
    return At(TARGET_FORMATS, static_cast<int>(format)).internal;
}

// Asks the driver once for each format and remembers the answer.
int MaxSamples(GLenum internalFormat) {
    static std::map<GLenum, int> known;
    const auto [found, isNew] = known.try_emplace(internalFormat, 1);
    if (isNew) {
        // The counts come largest first.
        GLint most = 0;
        // Room for one count is enough to get the largest. If none is written, the 0 above becomes
        // 1.
        glGetInternalformativ(GL_RENDERBUFFER, internalFormat, GL_SAMPLES, 1, &most);
        found->second = std::max(most, 1);
    }
    return found->second;
}

// The name is kept from one upload to the next, so whatever refers to the texture stays valid when
// its contents change.
void TextureCopy::Upload(Texture& source) {
    if (!texture)
        glGenTextures(1, &texture);
    if (const auto* image = dynamic_cast<const Texture2D*>(&source)) {
        glBindTexture(GL_TEXTURE_2D, texture);
        mipCount = image->MipCount();
        levelBytes.clear();
        // Stays empty for a picture with a single level, which keeps that picture out of the
        // streamed set.
        for (int level = 0; mipCount > 1 && level < mipCount; ++level)
            levelBytes.push_back(image->LevelData(level).size());
        // Membership has to follow the level sizes on every upload, since a picture may gain or
        // lose its chain and the destructor goes by the sizes alone.
        if (levelBytes.empty())
            StreamedTextures().copies.erase(this);
        else
            StreamedTextures().copies.insert(this);
        ++StreamedTextures().changes;
        return Texture2D::BlockSide(image->GetFormat()) > 1 ? UploadBlocks(*image) : UploadPixels(*image);
    }
    if (const auto* array = dynamic_cast<const Texture2DArray*>(&source)) {
        target = GL_TEXTURE_2D_ARRAY;
        glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
        return UploadArray(*array);
    }

    // A render texture's storage is made once: its size and format never change.
    if (!framebuffers.empty())
        return;
    // Whatever is neither of the two kinds above is taken to be a render texture, without a check.
    const auto& drawn = static_cast<const RenderTexture&>(source);
    isDepth = !drawn.HasColor();
    target = drawn.IsArray() ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    const GLenum internal = InternalFormat(drawn.Format());
    glBindTexture(target, texture);
    if (drawn.IsArray())
        glTexStorage3D(target, 1, internal, source.Width(), source.Height(), drawn.Slices());
    else
        glTexStorage2D(target, 1, internal, source.Width(), source.Height());
    // A depth target needs no separate depth buffer, as its texture is the depth.
    const bool withDepth = !isDepth && drawn.HasDepth();
    // Colour and depth must have the same number of samples, so the lowest limit wins: 8 asked
    // for, 8 for the colour format and 4 for depth gives 4.
    samples = std::min({drawn.AntiAliasing(), MaxSamples(internal), MaxSamples(GL_DEPTH24_STENCIL8)});
    if (samples > 1)
        return MakeMultisampled(source.Width(), source.Height(), internal, withDepth);
    if (withDepth) {
        // One depth buffer serves all slices, so it holds the depth of whichever slice was drawn
        // last.
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, source.Width(), source.Height());
    }
    // Set up as the read framebuffer, which leaves the target of a draw in progress alone.
    framebuffers.resize(static_cast<std::size_t>(drawn.Slices()));
    glGenFramebuffers(drawn.Slices(), framebuffers.data());
    const GLenum attachment = isDepth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    for (int slice = 0; slice < drawn.Slices(); ++slice) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[static_cast<std::size_t>(slice)]);
        if (drawn.IsArray())
            glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, attachment, texture, 0, slice);
        else
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
        if (withDepth)
            glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        // This framebuffer has no colour attachment to read from.
        if (isDepth)
            glReadBuffer(GL_NONE);
    }
}

// Makes two framebuffers: one with the multisampled storage, for drawing, and one around the
// texture, for resolving. The second has no depth, because only colour is resolved.
void TextureCopy::MakeMultisampled(int width, int height, GLenum internal, bool withDepth) {
    // Drawn into as renderbuffers; the texture, which shaders sample, is what they are resolved into.
    glGenRenderbuffers(1, &multisampledColor);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampledColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internal, width, height);
    if (withDepth) {
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    }
    glGenFramebuffers(1, &multisampled);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampledColor);
    if (withDepth)
        glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    // Besides holding the resolve target, a list that is not empty tells Upload that the storage
    // exists.
    framebuffers.resize(1);
    glGenFramebuffers(1, framebuffers.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

// Clears the flag as it tests it, so a second call without a bind for drawing in between does
// nothing.
void TextureCopy::Resolve(int width, int height) {
    if (samples <= 1 || !std::exchange(unresolved, false))
        return;
    GLint read = 0, draw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[0]);
    // A multisampled source must be copied between equal rectangles, so this can't scale. The size
    // given has to be the texture's whole size for all of it to be resolved.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
}

BufferCopy::~BufferCopy() {
    if (!context.expired())
        glDeleteBuffers(1, &buffer);
}

void BufferCopy::Upload(GpuBuffer& source) {
    if (!buffer)
        glGenBuffers(1, &buffer);
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    // Replaces the whole storage, so the data may change its size between uploads.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(source.Data().size()), source.Data().data(),
                 GL_DYNAMIC_DRAW);
}

MeshCopy::~MeshCopy() {
    if (context.expired())
        return;
    glDeleteVertexArrays(1, &layout);
    glDeleteBuffers(3, buffers);
}

// The vertex array is bound first because it records the index buffer and the attribute pointers
// set after it.
void MeshCopy::Upload(Mesh& source) {
    if (!layout) {
        glGenVertexArrays(1, &layout);
        glGenBuffers(3, buffers);
    }
    const auto fill = [](GLenum target, GLuint buffer, const auto& items) {
        glBindBuffer(target, buffer);
        glBufferData(target, std::span(items).size_bytes(), items.data(), GL_DYNAMIC_DRAW);
    };
    // Bytes are normalized and floats are not: a colour byte of 255 reaches the shader as 1.0.
    const auto attribute = [](GLuint index, GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    glBindVertexArray(layout);
    fill(GL_ARRAY_BUFFER, buffers[0], source.Data().vertices);
    fill(GL_ELEMENT_ARRAY_BUFFER, buffers[1], source.Data().indices);
    // Each pointer takes the buffer bound to GL_ARRAY_BUFFER at the time of the call, which is
    // still the vertices here. Locations 3 and 4 are left to the skin.
    attribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    attribute(1, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    attribute(2, 2, GL_FLOAT, offsetof(Vertex, uv));
    attribute(5, 3, GL_FLOAT, offsetof(Vertex, normal));
    attribute(10, 4, GL_FLOAT, offsetof(Vertex, tangent));
    attribute(11, 2, GL_FLOAT, offsetof(Vertex, uv2));
    // Comes last because it binds the bone weights to GL_ARRAY_BUFFER; attributes set after it
    // would read from those.
    UploadSkin(source, buffers[2]);
}

ShaderCopy::~ShaderCopy() {
    if (!context.expired())
        for (const auto& [keywords, program] : variants)
            glDeleteProgram(program.name);
}

// The reference stays valid as more variants are added, since a map does not move its entries. A
// name of 0 tells the caller to use the fallback.
const Program& ShaderCopy::Variant(const Shader& source, const Keywords& keywords) {
    const auto [variant, isNew] = variants.try_emplace(source.HasProgram() ? keywords : Keywords());
    // A failed variant keeps its empty entry and is not compiled again. Without a program every
    // keyword set shares one empty key, so the warning below comes once.
    if (isNew && source.HasProgram()) {
        std::string errors;
        variant->second = Compile(source, keywords, errors);
        // Each variant that fails would say the same of the source: it is named once.
        if (!variant->second.name && !std::exchange(failed, true))
            Log::Error(Format("The shader '{0}' does not compile and is drawn with the fallback:\n{1}", source.Name(),
                              errors));
    } else if (isNew)
        Log::Warning(Format("The shader '{0}' has no program and is drawn with the fallback.", source.Name()));
    return variant->second;
}

}  // namespace velk::gl
