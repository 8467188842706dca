#pragma once

#include "render/lighting/probes/ssr_renderer_feature.h"
#include "runtime/scene/component.h"

namespace velk::Quarv::Rendering {

/// Supplies the screen-space reflection setting while it is enabled; the first enabled one wins.
class SSRCtrl final : public Component {
public:
    SSRRendererFeature::Setting m_Setting;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velk::Quarv::Rendering
