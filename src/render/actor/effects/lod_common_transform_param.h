#pragma once

#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {
class Transform;
}

namespace velk::Quarv {

/// Where an effect instance is placed: `pos` and `rotation` are local under `parent` when there is one, else world.
struct LodCommonTransformParam {
    Ref<Transform> parent;
    Vector3 pos;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
};

}  // namespace velk::Quarv
