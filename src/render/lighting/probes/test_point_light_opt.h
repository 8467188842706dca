#pragma once

#include "runtime/scene/component.h"

namespace velk {

/// Drives the pipeline's point-light range optimisation from its flag each frame, and turns it back on when
/// disabled. This client has no editor views, so the editor flag has no switch to drive.
class TestPointLightOpt final : public Component {
public:
    bool EnablePointLightRangeOpt = true;
    bool EnablePointLightRangeOptEditor = false;

private:
    void OnUpdate() override;
    void OnDisable() override;
};

}  // namespace velk
