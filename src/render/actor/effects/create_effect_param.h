#pragma once

#include <cstdint>
#include <string>

#include "render/actor/effects/effect_ctrl_base.h"

namespace velk::Quarv {

/// A request for one effect instance.
struct CreateEffectParam {
    /// The template path.
    std::string pathBase;
    /// `EffectCtrlBase::Flag` bits.
    std::uint32_t flag = 0;
    /// Seconds; 0 or less: endless.
    float lifeTime = 0;
    /// 0 to 20; 15 unless the caller means otherwise.
    int priority = 0;
    /// Set on the loaded object and all below it.
    int layer = 0;
    /// Of particles, animators and delayed parts.
    float speed = 1;
    EffectCtrlBase::DOnEffectObjLoadFinish cbLoadObjFinish;
    LodCommonTransformParam transform;
};

}  // namespace velk::Quarv
