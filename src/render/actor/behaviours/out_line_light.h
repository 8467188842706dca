#pragma once

#include "runtime/scene/component.h"

namespace velk::Quarv {

/// On a light of the scene: publishes it as the outline light of the character shaders, as shader globals, while
/// it is enabled. Main thread only.
class OutLineLight final : public Component {
public:
    float Threshold = 0.5f;
    float Intensity = 1;

    static void Describe(TypeBuilder<OutLineLight>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velk::Quarv
