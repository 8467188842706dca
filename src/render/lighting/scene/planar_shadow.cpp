/*
 * Publishes the ground height, colour and direction of planar shadows as shader globals when the
 * followed transform has moved. The scene variant finds the height with a downward ray and
 * publishes it when it differs from the last one; the UI variant takes the character's own height
 * and casts no ray. Each writes its own set of global names, so a UI character and the scene can
 * have different shadow planes at once.
 */
#include "render/lighting/scene/planar_shadow.h"

#include "runtime/graphics/resources/shader.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

constexpr float RAY_LENGTH = 100;
constexpr float LEAST_MOVE = 0.01f;

void SetShadowGlobals(std::string_view height, float heightValue, std::string_view color, Color colorValue,
                      std::string_view direction, Vector3 forward) {
    PropertyBlock& globals = Shader::Globals();
    globals.SetFloat(height, heightValue);
    globals.SetColor(color, colorValue);
    globals.SetVector(direction, {forward.Normalized(), 0});
}

}  // namespace

void PlanarShadow::OnUpdate() {
    if (!mainPlayer)
        return;
    const Vector3 position = mainPlayer->Position();
    if (position == prePosition)
        return;
    if ((position - prePosition).Magnitude() > LEAST_MOVE) {
        RaycastHit hit;
        // Starting `h` above the player lets the ray meet ground level with its position or
        // slightly higher. A miss keeps the last height. With ground at y = 2 and an offset of
        // 0.01, the plane is put at 2.01. Colour and direction are sent only along with a new
        // height.
        if (Physics::Raycast(position + h, Vector3(0, -1, 0), hit, RAY_LENGTH, layer) &&
            hit.point.y != shadowHeight - shadowOffset) {
            shadowHeight = hit.point.y + shadowOffset;
            SetShadowGlobals(ScenePlanarHeight, shadowHeight, ScenePlanarColor, shadowColor, ScenePlanarDir,
                             GetTransform()->Forward());
        }
    }
    prePosition = position;
}

void UIPlanarShadow::OnUpdate() {
    if (!mainPlayer)
        return;
    const Vector3 position = mainPlayer->Position();
    if (position == prePosition)
        return;
    // Sent on every change of position, sideways too, so a changed colour or direction goes out
    // with the next move.
    SetShadowGlobals(UIPlanarHeight, position.y + shadowOffset, UIPlanarColor, shadowColor, UIPlanarDir,
                     GetTransform()->Forward());
    prePosition = position;
}

}  // namespace velk
