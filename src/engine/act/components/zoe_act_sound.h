#pragma once

#include <cstdint>

#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

/// Plays one sound at the act's owner when it fires, through the engine's audio hooks, and stops it when it ends
/// unless told not to. Empty hooks are passed over.
class ZoEActSound : public ZoEActComponent {
public:
    ZoEActSound() = default;

    /// The sound's number for the audio module; 0 or less plays nothing.
    std::int32_t SoundSN = 0;
    /// Kept with the record; playing does not use it.
    float Volume = 1;
    /// Seconds it lives after firing; 0 or less: no limit.
    float MaxTime = 0;
    bool StopOnDestroy = true;
    /// Kept with the record; the audio module uses its own distances.
    float MinDist = -1;
    float MaxDist = -1;

    /// No sound starts for the rest of this play, and the one playing stops.
    void Stop();

    ActType GetActType() const override { return ActType::ActorSound; }
    void Start() override;
    void UpdateAct() override;
    void OnTrigger() override;
    void Pause() override;
    void Restart() override;
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

private:
    float m_Time = 0;
    bool isPlaySound = true;
    std::int64_t soundId = 0;
};

}  // namespace velk::ZoEngine::Implement
