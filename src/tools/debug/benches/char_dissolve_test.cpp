/*
 * Steps a dissolve progress from 0 towards 1 on a repeating timer and writes it, with the colours
 * and ranges of `m_Data`, to the renderers' materials. `SetStartChange` starts the timer,
 * `StartChangeTime` advances the progress, and `Apply` does the writing. Disabling the component
 * ends the run and puts the progress back to 0.
 */
#include "tools/debug/benches/char_dissolve_test.h"

#include "app/time/timer_mod.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/time.h"

namespace velk {

using DissolveData = CharDissolveTest::Data;

VELK_REGISTER_TYPE(DissolveData, "CharDissolveTest.Data")
    .Field("tex", &DissolveData::tex)
    .Field("colorBase", &DissolveData::colorBase)
    .Field("colorEmission", &DissolveData::colorEmission)
    .Field("posUvTilling", &DissolveData::posUvTilling)
    .Field("fadeRange", &DissolveData::fadeRange)
    .Field("burnOffset", &DissolveData::burnOffset)
    .Field("burnRange", &DissolveData::burnRange)
    .Field("materialMask", &DissolveData::materialMask);
VELK_REGISTER_TYPE(CharDissolveTest, "CharDissolveTest");

void CharDissolveTest::Describe(TypeBuilder<CharDissolveTest>& type) {
    type.Base<Component>()
        .Field("m_Renderers", &CharDissolveTest::m_Renderers)
        .Field("Process", &CharDissolveTest::Process)
        .Field("changeValue", &CharDissolveTest::changeValue)
        .Field("m_Data", &CharDissolveTest::m_Data);
}

void CharDissolveTest::Apply() {
    if (!HasRenderers())
        return;
    const Data& data = m_Data;
    m_Ctrl.SetData(data.tex, Process, data.colorBase, data.colorEmission, data.posUvTilling, data.fadeRange,
                   data.burnOffset, data.burnRange);
    const auto mask = static_cast<std::uint32_t>(data.materialMask);
    ForEachSlot([&](const Ref<Material>& material, std::size_t slot) {
        // A mask of 5 selects slots 0 and 2, and also 32 and 34 because the bits repeat every 32
        // slots; 0 selects every slot.
        if (mask == 0 || ((mask >> (slot % 32)) & 1) != 0)
            m_Ctrl.ApplyParams(material);
    });
}

void CharDissolveTest::SetStartChange(float time) {
    Process = 0;
    // For 2 s at a frame time of 0.02 s the step is 0.01, so about 100 ticks complete the run; a
    // time of 0 or less completes it on the first.
    changeValue = time > 0 ? Time::DeltaTime() / time : 1;
    StopTimer();
    TimerMod::SetTimeInterval(Step(), Time::DeltaTime(), true);
}

void CharDissolveTest::StartChangeTime() {
    Process += changeValue;
    if (Process >= 1)
        StopTimer();
}

void CharDissolveTest::ResetChange() {
    // Cleared before `Apply`, so the zero progress also reaches slots the old mask left out.
    m_Data.materialMask = 0;
    Process = 0;
    Apply();
}

void CharDissolveTest::SetMaskAndColor(int mask, Color color) {
    ResetChange();
    m_Data.materialMask = mask;
    m_Data.colorEmission = color;
}

void CharDissolveTest::OnDisable() {
    StopTimer();
    ResetChange();
}

void CharDissolveTest::StopTimer() {
    TimerMod::RemoveTimeaction(Step());
}

}  // namespace velk
