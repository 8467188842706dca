#pragma once

#include <string>

#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

/// Carries a camera curve's name and does nothing when it fires. Its record carries nothing: only an act built by
/// class name sets the name.
class ZoEActCameraCurve : public ZoEActComponent {
public:
    std::string CurveName;

    ActType GetActType() const override { return ActType::CameraCurve; }
    void OnTrigger() override { SetEnable(false); }
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool /*isForce*/) override { OnDestroy(); }
};

}  // namespace velk::ZoEngine::Implement
