#pragma once

#include <cstdint>
#include <string>

#include "engine/act/components/act_alive_token.h"
#include "engine/act/zoe_act_component.h"
#include "render/actor/effect_handle.h"
#include "runtime/scene/ref.h"

namespace velk {
class Director;
class SceneObject;
}  // namespace velk

namespace velk::ZoEngine::Implement {

/// Plays an authored sequence for an act of the hero: spawns the template that carries its director as an effect
/// at the hero, and once it has loaded binds the sequence's camera-rig streams to the main camera and plays it,
/// hiding the game's UI when asked. Its end, by its own life or with its act, stops the sequence, gives the
/// effect back and shows the UI again.
class ZoEActTimeline : public ZoEActComponent {
public:
    /// The stream name of the outputs that are bound to the main camera.
    static inline const std::string VISTARIG_TRACK = "Vistarig Track";

    std::string TimelineResName;
    std::int32_t Layer = 0;
    bool IsHideAllUI = false;
    /// The second argument of the UI hook in both calls.
    bool IsShowHUD = false;

    /// Finds the director on `object`, binds its camera streams, plays it, and hides the UI when asked.
    void PlayerTimeline(const Ref<SceneObject>& object);
    /// Binds the director's outputs of the camera-rig stream to the main camera's object; nothing without one.
    void SetBindings();

    ActType GetActType() const override { return ActType::Timeline; }
    void OnTrigger() override;
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

    const Quarv::EffectHandle& EffectCtrlHandle() const { return mEffectCtrlHandle; }

private:
    Quarv::EffectHandle mEffectCtrlHandle;
    Ref<Director> m_Director;
    /// A director was found and played in this play, so the UI may be hidden.
    bool m_HasDirector = false;
    ActAliveToken m_Alive;
};

}  // namespace velk::ZoEngine::Implement
