/*
 * Tells character materials apart by their shader's name, switches keywords and turns a start and
 * a range into a multiply-add pair. DetectMaterialType and IsParticleMaterial search for a part of
 * the name, so whatever stands before or after that part makes no difference. The one piece of
 * state kept between calls is the last answer of IsParticleMaterial.
 */
#include "render/actor/character/char_material_util.h"

#include <cmath>

#include "base/immortal.h"

namespace velk {

CharMaterialType CharMaterialUtil::DetectMaterialType(const Ref<Material>& material) {
    return material ? DetectMaterialType(*material) : CharMaterialType::Other;
}

CharMaterialType CharMaterialUtil::DetectMaterialType(const Material& material) {
    if (!material.GetShader())
        return CharMaterialType::Other;
    const std::string_view name = material.GetShader()->Name();
    // The first match wins. Only skin depends on more than the name, so switching the make-up
    // keyword changes the answer for the same material.
    if (name.find(ShaderNamePart_Skin) != std::string_view::npos)
        return material.IsKeywordEnabled(ShaderKeyWord_MAKEUP_ON) ? CharMaterialType::Face : CharMaterialType::Body;
    if (name.find(ShaderNamePart_Eye) != std::string_view::npos)
        return CharMaterialType::Eye;
    if (name.find(ShaderNamePart_Hair) != std::string_view::npos)
        return CharMaterialType::Hair;
    return CharMaterialType::Other;
}

void CharMaterialUtil::SwitchKeyword(Material& material, std::string_view keyword, bool on) {
    if (material.IsKeywordEnabled(keyword) != on)
        material.SetKeyword(keyword, on);
}

bool CharMaterialUtil::IsParticleMaterial(const Material& material) {
    // Asked for every material each frame, and nearly always of the same shader. The handle held keeps the
    // shader's identity from passing to another.
    struct Answer {
        Ref<Shader> shader;
        bool particles = false;
    };
    static Immortal<Answer> last;
    const Ref<Shader>& shader = material.GetShader();
    if (!shader)
        return false;
    // There is a single entry, so two shaders asked about in turn have their names searched each
    // time.
    if (!(last->shader == shader))
        *last = {shader, shader->Name().find(ShaderNamePart_Particles) != std::string::npos};
    return last->particles;
}

void CharMaterialUtil::CalculateStartRangeToMulAdd(float start, float range, float& mul, float& add, float minRange) {
    // Keeps the division finite: with a minRange of 0.0001, a range of 0 gives a mul of about
    // 10000. Start 2 and range 4 give mul 0.25 and add -0.5, so x = 2 yields 0 and x = 6 yields 1.
    if (std::abs(range) < minRange)
        range = range < 0 ? -minRange : minRange;
    mul = 1 / range;
    add = -mul * start;
}

}  // namespace velk
