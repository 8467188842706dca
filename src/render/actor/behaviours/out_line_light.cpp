/*
 * Writes a light's colour, direction and two tunables into the shader globals on enabling, and
 * switches a global keyword on and off with the component. The values are written once per
 * enabling, so a light that turns or changes colour afterwards is not followed. Disabling clears
 * the keyword alone and leaves the values in the globals.
 */
#include "render/actor/behaviours/out_line_light.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {
namespace {

constexpr const char* KEYWORD = "_OutLineLight";

}  // namespace

VELK_REGISTER_TYPE(OutLineLight, "OutLineLight");

void OutLineLight::Describe(TypeBuilder<OutLineLight>& type) {
    type.Base<Component>().Field("Threshold", &OutLineLight::Threshold).Field("Intensity", &OutLineLight::Intensity);
}

void OutLineLight::OnEnable() {
    Shader::SetGlobalKeyword(KEYWORD, true);
    PropertyBlock& globals = Shader::Globals();
    // Without a light on the object the colour global keeps its earlier value, while the
    // direction, intensity and threshold are still written.
    if (const Ref<Light> light = GetSceneObject()->GetComponent<Light>())
        globals.SetColor("_OutLineLightColor", light->color);
    const Vector3 forward = GetTransform()->Forward();
    globals.SetVector("_OutLineLightDir", {forward.x, forward.y, forward.z, 0});
    globals.SetFloat("_OutLineLightIntensity", Intensity);
    globals.SetFloat("_OutLineLightThreshold", Threshold);
}

void OutLineLight::OnDisable() {
    Shader::SetGlobalKeyword(KEYWORD, false);
}

}  // namespace velk::Quarv
