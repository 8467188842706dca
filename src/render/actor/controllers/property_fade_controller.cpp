/*
 * Drives a timed colour fade on the materials of one renderer. StartFade stores the durations,
 * property ids and materials; OnUpdate counts the phases down one after another, and WriteFade
 * turns progress into colours. Finish is the common end, reached when time runs out, on StopFade
 * and on destruction.
 */
#include "render/actor/controllers/property_fade_controller.h"

#include <algorithm>

#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine {

VELK_REGISTER_TYPE(PropertyFadeController, "ZoEngine.PropertyFadeController");
VELK_REGISTER_TYPE(PropertyFadeController::ColorProperty, "ZoEngine.PropertyFadeController.ColorProperty")
    .Field("m_PropertyName", &PropertyFadeController::ColorProperty::m_PropertyName)
    .Field("m_ColorFromValue", &PropertyFadeController::ColorProperty::m_ColorFromValue)
    .Field("m_ColorToValue", &PropertyFadeController::ColorProperty::m_ColorToValue);

void PropertyFadeController::Describe(TypeBuilder<PropertyFadeController>& type) {
    type.Base<Component>().Field("m_ColorPropertyArray", &PropertyFadeController::m_ColorPropertyArray);
}

void PropertyFadeController::Init(std::span<const Value> /*param*/) {
    m_Render = GetSceneObject()->GetComponent<Renderer>();
}

void PropertyFadeController::StartFade(float fadeInTime, float keepTime, float fadeOutTime, Action<> callback) {
    if (keepTime <= 0 || !m_Render || m_ColorPropertyArray.empty()) {
        if (callback)
            callback();
        return;
    }
    m_FadeInTick = fadeInTime;
    m_KeepTime = keepTime;
    m_FadeOutTick = fadeOutTime;
    m_FadeInTime = fadeInTime > 0 ? 1 / fadeInTime : 0;
    m_FadeOutTime = fadeOutTime > 0 ? 1 / fadeOutTime : 0;
    m_Callback = std::move(callback);
    m_StartFade = true;
    m_Ids.clear();
    for (const ColorProperty& property : m_ColorPropertyArray)
        m_Ids.emplace_back(property.m_PropertyName);
    m_CurMats.clear();
    for (const Ref<Material>& material : m_Render->OwnMaterials())
        if (material)
            m_CurMats.push_back(material);
    // Without a fade-in, OnUpdate goes straight to the hold, which writes nothing, so the end
    // colours have to be set here.
    if (!m_CurMats.empty() && fadeInTime <= 0)
        WriteFade(1);
}

void PropertyFadeController::OnUpdate() {
    if (!Ready() || !m_StartFade || m_Pause)
        return;
    const float dt = ::velk::Time::DeltaTime();
    // One phase advances per frame, and time left over is not carried into the next. With a
    // fade-in of 0.5 s the factor is 2, so 0.4 s left gives 1 - 0.8 = 0.2.
    if (m_FadeInTick > 0) {
        m_FadeInTick -= dt;
        WriteFade(1 - m_FadeInTick * m_FadeInTime);
    } else if (m_KeepTime > 0) {
        m_KeepTime -= dt;
    } else if (m_FadeOutTick > 0) {
        m_FadeOutTick -= dt;
        WriteFade(m_FadeOutTick * m_FadeOutTime);
    } else {
        Finish();
    }
}

void PropertyFadeController::WriteFade(float fade) {
    // The last step of a phase can take its time below zero, which would push the fade past 0 or
    // 1.
    const float f = std::clamp(fade, 0.0f, 1.0f);
    for (const Ref<Material>& material : m_CurMats) {
        if (!material)
            continue;
        for (std::size_t i = 0; i < m_Ids.size() && i < m_ColorPropertyArray.size(); ++i) {
            const ColorProperty& property = m_ColorPropertyArray[i];
            if (material->HasProperty(m_Ids[i]))
                material->SetColor(m_Ids[i], Math::Lerp(property.m_ColorFromValue, property.m_ColorToValue, f));
        }
    }
}

void PropertyFadeController::Finish() {
    WriteFade(0);
    m_StartFade = false;
    // The field is emptied before the call, so a second Finish does not call it again and a fade
    // started from inside the callback keeps its own.
    if (const Action<> callback = std::exchange(m_Callback, {}))
        callback();
}

void PropertyFadeController::StopFade() {
    Finish();
}

void PropertyFadeController::OnDestroy() {
    // Has to come before the materials are destroyed, as it still writes the starting colours to
    // them.
    StopFade();
    m_Render = nullptr;
    for (const Ref<Material>& material : std::exchange(m_CurMats, {}))
        Destroy(material);
}

}  // namespace velk::ZoEngine
