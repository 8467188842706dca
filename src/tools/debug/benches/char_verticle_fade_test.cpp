/*
 * Drives the vertical fade and manages the extra effect slot on each renderer. At each update
 * `HandOver` works out the model and effect values and passes them to the controller; `ApplyTo`
 * then writes them into a renderer's materials and adds or removes the effect slot. No record is
 * kept of which renderers carry that slot: `FindEffectSlot` recognises it each time by shader and
 * name. `ForEachSlot` isn't used, as it can't change the slot list.
 */
#include "tools/debug/benches/char_verticle_fade_test.h"

#include <cmath>

#include "base/reflection/describe.h"
#include "base/text/strings.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/transform.h"

namespace velk {

using FadeData = CharVerticleFadeTest::Data;

VELK_REGISTER_TYPE(FadeData, "CharVerticleFadeTest.Data")
    .Field("process", &FadeData::process)
    .Field("modelBasePos", &FadeData::modelBasePos)
    .Field("useAbsoluteBasePosition", &FadeData::useAbsoluteBasePosition)
    .Field("modelSize", &FadeData::modelSize)
    .Field("modelOffset", &FadeData::modelOffset)
    .Field("modelReference", &FadeData::modelReference)
    .Field("modelGetDataFromModel", &FadeData::modelGetDataFromModel)
    .Field("modelAlphaDistance", &FadeData::modelAlphaDistance)
    .Field("effectAlphaStart", &FadeData::effectAlphaStart)
    .Field("effectAlphaDistance", &FadeData::effectAlphaDistance)
    .Field("effectDisolveStart", &FadeData::effectDisolveStart)
    .Field("effectDisolveDistance", &FadeData::effectDisolveDistance)
    .Field("effectMaterial", &FadeData::effectMaterial)
    .Field("effectGetDataFromMaterial", &FadeData::effectGetDataFromMaterial)
    .Field("effectAddMaterial", &FadeData::effectAddMaterial);
VELK_REGISTER_TYPE(CharVerticleFadeTest, "CharVerticleFadeTest");

void CharVerticleFadeTest::Describe(TypeBuilder<CharVerticleFadeTest>& type) {
    type.Base<Component>()
        .Field("m_Renderers", &CharVerticleFadeTest::m_Renderers)
        .Field("m_Data", &CharVerticleFadeTest::m_Data);
}

void CharVerticleFadeTest::HandOver() {
    const Data& data = m_Data;
    Vector3 basePos = data.modelBasePos;
    Vector2 size = data.modelSize;
    Vector2 offset = data.modelOffset;
    if (data.modelGetDataFromModel && data.modelReference) {
        basePos = data.modelReference->GetTransform()->Position();
        const Bounds bounds = data.modelReference->GetBounds();
        const Vector3 extent = bounds.Size();
        // The width is the diagonal of the footprint, so it covers the bounds from any side, and
        // the height has a fifth to spare. Extents of 3, 2 and 4 give sqrt(9 + 16) = 5 by 1.2 * 2
        // = 2.4.
        size = {std::sqrt(extent.x * extent.x + extent.z * extent.z), 1.2f * extent.y};
        // Centres the width on the base position and starts a tenth of the height below the
        // bounds. If their lowest point is level with the base, the example gives (-2.5, -0.2), so
        // the height runs from -0.2 to 2.2 around a model from 0 to 2.
        offset = {-0.5f * size.x, (bounds.Min().y - basePos.y) - 0.1f * extent.y};
    }

    float alphaStart = data.effectAlphaStart, alphaDistance = data.effectAlphaDistance;
    float dissolveStart = data.effectDisolveStart, dissolveDistance = data.effectDisolveDistance;
    // The effect material's own properties win over the numbers in `m_Data`.
    if (data.effectGetDataFromMaterial && data.effectMaterial) {
        const Material& effect = *data.effectMaterial;
        alphaStart = effect.GetFloat(CharVerticleFadeCtrl::PropID_VerticleAlphaStart);
        alphaDistance = effect.GetFloat(CharVerticleFadeCtrl::PropID_VerticleAlphaDistance);
        dissolveStart = effect.GetFloat(CharVerticleFadeCtrl::PropID_VerticleDisolveStart);
        dissolveDistance = effect.GetFloat(CharVerticleFadeCtrl::PropID_VerticleDisolveDistance);
    }

    m_Ctrl.SetModelData(size, offset, data.modelAlphaDistance, basePos, data.useAbsoluteBasePosition);
    m_Ctrl.SetEffectData(alphaStart, alphaDistance, dissolveStart, dissolveDistance);
    m_Ctrl.SetProcess(data.process);
}

void CharVerticleFadeTest::OnUpdate() {
    if (!HasRenderers())
        return;
    HandOver();
    // Asked after `HandOver`, so that the controller already has this frame's values.
    const bool wantEffect = m_Ctrl.NeedBlend() && m_Data.effectAddMaterial && m_Data.effectMaterial;
    for (const Ref<Renderer>& renderer : m_Renderers)
        if (renderer)
            ApplyTo(*renderer, wantEffect);
}

int CharVerticleFadeTest::FindEffectSlot(const std::vector<Ref<Material>>& materials) const {
    const Ref<Material>& effect = m_Data.effectMaterial;
    if (!effect)
        return -1;
    // Searches from the end because `ApplyTo` appends the effect there.
    for (std::size_t slot = materials.size(); slot-- > 0;) {
        const Ref<Material>& material = materials[slot];
        // The name only has to contain the effect's name, so an instance with a longer name still
        // matches.
        if (material && material->GetShader() && material->GetShader() == effect->GetShader() &&
            Contains(material->Name(), effect->Name()))
            return static_cast<int>(slot);
    }
    return -1;
}

void CharVerticleFadeTest::ApplyTo(Renderer& renderer, bool wantEffect) {
    // A copy, so the renderer keeps its list until `SetMaterials`.
    std::vector<Ref<Material>> materials = renderer.OwnMaterials();
    const int effectSlot = FindEffectSlot(materials);
    for (std::size_t slot = materials.size(); slot-- > 0;) {
        const Ref<Material>& material = materials[slot];
        // The second argument is false only for the effect slot, as it is for a newly added effect
        // below.
        if (material && material->GetShader())
            m_Ctrl.ApplyParams(material, static_cast<int>(slot) != effectSlot);
    }
    // The list is set only when the wanted and the present state differ; without the slot check
    // the effect would be added again each frame.
    if (wantEffect && effectSlot < 0) {
        // Written before it is added, so that it starts with the current values.
        m_Ctrl.ApplyParams(m_Data.effectMaterial, false);
        materials.push_back(m_Data.effectMaterial);
        renderer.SetMaterials(std::move(materials));
    } else if (!wantEffect && effectSlot >= 0) {
        materials.erase(materials.begin() + effectSlot);
        renderer.SetMaterials(std::move(materials));
    }
}

}  // namespace velk
