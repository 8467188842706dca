/*
 * Replays recorded command buffers on OpenGL ES: Execute binds the screen's own render texture,
 * then sends each command to the Run overload for its type. Bind and the SetTarget command choose
 * the framebuffer, and draws go through Prepare, which picks a shader variant, uploads its
 * uniforms, sets the fixed state and binds the mesh before the caller issues the GL draw. The
 * current target, view and culling direction are members that carry over from one command to the
 * next, so the order of commands matters. CopyToWindow puts the finished screen texture in the
 * window, and ReadPixels brings a target back to memory. GL calls need a current context, which
 * OffscreenContext can supply where there is no display.
 */
#include "runtime/graphics/device/gl_device.h"

#define EGL_NO_X11
#include <epoxy/egl.h>

#include <algorithm>
#include <set>

#include "base/text/format.h"
#include "runtime/graphics/device/gl_objects.h"
#include "runtime/graphics/device/gl_skin.h"
#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/graphics/resources/mesh_skin.h"
#include "runtime/scene/time.h"
#include "runtime/system/log.h"
#include "runtime/system/screen.h"

namespace velk {
namespace {

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

// Sets the whole fixed state for each draw instead of tracking what changed, so no draw depends on
// what the one before it left behind. Clockwise triangles are the front ones; `invertCulling`
// swaps that for views or matrices that mirror.
void ApplyState(const RenderState& state, bool invertCulling = false) {
    // Indexed by the number of the stencil test, so the order here must follow the enum's.
    // OPERATIONS below is read the same way.
    constexpr GLenum STENCIL_TESTS[] = {GL_ALWAYS, GL_EQUAL, GL_NOTEQUAL};

    Switch(GL_BLEND, state.blend != BlendMode::Opaque);
    // Alpha has its own factors, so in every blended mode coverage builds up the same way: a
    // source alpha of 0.5 over a stored 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75, even where colour
    // is simply added.
    glBlendFuncSeparate(state.blend == BlendMode::Premultiplied ? GL_ONE : GL_SRC_ALPHA,
                        state.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays enabled even for states that don't test, because GL writes no depth
    // while it is disabled. GL_ALWAYS lets every fragment pass and still leaves depthWrite in
    // charge of the writes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(state.depthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(state.depthWrite);
    Switch(GL_CULL_FACE, state.cullBack);
    glFrontFace(invertCulling ? GL_CCW : GL_CW);
    glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);

    // A stencil equal to the default one turns the test off altogether, and with it any stencil
    // writes by the draw. The write mask below still counts then, since glClear obeys it.
    Switch(GL_STENCIL_TEST, state.stencil != StencilState());
    glStencilFunc(At(STENCIL_TESTS, static_cast<int>(state.stencil.test)), state.stencil.reference,
                  state.stencil.readMask);
    constexpr GLenum OPERATIONS[] = {GL_REPLACE, GL_KEEP, GL_ZERO, GL_INCR};
    // The stencil changes only where both the stencil and the depth test pass; a failure of either
    // keeps the stored value.
    glStencilOp(GL_KEEP, GL_KEEP, At(OPERATIONS, static_cast<int>(state.stencil.passOperation)));
    glStencilMask(state.stencil.writeMask);
}

/// Takes the stencil's reference and masks from the properties that it names, where it names them.
void ResolveStencil(StencilState& stencil, std::initializer_list<const PropertyBlock*> sources) {
    // The first block in `sources` that holds the property wins. A property that is named but held
    // nowhere gives 0, not the number already in the stencil.
    const auto value = [&](const PropertyId& id) {
        const auto holder = std::ranges::find_if(sources, [&](const PropertyBlock* block) { return block->Find(id); });
        return holder == sources.end() ? std::uint8_t{0} : Math::ToInt<std::uint8_t>((*holder)->GetFloat(id));
    };
    if (stencil.referenceProperty)
        stencil.reference = value(*stencil.referenceProperty);
    // One property sets both masks, so a stencil driven this way reads and writes the same bits.
    if (stencil.maskProperty)
        stencil.readMask = stencil.writeMask = value(*stencil.maskProperty);
}

/// The shader that draws for `material` at the quality's shader level of detail, and the pass of it that answers
/// the material's pass: null when nothing fits the level, or the shader in its place lacks that pass.
Shader* ShaderAtLod(const Material& material, int& pass, int& level) {
    const Ref<Shader>& own = material.GetShader();
    if (!own)
        return nullptr;
    // AtLod also reports the level through `level`, which ProgramOf later turns into a keyword.
    // When the result is the material's own shader, or null, `pass` needs no translation.
    Shader* drawn = own->AtLod(QualitySettings::globalMaximumShaderLOD, level);
    if (!drawn || drawn == own.Get())
        return drawn;
    if (pass < 0 || pass >= static_cast<int>(own->Passes().size()))
        return nullptr;
    // Passes are matched by tag because another shader may order them differently: if pass 2 here
    // has a tag that stands first in the drawn shader, `pass` becomes 0. Where a tag occurs twice,
    // the first one is taken.
    const std::string& tag = own->Passes()[static_cast<std::size_t>(pass)];
    const auto found = std::ranges::find(drawn->Passes(), tag);
    if (found == drawn->Passes().end())
        return nullptr;
    pass = static_cast<int>(found - drawn->Passes().begin());
    return drawn;
}

// Builds the keyword set that names one variant, starting from a copy so that the material's own
// keywords stay unchanged. `pass` must already be numbered for `shader`, as ShaderAtLod leaves it,
// since both the number and the tag go into the set.
const gl::Program& ProgramOf(const Material& material, Shader* shader, int level, std::string_view instancing,
                             bool skinned, int pass, const gl::Context& context) {
    Keywords keywords = material.keywords;
    // The pass number and the level are part of the key, so two passes of one shader, or one pass
    // at two levels, are asked for as separate variants.
    keywords.insert("PASS " + std::to_string(pass));
    keywords.insert("SHADER_LOD " + std::to_string(level));
    // And the pass's tag, so that shared code can tell the passes apart by name.
    if (shader && pass >= 0 && pass < static_cast<int>(shader->Passes().size()))
        keywords.insert("PASS_" + shader->Passes()[static_cast<std::size_t>(pass)]);
    keywords.insert(Shader::GlobalKeywords().begin(), Shader::GlobalKeywords().end());
    if (!instancing.empty())
        keywords.emplace(instancing);
    if (skinned)
        keywords.emplace(gl::SKINNED_KEYWORD);
    // A program name of 0 means that the variant can't be used, and the draw goes on to the
    // fallback, as it does without a shader.
    if (shader)
        if (const gl::Program& program = gl::CopyOf<gl::ShaderCopy>(*shader, context).Variant(*shader, keywords);
            program.name)
            return program;
    // The fallback is asked for with no keywords, so it knows nothing of instancing, skinning or
    // the pass. A shader of this name must exist, because the result is dereferenced at once.
    Shader& fallback = *Shader::Find("Fallback");
    return gl::CopyOf<gl::ShaderCopy>(fallback, context).Variant(fallback, {});
}

/// The first of the four attributes that hold an instance's matrix.
constexpr GLuint INSTANCE_ATTRIBUTE = 6;

/// Whether a sampler of `type` can read `texture`: arrays go to array samplers, and only depth to shadow samplers.
bool Fits(const Texture& texture, GLenum type) {
    const auto* target = dynamic_cast<const RenderTexture*>(&texture);
    const bool isArray = dynamic_cast<const Texture2DArray*>(&texture) || (target && target->IsArray());
    const bool isDepth = target && !target->HasColor();
    const bool wantsArray = type == GL_SAMPLER_2D_ARRAY || type == GL_SAMPLER_2D_ARRAY_SHADOW;
    const bool wantsDepth = type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_2D_ARRAY_SHADOW;
    // Being an array must match exactly, while depth is demanded only by shadow samplers. A depth
    // target may therefore also be read by a plain GL_SAMPLER_2D, which then gets the stored depth
    // rather than a comparison.
    return isArray == wantsArray && (!wantsDepth || isDepth);
}

// The types for which Prepare binds a texture and uses up a texture unit. A type added here also
// needs its case in Fits and a replacement texture in Prepare.
bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_2D_ARRAY ||
           type == GL_SAMPLER_2D_ARRAY_SHADOW;
}

/// The quality's anisotropic filtering for textures that mip, kept to what the driver offers (said once for each
/// level above it). Textures carry no level of their own, so filtering on takes the quality's maximum.
float Anisotropy(int offered) {
    if (QualitySettings::anisotropicFiltering == AnisotropicFiltering::Disable)
        return 1;
    // With a maximum of 4 and a minimum of 8, the result is 4 normally and 8 under ForceEnable,
    // before the driver's limit is applied.
    int wanted = std::max(QualitySettings::anisotropicMaximum, 1);
    if (QualitySettings::anisotropicFiltering == AnisotropicFiltering::ForceEnable)
        wanted = std::max(wanted, QualitySettings::anisotropicMinimum);
    // Lives as long as the program and is shared by all textures, since this runs for every
    // texture bound and would otherwise log on every draw. If 16 is wanted and 8 offered, 16 is
    // logged once and 8 returned each time.
    static std::set<int> said;
    if (wanted > offered && said.insert(wanted).second)
        Log::Warning(
            Format("Anisotropic filtering of {0} is more than the graphics driver offers; textures are "
                   "filtered at {1}.",
                   wanted, offered));
    return static_cast<float>(std::min(wanted, offered));
}

// A mode without a case of its own clamps to the edge.
GLint WrapOf(WrapMode mode) {
    switch (mode) {
        case WrapMode::Repeat: return GL_REPEAT;
        case WrapMode::MirroredRepeat: return GL_MIRRORED_REPEAT;
        default: return GL_CLAMP_TO_EDGE;
    }
}

/// Whether a draw's triangles run the other way round on the screen. A skinned draw's vertices are placed by its
/// bones before the draw's matrix, and the bones may mirror what the matrix doesn't, or undo its mirror.
bool Mirrors(const Matrix4& localToWorld, const std::vector<Matrix4>* bones) {
    // The two mirrors cancel out: a matrix that scales x by -1 has a negative determinant, and
    // with bones that mirror as well the comparison is true != true, so the winding stays. Without
    // bones the determinant alone decides.
    return (localToWorld.Determinant3() < 0) != (bones && MeshSkin::Mirrors(*bones));
}

/// The filter and wrap are those of `sampler` where the material gives one, else the texture's own. They belong to
/// the texture's copy on the device, so a texture bound twice in one draw is sampled as it was last bound.
void BindTexture(Texture& texture, const TextureSampler* sampler, GLint unit, GLenum samplerType,
                 const gl::Context& context, int anisotropyOffered) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    auto& copy = gl::CopyOf<gl::TextureCopy>(texture, context);
    // Bind marks a multisampled target as unresolved when it is drawn to, so its samples have to
    // be averaged into the texture before a shader reads it.
    copy.Resolve(texture.Width(), texture.Height());
    const GLenum target = copy.target;
    glBindTexture(target, copy.texture);

    const FilterMode filterMode = sampler ? sampler->filterMode : texture.filterMode;
    const GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint mipFilter = filter == GL_NEAREST ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    // A texture with a single level must not get a mipmap filter, as GL would treat it as
    // incomplete and not sample its picture. The base level set below is clamped to the chain:
    // with 5 levels, a limit of 1 and a reduction of 2 start at level 3, and a sum of 9 starts at
    // level 4.
    const bool hasMips = copy.mipCount > 1;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, hasMips ? mipFilter : filter);
    // The quality's texture limit, and streaming beyond it, leave out the finest levels of every texture with a
    // chain, all but its last.
    if (hasMips)
        glTexParameteri(
            target, GL_TEXTURE_BASE_LEVEL,
            std::clamp(QualitySettings::globalTextureMipmapLimit + gl::StreamingReduction(), 0, copy.mipCount - 1));
    // Point filtering sets 1 explicitly instead of skipping the call, because the parameter stays
    // with the texture and an earlier linear draw may have raised it.
    if (hasMips && anisotropyOffered > 1)
        glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        filterMode == FilterMode::Point ? 1.0f : Anisotropy(anisotropyOffered));
    glTexParameteri(target, GL_TEXTURE_WRAP_S, WrapOf(sampler ? sampler->wrapU : texture.wrapMode));
    glTexParameteri(target, GL_TEXTURE_WRAP_T, WrapOf(sampler ? sampler->wrapV : texture.wrapMode));
    // One depth texture may be read by a shadow sampler in one draw and by a plain sampler in the
    // next. The compare mode has to suit the sampler type, or GL leaves the result undefined, so
    // it is set again at every bind.
    const bool compares = samplerType == GL_SAMPLER_2D_SHADOW || samplerType == GL_SAMPLER_2D_ARRAY_SHADOW;
    if (copy.isDepth)
        glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, compares ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
}

// Finds a uniform array of the exact element type and sets how much of it to upload: 10 values for
// a shader array of 8 give a count of 8, and 3 values give 3. A missing property, another type or
// an empty array gives null, and Prepare then makes no upload.
template <class T>
const T* ArrayOf(const PropertyBlock& values, PropertyId id, GLint size, GLsizei& count) {
    const auto* array = std::get_if<std::vector<typename T::value_type>>(values.Find(id));
    count = array ? static_cast<GLsizei>(std::min<std::size_t>(array->size(), static_cast<std::size_t>(size))) : 0;
    return count > 0 ? array : nullptr;
}

}  // namespace

bool GlDevice::SupportsComputeShaders() const {
    // The version is ten times the major number plus the minor, so 31 is ES 3.1, the first with
    // compute shaders. It is read from the current context.
    return epoxy_gl_version() >= 31;
}

bool GlDevice::SupportsRenderTextureFormat(RenderTextureFormat format) const {
    switch (format) {
        // ES 3.0 by itself can sample signed and half-float textures but not render to them, so
        // these formats depend on extensions.
        case RenderTextureFormat::R8Signed: return epoxy_has_gl_extension("GL_EXT_render_snorm");
        case RenderTextureFormat::ARGBHalf:
            return epoxy_has_gl_extension("GL_EXT_color_buffer_half_float") ||
                   epoxy_has_gl_extension("GL_EXT_color_buffer_float");
        default: return true;
    }
}

int GlDevice::MaxSamples(RenderTextureFormat format) const {
    if (format == RenderTextureFormat::Depth || !SupportsRenderTextureFormat(format))
        return 1;
    // The colour and depth-stencil attachments of a framebuffer must have the same number of
    // samples, so the smaller limit holds: 8 for colour and 4 for depth give 4.
    return std::min(gl::MaxSamples(gl::InternalFormat(format)), gl::MaxSamples(GL_DEPTH24_STENCIL8));
}

int GlDevice::MaxAnisotropy() const {
    // Asked once, at the first call, and kept for the rest of the program, so a context must be
    // current by then. A driver without the extension gives 1, which makes BindTexture leave the
    // parameter alone.
    static const int most = [] {
        if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
            return 1;
        GLfloat value = 1;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &value);
        return std::max(1, static_cast<int>(value));
    }();
    return most;
}

void GlDevice::Execute(const CommandBuffer& buffer) {
    if (!m_noShadow) {
        // What shaders sample in place of a missing shadow map or reflection: nothing is shadowed.
        m_noShadow = MakeRef<RenderTexture>(1, 1, RenderTextureFormat::Depth);
        m_noReflection = MakeRef<Texture2DArray>(1, 1, 6);
        Bind(m_noShadow);
        Run(CommandBuffer::Clear{{}, true});
    }
    // Every buffer starts out on the screen's texture, whatever the previous one left bound.
    Bind({});
    for (const CommandBuffer::Command& command : buffer.commands)
        std::visit([this](const auto& typed) { Run(typed); }, command);
}

Bitmap GlDevice::ReadPixels(const Ref<RenderTexture>& target, Rect area) {
    // The bitmap has its full size from the start, so a depth target, which has no colour to read,
    // still returns one of the requested size.
    Bitmap bitmap = Bitmap::OfSize(Math::ToInt(area.width), Math::ToInt(area.height));
    if (target && !target->HasColor())
        return bitmap;
    Bind(target);
    // GL can't read pixels from a multisampled framebuffer. Bind has just marked the target
    // unresolved, so Resolve brings the texture up to date, and reading is then pointed at the
    // single-sampled framebuffer that holds it.
    if (target && target->AntiAliasing() > 1) {
        auto& copy = gl::CopyOf<gl::TextureCopy>(*target, m_context);
        copy.Resolve(target->Width(), target->Height());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.framebuffers[0]);
    }
    const GLint x = Math::ToInt<std::int16_t>(area.x), y = Math::ToInt<std::int16_t>(area.y);
    if (!target || target->Format() != RenderTextureFormat::ARGBHalf) {
        glReadPixels(x, y, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
        return bitmap;
    }
    // Float targets are read as floats only; what lies above 1 is cut.
    std::vector<float> values(bitmap.pixels.size() * 4);
    glReadPixels(x, y, bitmap.width, bitmap.height, GL_RGBA, GL_FLOAT, values.data());
    // A value of 2.0 is clamped to 1 and becomes 255; 0.5 gives 127.5, which rounds to the even
    // 128 in the default rounding mode.
    const auto byte = [](float value) { return Math::ToInt<std::uint8_t>(std::nearbyint(Math::Clamp01(value) * 255)); };
    for (std::size_t pixel = 0; pixel < bitmap.pixels.size(); ++pixel)
        bitmap.pixels[pixel] = {byte(values[pixel * 4]), byte(values[pixel * 4 + 1]), byte(values[pixel * 4 + 2]),
                                byte(values[pixel * 4 + 3])};
    return bitmap;
}

void GlDevice::CopyToWindow() {
    // Bind attaches the screen's texture for both reading and drawing; only drawing is then moved
    // to framebuffer 0, the window, which leaves the texture as the blit's source. Drawing stays
    // on the window until the next Bind.
    Bind({});
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, Screen::Width, Screen::Height, 0, 0, Screen::Width, Screen::Height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void GlDevice::Run(const CommandBuffer::SetTarget& command) {
    // What the last target need not keep, and what this one need not bring, the driver may drop.
    constexpr GLenum CONTENT[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
    // This must come before Bind, while the old target is still attached. The exchange tests the
    // flag left by the previous SetTarget and stores this command's for the next: if A was set
    // with DontCare, its content is dropped when B is set.
    if (std::exchange(m_dropOnLeave, command.store == StoreAction::DontCare))
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, CONTENT);
    Bind(m_targets.Resolve(command.target), command.slice);
    if (command.load == LoadAction::Clear)
        Run(CommandBuffer::Clear{Color(), true});
    else if (command.load == LoadAction::DontCare)
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, CONTENT);
}

// Makes `target`, or the screen's texture when it is null, the one that is drawn to. The viewport
// is reset to the full size each time, so a SetViewport command has to follow the SetTarget that
// it is meant for.
void GlDevice::Bind(const Ref<RenderTexture>& target, int slice) {
    // The screen's texture is made on first use and made anew whenever the window's size differs,
    // which loses what was drawn in it.
    if (!m_screen || m_screen->Width() != Screen::Width || m_screen->Height() != Screen::Height)
        m_screen = MakeRef<RenderTexture>(Screen::Width, Screen::Height);
    Texture& bound = target ? *target : *m_screen;
    auto& copy = gl::CopyOf<gl::TextureCopy>(bound, m_context);
    // A slice outside the target is moved to the nearest one: with 4 framebuffers, slice 7 draws
    // to 3 and -1 to 0. Multisampled targets have one shared framebuffer and ignore it.
    const auto at = static_cast<std::size_t>(std::clamp(slice, 0, static_cast<int>(copy.framebuffers.size()) - 1));
    // A multisampled target is averaged into its texture only when that is sampled or read.
    if (copy.samples > 1) {
        glBindFramebuffer(GL_FRAMEBUFFER, copy.multisampled);
        copy.unresolved = true;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffers[at]);
    }
    // A depth target has no colour attachment, so colour output is switched off for it. The
    // setting belongs to the framebuffer just bound, so it must follow the binding.
    const GLenum color = copy.isDepth ? GL_NONE : GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &color);
    glViewport(0, 0, bound.Width(), bound.Height());
    m_targets.Bind(target);
}

// Copies in one of two ways: GL resolves a multisampled source directly where it can, and in all
// other cases a small command buffer is recorded and run on the spot. Both leave the destination
// bound.
void GlDevice::Run(const CommandBuffer::BlitTarget& command) {
    CommandBuffer blit;
    const Ref<RenderTexture> source = m_targets.Resolve(command.source);
    // A plain copy of a multisampled picture to one of its size is resolved straight into it.
    if (const Ref<RenderTexture> destination = m_targets.Resolve(command.destination);
        !command.material && source && source->AntiAliasing() > 1 && source->Format() != RenderTextureFormat::Depth) {
        const int width = destination ? destination->Width() : Screen::Width;
        const int height = destination ? destination->Height() : Screen::Height;
        const bool plain = !destination || destination->AntiAliasing() == 1;
        const RenderTextureFormat format = destination ? destination->Format() : RenderTextureFormat::Default;
        // GL ES resolves only between equal formats and equal areas, and only into a target with
        // one sample. A source of 1280 by 720 goes straight to a destination of that size, while
        // one of 640 by 360 is drawn instead.
        if (plain && width == source->Width() && height == source->Height() && format == source->Format()) {
            const auto& from = gl::CopyOf<gl::TextureCopy>(*source, m_context);
            Bind(destination);
            // Bind has put the destination on both the reading and the drawing side. Its
            // framebuffer is looked up so that reading can borrow the source's samples for the
            // blit and then return to the destination.
            GLint drawn = 0;
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, from.multisampled);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
            return;
        }
    }
    blit.Blit(source, m_targets.Resolve(command.destination), command.material);
    // Blit must have recorded its Draw last: std::get throws if the last command is of another
    // type.
    std::get<CommandBuffer::Draw>(blit.commands.back()).pass = command.pass;
    // A blit leaves its destination bound, and the view as it was.
    const Matrix4 view = m_viewProjection;
    const Vector4 eye = m_eye;
    const bool inverted = m_invertCulling;
    for (const CommandBuffer::Command& step : blit.commands)
        std::visit([this](const auto& typed) { Run(typed); }, step);
    m_viewProjection = view;
    m_eye = eye;
    m_invertCulling = inverted;
}

void GlDevice::Run(const CommandBuffer::Sample& command) {
    // Without the extension, beginnings and ends are both ignored. With it they act as a stack, so
    // each sample that begins must also end, and nested ones must end in reverse order.
    static const bool debugGroups = epoxy_has_gl_extension("GL_KHR_debug");
    if (!debugGroups)
        return;
    if (command.begins)
        glPushDebugGroupKHR(GL_DEBUG_SOURCE_APPLICATION_KHR, 0, -1, command.name.c_str());
    else
        glPopDebugGroupKHR();
}

void GlDevice::Run(const CommandBuffer::SetViewport& command) {
    glViewport(Math::ToInt(command.pixels.x), Math::ToInt(command.pixels.y), Math::ToInt(command.pixels.width),
               Math::ToInt(command.pixels.height));
}

void GlDevice::Run(const CommandBuffer::Clear& command) {
    // glClear obeys the colour, depth and stencil write masks, so they are set here rather than
    // taken from the last draw, which may have turned some of them off. It doesn't obey the
    // viewport, so the whole target is cleared even after a SetViewport.
    ApplyState({.stencil = {.writeMask = 255}});
    const Color color = command.color.value_or(Color());
    glClearColor(color.r, color.g, color.b, color.a);
    // The stencil is cleared every time, even when the command names neither colour nor depth.
    // Without a colour, the clear colour set above has no effect, since its bit is left out.
    glClear(GL_STENCIL_BUFFER_BIT | (command.color ? GL_COLOR_BUFFER_BIT : 0) |
            (command.depth ? GL_DEPTH_BUFFER_BIT : 0));
}

// Does all that the kinds of draw have in common and leaves the program in use and the mesh's
// layout bound. Null means that there is nothing to draw, and the caller must then not issue its
// GL draw. `mirrored` tells whether the draw's own matrices turn its triangles round.
const gl::Program* GlDevice::Prepare(const Ref<Mesh>& mesh, const Ref<Material>& material, const Matrix4& localToWorld,
                                     const PropertyBlock& properties, const std::optional<RenderState>& state,
                                     const ObjectLighting& lighting, std::string_view instancing, bool skinned,
                                     int pass, bool mirrored) {
    if (!mesh || !material || mesh->Data().indices.empty())
        return nullptr;
    static const PropertyId MODEL = "_LocalToWorld", VIEW_PROJECTION = "_ViewProjection", EYE = "_CameraPosition",
                            INDEX0 = "_LightIndex0", INDEX1 = "_LightIndex1", COUNT = "_ObjectLightCount",
                            RECEIVE = "_ReceiveShadows", LIGHT_MAP = "_Lightmap", LIGHT_MAP_ST = "_Lightmap_ST",
                            HAS_LIGHT_MAP = "_HasLightMap", REFLECTION0 = "_Reflection0", REFLECTION1 = "_Reflection1",
                            REFLECTION_PARAMS = "_ReflectionParams", TIME = "_Time", SKIN_BONES = "_SkinBones";
    // One block is reused for every draw. It must be cleared first, because the light map, probe
    // and bone values are set only for draws that have them and would otherwise pass to the next
    // draw.
    PropertyBlock& values = m_drawValues;
    values.Clear();
    values.SetMatrix(MODEL, localToWorld);
    values.SetMatrix(VIEW_PROJECTION, m_viewProjection);
    values.SetVector(EYE, m_eye);
    values.SetFloat(TIME, Time::Now());
    if (skinned)
        values.SetFloat(SKIN_BONES, static_cast<float>(QualitySettings::skinWeights));
    const auto index = [&](std::size_t i) { return static_cast<float>(lighting.lights[i]); };
    // Light indices travel four to a vector, so `lights` must have eight entries. Entries beyond
    // the count are sent too, and the count tells the shader where to stop.
    values.SetVector(INDEX0, {index(0), index(1), index(2), index(3)});
    values.SetVector(INDEX1, {index(4), index(5), index(6), index(7)});
    values.SetFloat(COUNT, static_cast<float>(lighting.LightCount()));
    values.SetFloat(RECEIVE, lighting.receiveShadows ? 1.0f : 0.0f);
    if (lighting.probe) {
        LightProbes::CopyToBlock(*lighting.probe, lighting.probeOcclusion, values);
    }
    // An index that is negative or past the end of the list sets none of the three light map
    // values.
    if (lighting.lightMapIndex >= 0 && static_cast<std::size_t>(lighting.lightMapIndex) < Lighting::lightMaps.size()) {
        values.SetTexture(LIGHT_MAP, Lighting::lightMaps[static_cast<std::size_t>(lighting.lightMapIndex)].color);
        values.SetVector(LIGHT_MAP_ST, lighting.lightMapScaleOffset);
        values.SetFloat(HAS_LIGHT_MAP, 1);
    }
    values.SetTexture(REFLECTION0, lighting.reflections[0]);
    values.SetTexture(REFLECTION1, lighting.reflections[1]);
    // The first two numbers tell the shader which reflections are there: with only the first one
    // set, the vector begins 1, 0.
    values.SetVector(REFLECTION_PARAMS, {lighting.reflections[0] ? 1.0f : 0.0f, lighting.reflections[1] ? 1.0f : 0.0f,
                                         lighting.reflectionBlend, lighting.reflectionIntensity});

    int level = 0;
    // `pass` may come back renumbered for the shader returned, so ProgramOf has to be called after
    // this.
    Shader* shader = ShaderAtLod(*material, pass, level);
    // A material without a shader goes on and is drawn with the fallback, but one whose shader has
    // nothing for this level or pass isn't drawn at all.
    if (material->GetShader() && !shader)
        return nullptr;
    const gl::Program& program = ProgramOf(*material, shader, level, instancing, skinned, pass, m_context);
    glUseProgram(program.name);
    // The order is the precedence: the draw's own values, the properties given with it, the
    // material, then the globals. A material that has its own _Time, for instance, can't override
    // the one set above.
    const std::initializer_list<const PropertyBlock*> sources = {&values, &properties, material.Get(),
                                                                 &Shader::Globals()};
    // Each uniform comes from the first of `sources` that has it; a missing texture is white, anything else zero.
    GLint nextUnit = 0;
    for (const auto& [id, location, type, size, array] : program.uniforms) {
        const auto holder =
            std::ranges::find_if(sources, [id = id](const PropertyBlock* block) { return block->Find(id); });
        // When no block has the property, the first one is asked all the same; it lacks the
        // property too, so its getters give their defaults.
        const PropertyBlock& from = holder == sources.end() ? **sources.begin() : **holder;
        GLsizei count = 0;
        if (IsSampler(type)) {
            // The texture must also suit the sampler's type: a texture array given to a
            // GL_SAMPLER_2D fails Fits and is replaced by white, just as a missing one is.
            Ref<Texture> texture = from.GetTexture(id);
            if (!texture || !Fits(*texture, type))
                texture = type == GL_SAMPLER_2D_SHADOW         ? Ref<Texture>(m_noShadow)
                          : type == GL_SAMPLER_2D_ARRAY_SHADOW ? Ref<Texture>(m_noShadowArray)
                          : type == GL_SAMPLER_2D_ARRAY        ? Ref<Texture>(m_noReflection)
                                                               : Ref<Texture>(Texture2D::White());
            // The material's slot says how its own texture is sampled.
            const TextureSampler* sampler = &from == material.Get() ? material->SamplerOf(id) : nullptr;
            // Samplers take units 0, 1, 2 and so on in the order of the program's uniforms. The
            // number rises only after the uniform is set, so the texture and its sampler use the
            // same unit.
            BindTexture(*texture, sampler, nextUnit, type, m_context, MaxAnisotropy());
            glUniform1i(location, nextUnit++);
        } else if (type == GL_FLOAT && array) {
            if (const auto* values = ArrayOf<std::vector<float>>(from, id, size, count))
                glUniform1fv(location, count, values->data());
        } else if (type == GL_FLOAT) {
            glUniform1f(location, from.GetFloat(id));
        } else if (type == GL_INT) {
            glUniform1i(location, from.GetInt(id));
        } else if (type == GL_FLOAT_VEC4 && array) {
            if (const auto* values = ArrayOf<std::vector<Vector4>>(from, id, size, count))
                glUniform4fv(location, count, &values->front().x);
        } else if (type == GL_FLOAT_VEC4) {
            const Vector4 vector = from.GetVector(id);
            glUniform4f(location, vector.x, vector.y, vector.z, vector.w);
        } else if (type == GL_FLOAT_MAT4 && array) {
            // Matrices are stored column by column, as GL expects, so they are passed without
            // transposing.
            if (const auto* values = ArrayOf<std::vector<Matrix4>>(from, id, size, count))
                glUniformMatrix4fv(location, count, GL_FALSE, &values->front().columns[0].x);
        } else if (const auto* matrix = std::get_if<Matrix4>(from.Find(id))) {
            glUniformMatrix4fv(location, 1, GL_FALSE, &matrix->columns[0].x);
        }
    }
    // The block's index serves as the binding point too, so the program must have each block
    // assigned to the point of that same number. Blocks without a valid buffer are passed over and
    // keep whatever was bound there.
    for (const auto& [id, blockIndex] : program.blocks) {
        const auto holder =
            std::ranges::find_if(sources, [id = id](const PropertyBlock* block) { return block->Find(id); });
        if (holder == sources.end())
            continue;
        const BufferBinding binding = (*holder)->GetBuffer(id);
        if (!binding.buffer || !binding.buffer->IsValid())
            continue;
        const auto& copy = gl::CopyOf<gl::BufferCopy>(*binding.buffer, m_context);
        const std::size_t total = binding.buffer->Data().size();
        // The range is kept inside the buffer: with 256 bytes and an offset of 64, a size of 0
        // means the remaining 192, and a size of 512 is cut to 192.
        const std::size_t offset = std::min(binding.offset, total);
        const std::size_t size = binding.size == 0 ? total - offset : std::min(binding.size, total - offset);
        glBindBufferRange(GL_UNIFORM_BUFFER, blockIndex, copy.buffer, static_cast<GLintptr>(offset),
                          static_cast<GLsizeiptr>(size));
    }
    // This is a copy, so filling in the stencil's properties leaves the material's own state as it
    // was. A state given with the draw replaces the material's entirely.
    RenderState applied = state.value_or(material->state);
    ResolveStencil(applied.stencil, sources);
    // A mirrored object in a view that already inverts culling is turned round twice, so the two
    // cancel and clockwise is the front again.
    ApplyState(applied, m_invertCulling != mirrored);
    // The layout brings the mesh's index buffer with it, which is why the draw calls pass offsets
    // instead of pointers to indices.
    glBindVertexArray(gl::CopyOf<gl::MeshCopy>(*mesh, m_context).layout);
    return &program;
}

void GlDevice::Run(const CommandBuffer::Draw& command) {
    // Bones count only if the mesh has bone data for its vertices. Otherwise the draw uses the
    // unskinned variant, and the bones have no say in the winding either.
    const bool skinned = command.bones && command.mesh && command.mesh->Data().skin.HasBones();
    const gl::Program* program = Prepare(command.mesh, command.material, command.localToWorld, command.properties,
                                         command.state, command.lighting, {}, skinned, command.pass,
                                         Mirrors(command.localToWorld, skinned ? command.bones.get() : nullptr));
    if (!program)
        return;
    // Bones go to the program that Prepare has just put in use, so this can't come earlier.
    gl::SetBones(*program, command);
    const MeshData& data = command.mesh->Data();
    glDrawElements(data.topology == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES,
                   static_cast<GLsizei>(data.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++m_drawCalls;
}

void GlDevice::Run(const CommandBuffer::DrawInstanced& command) {
    if (!command.matrices || command.matrices->empty() ||
        !Prepare(command.mesh, command.material, {}, command.properties, command.state, command.lighting, "INSTANCING",
                 false))
        return;
    // The matrices go into attributes 6 to 9, one column each, that step once an instance.
    if (!m_instanceBuffer)
        glGenBuffers(1, &m_instanceBuffer);
    // The buffer is shared by all instanced draws and filled anew each time. GL_STREAM_DRAW tells
    // the driver that the content is used briefly, and replacing the whole store spares it from
    // waiting for an earlier draw.
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(*command.matrices).size_bytes()),
                 command.matrices->data(), GL_STREAM_DRAW);
    // Each matrix is one stride, and its columns start 0, 16, 32 and 48 bytes in. Prepare must
    // have bound the mesh's layout by now, since these settings are recorded in it.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(INSTANCE_ATTRIBUTE + column);
        glVertexAttribPointer(INSTANCE_ATTRIBUTE + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              reinterpret_cast<void*>(column * sizeof(Vector4)));
        glVertexAttribDivisor(INSTANCE_ATTRIBUTE + column, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(command.mesh->Data().indices.size()), GL_UNSIGNED_INT,
                            nullptr, static_cast<GLsizei>(command.matrices->size()));
    ++m_drawCalls;
    // The layout belongs to the mesh and remembers enabled attributes, so a later plain draw of
    // the same mesh would still fetch from the instance buffer if they stayed on.
    for (GLuint column = 0; column < 4; ++column)
        glDisableVertexAttribArray(INSTANCE_ATTRIBUTE + column);
}

void GlDevice::Run(const CommandBuffer::DrawIndirect& command) {
    if (!command.arguments || !command.arguments->IsValid())
        return;
    // The arguments are read here rather than by the driver, which ES 3.0 lacks; the draw is the same.
    const GpuBuffer::DrawArguments arguments = command.arguments->ArgumentsAt(command.argumentsOffset);
    // Without a mesh this is 0, so any firstIndex counts as past the end and the draw stops before
    // Prepare. `command.mesh` can therefore be used freely below.
    const std::size_t indices = command.mesh ? command.mesh->Data().indices.size() : 0;
    if (arguments.instanceCount == 0 || arguments.firstIndex >= indices ||
        !Prepare(command.mesh, command.material, {}, command.properties, command.state, command.lighting,
                 "PROCEDURAL_INSTANCING", false))
        return;
    // Keeps the draw within the mesh's indices: of 36, starting at 30 and asking for 12, only 6
    // are drawn.
    const auto count =
        static_cast<GLsizei>(std::min<std::size_t>(arguments.indexCount, indices - arguments.firstIndex));
    // GL takes the start as a byte offset into the bound index buffer, dressed up as a pointer:
    // index 30 of 4 bytes each is offset 120.
    const auto* first =
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(arguments.firstIndex) * sizeof(std::uint32_t));
    if (arguments.baseVertex != 0 && epoxy_gl_version() >= 32)
        glDrawElementsInstancedBaseVertex(GL_TRIANGLES, count, GL_UNSIGNED_INT, first,
                                          static_cast<GLsizei>(arguments.instanceCount),
                                          static_cast<GLint>(arguments.baseVertex));
    else
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, first,
                                static_cast<GLsizei>(arguments.instanceCount));
    ++m_drawCalls;
}

// Opens a context that needs neither window nor surface, for drawing into textures alone. Each
// step runs only if the one before it succeeded, so the single check at the end covers them all;
// both members must start out null for that.
OffscreenContext::OffscreenContext() {
    constexpr EGLint ATTRIBUTES[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    // Without a display to ask, this queries the extensions of the EGL library itself, which has
    // to be done before the surfaceless platform can be requested.
    if (epoxy_has_egl() && epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        m_display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    // eglBindAPI must come before eglCreateContext, because it decides which kind of context is
    // created. The choice belongs to the calling thread.
    if (m_display && eglInitialize(m_display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API))
        m_context = eglCreateContext(m_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, ATTRIBUTES);
    if (!m_context || !eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context))
        throw NotSupportedException("No OpenGL ES 3 driver can draw without a display.");
}

// The display stays initialised: terminating it unloads the driver under its own threads and statics.
OffscreenContext::~OffscreenContext() {
    // The context is released first, since EGL puts off destroying one that is still current. The
    // release affects the calling thread, so this should run on the thread that uses the context.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
}

}  // namespace velk
