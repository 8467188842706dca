#include "runtime/graphics/device/gl_device.h"

#define EGL_NO_X11
#include <epoxy/egl.h>

#include "runtime/graphics/device/gl_objects.h"
#include "runtime/graphics/device/gl_skin.h"
#include "runtime/system/screen.h"

namespace velk {
namespace {

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

void ApplyState(const RenderState& state, bool invertCulling = false) {
    constexpr GLenum STENCIL_TESTS[] = {GL_ALWAYS, GL_EQUAL, GL_NOTEQUAL};

    Switch(GL_BLEND, state.blend != BlendMode::Opaque);
    glBlendFuncSeparate(GL_SRC_ALPHA, state.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(state.depthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(state.depthWrite);
    Switch(GL_CULL_FACE, state.cullBack);
    glFrontFace(invertCulling ? GL_CCW : GL_CW);
    glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);

    Switch(GL_STENCIL_TEST, state.stencil != StencilState());
    glStencilFunc(At(STENCIL_TESTS, static_cast<int>(state.stencil.test)), state.stencil.reference,
                  state.stencil.readMask);
    constexpr GLenum OPERATIONS[] = {GL_REPLACE, GL_KEEP, GL_ZERO, GL_INCR};
    glStencilOp(GL_KEEP, GL_KEEP, At(OPERATIONS, static_cast<int>(state.stencil.passOperation)));
    glStencilMask(state.stencil.writeMask);
}

const gl::Program& ProgramOf(const Material& material, int pass, const gl::Context& context, bool skinned) {
    Keywords keywords = material.keywords;
    if (skinned)
        keywords.insert(gl::SKINNED_KEYWORD);
    keywords.insert(Shader::GlobalKeywords().begin(), Shader::GlobalKeywords().end());
    keywords.insert("PASS " + std::to_string(pass));
    if (const Ref<Shader>& shader = material.GetShader())
        if (const gl::Program& program = gl::CopyOf<gl::ShaderCopy>(*shader, context).Variant(*shader, keywords);
            program.name)
            return program;
    Shader& fallback = *Shader::Find("Fallback");
    return gl::CopyOf<gl::ShaderCopy>(fallback, context).Variant(fallback, {});
}

void BindTexture(Texture& texture, GLint unit, const gl::Context& context) {
    glActiveTexture(GL_TEXTURE0 + unit);
    const auto& copy = gl::CopyOf<gl::TextureCopy>(texture, context);
    glBindTexture(GL_TEXTURE_2D, copy.texture);

    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint mipFilter = filter == GL_NEAREST ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    const GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, copy.hasMips ? mipFilter : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

/// Each uniform comes from the first of `sources` that has it. A missing texture is white, anything else zero.
void SetUniforms(const gl::Program& program, std::initializer_list<const PropertyBlock*> sources,
                 const gl::Context& context) {
    GLint nextUnit = 0;
    for (const auto& [id, location, type] : program.uniforms) {
        const auto holder =
            std::ranges::find_if(sources, [id = id](const PropertyBlock* block) { return block->Find(id); });
        const PropertyBlock& values = holder == sources.end() ? **sources.begin() : **holder;

        if (type == GL_FLOAT) {
            glUniform1f(location, values.GetFloat(id));
        } else if (type == GL_FLOAT_VEC4) {
            const Vector4 vector = values.GetVector(id);
            glUniform4f(location, vector.x, vector.y, vector.z, vector.w);
        } else if (type == GL_SAMPLER_2D) {
            const Ref<Texture> texture = values.GetTexture(id);
            BindTexture(texture ? *texture : *Texture2D::White(), nextUnit, context);
            glUniform1i(location, nextUnit++);
        } else if (const auto* matrix = std::get_if<Matrix4>(values.Find(id))) {
            glUniformMatrix4fv(location, 1, GL_FALSE, &matrix->columns[0].x);
        }
    }
}

}  // namespace

void GlDevice::Execute(const CommandBuffer& buffer) {
    Bind({});
    for (const CommandBuffer::Command& command : buffer.commands)
        std::visit([this](const auto& typed) { Run(typed); }, command);
}

bool GlDevice::SupportsRenderTextureFormat(RenderTextureFormat format) const {
    switch (format) {
        case RenderTextureFormat::R8Signed: return epoxy_has_gl_extension("GL_EXT_render_snorm");
        case RenderTextureFormat::RGBA16F:
            return epoxy_has_gl_extension("GL_EXT_color_buffer_half_float") ||
                   epoxy_has_gl_extension("GL_EXT_color_buffer_float");
        default: return true;
    }
}

Bitmap GlDevice::ReadPixels(const Ref<RenderTexture>& target, Rect area) {
    Bitmap bitmap = Bitmap::OfSize(Math::ToInt(area.width), Math::ToInt(area.height));
    Bind(target);
    glReadPixels(Math::ToInt<std::int16_t>(area.x), Math::ToInt<std::int16_t>(area.y), bitmap.width, bitmap.height,
                 GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

void GlDevice::CopyToWindow() {
    Bind({});
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, Screen::Width, Screen::Height, 0, 0, Screen::Width, Screen::Height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void GlDevice::Run(const CommandBuffer::SetTarget& command) {
    Bind(m_targets.Resolve(command.target));
    if (command.load == LoadAction::Clear)
        Run(CommandBuffer::Clear{Color(), true});
}

void GlDevice::Bind(const Ref<RenderTexture>& target) {
    if (!m_screen || m_screen->Width() != Screen::Width || m_screen->Height() != Screen::Height)
        m_screen = MakeRef<RenderTexture>(Screen::Width, Screen::Height);
    Texture& bound = target ? *target : *m_screen;
    glBindFramebuffer(GL_FRAMEBUFFER, gl::CopyOf<gl::TextureCopy>(bound, m_context).framebuffer);
    glViewport(0, 0, bound.Width(), bound.Height());
    m_targets.Bind(target);
}

void GlDevice::Run(const CommandBuffer::BlitTarget& command) {
    CommandBuffer blit;
    const Ref<RenderTexture> source = m_targets.Resolve(command.source);
    blit.Blit(source, m_targets.Resolve(command.destination), command.material);
    auto& draw = std::get<CommandBuffer::Draw>(blit.commands.back());
    draw.pass = command.pass;
    if (!source && command.material)
        draw.properties = {};
    // A blit leaves its destination bound, and the view as it was.
    const Matrix4 view = m_viewProjection;
    const bool inverted = m_invertCulling;
    for (const CommandBuffer::Command& step : blit.commands)
        std::visit([this](const auto& typed) { Run(typed); }, step);
    m_viewProjection = view;
    m_invertCulling = inverted;
}

void GlDevice::Run(const CommandBuffer::Sample& command) {
    if (!epoxy_has_gl_extension("GL_KHR_debug"))
        return;
    if (command.begins)
        glPushDebugGroupKHR(GL_DEBUG_SOURCE_APPLICATION_KHR, 0, -1, command.name.c_str());
    else
        glPopDebugGroupKHR();
}

void GlDevice::Run(const CommandBuffer::Clear& command) {
    ApplyState({.stencil = {.writeMask = 255}});
    const Color color = command.color.value_or(Color());
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_STENCIL_BUFFER_BIT | (command.color ? GL_COLOR_BUFFER_BIT : 0) |
            (command.depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void GlDevice::Run(const CommandBuffer::Draw& command) {
    if (!command.mesh || !command.material)
        return;
    static const PropertyId MODEL = "_LocalToWorld", VIEW_PROJECTION = "_ViewProjection";
    PropertyBlock matrices;
    matrices.SetMatrix(MODEL, command.localToWorld);
    matrices.SetMatrix(VIEW_PROJECTION, m_viewProjection);

    const Material& material = *command.material;
    const gl::Program& program =
        ProgramOf(material, command.pass, m_context, command.bones && command.mesh->Data().skin.HasBones());
    glUseProgram(program.name);
    SetUniforms(program, {&matrices, &command.properties, &material, &Shader::Globals()}, m_context);
    gl::SetBones(program, command);
    ApplyState(command.state.value_or(material.state), m_invertCulling);

    glBindVertexArray(gl::CopyOf<gl::MeshCopy>(*command.mesh, m_context).layout);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.mesh->Data().indices.size()), GL_UNSIGNED_INT, nullptr);
}

OffscreenContext::OffscreenContext() {
    constexpr EGLint ATTRIBUTES[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    if (epoxy_has_egl() && epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        m_display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    if (m_display && eglInitialize(m_display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API))
        m_context = eglCreateContext(m_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, ATTRIBUTES);
    if (!m_context || !eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context))
        throw NotSupportedException("No OpenGL ES 3 driver can draw without a display.");
}

// The display stays initialised: terminating it unloads the driver under its own threads and statics.
OffscreenContext::~OffscreenContext() {
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
}

}  // namespace velk
